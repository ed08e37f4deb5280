#pragma once

#include <QByteArray>
#include <QStringList>

namespace vantora::test {

class TempBackend;

// What one run of vantora-admin printed and returned.
struct AdminOutcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs vantora-admin with the arguments, input on its standard input; exit code -1 when
// it did not finish within three minutes.
AdminOutcome runAdmin(const QStringList &arguments, const QByteArray &input = {});
// Runs vantora-admin on the backend's settings after this process's writes settled.
AdminOutcome runAdmin(TempBackend &backend, const QStringList &args, const QByteArray &input = {});

} // namespace vantora::test
