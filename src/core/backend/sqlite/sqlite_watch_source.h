#pragma once

#include "core/backend/store_watch_source.h"

namespace vantora {

class SqliteStoreFile;

// Changes of an SQLite store: PRAGMA data_version (other connections' commits) and the
// file's note of its own connection's commits make a check without any write nearly free;
// the collection_changes table counts each collection's changes, and the document_changes
// log, kept by triggers, tells which documents changed. Writes to the file are serialised,
// so the log's numbers follow the commits: what comes after the last number read is new.
class SqliteWatchSource : public StoreWatchSource
{
public:
    // More changes than this at once are told as unknown: reading them one by one would
    // cost more than reading the collection again.
    static constexpr int MaxChangesTold = 2000;

    explicit SqliteWatchSource(SqliteStoreFile &file);

    bool consumeChangeSignal() override;
    qint64 changeCounter(const QString &collection) override;
    QList<StoredDocument> readStoredCollection(const QString &collection) override;
    DocumentChangeLog takeChangedDocuments() override;

private:
    SqliteStoreFile &m_file;
    qint64 m_seenDataVersion = -1;
    // The log's last number read; -1 until it could be read.
    qint64 m_lastChange = -1;
};

} // namespace vantora
