/*
 * Swaps the staged store and pictures with those in use, under a written plan that survives a
 * crash. A journal comes from plan(), which picks free folder names without creating them, or from
 * find(), which reads back what write() saved. carryOut() makes the moves and must follow write();
 * settle() takes up an interrupted run, from the same paths and whatever files it finds there.
 * Both end in close(), which deletes the journal only after the folder changes are synced.
 */
#include "core/backend/sqlite/sqlite_restore_journal.h"

#include "core/backend/backend_error.h"
#include "core/backend/durable_files.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite/sqlite_opening.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace vantora {

namespace {

const QString kStagingPrefix = QStringLiteral("restoring-");
const QString kReplacedPrefix = QStringLiteral("replaced-");

// A dangling link counts too: a place is taken by whatever is there.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// After the prefix come eight digits, a dash, six digits and perhaps "-2" or another number, and
// nothing else. A slash cannot match, so a name read from a journal cannot lead out of the store's
// folder.
bool hasStampedName(const QString &name, const QString &prefix)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d{8}-\\d{6}(-\\d+)?$"));
    return name.startsWith(prefix) && stamp.match(name.mid(prefix.size())).hasMatch();
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Keeps only the last part of path: "/data/restoring-S" and "/data/school.db" give
// "/data/restoring-S/school.db".
QString child(const QString &folder, const QString &path)
{
    return folder + u'/' + QFileInfo(path).fileName();
}

[[noreturn]] void unreadable(const QString &journal, const QString &why)
{
    throw BackendError(QStringLiteral("A restore was interrupted, and its journal %1 cannot be read (%2). Nothing was"
                                      " changed; what the restore replaced is in the replaced-… folders beside it.")
                           .arg(journal, why));
}

} // namespace

QString SqliteRestoreJournal::filePath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".restore-journal");
}

bool SqliteRestoreJournal::isStagingName(const QString &name)
{
    return hasStampedName(name, kStagingPrefix);
}

bool SqliteRestoreJournal::isReplacedName(const QString &name)
{
    return hasStampedName(name, kReplacedPrefix);
}

SqliteRestoreJournal SqliteRestoreJournal::plan(const QString &databasePath, const QString &storageDirectory,
                                                const QString &backupFile)
{
    SqliteRestoreJournal journal;
    journal.m_databasePath = databasePath;
    // Without a trailing slash, because QFileInfo::fileName() is empty for "/data/storage/" and
    // child() would then name the staging or replaced folder itself.
    journal.m_storageDirectory = QDir::cleanPath(QDir(storageDirectory).absolutePath());
    journal.m_backupFile = QFileInfo(backupFile).absoluteFilePath();
    const QString folder = folderOf(databasePath);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Both names share one suffix and both must be free. If replaced-S is taken, the next try is
    // restoring-S-2 with replaced-S-2, even when restoring-S was free.
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral("-%1").arg(n);
        journal.m_staging = folder + u'/' + kStagingPrefix + stamp + suffix;
        journal.m_replaced = folder + u'/' + kReplacedPrefix + stamp + suffix;
        if (!present(journal.m_staging) && !present(journal.m_replaced))
            return journal;
    }
}

std::optional<SqliteRestoreJournal> SqliteRestoreJournal::find(const QString &databasePath)
{
    const QString path = filePath(databasePath);
    QFile file(path);
    if (!present(path))
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        unreadable(path, file.errorString());
    QJsonParseError error;
    // Broken JSON gives an empty object and a missing key an empty string, so the values can be
    // read before the parse error is looked at; the check below turns both away.
    const QJsonObject plan = QJsonDocument::fromJson(file.readAll(), &error).object();
    const QString staging = plan.value(QStringLiteral("restoring")).toString();
    const QString replaced = plan.value(QStringLiteral("replaced")).toString();
    const QString storage = plan.value(QStringLiteral("storage")).toString();
    if (error.error != QJsonParseError::NoError || !isStagingName(staging) || !isReplacedName(replaced)
            || storage.isEmpty())
        unreadable(path, error.error != QJsonParseError::NoError ? error.errorString()
                                                                 : QStringLiteral("it does not name its folders"));
    const QDir folder(folderOf(databasePath));
    SqliteRestoreJournal journal;
    journal.m_databasePath = databasePath;
    // A relative path is taken from the store's folder: "storage" beside "/data/school.db" becomes
    // "/data/storage". An absolute one stays as it is.
    journal.m_storageDirectory = QDir::cleanPath(folder.absoluteFilePath(storage));
    journal.m_backupFile = plan.value(QStringLiteral("backup")).toString();
    journal.m_staging = folder.filePath(staging);
    journal.m_replaced = folder.filePath(replaced);
    return journal;
}

QString SqliteRestoreJournal::stagedStore() const
{
    return child(m_staging, m_databasePath);
}

QString SqliteRestoreJournal::stagedStorage() const
{
    return child(m_staging, m_storageDirectory);
}

