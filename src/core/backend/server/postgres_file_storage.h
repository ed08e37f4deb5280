#pragma once

#include "core/backend/file_storage.h"

#include <memory>

namespace vantora {

class PostgresConnection;

// Pictures kept in the server's "objects" table, so that every staff machine shows
// them. Their URLs use the scheme below and name the object path; the program's picture
// loader resolves them through the backend.
class PostgresFileStorage : public FileStorage
{
public:
    static constexpr qint64 MaxObjectBytes = 20 * 1024 * 1024;

    explicit PostgresFileStorage(std::shared_ptr<PostgresConnection> connection);

    // "vantora-server:pictures/..." URLs, percent-encoded.
    static bool isServerUrl(const QString &url);
    static QString urlOf(const QString &objectPath);

    void upload(const QString &objectPath, const QString &localFile) override;
    QString downloadUrl(const QString &objectPath) override;

    std::optional<QString> objectPathOfUrl(const QString &url) override;
    QByteArray read(const QString &objectPath) override;
    void write(const QString &objectPath, const QByteArray &bytes) override;
    void remove(const QString &objectPath) override;
    QStringList objectPaths() override;

private:
    std::shared_ptr<PostgresConnection> m_connection;
};

} // namespace vantora
