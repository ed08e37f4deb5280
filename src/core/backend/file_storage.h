#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantora {

// Object storage for pictures. Synchronous; throws BackendError on failure.
class FileStorage
{
public:
    virtual ~FileStorage() = default;

    // Copies the local file to the object path ("pictures/..."); the path is checked.
    virtual void upload(const QString &objectPath, const QString &localFile) = 0;
    // A URL the program's picture loader can show; fails for an object that does not exist.
    virtual QString downloadUrl(const QString &objectPath) = 0;

    // The object path a URL of this storage names, or nullopt for any other URL.
    virtual std::optional<QString> objectPathOfUrl(const QString &url) = 0;
    // The object's bytes; fails for an object that does not exist.
    virtual QByteArray read(const QString &objectPath) = 0;
    // Stores the bytes under the object path (checked), replacing what was there.
    virtual void write(const QString &objectPath, const QByteArray &bytes) = 0;
    // Removes the object, if there is one.
    virtual void remove(const QString &objectPath) = 0;
    // Every stored object, sorted.
    virtual QStringList objectPaths() = 0;
};

} // namespace vantora
