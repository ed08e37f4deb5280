#pragma once

#include "core/backend/file_storage.h"

#include <functional>

class QSaveFile;

namespace vantora {

// Objects kept as plain files below one folder; their URLs are file URLs.
// Holds no state besides the folder, so it is safe to use from several threads.
class LocalFileStorage : public FileStorage
{
public:
    explicit LocalFileStorage(const QString &storageDirectory);

    void upload(const QString &objectPath, const QString &localFile) override;
    QString downloadUrl(const QString &objectPath) override;

    std::optional<QString> objectPathOfUrl(const QString &url) override;
    QByteArray read(const QString &objectPath) override;
    void write(const QString &objectPath, const QByteArray &bytes) override;
    void remove(const QString &objectPath) override;
    QStringList objectPaths() override;
    // Symbolic links below the folder, which objectPaths() leaves out: someone else put
    // them there, and they may point anywhere.
    QStringList linkedEntries() const;
    // The URL downloadUrl gives for the object in a storage folder, whether or not its
    // file is there yet.
    static QString fileUrl(const QString &storageDirectory, const QString &objectPath);

private:
    QString objectFile(const QString &objectPath) const;
    // Writes the object through fill; fill returns false when its source failed, and
    // sourceError then says why.
    void save(const QString &objectPath, const std::function<bool(QSaveFile &)> &fill,
              const std::function<QString()> &sourceError);

    QString m_root;
};

} // namespace vantora
