#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vantora {

// The plan of one restore, written down beside the store before the first file moves, so
// that a restore cut short (killed, a power cut) is finished or undone by the next
// opening of the store. The backup is first staged in a folder "restoring-<stamp>"; the
// store (with its -wal and -shm) and the pictures in place go to "replaced-<stamp>", and
// the staged ones take their places. Each step may be done again: what is done already
// is read off the files, not off the journal.
class SqliteRestoreJournal
{
public:
    // Called after each change on the disk, with what was done.
    using StepHook = std::function<void(const QString &step)>;

    // A new plan, with folder names that are free now.
    static SqliteRestoreJournal plan(const QString &databasePath, const QString &storageDirectory,
                                     const QString &backupFile);
    // The plan of an interrupted restore, nullopt when none is written. Throws BackendError
    // when the journal cannot be read.
    static std::optional<SqliteRestoreJournal> find(const QString &databasePath);
    static QString filePath(const QString &databasePath);
    // Whether the name is one a plan gives its staging folder, or its folder of what it
    // replaced.
    static bool isStagingName(const QString &name);
    static bool isReplacedName(const QString &name);

    QString stagingFolder() const { return m_staging; }
    QString stagedStore() const;
    QString stagedStorage() const;
    QString replacedFolder() const { return m_replaced; }

    // Atomically and durably.
    void write() const;
    // Puts what is in place aside and the staged store and pictures in, then removes the
    // journal. Returns whether anything was put aside.
    bool carryOut(const StepHook &step) const;
    // For a restore cut short: when the new store was put in place, the restore is
    // finished (the pictures moved in too); otherwise everything put aside goes back and
    // the staged copies are removed. The journal is removed last. Returns true when the
    // restore was finished, false when it was rolled back. Throws BackendError, leaving
    // the journal, when a place is taken by something the restore did not put there.
    bool settle() const;

private:
    struct Place
    {
        QString inUse;
        QString aside;
    };
    SqliteRestoreJournal() = default;
    QList<Place> replacedPlaces() const;
    void moveIn(const QString &staged, const QString &place) const;
    void close() const;

    QString m_databasePath;
    QString m_storageDirectory;
    QString m_backupFile;
    QString m_staging;
    QString m_replaced;
};

} // namespace vantora
