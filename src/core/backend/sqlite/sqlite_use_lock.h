#pragma once

#include <QString>

namespace vantora {

// Marks a store as in use for as long as the object lives: every component that opens
// the store holds it shared, and a restore holds it exclusively, so that a store is never
// replaced under a program that has it open. The lock is a file lock on "<store>.lock",
// released by the system when a process ends, killed or not. Before a store is held
// shared, what an interrupted restore left is dealt with (SqliteRestoreRecovery) under
// the exclusive lock.
class SqliteUseLock
{
public:
    enum class Mode { Shared, Exclusive };

    // Shared: waits while a restore runs, and while another opening finishes an
    // interrupted one. Exclusive: throws BackendError at once when any other holder exists.
    SqliteUseLock(const QString &databasePath, Mode mode);
    ~SqliteUseLock();
    SqliteUseLock(const SqliteUseLock &) = delete;
    SqliteUseLock &operator=(const SqliteUseLock &) = delete;

    static QString lockFilePath(const QString &databasePath);

private:
    void take(const QString &databasePath, int operation, const QString &waitNotice);
    void holdShared(const QString &databasePath);

    int m_fd = -1;
};

} // namespace vantora
