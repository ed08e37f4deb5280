/*
 * Runs the test helper's refuse command in its own process and reports success only if it ends
 * normally within a minute with exit code 0.
 */
#include "support/store_faults.h"

#include <QProcess>

namespace vantora::test {

bool refuseWrites(const QString &databasePath, const QString &collection, const QString &message)
{
    QProcess helper;
    helper.start(QStringLiteral(VANTORA_TEST_HELPER_BINARY),
                 {QStringLiteral("refuse"), databasePath, collection, message});
    return helper.waitForFinished(60000) && helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
}

} // namespace vantora::test
