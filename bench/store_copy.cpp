/*
 * Copies the database first, then the profile's files, with one success flag carried through both:
 * a failed step skips the copying after it, yet both connections are closed before the
 * BackendError is thrown.
 */
#include "store_copy.h"

#include "core/backend/backend_error.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace vantora::bench {

void copyStore(const DeploymentSettings &from, const DeploymentSettings &to)
{
    QDir().mkpath(to.dataDirectory);
    QDir().mkpath(to.profileDirectory);
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    const QByteArray sourcePath = from.databasePath().toUtf8();
    const QByteArray targetPath = to.databasePath().toUtf8();
    bool copied = sqlite3_open_v2(sourcePath.constData(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_open_v2(targetPath.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            == SQLITE_OK;
    if (copied) {
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
        // -1 takes all remaining pages in one step, so any result but SQLITE_DONE, a busy source
        // included, counts as failure.
        copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
    }
    // Needed after a failed open too, which usually still leaves a handle to release; closing null
    // does nothing.
    sqlite3_close(target);
    sqlite3_close(source);
    // QFile::copy never overwrites: a file of the same name in the target profile fails the copy.
    // Subfolders are left out.
    for (const QString &name : QDir(from.profileDirectory).entryList(QDir::Files))
        copied = copied && QFile::copy(from.profileDirectory + u'/' + name, to.profileDirectory + u'/' + name);
    if (!copied)
        throw BackendError(QStringLiteral("The store could not be copied to %1").arg(to.databasePath()));
}

} // namespace vantora::bench
