#pragma once

#include "core/backend/server_settings.h"
#include "core/money.h"

#include <QString>

namespace vantora {

// The settings supplied at deployment, read from one JSON file. Its place is the
// environment variable VANTORA_SETTINGS when set, else "deployment.json" in the
// user's configuration folder for Vantora.
struct DeploymentSettings
{
    // Backend options: they name the deployment's backend project and bucket.
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString storageBucket;

    QString initialAccountPassword; // a secret: never logged or shown
    QString defaultPictureUrl;
    QString placeholderPictureUrl;
    QString windowTitle;

    // The school's currency: its code as amounts are shown ("DZD", the default) and how
    // many decimals its minor unit has (2 unless set, 0 to 4).
    QString currency = QStringLiteral("DZD");
    int currencyDecimals = 2;

    // The school as its printed documents name it: optional; the logo is a picture file
    // (a relative path is taken from the settings file's folder).
    QString schoolName;
    QString schoolAddress;
    QString schoolLogo;

    // Where the embedded store keeps its database and pictures, and where the sign-in
    // of this user profile is remembered.
    QString dataDirectory;
    QString profileDirectory;

    // "backend": the embedded store in dataDirectory (the default), or the school's
    // server described under "server". Pictures of an embedded store stay in
    // dataDirectory; the sign-in is remembered in profileDirectory either way.
    BackendKind backend = BackendKind::Embedded;
    ServerSettings server;

    Money money() const { return Money(currency, currencyDecimals); }
    QString databasePath() const;
    QString storageDirectory() const;

    static QString defaultFilePath();
    // The file named by VANTORA_SETTINGS, or defaultFilePath().
    static QString filePath();
    // Throws BackendError with a clear message when the file is missing or malformed.
    static DeploymentSettings load(const QString &path);
    // The settings in the JSON text of the file at path (which names it in messages and
    // anchors its relative folders).
    static DeploymentSettings parse(const QByteArray &json, const QString &path);
    static DeploymentSettings loadDefault() { return load(filePath()); }
    void save(const QString &path) const;
};

} // namespace vantora
