/*
 * Tells whether anything was committed since the last check, and reads one collection's change
 * count and documents through the store file's connection.
 */
#include "core/backend/sqlite/sqlite_watch_source.h"

#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_reader.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/sqlite/sqlite_store_file.h"

namespace vantora {

bool SqliteWatchSource::consumeChangeSignal()
{
    const qint64 version = m_file.connection().dataVersion();
    const bool localWrite = m_file.takeLocalWrite();
    // The first call compares with -1, so any other version counts as a change. Later calls need a
    // local write or a version that moved.
    const bool changed = localWrite || version != m_seenDataVersion;
    m_seenDataVersion = version;
    return changed;
}

qint64 SqliteWatchSource::changeCounter(const QString &collection)
{
    SqliteStatement &stmt =
        m_file.connection().prepare("SELECT counter FROM collection_changes WHERE collection = ?1");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, collection);
    // A collection with no row in the table counts as 0.
    return stmt.step() ? stmt.integer(0) : 0;
}

QList<StoredDocument> SqliteWatchSource::readStoredCollection(const QString &collection)
{
    return SqliteDocumentReader(m_file.connection()).collection<StoredDocument>(collection);
}

} // namespace vantora
