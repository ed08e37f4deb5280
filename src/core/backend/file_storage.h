#pragma once

#include <QString>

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
};

} // namespace vantora
