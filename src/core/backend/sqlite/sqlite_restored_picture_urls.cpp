/*
 * Points the picture URLs in a restored store at the folder the pictures are restored to.
 * rewrite() goes through the documents page by page and passes their texts to moved(), which
 * changes a text only if it is a file URL ending in the path of a restored picture.
 */
#include "core/backend/sqlite/sqlite_restored_picture_urls.h"

#include "core/backend/local_file_storage.h"
#include "core/backend/sqlite/sqlite_document_store.h"
#include "core/backend/value_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vantora {

namespace {
constexpr int kPageSize = 2000;
} // namespace

// cleanPath() drops a trailing slash, which would leave fileName() empty: "/data/storage/" gives
// the marker "/storage/".
SqliteRestoredPictureUrls::SqliteRestoredPictureUrls(const QStringList &objectPaths, const QString &storageDirectory)
    : m_objectPaths(objectPaths.cbegin(), objectPaths.cend()),
      m_storageDirectory(storageDirectory),
      m_marker(u'/' + QFileInfo(QDir::cleanPath(storageDirectory)).fileName() + u'/')
{
}

std::optional<QString> SqliteRestoredPictureUrls::moved(const QString &url) const
{
    if (m_objectPaths.isEmpty() || !url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return std::nullopt;
    const QUrl parsed(url);
    if (!parsed.isLocalFile())
        return std::nullopt;
    const QString path = QDir::cleanPath(parsed.toLocalFile());
    // The folder's name may occur more than once. In "/storage/old/storage/pictures/a.png" the
    // first match leaves "old/storage/pictures/a.png", which the backup lacks; the second leaves
    // "pictures/a.png", which it holds.
    for (qsizetype at = path.indexOf(m_marker); at >= 0; at = path.indexOf(m_marker, at + 1)) {
        const QString objectPath = path.mid(at + m_marker.size());
        if (m_objectPaths.contains(objectPath))
            return LocalFileStorage::fileUrl(m_storageDirectory, objectPath);
    }
    return std::nullopt;
}

qsizetype SqliteRestoredPictureUrls::rewrite(const QString &databasePath) const
{
    if (m_objectPaths.isEmpty())
        return 0;
    SqliteDocumentStore store(databasePath);
    const auto change = [this](const QString &text) { return moved(text); };
    qsizetype changed = 0;
    for (QString after;;) {
        const QList<Document> page = store.documentsAfter(after, kPageSize);
        WriteBatch batch;
        for (const Document &document : page) {
            const DocumentData data = withTextsChanged(document.data, change).toMap();
            // Unchanged documents are neither written nor counted.
            if (!valuesEqual(data, document.data)) {
                batch.set(document.path, data);
                ++changed;
            }
        }
        if (!batch.isEmpty())
            store.commit(batch);
        // A short page is the last. After exactly 2000 documents one more, empty page is read, and
        // this returns before last() is called on it.
        if (page.size() < kPageSize)
            return changed;
        after = page.last().path;
    }
}

} // namespace vantora
