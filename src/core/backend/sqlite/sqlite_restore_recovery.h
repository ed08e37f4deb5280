#pragma once

#include <QString>
#include <QStringList>

namespace vantora {

// What a restore cut short leaves in the data folder, dealt with before anything opens
// the store: its journal (the restore is finished or rolled back), and staged copies no
// journal names any more (removed). A missing store is never replaced by a new, empty one
// while a copy of one that a restore put aside or left is there.
class SqliteRestoreRecovery
{
public:
    enum class MissingStore { Refuse, Restore };

    // Whether settle() has anything to do.
    static bool needed(const QString &databasePath);
    // Only under the store's exclusive use lock. With MissingStore::Refuse (any opening
    // but a restore), refuses as refuseMissingStore() does before it removes a staged
    // copy. Throws BackendError.
    static void settle(const QString &databasePath, MissingStore missing);
    // Throws BackendError, saying what was found and how to go on, when there is no
    // store but the data folder holds one a restore replaced or left.
    static void refuseMissingStore(const QString &databasePath);

private:
    static QStringList staleCopies(const QString &databasePath);
};

} // namespace vantora
