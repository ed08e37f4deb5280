/*
 * Copies one backend's school into another, each described by its own settings file. Both files
 * are loaded and compared before either backend is opened; then SchoolCopy copies, verifies, and
 * supplies the counts printed at the end.
 */
#include "school_copy_command.h"

#include "core/backend/school_copy.h"

namespace vantora::admin {

namespace {

// The text serves both as a message and as the identity compared below, so it must keep whatever
// tells two stores apart: database, host and port, or the data folder.
QString describe(const DeploymentSettings &settings)
{
    if (settings.backend == BackendKind::Server)
        return QStringLiteral("the database %1 on the server %2 (port %3)")
            .arg(settings.server.database, settings.server.host)
            .arg(settings.server.port);
    return QStringLiteral("the embedded store in %1").arg(settings.dataDirectory);
}

} // namespace

void runSchoolCopy(const QStringList &arguments, QTextStream &out)
{
    QStringList files = arguments;
    // The flag may stand anywhere; removing it leaves just the two file names to count.
    const bool replace = files.removeAll(QStringLiteral("--replace")) > 0;
    if (files.size() != 2)
        throw CommandError{QStringLiteral("Usage: vantora-admin copy SOURCE-SETTINGS TARGET-SETTINGS [--replace]"), 2};
    const DeploymentSettings sourceSettings = DeploymentSettings::load(files[0]);
    const DeploymentSettings targetSettings = DeploymentSettings::load(files[1]);
    if (describe(sourceSettings) == describe(targetSettings))
        throw CommandError{QStringLiteral("The source and the target are the same: %1").arg(describe(sourceSettings))};

    out << "Copying the school from " << describe(sourceSettings) << "\n  to " << describe(targetSettings) << "\n";
    out.flush();
    BackendApp source(sourceSettings);
    BackendApp target(targetSettings);
    // The callback holds a reference to out, and flushes so that progress shows while the copy is
    // still running.
    SchoolCopy copy(source, target, [&out](const QString &message) {
        out << "  " << message << "\n";
        out.flush();
    });
    copy.copy(replace);
    const SchoolCopy::Counts checked = copy.verify();
    out << "Checked: both hold the same " << checked.documents << " documents, " << checked.accounts
        << " accounts and " << checked.pictures << " pictures.\n"
        << "Everyone signs in once again on the new backend.\n";
}

} // namespace vantora::admin
