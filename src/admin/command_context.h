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

} // namespace vantora::admin
