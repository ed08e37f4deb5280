/*
 * Serves a document store from one SQLite file over a single connection. Reads go to a short-lived
 * reader or query runner built on that connection, while a write encodes its batch first and then
 * applies it in one transaction. Watches are added to a registry, and pollWatches() runs the
 * poller that was built over this registry and the file's watch source.
 */
#include "core/backend/sqlite/sqlite_document_store.h"

#include "core/backend/backend_error.h"
#include "core/backend/prepared_write.h"
#include "core/backend/sqlite/sqlite_batch_reader.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_count_reader.h"
#include "core/backend/sqlite/sqlite_document_reader.h"
#include "core/backend/sqlite/sqlite_document_writer.h"
#include "core/backend/sqlite/sqlite_query_runner.h"
#include "core/backend/sqlite/sqlite_search_reader.h"
#include "core/backend/sqlite/sqlite_store_file.h"
#include "core/backend/sqlite/sqlite_watch_source.h"
#include "core/backend/store_paths.h"
#include "core/backend/store_watch_poller.h"
#include "core/backend/store_watch_registry.h"

#include <QFile>

#include <sys/stat.h>

namespace vantora {

SqliteDocumentStore::SqliteDocumentStore(const QString &databasePath)
    : SqliteDocumentStore(SqliteStoreFile::open(databasePath))
{
}

// Members are initialised in the order the class declares them, so m_file has to come before
// m_connection and the watch source, and the registry and the source before the poller.
SqliteDocumentStore::SqliteDocumentStore(std::shared_ptr<SqliteStoreFile> file)
    : m_file(std::move(file)),
      m_connection(&m_file->connection()),
      m_watches(std::make_shared<StoreWatchRegistry>()),
      m_watchSource(std::make_unique<SqliteWatchSource>(*m_file)),
      m_poller(std::make_unique<StoreWatchPoller>(*m_watchSource, *m_watches))
{
}

SqliteDocumentStore::~SqliteDocumentStore() = default;

void SqliteDocumentStore::write(const QList<WriteOperation> &operations)
{
    // Checked and encoded before the write lock is taken: bad input never holds up other
    // writers, and a long batch holds the lock only while it writes.
    const QList<PreparedWrite> prepared = prepareWrites(operations);
    SqliteTransaction transaction(*m_connection);
    // If this throws, the transaction's destructor rolls back, so a batch is stored whole or not
    // at all.
    SqliteDocumentWriter(*m_connection).applyAll(prepared);
    transaction.commit();
    m_file->noteLocalWrite();
}

QString SqliteDocumentStore::identity()
{
    // The file's device and inode: the same through any link or relative path.
    struct stat status {};
    // stat() follows symbolic links; device 2049 with inode 77 gives "file 2049:77". It is asked
    // anew on each call, so another file put at this path gives another identity.
    if (::stat(QFile::encodeName(m_file->path()).constData(), &status) != 0)
        throw BackendError(QStringLiteral("Could not read what the store file %1 is.").arg(m_file->path()));
    return QStringLiteral("file %1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
}



QList<Document> SqliteDocumentStore::allDocuments()
{
    return SqliteDocumentReader(*m_connection).all();
}

// To walk the store, pass the path of the last document received as the next afterPath. Going by
// key and not by offset, pages do not shift when documents are added or removed between calls.
QList<Document> SqliteDocumentStore::documentsAfter(const QString &afterPath, int limit)
{
    const DocumentKey after = afterPath.isEmpty() ? DocumentKey() : parseDocumentPath(afterPath);
    return SqliteDocumentReader(*m_connection).page(after, limit);
}




QList<SearchTokenHit> SqliteDocumentStore::searchTokens(const SearchTokenQuery &query)
{
    return SqliteSearchReader(*m_connection).tokens(query);
}

QList<SearchTokenHit> SqliteDocumentStore::searchTokensDescending(const QString &collection, const QString &from,
                                                              const QString &to, const SearchTokenHit &before, int limit)
{
    return SqliteSearchReader(*m_connection).descending(collection, from, to, before, limit);
}

QStringList SqliteDocumentStore::searchNameWords(const QStringList &variants)
{
    return SqliteSearchReader(*m_connection).nameWords(variants);
}

std::optional<StoredDocument> SqliteDocumentStore::getStored(const QString &path)
{
    return SqliteDocumentReader(*m_connection).document<StoredDocument>(parseDocumentPath(path));
}

QList<StoredDocument> SqliteDocumentStore::queryStored(const Query &query)
{
    return SqliteQueryRunner(*m_connection).run<StoredDocument>(query);
}

// An In filter whose values are of two kinds runs two statements, and their results are added: 3
// and 4 matches give 7.
qint64 SqliteDocumentStore::count(const Query &where)
{
    return SqliteCountReader(*m_connection).count(where);
}

// The groups come from index rows of groupField, so a document without such a row is in no group
// and the counts can add up to less than count(where).
QList<ValueCount> SqliteDocumentStore::countBy(const Query &where, const QString &groupField)
{
    return SqliteCountReader(*m_connection).countBy(where, groupField);
}

QList<StoredDocument> SqliteDocumentStore::getAllStored(const QString &collectionPath, const QStringList &ids)
{
    return SqliteBatchReader(*m_connection).byIds<StoredDocument>(collectionPath, ids);
}

QList<StoredDocument> SqliteDocumentStore::pageStored(const QString &collectionPath, const QString &afterId, int limit)
{
    return SqliteBatchReader(*m_connection).page<StoredDocument>(collectionPath, afterId, limit);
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
    return m_watches->addSignal(checkedCollectionPath(collectionPath), std::move(onChange), std::move(onError));
}

std::unique_ptr<WatchHandle> SqliteDocumentStore::watchDocuments(const QString &collectionPath,
                                                             std::function<void(const ChangedDocuments &)> onChange,
                                                             std::function<void(const QString &)> onError)
{
    return m_watches->addDocuments(checkedCollectionPath(collectionPath), std::move(onChange), std::move(onError));
}

// The connection is for one thread at a time, so poll from the thread that reads and writes
// through this store.
void SqliteDocumentStore::pollWatches()
{
    m_poller->poll();
}

QStringList SqliteDocumentStore::queryPlan(const Query &query)
{
    return SqliteQueryRunner(*m_connection).plan(query);
}

// Explains the grouped statement without running it. When an In filter has several kinds of
// values, the first kind stands for all, since they share one statement text.
QStringList SqliteDocumentStore::countByPlan(const Query &where, const QString &groupField)
{
    return SqliteCountReader(*m_connection).countByPlan(where, groupField);
}

} // namespace vantora
