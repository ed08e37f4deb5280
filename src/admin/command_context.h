#pragma once

#include "core/backend/backend_app.h"
#include "core/backend/run_now.h"

#include <QStringList>
#include <QTextStream>

namespace vantora::admin {

// A command's failure: printed to standard error, exit code 1 (2 for bad usage).
struct CommandError
{
    QString message;
    int exitCode = 1;
};

struct CommandContext
{
    BackendApp &app;
    QStringList arguments; // after the command's own name
    QTextStream &out;
};

// Backups are files of the embedded store; the school's server is backed up with
// PostgreSQL's own tools.
inline void requireEmbeddedStore(const CommandContext &context, const QString &command)
{
    if (context.app.settings().backend != BackendKind::Embedded)
        throw CommandError{QStringLiteral("vantora-admin %1 works on the embedded store; these settings use the"
                                          " school's server, which is backed up with PostgreSQL's own tools"
                                          " (pg_dump).").arg(command)};
}

} // namespace vantora::admin
