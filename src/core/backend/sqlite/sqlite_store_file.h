#pragma once

#include "core/backend/sqlite/sqlite_use_lock.h"

#include <QString>

#include <memory>
#include <utility>

namespace vantora {

class SqliteConnection;

// The store's file as one backend's components share it: held in use, checked and
// brought up to date once, and read and written through one connection. The components
// run on one thread at a time (the backend's worker), as the connection requires.
class SqliteStoreFile
{
public:
    static std::shared_ptr<SqliteStoreFile> open(const QString &databasePath);
    ~SqliteStoreFile();
    SqliteStoreFile(const SqliteStoreFile &) = delete;
    SqliteStoreFile &operator=(const SqliteStoreFile &) = delete;

    const QString &path() const { return m_path; }
    SqliteConnection &connection() { return *m_connection; }

    // A commit through this connection, which SQLite's data_version does not count:
    // watches must look at the change counters anyway.
    void noteLocalWrite() { m_localWrite = true; }
    bool takeLocalWrite() { return std::exchange(m_localWrite, false); }

private:
    explicit SqliteStoreFile(const QString &databasePath);

    QString m_path;
    SqliteUseLock m_useLock;
    std::unique_ptr<SqliteConnection> m_connection;
    bool m_localWrite = false;
};

} // namespace vantora
