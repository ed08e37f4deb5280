/*
 * Derives both sets of settings from one folder: the data directory is the same absolute path in
 * each, and only the profile directory differs, so a sign-in kept in one stays out of the other.
 */
#include "bench_settings.h"

#include <QDir>

namespace vantora::bench {

DeploymentSettings benchSettings(const QString &folder)
{
    DeploymentSettings settings;
    settings.windowTitle = QStringLiteral("Vantora benchmark");
    settings.dataDirectory = QDir(folder).absolutePath();
    settings.profileDirectory = settings.dataDirectory + QStringLiteral("/profile");
    return settings;
}

DeploymentSettings signedOutSettings(const QString &folder)
{
    DeploymentSettings settings = benchSettings(folder);
    settings.profileDirectory = settings.dataDirectory + QStringLiteral("/profile-signed-out");
    return settings;
}

} // namespace vantora::bench
