/*
 * Writes the JSON to a new file in the given folder and runs the admin program's intake on it,
 * waiting up to two minutes.
 */
#include "support/admin_intake.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>

namespace vantora::test {

IntakeOutcome runIntake(const QString &settingsFile, const QString &folder, const QByteArray &json)
{
    const QString input = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
        return {};
    // Closing flushes the buffered JSON to the file before the other process opens it.
    file.close();
    QProcess process;
    process.setProgram(QStringLiteral(VANTORA_ADMIN_BINARY));
    process.setArguments({QStringLiteral("--settings"), settingsFile, QStringLiteral("intake"), input});
    process.start();
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace vantora::test
