#pragma once

#include <QByteArray>
#include <QString>

namespace vantora::test {

// Runs `vantora-admin intake` as another program would, in its own process, on the
// deployment of `settingsFile`. Returns its exit code (-1 when it did not finish) and
// what it wrote to standard error.
struct IntakeOutcome
{
    int exitCode = -1;
    QString errors;
};

IntakeOutcome runIntake(const QString &settingsFile, const QString &folder, const QByteArray &json);

} // namespace vantora::test
