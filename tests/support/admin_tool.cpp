/*
 * Runs the admin program with given input, either on plain arguments or on the settings file of a
 * TempBackend.
 */
#include "support/admin_tool.h"

#include "support/temp_backend.h"

#include <QProcess>

namespace vantora::test {

AdminOutcome runAdmin(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.setProgram(QStringLiteral(VANTORA_ADMIN_BINARY));
    process.setArguments(arguments);
    process.start();
    process.write(input);
    // Signals the end of input, so a program that reads to the end can finish.
    process.closeWriteChannel();
    if (!process.waitForFinished(180000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

AdminOutcome runAdmin(TempBackend &backend, const QStringList &args, const QByteArray &input)
{
    // The tool opens the same files; let this process's writes settle first.
    if (BackendApp::hasDefaultApp())
        backend.app().waitForIdle();
    // The settings option is put ahead of args, so callers pass just the rest.
    return runAdmin(QStringList{QStringLiteral("--settings"), backend.settingsFile()} + args, input);
}

} // namespace vantora::test
