/*
 * Produces the starting settings of a deployment and the random secrets they need. Each call to
 * freshDeploymentSettings() draws a new initial password, so the result has to be kept; a second
 * call won't give the same one.
 */
#include "core/fresh_settings.h"

#include <QRandomGenerator>

namespace vantora {

QString randomSecret(int length)
{
    static constexpr char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString secret;
    // The index stays below 56, which leaves out the array's closing zero byte. A length of zero
    // or less gives an empty text.
    for (int i = 0; i < length; ++i)
        secret.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet)) - 1)]));
    return secret;
}

DeploymentSettings freshDeploymentSettings()
{
    DeploymentSettings settings;
    settings.projectId = QStringLiteral("vantora-local");
    settings.initialAccountPassword = randomSecret(20);
    settings.defaultPictureUrl = QStringLiteral("qrc:/assets/images/default_picture.svg");
    settings.placeholderPictureUrl = QStringLiteral("qrc:/assets/images/placeholder_picture.svg");
    settings.windowTitle = QStringLiteral("Vantora");
    return settings;
}

} // namespace vantora
