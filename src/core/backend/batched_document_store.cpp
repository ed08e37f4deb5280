/*
 * Reduces each way of changing documents to a list of operations handed to write(), so a subclass
 * implements a single write path.
 */
#include "core/backend/batched_document_store.h"

#include "core/backend/document_id.h"
#include "core/backend/store_paths.h"

namespace vantora {

QString BatchedDocumentStore::newId()
{
    return newDocumentId();
}

void BatchedDocumentStore::set(const QString &path, const DocumentData &data)
{
    write({{WriteOperation::Kind::Set, path, data, {}, {}}});
}

void BatchedDocumentStore::update(const QString &path, const DocumentData &fields)
{
    write({{WriteOperation::Kind::Update, path, fields, {}, {}}});
}

void BatchedDocumentStore::remove(const QString &path)
{
    write({{WriteOperation::Kind::Delete, path, {}, {}, {}}});
}

QString BatchedDocumentStore::add(const QString &collectionPath, const DocumentData &data)
{
    // Made here because set() returns nothing: the id k3 in the collection classes is written as
    // classes/k3, and k3 is returned.
    const QString id = newId();
    set(checkedCollectionPath(collectionPath) + QLatin1Char('/') + id, data);
    return id;
}

void BatchedDocumentStore::commit(const WriteBatch &batch)
{
    // An empty batch succeeds without starting a transaction.
    if (!batch.isEmpty())
        write(batch.operations());
}

} // namespace vantora
