#pragma once

#include "core/backend/file_storage.h"

namespace vantora {

// Objects kept as plain files below one folder; their URLs are file URLs.
// Holds no state besides the folder, so it is safe to use from several threads.
class LocalFileStorage : public FileStorage
{
public:
    explicit LocalFileStorage(const QString &storageDirectory);

    void upload(const QString &objectPath, const QString &localFile) override;
    QString downloadUrl(const QString &objectPath) override;

private:
    QString objectFile(const QString &objectPath) const;

    QString m_root;
};

} // namespace vantora