void SqliteRestoreJournal::write() const
{
    const QDir folder(folderOf(m_databasePath));
    // The two folders are written as bare names and the storage folder relative to the store, so
    // the plan still holds when the whole data folder has been moved or mounted elsewhere. Only
    // the backup's path is absolute.
    const QJsonObject plan{{QStringLiteral("restoring"), QFileInfo(m_staging).fileName()},
                           {QStringLiteral("replaced"), QFileInfo(m_replaced).fileName()},
                           {QStringLiteral("storage"), folder.relativeFilePath(m_storageDirectory)},
                           {QStringLiteral("backup"), m_backupFile}};
    durable_files::writeFile(filePath(m_databasePath), QJsonDocument(plan).toJson());
}

// In the order they are put aside: the store's -wal never meets another store.
QList<SqliteRestoreJournal::Place> SqliteRestoreJournal::replacedPlaces() const
{
    QList<Place> places;
    for (const QString &path : QStringList{m_databasePath} + sqliteCompanionFiles(m_databasePath) + QStringList{m_storageDirectory})
        places.append({path, child(m_replaced, path)});
    return places;
}

// Used in both directions: staged files going in and, on a rollback, replaced files going back. An
// occupied place is refused rather than overwritten, since what is there may be the only copy. The
// folder is synced after each move, so the next one starts from a state that is on the disk.
void SqliteRestoreJournal::moveIn(const QString &staged, const QString &place) const
{
    if (present(place))
        throw BackendError(QStringLiteral("The interrupted restore of %1 cannot go on: %2 is where %3 should go."
                                          " Nothing more was moved; move %2 out of the way and open the store again.")
                               .arg(m_databasePath, place, staged));
    durable_files::move(staged, place);
    durable_files::syncFolder(folderOf(place));
}

bool SqliteRestoreJournal::carryOut(const StepHook &step) const
{
    const QString folder = folderOf(m_databasePath);
    private_files::ensureOwnFolder(m_replaced);
    // The new folder's own entry must be on the disk before the old store is moved into it.
    durable_files::syncFolder(folder);
    step(QStringLiteral("replaced folder made"));
    bool replacedAny = false;
    for (const Place &place : replacedPlaces()) {
        if (!present(place.inUse))
            continue;
        durable_files::move(place.inUse, place.aside);
        replacedAny = true;
        step(QStringLiteral("%1 put aside").arg(QFileInfo(place.inUse).fileName()));
    }
    // The moves changed three folders: the one that received the files and the two that lost them.
    // All are synced before the staged store goes in, because from then on settle() no longer puts
    // anything back.
    durable_files::syncFolder(m_replaced);
    durable_files::syncFolder(folder);
    durable_files::syncFolder(folderOf(m_storageDirectory));
    // The point of no return: from here on, an interrupted restore is finished.
    moveIn(stagedStore(), m_databasePath);
    step(QStringLiteral("new store in place"));
    moveIn(stagedStorage(), m_storageDirectory);
    step(QStringLiteral("new pictures in place"));
    close();
    step(QStringLiteral("journal removed"));
    return replacedAny;
}

bool SqliteRestoreJournal::settle() const
{
    // The staged store has only one way into place, so its absence together with a store in place
    // means the swap happened. With the staged store still there, the old one is either untouched
    // or put aside, and both cases roll back. With neither there, the old store is brought back
    // from aside if it is present.
    const bool placed = !present(stagedStore()) && present(m_databasePath);
    if (placed) {
        // The pictures may have been moved before the cut; then only the cleanup is left.
        if (present(stagedStorage()))
            moveIn(stagedStorage(), m_storageDirectory);
    } else {
        // In reverse, the pictures return first and the main store file last, after its -wal. A
        // file that was never put aside has nothing at its aside path and is skipped, so a
        // half-done rollback can be taken up again.
        QList<Place> places = replacedPlaces();
        std::reverse(places.begin(), places.end());
        for (const Place &place : std::as_const(places)) {
            if (present(place.aside))
                moveIn(place.aside, place.inUse);
        }
    }
    close();
    return placed;
}

void SqliteRestoreJournal::close() const
{
    // After a finished restore the staging folder has given up its store and pictures; after a
    // rollback it still holds both, and they are discarded here.
    QDir(m_staging).removeRecursively();
    QDir().rmdir(m_replaced); // only when nothing was put aside
    const QString folder = folderOf(m_databasePath);
    // Synced before the journal goes, so that a power cut cannot leave the journal deleted while
    // the moves it describes are not yet on the disk.
    durable_files::syncFolder(folder);
    // A failed removal is an error only while the file is still there.
    if (!QFile::remove(filePath(m_databasePath)) && present(filePath(m_databasePath)))
        throw BackendError(QStringLiteral("Cannot remove the restore journal %1.").arg(filePath(m_databasePath)));
    durable_files::syncFolder(folder);
}

} // namespace vantora
