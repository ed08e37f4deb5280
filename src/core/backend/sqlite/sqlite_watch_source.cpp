#include "core/backend/sqlite/sqlite_watch_source.h"

#include "core/backend/backend_error.h"

#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_reader.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/sqlite/sqlite_store_file.h"

namespace vantora {

namespace {

// The first and last numbers of the log, 0 for an empty log.
QPair<qint64, qint64> logRange(SqliteConnection &connection)
{
    SqliteStatement &stmt =
        connection.prepare("SELECT coalesce(min(seq), 0), coalesce(max(seq), 0) FROM document_changes");
    SqliteStatementGuard guard(stmt);
    stmt.step();
    return {stmt.integer(0), stmt.integer(1)};
}

} // namespace

SqliteWatchSource::SqliteWatchSource(SqliteStoreFile &file) : m_file(file)
{
    // Changes from now on are told; a first failure leaves it to the first poll.
    try {
        m_lastChange = logRange(m_file.connection()).second;
    } catch (const BackendError &) {
    }
}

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

DocumentChangeLog SqliteWatchSource::takeChangedDocuments()
{
    SqliteConnection &connection = m_file.connection();
    const auto [first, last] = logRange(connection);
    DocumentChangeLog log;
    if (m_lastChange < 0 || last == m_lastChange) {
        m_lastChange = last;
        return log;
    }
    // Behind what the log still holds, ahead of it (the file was replaced), or too far
    // behind to be worth telling one by one.
    if (last < m_lastChange || (first > m_lastChange + 1) || last - m_lastChange > MaxChangesTold) {
        m_lastChange = last;
        log.allUnknown = true;
        return log;
    }
    SqliteStatement &stmt =
        connection.prepare("SELECT collection, id FROM document_changes WHERE seq > ?1 AND seq <= ?2");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, m_lastChange).bind(2, last);
    while (stmt.step())
        log.ids[stmt.text(0)].insert(stmt.text(1));
    m_lastChange = last;
    return log;
}

} // namespace vantora
