#pragma once

#include <QDate>
#include <QFuture>
#include <QString>

#include <optional>

namespace vantora {

class BackendApp;

// The program's own backups: one a day, in the folder "backups" of the data folder, named
// "vantora-YYYY-MM-DD.sqlite3", the last seven kept. Each is a SqliteBackup that
// vantora-admin restore takes back.
class DailyBackup
{
public:
    static constexpr int Kept = 7;

    DailyBackup(const QString &databasePath, const QString &storageDirectory);

    QString folder() const;
    // Makes the backup of `today` unless it exists, then removes all but Kept: the one
    // just made and the newest before it, backups dated after today (a clock that was
    // wrong) last. Returns the file made, nullopt when today's existed. Throws
    // BackendError.
    std::optional<QString> makeIfDue(const QDate &today);

private:
    void removeOldest(const QDate &today, const QString &justMade);

    QString m_databasePath;
    QString m_storageDirectory;
};

// Makes today's backup beside the app's worker (BackendApp::runAside), so that reads and
// writes go on meanwhile. The future holds the failure's message, or an empty text.
QFuture<QString> scheduleDailyBackup(BackendApp &app);

} // namespace vantora
