/*
 * Looks for an asset on disk first and falls back to the built-in copy, deciding anew at each
 * call.
 */
#include "toolkit/asset_files.h"

#include "vantora_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vantora {

QString installedAssetFolder()
{
    // applicationDirPath() needs an application object; without one, assetFile() gets the empty
    // text and uses the built-in copy.
    if (!QCoreApplication::instance())
        return {};
    const QDir data(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                    + QLatin1String(VANTORA_DATA_FROM_BINARY));
    // One of the two folders is enough, so assetFile() still checks each file.
    return data.exists(QStringLiteral("fonts")) || data.exists(QStringLiteral("images"))
            ? QDir::cleanPath(data.absolutePath())
            : QString();
}

QString assetFile(const QString &relativePath)
{
    const QString installed = installedAssetFolder();
    if (!installed.isEmpty()) {
        const QString file = installed + QLatin1Char('/') + relativePath;
        if (QFileInfo(file).isFile())
            return file;
    }
    return QStringLiteral(":/assets/") + relativePath;
}

} // namespace vantora
