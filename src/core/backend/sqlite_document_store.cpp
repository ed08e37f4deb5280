/*
 * Serves documents, queries and watches over one SQLite connection. Reads build a short-lived
 * reader or query runner on that connection; writes are prepared first, applied in one transaction
 * and then noted with the watch source. All three kinds of watch go into one registry, and
 * pollWatches() runs the poller built on that registry and the source. Methods ending in Stored
 * take the same path as their namesakes but ask for StoredDocument rows.
 */
#include "core/backend/sqlite_document_store.h"

#include "core/backend/prepared_write.h"
#include "core/backend/sqlite_connection.h"
#include "core/backend/sqlite_watch_source.h"
#include "core/backend/store_batch_reader.h"
#include "core/backend/store_document_reader.h"
#include "core/backend/store_document_writer.h"
#include "core/backend/store_opening.h"
#include "core/backend/store_paths.h"
#include "core/backend/store_query_runner.h"
#include "core/backend/store_watch_poller.h"
#include "core/backend/store_watch_registry.h"

namespace vantora {

// The poller is built from the source and the registry, so both must exist before it is
// constructed.
SqliteDocumentStore::SqliteDocumentStore(const QString &databasePath)
    : m_useLock(databasePath, StoreUseLock::Mode::Shared),
      m_connection(openStoreConnection(databasePath)),
      m_watches(std::make_shared<StoreWatchRegistry>()),
      m_watchSource(std::make_unique<SqliteWatchSource>(*m_connection)),
      m_poller(std::make_unique<StoreWatchPoller>(*m_watchSource, *m_watches))
{
    // The index makes writes touch pages all over the file; SQLite's default 2 MB cache
    // would send most of them to disk and back.
    m_connection->exec("PRAGMA cache_size = -65536");
    // A negative cache_size counts KiB, so -65536 above is 64 MiB, while mmap_size counts bytes,
    // so 268435456 is 256 MiB. Both settings apply to this connection and are not stored in the
    // file.
    m_connection->exec("PRAGMA mmap_size = 268435456");
}

SqliteDocumentStore::~SqliteDocumentStore() = default;

void SqliteDocumentStore::write(const QList<WriteOperation> &operations)
{
    // Checked and encoded before the write lock is taken: bad input never holds up other
    // writers, and a long batch holds the lock only while it writes.
    const QList<PreparedWrite> prepared = prepareWrites(operations);
    // Anything thrown while applying skips both the commit and the note to the watch source.
    // applyAll() also bumps the collections' change counters, so they are committed together with
    // the documents they count.
    SqliteTransaction transaction(*m_connection);
    StoreDocumentWriter(*m_connection).applyAll(prepared);
    transaction.commit();
    // SQLite's data_version does not move for commits made through the same connection, so without
    // this note a check would miss the store's own writes. It comes after the commit so that only
    // committed writes are announced.
    m_watchSource->noteLocalWrite();
}

std::optional<Document> SqliteDocumentStore::get(const QString &path)
{
    return StoreDocumentReader(*m_connection).document(parseDocumentPath(path));
}

QList<Document> SqliteDocumentStore::query(const Query &query)
{
    return StoreQueryRunner(*m_connection).run(query);
}

QList<Document> SqliteDocumentStore::allDocuments()
{
    return StoreDocumentReader(*m_connection).all();
}

QList<Document> SqliteDocumentStore::documentsAfter(const QString &afterPath, int limit)
{
    // An empty path asks for the first page and becomes a default key instead of being parsed as a
    // document path. To go on, a caller passes the path of the last document received.
    const DocumentKey after = afterPath.isEmpty() ? DocumentKey() : parseDocumentPath(afterPath);
    return StoreDocumentReader(*m_connection).page(after, limit);
}

QList<Document> SqliteDocumentStore::getAll(const QString &collectionPath, const QStringList &ids)
{
    return StoreBatchReader(*m_connection).byIds(collectionPath, ids);
}

QList<Document> SqliteDocumentStore::page(const QString &collectionPath, const QString &afterId, int limit)
{
    return StoreBatchReader(*m_connection).page(collectionPath, afterId, limit);
}

std::unique_ptr<WatchHandle> SqliteDocumentStore::watch(
    const QString &collectionPath, std::function<void(const QList<Document> &)> onChange,
    std::function<void(const QString &)> onError)
{
    return m_watches->add(checkedCollectionPath(collectionPath), std::move(onChange),
                          std::move(onError));
}

std::optional<StoredDocument> SqliteDocumentStore::getStored(const QString &path)
{
    return StoreDocumentReader(*m_connection).document<StoredDocument>(parseDocumentPath(path));
}

QList<StoredDocument> SqliteDocumentStore::queryStored(const Query &query)
{
    return StoreQueryRunner(*m_connection).run<StoredDocument>(query);
}

QList<StoredDocument> SqliteDocumentStore::getAllStored(const QString &collectionPath, const QStringList &ids)
{
    return StoreBatchReader(*m_connection).byIds<StoredDocument>(collectionPath, ids);
}

QList<StoredDocument> SqliteDocumentStore::pageStored(const QString &collectionPath, const QString &afterId, int limit)
{
    return StoreBatchReader(*m_connection).page<StoredDocument>(collectionPath, afterId, limit);
}

std::unique_ptr<WatchHandle> SqliteDocumentStore::watchStored(
    const QString &collectionPath, std::function<void(const QList<StoredDocument> &)> onChange,
    std::function<void(const QString &)> onError)
{
    return m_watches->addStored(checkedCollectionPath(collectionPath), std::move(onChange), std::move(onError));
}

std::unique_ptr<WatchHandle> SqliteDocumentStore::watchChanges(const QString &collectionPath, std::function<void()> onChange,
                                                        std::function<void(const QString &)> onError)
{
    // The callback takes no documents here, so a caller that wants them has to read them itself.
    return m_watches->addSignal(checkedCollectionPath(collectionPath), std::move(onChange), std::move(onError));
}

void SqliteDocumentStore::pollWatches()
{
    m_poller->poll();
}

QStringList SqliteDocumentStore::queryPlan(const Query &query)
{
    return StoreQueryRunner(*m_connection).plan(query);
}

} // namespace vantora
