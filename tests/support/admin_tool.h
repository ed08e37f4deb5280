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

// Runs vantora-admin on the backend's settings after this process's writes settled.
AdminOutcome runAdmin(TempBackend &backend, const QStringList &args, const QByteArray &input = {});

} // namespace vantora::test
