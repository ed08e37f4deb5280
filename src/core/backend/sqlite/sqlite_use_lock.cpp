/*
 * Takes an flock on a file beside the database and keeps the descriptor for the life of the
 * object. The constructor prepares the folder, opens the lock file and locks it by mode: exclusive
 * tries once, shared tries once and then waits if another holder is in the way. It ends with the
 * lock held or throws BackendError.
 */
#include "core/backend/sqlite/sqlite_use_lock.h"

#include "core/backend/backend_error.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite/sqlite_busy_wait.h"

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

// A signal can interrupt flock with EINTR, which says nothing about the lock, so the call is
// repeated. On failure errno is left for the caller to read.
bool lock(int fd, int operation)
{
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

} // namespace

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
    // O_CLOEXEC keeps a program started with exec from inheriting the descriptor, which would hold
    // the lock after this object closed its own.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        throw BackendError(QStringLiteral("Cannot open the lock file %1: %2").arg(path, systemError()));
    if (mode == Mode::Exclusive) {
        if (lock(m_fd, LOCK_EX | LOCK_NB))
            return;
        // Both values are read before close, which may overwrite errno. The descriptor is closed
        // by hand because a throwing constructor does not run the destructor.
        const bool inUse = errno == EWOULDBLOCK;
        const QString reason = systemError();
        ::close(m_fd);
        if (inUse)
            throw BackendError(QStringLiteral("The store %1 is open in another program (Vantora or vantora-admin)."
                                              " Close it first.")
                                   .arg(databasePath));
        throw BackendError(QStringLiteral("Cannot lock %1: %2").arg(path, reason));
    }
    if (lock(m_fd, LOCK_SH | LOCK_NB))
        return;
    // Trying without blocking first means the notice goes out only when there is a real wait.
    if (errno == EWOULDBLOCK) {
        SqliteBusyWait::notify(QStringLiteral("Waiting for the restore of the store %1 to finish…").arg(databasePath));
        if (lock(m_fd, LOCK_SH))
            return;
    }
    const QString reason = systemError();
    ::close(m_fd);
    throw BackendError(QStringLiteral("Cannot lock %1: %2").arg(path, reason));
}

SqliteUseLock::~SqliteUseLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace vantora
