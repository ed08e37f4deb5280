#pragma once

#include "core/backend/deployment_settings.h"

#include <QDateTime>
#include <QString>

namespace vantora {

// The backup made before a rollover writes anything: the embedded store and its
// pictures, in the data folder's "backups" folder, named after the moment
// ("before-rollover-2026-06-30-140512.sqlite3", local time). `vantora-admin restore`
// takes it back. A school on a server is backed up by the server's own tools.
class RolloverBackup
{
public:
    static QString folder(const DeploymentSettings &settings);
    // Makes the backup and returns its file; throws BackendError.
    static QString make(const DeploymentSettings &settings, const QDateTime &at);
    // What staff can do to go back to the school as it was before the rollover.
    static QString advice(bool embedded, const QString &backupFile);
};

} // namespace vantora
