/*
 * Paints a cached picture in a circle, or a placeholder while there is none. paint() notes a
 * missing URL in m_asked and calls load(); the answer comes back through onPictureLoaded(), which
 * acts on URLs in m_asked, records failures and repaints the surface.
 */
#include "toolkit/picture_circles.h"

#include "toolkit/circular_picture.h"
#include "toolkit/picture_cache.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace vantora {

namespace {
// Each cover is inserted at the default cost of 1, so this counts covers, not bytes.
constexpr int kCoversKept = 200;
} // namespace

PictureCircles::PictureCircles(QWidget *surface, QObject *parent) : QObject(parent), m_surface(surface), m_covers(kCoversKept)
{
    connect(&PictureCache::instance(), &PictureCache::pictureLoaded, this,
            [this](const QString &url, const QImage &picture) { onPictureLoaded(url, !picture.isNull()); });
    connect(surface, &QObject::destroyed, this, [this] { m_surface = nullptr; });
}

void PictureCircles::paint(QPainter &painter, const QRectF &circle, const QString &url)
{
    PictureCache &cache = PictureCache::instance();
    const std::optional<QImage> picture = url.isEmpty() ? std::nullopt : cache.find(url);
    if (!picture) {
        // A URL that failed once is not asked for again at every repaint.
        const bool waiting = !url.isEmpty() && !m_failed.contains(url);
        if (waiting && !cache.isLoading(url)) {
            m_asked.insert(url);
            cache.load(url);
        }
        CircularPicture::paintPlaceholder(painter, circle, QString(), waiting);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize size = (circle.size() * ratio).toSize();
    // A 40x40 circle at a device ratio of 1.5 needs a 60x60 cover. With the size in the key,
    // another circle size or screen gets its own cover.
    const QString key = QStringLiteral("%1@%2x%3").arg(url).arg(size.width()).arg(size.height());
    QPixmap *cover = m_covers.object(key);
    if (!cover) {
        cover = new QPixmap(CircularPicture::cover(*picture, size, ratio));
        m_covers.insert(key, cover);
    }
    CircularPicture::paintCover(painter, circle, *cover);
}

void PictureCircles::onPictureLoaded(const QString &url, bool ok)
{
    if (!m_asked.remove(url))
        return;
    if (!ok)
        m_failed.insert(url);
    if (m_surface)
        m_surface->update();
}

} // namespace vantora
