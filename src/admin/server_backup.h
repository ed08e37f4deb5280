#pragma once

#include "core/backend/server_settings.h"

#include <QTextStream>

namespace vantora::admin {

// Backups of a school's server with PostgreSQL's own tools, as its owner role (the
// settings server-setup wrote on the server): pg_dump's custom format without owners or
// privileges, so that a backup restores into a school set up with other role names too.
// Files are readable by their owner only.
class ServerBackup
{
public:
    struct Counts
    {
        qint64 documents = 0;
        qint64 accounts = 0;
        qint64 pictures = 0;
    };

    explicit ServerBackup(ServerSettings owner) : m_owner(std::move(owner)) {}

    // Dumps the database into file (written beside it and renamed into place); the counts
    // are of the same snapshot as the dump. Throws CommandError.
    Counts backup(const QString &file);
    // Checks the backup (pg_restore --list: a school's tables), refuses while other
    // connections use the database, dumps the school it replaces beside the backup
    // (replacedFile), then replaces every object of the owner by the backup's in one
    // transaction and gives the staff role its part again. Throws CommandError.
    Counts restore(const QString &file, QString *replacedFile);

private:
    void dumpTo(const QString &file, const QString &snapshot);

    ServerSettings m_owner;
};

} // namespace vantora::admin
