/*
 * Reads the deployment's JSON settings file into DeploymentSettings and writes it back. load()
 * reads the bytes and parse() does the rest: it copies the text settings through one table, reads
 * the backend choice and the currency, refuses secrets other users can read, and only then fills
 * in default folders and makes relative ones absolute. save() walks the same table, so both
 * directions agree on the keys. Failures leave as BackendError with a message that can be shown.
 */
#include "core/backend/deployment_settings.h"

#include "core/backend/backend_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace vantora {

namespace {

struct Field
{
    QLatin1String key;
    QString DeploymentSettings::*member;
    // Written only when set, so that a deployment that does not use it keeps its file as it was.
    bool optional = false;
};

// A new text setting needs an entry here to be read and saved. Settings of other types can't be
// listed, since the member pointer is to a QString; they have their own keys below.
constexpr Field fields[] = {
    {QLatin1String("apiKey"), &DeploymentSettings::apiKey},
    {QLatin1String("appId"), &DeploymentSettings::appId},
    {QLatin1String("messagingSenderId"), &DeploymentSettings::messagingSenderId},
    {QLatin1String("projectId"), &DeploymentSettings::projectId},
    {QLatin1String("storageBucket"), &DeploymentSettings::storageBucket},
    {QLatin1String("initialAccountPassword"), &DeploymentSettings::initialAccountPassword},
    {QLatin1String("defaultPictureUrl"), &DeploymentSettings::defaultPictureUrl},
    {QLatin1String("placeholderPictureUrl"), &DeploymentSettings::placeholderPictureUrl},
    {QLatin1String("windowTitle"), &DeploymentSettings::windowTitle},
    {QLatin1String("currency"), &DeploymentSettings::currency, false},
    {QLatin1String("schoolName"), &DeploymentSettings::schoolName, true},
    {QLatin1String("schoolAddress"), &DeploymentSettings::schoolAddress, true},
    {QLatin1String("schoolLogo"), &DeploymentSettings::schoolLogo, true},
    {QLatin1String("dataDirectory"), &DeploymentSettings::dataDirectory},
    {QLatin1String("profileDirectory"), &DeploymentSettings::profileDirectory},
};

const QLatin1String kBackendKey("backend");
const QLatin1String kCurrencyDecimalsKey("currencyDecimals");
const QLatin1String kServerKey("server");

void readBackendChoice(const QJsonObject &object, const QString &path, DeploymentSettings &settings)
{
    const QJsonValue backend = object.value(kBackendKey);
    if (!backend.isUndefined() && !backend.isString())
        throw BackendError(QStringLiteral("The value of \"backend\" in the deployment settings file %1 must be text.")
                               .arg(path));
    if (backend.isString())
        settings.backend = backendKindFromName(backend.toString(), path);
    const QJsonValue server = object.value(kServerKey);
    if (!server.isUndefined() && !server.isObject())
        throw BackendError(QStringLiteral("The value of \"server\" in the deployment settings file %1 must be an object.")
                               .arg(path));
    // An absent section arrives here as an empty object. The section is read even when the
    // embedded store is chosen, so settings.server is filled before the secrets check looks at its
    // password.
    settings.server = ServerSettings::fromJson(server.toObject(), path);
    if (settings.backend == BackendKind::Server && settings.server.host.isEmpty())
        throw BackendError(QStringLiteral("The deployment settings file %1 chooses the server backend but names no"
                                          " \"server.host\".").arg(path));
}

// Like libpq with a password file: a secret others can read is not used.
void refuseReadableSecrets(const DeploymentSettings &settings, const QString &path)
{
    const auto othersRead = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // With no secret in the settings the file's permissions don't matter. Otherwise either bit is
    // enough to refuse: mode 640 lets the group read and fails, 600 passes.
    if ((settings.server.password.isEmpty() && settings.initialAccountPassword.isEmpty())
        || !(QFile::permissions(path) & othersRead))
        return;
    const QString secret = settings.server.password.isEmpty() ? QStringLiteral("the initial account password")
                                                              : QStringLiteral("the server's password");
    throw BackendError(QStringLiteral("The deployment settings file %1 holds %2 but other users may read it; make it"
                                      " readable by its owner only (chmod 600).").arg(path, secret));
}

void readCurrency(const QJsonObject &object, const QString &path, DeploymentSettings &settings)
{
    // Catches text that is empty or only spaces, which parse() has already copied over the
    // default.
    if (settings.currency.trimmed().isEmpty())
        settings.currency = QStringLiteral("DZD");
    const QJsonValue decimals = object.value(kCurrencyDecimalsKey);
    if (decimals.isUndefined())
        return;
    const double number = decimals.toDouble(-1);
    // Text such as "2" is no JSON number and is refused. 2.5 is refused because it becomes 2 as an
    // int and no longer compares equal; 5 is whole but over the limit; 2 passes.
    if (!decimals.isDouble() || number != double(int(number)) || number < 0 || number > 4)
        throw BackendError(QStringLiteral("The value of \"currencyDecimals\" in the deployment settings file %1 must"
                                          " be a whole number from 0 to 4.").arg(path));
    settings.currencyDecimals = int(number);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw BackendError(QStringLiteral("The deployment settings file is missing: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw BackendError(QStringLiteral("Cannot read the deployment settings file %1: %2")
                                   .arg(path, file.errorString()));
    return file.readAll();
}

QJsonObject parseObject(const QByteArray &json, const QString &path)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw BackendError(
            QStringLiteral("The deployment settings file %1 is not valid JSON: %2 (at character %3).")
                .arg(path, error.errorString())
                .arg(error.offset));
    // Valid JSON can still be an array: [1, 2] parses without error and is refused here.
    if (!document.isObject())
        throw BackendError(
            QStringLiteral("The deployment settings file %1 must hold a JSON object.").arg(path));
    return document.object();
}

// Relative folders and files are taken from the settings file's folder, so a deployment
// can be moved as a whole.
QString resolveDirectory(const QString &directory, const QString &settingsFolder)
{
    // With the settings in /srv/school/conf, "../data" becomes /srv/school/data; an absolute path
    // stays where it points.
    return QDir::cleanPath(QDir(settingsFolder).absoluteFilePath(directory));
}

} // namespace

