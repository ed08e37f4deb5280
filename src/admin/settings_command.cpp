/*
 * Creates the settings file once and reports the outcome to out; a file already at the path stays
 * untouched, so repeated runs are harmless.
 */
#include "settings_command.h"

#include "core/fresh_settings.h"

#include <QFileInfo>

namespace vantora::admin {

void initSettings(const QString &path, QTextStream &out)
{
    if (QFileInfo::exists(path)) {
        out << "Deployment settings already exist at " << path << "\n";
        return;
    }
    freshDeploymentSettings().save(path);
    out << "Wrote deployment settings to " << path << "\n";
}

} // namespace vantora::admin
