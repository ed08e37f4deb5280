#include "settings_command.h"

#include "core/backend/deployment_settings.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace vantora::admin {

namespace {

QString randomSecret()
{
    static constexpr char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString secret;
    for (int i = 0; i < 20; ++i)
        secret.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet)) - 1)]));
    return secret;
}

} // namespace

void initSettings(const QString &path, QTextStream &out)
{
    if (QFileInfo::exists(path)) {
        out << "Deployment settings already exist at " << path << "\n";
        return;
    }
    DeploymentSettings settings;
    settings.projectId = QStringLiteral("vantora-local");
    settings.initialAccountPassword = randomSecret();
    settings.defaultPictureUrl = QStringLiteral("qrc:/assets/images/default_picture.svg");
    settings.placeholderPictureUrl = QStringLiteral("qrc:/assets/images/placeholder_picture.svg");
    settings.windowTitle = QStringLiteral("Vantora");
    settings.save(path);
    out << "Wrote deployment settings to " << path << "\n";
}

} // namespace vantora::admin
