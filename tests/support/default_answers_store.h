/*
 * Wraps a document store so that the base class's default methods can be run against real
 * contents. Calls overridden here go straight to the inner store with the same arguments, and its
 * results and exceptions come back unchanged. The wrapper holds no documents, watches or other
 * state of its own, so a write through either object reaches the same store.
 */
#pragma once

#include "core/backend/document_store.h"

namespace vantora::test {

// Passes the methods every store must have to another store and answers the rest
// (getAllStored, pageStored, watchChanges) with DocumentStore's defaults: the defaults
// must give what the store itself gives.
class DefaultAnswersStore : public DocumentStore
{
public:
    // Keeps a reference and takes no ownership: the inner store must outlive this object.
    explicit DefaultAnswersStore(DocumentStore &inner) : m_inner(inner) {}

    QString newId() override { return m_inner.newId(); }
    QString identity() override { return m_inner.identity(); }
    void set(const QString &path, const DocumentData &data) override { m_inner.set(path, data); }
    void update(const QString &path, const DocumentData &fields) override { m_inner.update(path, fields); }
    void remove(const QString &path) override { m_inner.remove(path); }
    QString add(const QString &collectionPath, const DocumentData &data) override
    {
        return m_inner.add(collectionPath, data);
    }
    // The batch is handed over whole, so whether it is applied as one unit stays the inner store's
    // affair.
    void commit(const WriteBatch &batch) override { m_inner.commit(batch); }
    std::optional<StoredDocument> getStored(const QString &path) override { return m_inner.getStored(path); }
    QList<StoredDocument> queryStored(const Query &query) override { return m_inner.queryStored(query); }
    QList<SearchTokenHit> searchTokens(const SearchTokenQuery &query) override { return m_inner.searchTokens(query); }
    QStringList searchNameWords(const QStringList &variants) override { return m_inner.searchNameWords(variants); }
    QList<SearchTokenHit> searchTokensDescending(const QString &collection, const QString &from, const QString &to,
                                                 const SearchTokenHit &before, int limit) override
    {
        return m_inner.searchTokensDescending(collection, from, to, before, limit);
    }
    QList<Document> allDocuments() override { return m_inner.allDocuments(); }
    QList<Document> documentsAfter(const QString &afterPath, int limit) override
    {
        return m_inner.documentsAfter(afterPath, limit);
    }
    std::unique_ptr<WatchHandle> watchStored(const QString &collectionPath,
                                             std::function<void(const QList<StoredDocument> &)> onChange,
                                             std::function<void(const QString &)> onError) override
    {
        // The handle returned is the inner store's own, and the callbacks move into it without
        // being kept here.
        return m_inner.watchStored(collectionPath, std::move(onChange), std::move(onError));
    }
    // Watches are registered with the inner store, so polling has to reach it.
    void pollWatches() override { m_inner.pollWatches(); }

private:
    DocumentStore &m_inner;
};

} // namespace vantora::test
