/*
 * Turns a URL into a decoded image held in a cache limited by memory. load() marks the URL as
 * loading and picks a source: a local file, an http(s) download or the backend. The bytes are
 * decoded on the thread pool, then finish() unmarks the URL, stores a good picture and emits
 * pictureLoaded. A load has to end in finish(), because load() ignores a URL for as long as it is
 * marked.
 */
#include "toolkit/picture_cache.h"

#include "core/services/firebase_connect.h"
#include "toolkit/when_finished.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFuture>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace vantora {
namespace {

// Pictures are shown as small circles and cards: a bigger decode only costs memory.
constexpr int maxPictureSide = 1024;
constexpr qint64 maxDownloadBytes = 20 * 1024 * 1024;
constexpr int downloadTimeoutMs = 20000;
// QCache costs are in KiB.
constexpr qsizetype cacheCapacityKiB = 96 * 1024;

QImage decode(QIODevice *device)
{
    QImageReader reader(device);
    // Rotation stored in the file is applied after scaling. The size limit is a square, so a
    // picture whose width and height swap still fits it.
    reader.setAutoTransform(true);
    // The size is read from the header before decoding, so a 4000x3000 picture is read as
    // 1024x768. A format that does not report its size is decoded in full.
    const QSize size = reader.size();
    if (size.isValid() && qMax(size.width(), size.height()) > maxPictureSide)
        reader.setScaledSize(size.scaled(maxPictureSide, maxPictureSide, Qt::KeepAspectRatio));
    return reader.read();
}

// Taken by value because QBuffer reads the array in place: the pool task needs its own copy that
// outlives the buffer.
QImage decodeBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer);
}

QImage decodeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(&file);
}

// The local path a URL names, or an empty string if it is not a local one.
QString localPath(const QString &url)
{
    if (url.startsWith(u'/') || url.startsWith(QLatin1String(":/")))
        return url;
    const QUrl parsed(url);
    if (parsed.isLocalFile())
        return parsed.toLocalFile();
    // qrc:/icons/a.png becomes :/icons/a.png, the form QFile opens.
    if (parsed.scheme() == QLatin1String("qrc"))
        return u':' + parsed.path();
    return {};
}

bool isRemote(const QString &url)
{
    const QString scheme = QUrl(url).scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

PictureCache &PictureCache::instance()
{
    // Turns null when the application object deletes the cache, so that the test below never
    // passes a dangling pointer on.
    static QPointer<PictureCache> cache;
    if (!cache)
        cache = new PictureCache(QCoreApplication::instance());
    return *cache;
}

PictureCache::PictureCache(QObject *parent)
    : QObject(parent)
    , m_pictures(cacheCapacityKiB)
{
}

std::optional<QImage> PictureCache::find(const QString &url) const
{
    // object() also marks the picture as recently used, which delays its eviction. The returned
    // copy shares the pixels and stays valid after an eviction.
    if (const QImage *picture = m_pictures.object(url))
        return *picture;
    return std::nullopt;
}

bool PictureCache::isLoading(const QString &url) const
{
    return m_loading.contains(url);
}

void PictureCache::load(const QString &url)
{
    // Failures are not remembered here: a URL that failed is tried again by the next call.
    if (m_pictures.contains(url) || m_loading.contains(url))
        return;
    m_loading.insert(url);
    const QString path = localPath(url);
    if (!path.isEmpty())
        loadFile(url, path);
    else if (isRemote(url))
        download(url);
    else if (FirebaseConnect::isBackendPictureUrl(url))
        fetchFromBackend(url);
    else
        finishLater(url, {});
}

void PictureCache::clear()
{
    // Loads under way are not stopped and still add their pictures when they finish.
    m_pictures.clear();
}

QNetworkAccessManager &PictureCache::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return *m_network;
}

void PictureCache::loadFile(const QString &url, const QString &path)
{
    finishWhenDecoded(url, QtConcurrent::run(decodeFile, path));
}

void PictureCache::download(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(downloadTimeoutMs);
    QNetworkReply *reply = network().get(request);
    // Counts the bytes that have arrived, so it works without an announced length. abort() makes
    // the reply finish with an error, which takes the failure branch below.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxDownloadBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] {
        // Deferred because the reply is still emitting finished() and is read below.
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            finish(url, {});
            return;
        }
        finishWhenDecoded(url, QtConcurrent::run(decodeBytes, reply->readAll()));
    });
}

void PictureCache::fetchFromBackend(const QString &url)
{
    QFuture<QByteArray> bytes;
    try {
        bytes = FirebaseConnect().downloadPicture(url);
    } catch (const std::exception &) { // no backend to ask
        finishLater(url, {});
        return;
    }
    whenFinished(
        bytes, this,
        [this, url](const QByteArray &content) { finishWhenDecoded(url, QtConcurrent::run(decodeBytes, content)); },
        [this, url](const QString &) { finish(url, {}); });
}

void PictureCache::finishWhenDecoded(const QString &url, QFuture<QImage> decoding)
{
    // Bytes that are no picture arrive as a null image in the first callback; the second is for a
    // future that failed.
    whenFinished(
        std::move(decoding), this, [this, url](const QImage &picture) { finishLater(url, picture); },
        [this, url](const QString &) { finishLater(url, {}); });
}

void PictureCache::finish(const QString &url, const QImage &picture)
{
    // Unmarked before the signal, so that a slot can already call load() for the same URL again.
    m_loading.remove(url);
    // The cache owns the new image. A 1024x1024 picture at 4 bytes a pixel costs 4096 KiB, so 24
    // of them fill the cache; one under 1 KiB still counts as 1. Null pictures are not stored.
    if (!picture.isNull())
        m_pictures.insert(url, new QImage(picture), qMax<qsizetype>(1, picture.sizeInBytes() / 1024));
    Q_EMIT pictureLoaded(url, picture);
}

void PictureCache::finishLater(const QString &url, const QImage &picture)
{
    // A continuation on a future that is already done runs at once, which could be
    // inside load(): queue the answer so that it never is.
    QMetaObject::invokeMethod(this, [this, url, picture] { finish(url, picture); },
                              Qt::QueuedConnection);
}

} // namespace vantora
