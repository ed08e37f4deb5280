/*
 * Reports commits since the last check and reads a collection's change count and documents, all
 * through the connection it was given.
 */
#include "core/backend/sqlite_watch_source.h"

#include "core/backend/sqlite_connection.h"
#include "core/backend/store_document_reader.h"
#include "core/backend/store_statement_guard.h"

namespace vantora {

bool SqliteWatchSource::consumeChangeSignal()
{
    const qint64 version = m_connection.dataVersion();
    // The remembered version starts at -1, so the first check reports a change for any other
    // version.
    const bool changed = m_localWrite || version != m_seenDataVersion;
    m_seenDataVersion = version;
    // Cleared so that a local write is reported by one check only; the next one needs a new write
    // or a new version.
    m_localWrite = false;
    return changed;
}

qint64 SqliteWatchSource::changeCounter(const QString &collection)
{
    SqliteStatement &stmt =
        m_connection.prepare("SELECT counter FROM collection_changes WHERE collection = ?1");
    StoreStatementGuard guard(stmt);
    stmt.bind(1, collection);
    // A collection without a row has no counted change yet, given as 0.
    return stmt.step() ? stmt.integer(0) : 0;
}

QList<Document> SqliteWatchSource::readCollection(const QString &collection)
{
    return StoreDocumentReader(m_connection).collection(collection);
}

QList<StoredDocument> SqliteWatchSource::readStoredCollection(const QString &collection)
{
    return StoreDocumentReader(m_connection).collection<StoredDocument>(collection);
}

} // namespace vantora
