/*
 * Runs a second program and gathers what it prints, so a test can act at a known point of its run.
 * Output is drained from QProcess into a growing buffer and searched as a whole, so a line seen
 * once is still found by a later call.
 */
#include "support/helper_process.h"

#include <QDeadlineTimer>

namespace vantora::test {

std::unique_ptr<HelperProcess> HelperProcess::helper(const QStringList &arguments)
{
    return std::make_unique<HelperProcess>(QStringLiteral(VANTORA_TEST_HELPER_BINARY), arguments);
}

std::unique_ptr<HelperProcess> HelperProcess::admin(const QStringList &arguments)
{
    return std::make_unique<HelperProcess>(QStringLiteral(VANTORA_ADMIN_BINARY), arguments);
}

HelperProcess::HelperProcess(const QString &program, const QStringList &arguments)
{
    m_process.start(program, arguments);
}

bool HelperProcess::waitForLine(const QString &line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!outputLines().contains(line)) {
        // The process may print the line and end just after the loop's check, so the output is
        // read once more before giving up.
        if (deadline.hasExpired() || !isRunning())
            return outputLines().contains(line);
        m_process.waitForReadyRead(50);
    }
    return true;
}

bool HelperProcess::finish(int timeoutMs)
{
    // waitForFinished() returns false for a process that has already ended, so it is asked only
    // while one runs.
    if (isRunning() && !m_process.waitForFinished(timeoutMs))
        return false;
    return m_process.exitStatus() == QProcess::NormalExit;
}

void HelperProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(30000);
}

QStringList HelperProcess::outputLines()
{
    m_output += m_process.readAllStandardOutput();
    return QString::fromUtf8(m_output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString HelperProcess::errors()
{
    m_errors += m_process.readAllStandardError();
    return QString::fromUtf8(m_errors);
}

} // namespace vantora::test
