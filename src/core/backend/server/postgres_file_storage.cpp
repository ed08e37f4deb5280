/*
 * Stores each object as one row of the objects table, keyed by its path, and hands out URLs that
 * carry this path under a scheme of their own. Methods that take an object path run it through
 * checkObjectPath before any statement. Writes and deletions run in a transaction of the shared
 * connection, look-ups through its read(). A URL from downloadUrl goes back through
 * objectPathOfUrl to give the path that read() expects.
 */
#include "core/backend/server/postgres_file_storage.h"

#include "core/backend/object_path.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/upload_file.h"

#include <QDateTime>
#include <QUrl>

namespace vantora {

namespace {

const QString scheme = QStringLiteral("vantora-server");

[[noreturn]] void missing(const QString &objectPath)
{
    throw BackendError(QStringLiteral("No object exists at the path %1.").arg(objectPath));
}

} // namespace

PostgresFileStorage::PostgresFileStorage(std::shared_ptr<PostgresConnection> connection)
    : m_connection(std::move(connection))
{
}

// The colon belongs to the test, so a longer scheme that merely starts with the same letters does
// not match.
bool PostgresFileStorage::isServerUrl(const QString &url)
{
    return url.startsWith(scheme + u':');
}

QString PostgresFileStorage::urlOf(const QString &objectPath)
{
    // QUrl does the escaping: "pictures/a b.png" becomes "vantora-server:pictures/a%20b.png", and
    // path() in objectPathOfUrl decodes it again.
    QUrl url;
    url.setScheme(scheme);
    url.setPath(objectPath);
    return url.toString(QUrl::FullyEncoded);
}

void PostgresFileStorage::upload(const QString &objectPath, const QString &localFile)
{
    checkObjectPath(objectPath);
    // The whole file is in memory before write() opens its transaction, so a failed read leaves
    // the table untouched.
    write(objectPath, readUploadFile(localFile, MaxObjectBytes));
}

void PostgresFileStorage::write(const QString &objectPath, const QByteArray &bytes)
{
    checkObjectPath(objectPath);
    m_connection->transaction([&] {
        // Writing to an existing path replaces its content and moves created_at to the time of
        // this write.
        m_connection->exec("INSERT INTO objects (path, content, created_at) VALUES ($1, $2, $3)"
                           " ON CONFLICT (path) DO UPDATE SET content = excluded.content,"
                           " created_at = excluded.created_at",
                           PostgresParams().text(objectPath).bytes(bytes).int64(QDateTime::currentMSecsSinceEpoch()));
    });
}

QString PostgresFileStorage::downloadUrl(const QString &objectPath)
{
    checkObjectPath(objectPath);
    const bool exists = m_connection->read([&] {
        return m_connection->exec("SELECT 1 FROM objects WHERE path = $1", PostgresParams().text(objectPath)).rows() > 0;
    });
    if (!exists)
        missing(objectPath);
    return urlOf(objectPath);
}

std::optional<QString> PostgresFileStorage::objectPathOfUrl(const QString &url)
{
    if (!isServerUrl(url))
        return std::nullopt;
    return QUrl(url).path();
}

QByteArray PostgresFileStorage::read(const QString &objectPath)
{
    checkObjectPath(objectPath);
    return m_connection->read([&] {
        const PostgresResult result =
            m_connection->exec("SELECT content FROM objects WHERE path = $1", PostgresParams().text(objectPath));
        if (result.rows() == 0)
            missing(objectPath);
        // bytes() copies the cell, so the returned array outlives the local result.
        return result.bytes(0, 0);
    });
}

void PostgresFileStorage::remove(const QString &objectPath)
{
    checkObjectPath(objectPath);
    // A path without a row deletes nothing and raises no error, unlike read() and downloadUrl().
    m_connection->transaction(
        [&] { m_connection->exec("DELETE FROM objects WHERE path = $1", PostgresParams().text(objectPath)); });
}

QStringList PostgresFileStorage::objectPaths()
{
    return m_connection->read([&] {
        const PostgresResult result = m_connection->exec("SELECT path FROM objects ORDER BY path");
        QStringList paths;
        for (int row = 0; row < result.rows(); ++row)
            paths.append(result.text(row, 0));
        return paths;
    });
}

} // namespace vantora
