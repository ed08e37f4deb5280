#pragma once

#include <QProcess>
#include <QStringList>

#include <memory>

namespace vantora::test {

// A second process on the same store: the test helper or vantora-admin.
class HelperProcess
{
public:
    // Starts VANTORA_TEST_HELPER_BINARY with the arguments.
    static std::unique_ptr<HelperProcess> helper(const QStringList &arguments);
    // Starts VANTORA_ADMIN_BINARY with the arguments.
    static std::unique_ptr<HelperProcess> admin(const QStringList &arguments);

    explicit HelperProcess(const QString &program, const QStringList &arguments);

    // Waits until the process printed this line on standard output.
    bool waitForLine(const QString &line, int timeoutMs = 30000);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Waits for the end; false when it did not end normally in time.
    bool finish(int timeoutMs = 120000);
    void kill();

    int exitCode() const { return m_process.exitCode(); }
    // Every line printed on standard output so far.
    QStringList outputLines();
    // Everything printed on standard error so far.
    QString errors();
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
    QByteArray m_errors;
};

} // namespace vantora::test
