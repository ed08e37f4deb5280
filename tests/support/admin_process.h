#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantora::test {

// What a run of vantora-admin ended with.
struct AdminOutcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs vantora-admin with the arguments, input on its standard input; exit code -1 when
// it did not finish within three minutes.
AdminOutcome runAdmin(const QStringList &arguments, const QByteArray &input = {});

} // namespace vantora::test
