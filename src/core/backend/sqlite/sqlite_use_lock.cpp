/*
 * Holds an flock() lock on a file beside the database for the object's lifetime. The constructor
 * prepares the folder and opens the lock file, then either tries once for the exclusive lock or
 * enters holdShared(), which waits through take() and settles an interrupted restore first.
 * Closing the descriptor releases the lock.
 */
#include "core/backend/sqlite/sqlite_use_lock.h"

#include "core/backend/backend_error.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite/sqlite_busy_wait.h"
#include "core/backend/sqlite/sqlite_restore_recovery.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantora {

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Retries when a signal interrupts the call. On failure errno is left for the caller, who tells a
// held lock (EWOULDBLOCK) from a real error by it.
bool lock(int fd, int operation)
{
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

} // namespace

// A file of its own, since a lock on the database file would stay with the old file when a restore
// replaces it.
QString SqliteUseLock::lockFilePath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".lock");
}

SqliteUseLock::SqliteUseLock(const QString &databasePath, Mode mode)
{
    const QString path = lockFilePath(databasePath);
    const QString folder = QFileInfo(databasePath).absolutePath();
    private_files::refuseSharedFolder(folder, QStringLiteral("data folder"));
    private_files::ensureFolder(folder);
    // O_CLOEXEC matters for the lock: a started program inheriting the descriptor would keep it
    // held after this object closes its own.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        throw BackendError(QStringLiteral("Cannot open the lock file %1: %2").arg(path, systemError()));
    if (mode == Mode::Exclusive) {
        if (lock(m_fd, LOCK_EX | LOCK_NB))
            return;
        // Both values are taken before close(), which may overwrite errno.
        const bool inUse = errno == EWOULDBLOCK;
        const QString reason = systemError();
        ::close(m_fd);
        if (inUse)
            throw BackendError(QStringLiteral("The store %1 is open in another program (Vantora or vantora-admin)."
                                              " Close it first.")
                                   .arg(databasePath));
        throw BackendError(QStringLiteral("Cannot lock %1: %2").arg(path, reason));
    }
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    try {
        holdShared(databasePath);
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

// Tries without blocking first, so the notice appears only when there is something to wait for.
void SqliteUseLock::take(const QString &databasePath, int operation, const QString &waitNotice)
{
    if (lock(m_fd, operation | LOCK_NB))
        return;
    if (errno == EWOULDBLOCK) {
        SqliteBusyWait::notify(waitNotice.arg(databasePath));
        if (lock(m_fd, operation))
            return;
    }
    throw BackendError(QStringLiteral("Cannot lock %1: %2").arg(lockFilePath(databasePath), systemError()));
}

void SqliteUseLock::holdShared(const QString &databasePath)
{
    const QString waitForRestore = QStringLiteral("Waiting for the restore of the store %1 to finish…");
    take(databasePath, LOCK_SH, waitForRestore);
    // What a restore cut short left is dealt with alone, before anyone opens the store;
    // then held shared again, in case another restore came in between.
    while (SqliteRestoreRecovery::needed(databasePath)) {
        // flock() does not switch between shared and exclusive atomically: another process may get
        // the lock in between, so the loop checks again after each change.
        take(databasePath, LOCK_EX, QStringLiteral("Waiting to finish an interrupted restore of the store %1…"));
        SqliteRestoreRecovery::settle(databasePath, SqliteRestoreRecovery::MissingStore::Refuse);
        take(databasePath, LOCK_SH, waitForRestore);
    }
}

SqliteUseLock::~SqliteUseLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vantora
