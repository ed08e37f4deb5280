/*
 * Serves a document store from a PostgreSQL database by handing each request to a short-lived
 * reader or writer built on one shared connection. Paths are parsed into keys or checked before
 * the reader or registry is called, and stored documents are fetched inside the connection's
 * read(). A write is prepared first, applied in one transaction, and its set of changed names then
 * goes to the watch source. Watches take another path: callbacks are put in a registry, and the
 * poller, built on that same registry and source, runs when pollWatches() is called.
 */
#include "core/backend/server/postgres_document_store.h"

#include "core/backend/server/postgres_batch_writer.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_count_reader.h"
#include "core/backend/server/postgres_document_reader.h"
#include "core/backend/server/postgres_schema.h"
#include "core/backend/server/postgres_search_reader.h"
#include "core/backend/server/postgres_watch_source.h"
#include "core/backend/store_watch_poller.h"
#include "core/backend/store_watch_registry.h"

namespace vantora {

namespace {
constexpr int allDocumentsPage = 5000;
} // namespace

// The order of the members matters: connection is moved from at once, so the later initialisers
// must use m_connection, which must not be null because it is dereferenced here. Destruction runs
// in reverse, so the poller goes before the source and the registry it was given.
PostgresDocumentStore::PostgresDocumentStore(std::shared_ptr<PostgresConnection> connection)
    : m_connection(std::move(connection)),
      m_watches(std::make_shared<StoreWatchRegistry>()),
      m_watchSource(std::make_unique<PostgresWatchSource>(*m_connection)),
      m_poller(std::make_unique<StoreWatchPoller>(*m_watchSource, *m_watches))
{
}

// Defaulted here and not in the header, because the unique_ptr members need the complete watch
// source and poller types to delete them, and the header only declares those names.
PostgresDocumentStore::~PostgresDocumentStore() = default;

void PostgresDocumentStore::write(const QList<WriteOperation> &operations)
{
    // Preparing happens outside the transaction, so an exception thrown here leaves none open.
    const QList<PreparedWrite> prepared = prepareWrites(operations);
    const QSet<QString> changed = m_connection->transaction([&] {
        return PostgresBatchWriter(*m_connection).apply(prepared);
    });
    // Reached only after transaction() has returned; if it throws, no local change is noted.
    m_watchSource->noteLocalChanges(changed);
}

QString PostgresDocumentStore::identity()
{
    // The cluster's system identifier and the database's oid name the same database
    // under any host name or address.
    return m_connection->read([&] {
        const PostgresResult result = m_connection->exec(
            "SELECT (SELECT system_identifier::text FROM pg_control_system()),"
            " (SELECT oid::text FROM pg_database WHERE datname = current_database())");
        // Both values were cast to text, so system identifier 7300000000000000001 and oid 16384
        // give "server 7300000000000000001:16384".
        return QStringLiteral("server %1:%2").arg(result.text(0, 0), result.text(0, 1));
    });
}



// Collects everything in pages, each starting after the path of the last document held. With 12000
// documents the pages hold 5000, 5000 and 2000, and the short one ends the loop. With exactly
// 10000 a third, empty page is needed to see the end.
QList<Document> PostgresDocumentStore::allDocuments()
{
    QList<Document> documents;
    for (;;) {
        const QList<Document> page =
            documentsAfter(documents.isEmpty() ? QString() : documents.last().path, allDocumentsPage);
        documents.append(page);
        if (page.size() < allDocumentsPage)
            return documents;
    }
}

QList<Document> PostgresDocumentStore::documentsAfter(const QString &afterPath, int limit)
{
    // An empty path becomes the default key, which the reader takes as "start from the first
    // document", so it must not go through the path parser.
    const DocumentKey after = afterPath.isEmpty() ? DocumentKey() : parseDocumentPath(afterPath);
    return m_connection->read([&] { return PostgresDocumentReader(*m_connection).page(after, limit); });
}




QList<SearchTokenHit> PostgresDocumentStore::searchTokens(const SearchTokenQuery &query)
{
    return PostgresSearchReader(*m_connection).tokens(query);
}

QList<SearchTokenHit> PostgresDocumentStore::searchTokensDescending(const QString &collection, const QString &from,
                                                              const QString &to, const SearchTokenHit &before, int limit)
{
    return PostgresSearchReader(*m_connection).descending(collection, from, to, before, limit);
}

QStringList PostgresDocumentStore::searchNameWords(const QStringList &variants)
{
    return PostgresSearchReader(*m_connection).nameWords(variants);
}

std::optional<StoredDocument> PostgresDocumentStore::getStored(const QString &path)
{
    const DocumentKey key = parseDocumentPath(path);
    // The reader decodes into Document by default; the template argument is what keeps the result
    // in its stored form.
    return m_connection->read([&] { return PostgresDocumentReader(*m_connection).document<StoredDocument>(key); });
}

QList<StoredDocument> PostgresDocumentStore::queryStored(const Query &query)
{
    return m_connection->read([&] { return PostgresDocumentReader(*m_connection).query<StoredDocument>(query); });
}

qint64 PostgresDocumentStore::count(const Query &where)
{
    return PostgresCountReader(*m_connection).count(where);
}

QList<ValueCount> PostgresDocumentStore::countBy(const Query &where, const QString &groupField)
{
    return PostgresCountReader(*m_connection).countBy(where, groupField);
}

QList<StoredDocument> PostgresDocumentStore::getAllStored(const QString &collectionPath, const QStringList &ids)
{
    return m_connection->read(
        [&] { return PostgresDocumentReader(*m_connection).byIds<StoredDocument>(collectionPath, ids); });
}

QList<StoredDocument> PostgresDocumentStore::pageStored(const QString &collectionPath, const QString &afterId, int limit)
{
    return m_connection->read([&] {
        return PostgresDocumentReader(*m_connection).collectionPage<StoredDocument>(collectionPath, afterId, limit);
    });
}

std::unique_ptr<WatchHandle> PostgresDocumentStore::watchStored(
    const QString &collectionPath, std::function<void(const QList<StoredDocument> &)> onChange,
    std::function<void(const QString &)> onError)
{
    // The path is checked before the registry sees it, and the callbacks are moved, so they belong
    // to the registry call from here on.
    return m_watches->addStored(checkedCollectionPath(collectionPath), std::move(onChange), std::move(onError));
}

std::unique_ptr<WatchHandle> PostgresDocumentStore::watchChanges(const QString &collectionPath, std::function<void()> onChange,
                                                        std::function<void(const QString &)> onError)
{
    return m_watches->addSignal(checkedCollectionPath(collectionPath), std::move(onChange), std::move(onError));
}

std::unique_ptr<WatchHandle> PostgresDocumentStore::watchDocuments(const QString &collectionPath,
                                                             std::function<void(const ChangedDocuments &)> onChange,
                                                             std::function<void(const QString &)> onError)
{
    return m_watches->addDocuments(checkedCollectionPath(collectionPath), std::move(onChange), std::move(onError));
}

void PostgresDocumentStore::settleAfterBulkWrite()
{
    m_connection->read([&] { PostgresSchema::settleAfterBulkWrite(*m_connection); });
}

void PostgresDocumentStore::pollWatches()
{
    // Uses the same source that write() reports local changes to and the same registry that the
    // watch methods fill.
    m_poller->poll();
}

QStringList PostgresDocumentStore::queryPlan(const Query &query)
{
    return PostgresDocumentReader(*m_connection).plan(query);
}

QStringList PostgresDocumentStore::countByPlan(const Query &where, const QString &groupField)
{
    return PostgresCountReader(*m_connection).countByPlan(where, groupField);
}

} // namespace vantora
