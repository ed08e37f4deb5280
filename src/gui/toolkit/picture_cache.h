#pragma once

#include <QCache>
#include <QFuture>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class QNetworkAccessManager;

namespace vantora {

// Pictures by URL, loaded once and kept for the whole program. Understands file://,
// qrc: and http(s) URLs as well as plain absolute and ":/" resource paths, and the URLs
// of pictures kept on the school's server, which the data services fetch. Files and
// downloads are decoded on the thread pool; nothing here waits on the UI thread.
class PictureCache : public QObject
{
    Q_OBJECT

public:
    // The program-wide cache, owned by the application object.
    static PictureCache &instance();

    std::optional<QImage> find(const QString &url) const;
    bool isLoading(const QString &url) const;

    // Starts loading `url` unless it is cached or already on its way. The outcome is
    // announced by pictureLoaded, never from inside this call.
    void load(const QString &url);

    void clear();

    // The one network access manager the pictures share.
    QNetworkAccessManager &network();

Q_SIGNALS:
    // `picture` is null when the URL could not be read or decoded.
    void pictureLoaded(const QString &url, const QImage &picture);

private:
    explicit PictureCache(QObject *parent);

    void loadFile(const QString &url, const QString &path);
    void download(const QString &url);
    void fetchFromBackend(const QString &url);
    void finish(const QString &url, const QImage &picture);
    void finishLater(const QString &url, const QImage &picture);
    // Ends the load of url with the picture decoded off the UI thread.
    void finishWhenDecoded(const QString &url, QFuture<QImage> decoding);

    QCache<QString, QImage> m_pictures;
    QSet<QString> m_loading;
    QNetworkAccessManager *m_network = nullptr;
};

} // namespace vantora
