#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantora {

// A restored store's picture URLs name the pictures in the storage folder the backup was
// made beside, which may be at another path than the folder they are restored to. Like a
// copy between backends, the restore changes them to the same pictures' URLs in their
// new folder; the stored format stays as it was.
class SqliteRestoredPictureUrls
{
public:
    // objectPaths: the pictures the backup holds.
    SqliteRestoredPictureUrls(const QStringList &objectPaths, const QString &storageDirectory);

    // The URL of the same picture in the new storage folder when url is a file URL of a
    // restored picture in a folder of the storage folder's name ("…/storage/pictures/a.png");
    // nullopt otherwise.
    std::optional<QString> moved(const QString &url) const;
    // Changes them in every document of the store; returns how many documents changed.
    // Throws BackendError.
    qsizetype rewrite(const QString &databasePath) const;

private:
    QSet<QString> m_objectPaths;
    QString m_storageDirectory;
    QString m_marker; // "/storage/"
};

} // namespace vantora
