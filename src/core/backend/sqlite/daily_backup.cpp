#include "core/backend/sqlite/daily_backup.h"

#include "core/backend/backend_app.h"
#include "core/backend/backend_error.h"
#include "core/backend/private_files.h"
#include "core/backend/sqlite/sqlite_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantora {

DailyBackup::DailyBackup(const QString &databasePath, const QString &storageDirectory)
    : m_databasePath(databasePath), m_storageDirectory(storageDirectory)
{
}

QString DailyBackup::folder() const
{
    return QFileInfo(m_databasePath).absolutePath() + QStringLiteral("/backups");
}

std::optional<QString> DailyBackup::makeIfDue(const QDate &today)
{
    const QString file = folder() + QStringLiteral("/vantora-%1.sqlite3").arg(today.toString(Qt::ISODate));
    if (QFileInfo::exists(file))
        return std::nullopt;
    private_files::ensureOwnFolder(folder());
    SqliteBackup::write(m_databasePath, m_storageDirectory, file);
    removeOldest(today, QFileInfo(file).fileName());
    return file;
}

// Kept: the backup just made, then the newest dated up to today, then, while fewer than
// Kept are left, the newest dated after today. A backup dated after today was made
// while the clock was wrong: once the clock is right again, each day's new backup
// replaces one of those, rather than being the oldest by name and removed at once.
void DailyBackup::removeOldest(const QDate &today, const QString &justMade)
{
    QDir dir(folder());
    const QStringList backups = dir.entryList({QStringLiteral("vantora-*.sqlite3")}, QDir::Files, QDir::Name);
    const QString todayName = QStringLiteral("vantora-%1.sqlite3").arg(today.toString(Qt::ISODate));
    QStringList ranked{justMade};
    QStringList future;
    for (auto it = backups.crbegin(); it != backups.crend(); ++it) {
        if (*it == justMade)
            continue;
        // The names sort by date.
        if (*it > todayName)
            future.append(*it);
        else
            ranked.append(*it);
    }
    ranked += future;
    for (qsizetype i = Kept; i < ranked.size(); ++i)
        QFile::remove(dir.filePath(ranked.at(i)));
}

QFuture<QString> scheduleDailyBackup(BackendApp &app)
{
    // The school's server is backed up on the server, by its administrator's tools.
    const bool embedded = app.settings().backend == BackendKind::Embedded;
    return app.runAside([embedded, databasePath = app.settings().databasePath(),
                         storageDirectory = app.settings().storageDirectory()] {
        if (!embedded)
            return QString();
        try {
            DailyBackup(databasePath, storageDirectory).makeIfDue(QDate::currentDate());
            return QString();
        } catch (const BackendError &error) {
            return error.message();
        }
    });
}

} // namespace vantora
