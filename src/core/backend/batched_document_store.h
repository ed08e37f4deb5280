#pragma once

#include "core/backend/document_store.h"

namespace vantora {

// The part every store shares: each single write is a batch of one, applied by write().
class BatchedDocumentStore : public DocumentStore
{
public:
    QString newId() override;

    void set(const QString &path, const DocumentData &data) override;
    void update(const QString &path, const DocumentData &fields) override;
    void remove(const QString &path) override;
    QString add(const QString &collectionPath, const DocumentData &data) override;
    void commit(const WriteBatch &batch) override;

protected:
    // Applies every operation in one transaction, or none of them.
    virtual void write(const QList<WriteOperation> &operations) = 0;
};

} // namespace vantora