QString DeploymentSettings::databasePath() const
{
    return dataDirectory + QStringLiteral("/vantora.sqlite3");
}

QString DeploymentSettings::storageDirectory() const
{
    return dataDirectory + QStringLiteral("/storage");
}

QString DeploymentSettings::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/vantora/deployment.json");
}

QString DeploymentSettings::filePath()
{
    // A variable set to nothing reads the same as an unset one, so both lead to the default file.
    const QString fromEnvironment = qEnvironmentVariable("VANTORA_SETTINGS");
    return fromEnvironment.isEmpty() ? defaultFilePath() : fromEnvironment;
}

DeploymentSettings DeploymentSettings::load(const QString &path)
{
    return parse(readFile(path), path);
}

// The path is more than a label: the permissions of the file at that path are checked on disk,
// even though its text is passed in.
DeploymentSettings DeploymentSettings::parse(const QByteArray &json, const QString &path)
{
    const QJsonObject object = parseObject(json, path);
    DeploymentSettings settings;
    for (const Field &field : fields) {
        const QJsonValue value = object.value(field.key);
        // An absent key keeps the member's initial value, such as "DZD" for the currency. A JSON
        // null is present and not text, so it is refused below.
        if (value.isUndefined())
            continue;
        if (!value.isString())
            throw BackendError(
                QStringLiteral("The value of \"%1\" in the deployment settings file %2 must be text.")
                    .arg(field.key, path));
        settings.*field.member = value.toString();
    }

    readBackendChoice(object, path, settings);
    readCurrency(object, path, settings);
    // Has to follow the table loop and readBackendChoice(), which fill the two passwords it looks
    // at.
    refuseReadableSecrets(settings, path);

    const QString settingsFolder = QFileInfo(path).absolutePath();
    if (settings.windowTitle.isEmpty())
        settings.windowTitle = QStringLiteral("Vantora");
    // Settled before profileDirectory, whose default lies inside it: for settings in /srv/school
    // with dataDirectory "data" and no profile folder, the two become /srv/school/data and
    // /srv/school/data/profile.
    settings.dataDirectory = settings.dataDirectory.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                    + QStringLiteral("/vantora")
            : resolveDirectory(settings.dataDirectory, settingsFolder);
    // An empty logo must stay empty, meaning none; resolved, it would become the settings folder
    // itself.
    if (!settings.schoolLogo.isEmpty())
        settings.schoolLogo = resolveDirectory(settings.schoolLogo, settingsFolder);
    settings.profileDirectory = settings.profileDirectory.isEmpty()
            ? settings.dataDirectory + QStringLiteral("/profile")
            : resolveDirectory(settings.profileDirectory, settingsFolder);
    return settings;
}

void DeploymentSettings::save(const QString &path) const
{
    QJsonObject object;
    // The school's name, address and logo are left out when empty; the other text settings are
    // written even then.
    for (const Field &field : fields)
        if (!field.optional || !(this->*field.member).isEmpty())
            object.insert(field.key, this->*field.member);
    object.insert(kCurrencyDecimalsKey, currencyDecimals);
    object.insert(kBackendKey, backendKindName(backend));
    if (backend == BackendKind::Server)
        object.insert(kServerKey, server.toJson());

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw BackendError(QStringLiteral("Cannot create the folder %1 for the deployment settings.")
                                   .arg(folder));
    // The file holds the initial account password and perhaps the server's password:
    // readable by its owner only.
    QSaveFile file(path);
    // The steps stop at the first that fails. Permissions are narrowed before any content is
    // written, so that the secrets don't reach the disk under wider ones. QSaveFile writes to a
    // temporary file and commit() puts it in place of the old one, so a failure before that leaves
    // the earlier settings as they were.
    const bool written = file.open(QIODevice::WriteOnly)
            && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            && file.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0
            && file.commit();
    if (!written)
        throw BackendError(QStringLiteral("Cannot write the deployment settings file %1: %2")
                                   .arg(path, file.errorString()));
}

} // namespace vantora
