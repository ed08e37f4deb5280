/*
 * Clears up after interrupted restores before the store is opened. settle() first lets a journal
 * finish or undo its restore, then, if asked, refuses to go on without a store while copies of one
 * lie about, and only then deletes the leftover staged copies. That order matters, because a
 * staged copy may be wanted by the journal or be the only store left. Folders of replaced stores
 * are searched but not deleted here.
 */
#include "core/backend/sqlite/sqlite_restore_recovery.h"

#include "core/backend/backend_error.h"
#include "core/backend/durable_files.h"
#include "core/backend/sqlite/sqlite_restore_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantora {

namespace {

QString folderOf(const QString &databasePath)
{
    return QFileInfo(databasePath).absolutePath();
}

// Sorted by name, which puts stamps of different seconds in order of time; refuseMissingStore()
// relies on this when it takes the last one as the newest.
QStringList foldersNamed(const QString &folder, bool (*isName)(const QString &))
{
    QStringList found;
    for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (isName(name))
            found.append(QDir(folder).filePath(name));
    return found;
}

// Earlier versions staged a restore beside the store under these names.
QStringList earlierStagedCopies(const QString &databasePath)
{
    return {databasePath + QStringLiteral(".restoring"), databasePath + QStringLiteral(".restoring-journal"),
            folderOf(databasePath) + QStringLiteral("/storage.restoring")};
}

// exists() follows links and is false for a dangling one, which still takes up the name.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void removeEntry(const QString &path)
{
    const QFileInfo info(path);
    // A link to a folder is removed as a link; removeRecursively() would empty the folder it
    // points to.
    const bool removed = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!removed)
        throw BackendError(QStringLiteral("Cannot remove %1, which an interrupted restore left.").arg(path));
}

} // namespace

QStringList SqliteRestoreRecovery::staleCopies(const QString &databasePath)
{
    QStringList stale = foldersNamed(folderOf(databasePath), &SqliteRestoreJournal::isStagingName);
    for (const QString &path : earlierStagedCopies(databasePath) + QStringList{SqliteRestoreJournal::filePath(databasePath)
                                                                               + QStringLiteral(".partial")})
        if (present(path))
            stale.append(path);
    return stale;
}

bool SqliteRestoreRecovery::needed(const QString &databasePath)
{
    // The journal is not read here, so an unreadable one also counts as needing settlement, and
    // settle() then throws.
    return present(SqliteRestoreJournal::filePath(databasePath)) || !staleCopies(databasePath).isEmpty();
}

void SqliteRestoreRecovery::settle(const QString &databasePath, MissingStore missing)
{
    // Has to come before the stale copies are listed: the journal's staging folder has a staging
    // name too, and would be deleted with pictures still waiting to be moved in. If the journal
    // cannot be read or settled, the exception leaves the copies alone.
    if (const std::optional<SqliteRestoreJournal> journal = SqliteRestoreJournal::find(databasePath))
        journal->settle();
    // What the journal named is gone now; the rest is left by restores killed before
    // they wrote one, or by earlier versions.
    if (missing == MissingStore::Refuse)
        refuseMissingStore(databasePath);
    // With MissingStore::Restore this is reached even when there is no store, since the caller is
    // about to bring one from a backup.
    const QStringList stale = staleCopies(databasePath);
    for (const QString &path : stale)
        removeEntry(path);
    if (!stale.isEmpty())
        durable_files::syncFolder(folderOf(databasePath));
}

void SqliteRestoreRecovery::refuseMissingStore(const QString &databasePath)
{
    if (present(databasePath))
        return;
    const QString folder = folderOf(databasePath);
    const QString storeName = QFileInfo(databasePath).fileName();
    QStringList replaced;
    // Only folders that hold a file of the store's name count; one with nothing but pictures does
    // not block a new store.
    for (const QString &aside : foldersNamed(folder, &SqliteRestoreJournal::isReplacedName))
        if (present(aside + u'/' + storeName))
            replaced.append(aside + u'/' + storeName);
    QStringList left;
    for (const QString &staging : foldersNamed(folder, &SqliteRestoreJournal::isStagingName))
        if (present(staging + u'/' + storeName))
            left.append(staging + u'/' + storeName);
    // The first of the earlier names is the store's own copy; the others are its journal and the
    // pictures.
    if (present(earlierStagedCopies(databasePath).first()))
        left.append(earlierStagedCopies(databasePath).first());
    // No trace of an earlier store, so the caller may go on without one.
    if (replaced.isEmpty() && left.isEmpty())
        return;
    QStringList found;
    for (const QString &path : std::as_const(replaced))
        found.append(QStringLiteral("%1 (the store a restore replaced)").arg(path));
    for (const QString &path : std::as_const(left))
        found.append(QStringLiteral("%1 (a copy an interrupted restore left)").arg(path));
    // Several restores may have left several replaced stores. All are listed, but the advice is to
    // move back the newest.
    const QString moveBack = replaced.isEmpty() ? QString()
        : QStringLiteral(", or move %1 and the storage folder beside it back into %2").arg(replaced.last(), folder);
    throw BackendError(QStringLiteral("There is no store at %1, but the data folder holds %2. No new, empty store was"
                                      " created. To go on with the school, run vantora-admin restore again with its"
                                      " backup%3; to start a new, empty school instead, first move those out of %4.")
                           .arg(databasePath, found.join(QStringLiteral(", ")), moveBack, folder));
}

} // namespace vantora
