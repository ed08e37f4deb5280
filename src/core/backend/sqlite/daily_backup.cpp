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
    removeOldest();
    return file;
}

// The names sort by date.
void DailyBackup::removeOldest()
{
    QDir dir(folder());
    const QStringList backups = dir.entryList({QStringLiteral("vantora-*.sqlite3")}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i + Kept < backups.size(); ++i)
        QFile::remove(dir.filePath(backups.at(i)));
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
