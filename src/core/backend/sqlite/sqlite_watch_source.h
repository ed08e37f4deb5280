#pragma once

#include "core/backend/store_watch_source.h"

namespace vantora {

class SqliteStoreFile;

// Changes of an SQLite store: PRAGMA data_version (other connections' commits) and the
// file's note of its own connection's commits make a check without any write nearly free;
// the collection_changes table counts each collection's changes.
class SqliteWatchSource : public StoreWatchSource
{
public:
    explicit SqliteWatchSource(SqliteStoreFile &file) : m_file(file) {}

    bool consumeChangeSignal() override;
    qint64 changeCounter(const QString &collection) override;
    QList<StoredDocument> readStoredCollection(const QString &collection) override;

private:
    SqliteStoreFile &m_file;
    qint64 m_seenDataVersion = -1;
};

} // namespace vantora
