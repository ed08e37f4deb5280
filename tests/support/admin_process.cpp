/*
 * Runs the admin program once, hands it the input and collects its exit code and both outputs.
 */
#include "support/admin_process.h"

#include <QProcess>

namespace vantora::test {

AdminOutcome runAdmin(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(VANTORA_ADMIN_BINARY), arguments);
    process.write(input);
    // Marks the end of input; a program reading to the end would otherwise wait.
    process.closeWriteChannel();
    if (!process.waitForFinished(180000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace vantora::test
