/*
 * Paints a picture cropped to a circle, or a placeholder while there is none, with an optional
 * ring on top. setUrl() takes the picture from the shared PictureCache or asks it to load, and
 * onPictureLoaded() receives the answer later. m_state decides what paintEvent() draws. The scaled
 * copy in m_cover is made at the first paint that needs it and dropped whenever the picture or the
 * widget's size changes.
 */
#include "toolkit/circular_picture.h"

#include "toolkit/fonts.h"
#include "toolkit/material_icon.h"
#include "toolkit/palette.h"
#include "toolkit/picture_cache.h"

#include <QPainter>
#include <QPainterPath>

namespace vantora {
namespace {

QColor placeholderFill() { return QColor::fromRgb(0xE0, 0xE0, 0xE0); }
QColor placeholderIconColor() { return QColor::fromRgb(0x9E, 0x9E, 0x9E); }

} // namespace

CircularPicture::CircularPicture(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&PictureCache::instance(), &PictureCache::pictureLoaded, this,
            &CircularPicture::onPictureLoaded);
}

void CircularPicture::setUrl(const QString &url)
{
    m_url = url;
    // The old picture goes at once, so it is not shown under the new address while that one loads.
    m_picture = {};
    m_cover = {};
    if (url.isEmpty()) {
        m_state = State::Empty;
        update();
        return;
    }
    PictureCache &cache = PictureCache::instance();
    // A cached picture emits loaded(true) before setUrl() returns, so a listener has to be
    // connected beforehand. An empty address emits nothing.
    if (const auto cached = cache.find(url)) {
        showPicture(*cached);
        return;
    }
    // Set before load() is called, because onPictureLoaded() accepts an answer only in this state,
    // even one that comes immediately.
    m_state = State::Loading;
    update();
    cache.load(url);
}

void CircularPicture::setPlaceholderText(const QString &text)
{
    m_placeholderText = text;
    update();
}

void CircularPicture::setRadius(int radius)
{
    m_radius = qMax(0, radius);
    if (m_radius > 0) {
        // A radius of 40 fixes the widget at 80 by 80; with 0 the layout chooses the size.
        setFixedSize(2 * m_radius, 2 * m_radius);
    } else {
        // setFixedSize() pins both the minimum and the maximum, so both have to be released.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    updateGeometry();
    update();
}

void CircularPicture::setRingColor(const QColor &color)
{
    m_ringColor = color;
    update();
}

void CircularPicture::setRingWidth(qreal width)
{
    m_ringWidth = qMax<qreal>(0, width);
    update();
}

QSize CircularPicture::sizeHint() const
{
    const int side = m_radius > 0 ? 2 * m_radius : 120;
    return {side, side};
}

void CircularPicture::onPictureLoaded(const QString &url, const QImage &picture)
{
    // The cache is shared, so answers for other pictures arrive here too. Late answers for an
    // earlier address and repeated ones for this address are dropped.
    if (url != m_url || m_state != State::Loading)
        return;
    if (picture.isNull()) {
        m_state = State::Failed;
        update();
        Q_EMIT loaded(false);
        return;
    }
    showPicture(picture);
}

void CircularPicture::showPicture(const QImage &picture)
{
    m_picture = picture;
    m_cover = {};
    m_state = State::Ready;
    update();
    Q_EMIT loaded(true);
}

QRectF CircularPicture::circleRect() const
{
    const qreal side = qMin(width(), height());
    QRectF circle(0, 0, side, side);
    // In a widget of 200 by 120 the circle is 120 across and starts 40 from the left.
    circle.moveCenter(QRectF(rect()).center());
    return circle;
}

QPixmap CircularPicture::cover(const QImage &picture, const QSize &size, qreal ratio)
{
    // Expanding fills the whole target and leaves an excess on one axis. A picture of 400 by 200
    // for a target of 100 by 100 becomes 200 by 100, and the centred crop cuts 50 columns from
    // each side.
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QRect crop(QPoint(), size);
    crop.moveCenter(scaled.rect().center());
    QPixmap pixmap = QPixmap::fromImage(scaled.copy(crop));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

const QPixmap &CircularPicture::coverPixmap(const QSize &size, qreal ratio)
{
    // Smooth scaling is costly, so the result is kept until the size in device pixels or the
    // screen's ratio differs. A new picture of the same size would not be noticed here, which is
    // why showPicture() empties m_cover.
    if (m_cover.size() != size || m_cover.devicePixelRatio() != ratio)
        m_cover = cover(m_picture, size, ratio);
    return m_cover;
}

void CircularPicture::paintCover(QPainter &painter, const QRectF &circle, const QPixmap &cover)
{
    painter.save();
    QPainterPath clip;
    clip.addEllipse(circle);
    // Intersecting respects a clip already set on the painter instead of replacing it.
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.drawPixmap(circle.topLeft(), cover);
    painter.restore();
}

void CircularPicture::paintPicture(QPainter &painter, const QRectF &circle)
{
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 2, a circle 80 wide gets a pixmap of 160 pixels, which its device pixel ratio
    // draws 80 wide again.
    paintCover(painter, circle, coverPixmap((circle.size() * ratio).toSize(), ratio));
}

void CircularPicture::paintPlaceholder(QPainter &painter, const QRectF &circle, const QString &text, bool loading)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(placeholderFill());
    painter.drawEllipse(circle);
    // While loading, the icon is drawn even if there is a text; the text is for an empty or failed
    // picture.
    if (!text.isEmpty() && !loading) {
        painter.setPen(palette::darkBlue());
        // A circle 120 high gives size 10; one of 48 would give 4 and is raised to 8, one of 240
        // would give 20 and is held at 14.
        painter.setFont(textFont(qBound<qreal>(8, circle.height() / 12, 14), QFont::Medium));
        // For a circle of 120 the inset is 18, leaving a square of 84 whose corners just fit
        // inside the circle.
        const qreal inset = circle.width() * 0.15;
        painter.drawText(circle.adjusted(inset, inset, -inset, -inset), Qt::AlignCenter | Qt::TextWordWrap, text);
    } else if (const int iconSize = qRound(circle.height() * 0.6); iconSize > 0) {
        const QPixmap icon = materialIconPixmap(QStringLiteral("person"), iconSize, placeholderIconColor());
        QRectF iconRect(QPointF(), QSizeF(iconSize, iconSize));
        iconRect.moveCenter(circle.center());
        painter.drawPixmap(iconRect.topLeft(), icon);
    }
    painter.restore();
}

void CircularPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF circle = circleRect();
    if (circle.isEmpty())
        return;
    if (m_state == State::Ready)
        paintPicture(painter, circle);
    else
        paintPlaceholder(painter, circle, m_placeholderText, m_state == State::Loading);
    if (m_ringWidth > 0 && m_ringColor.isValid()) {
        painter.setPen(QPen(m_ringColor, m_ringWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its outline, so the ellipse moves in by half the width: a ring of 4
        // moves in by 2 and lies wholly inside the circle.
        const qreal half = m_ringWidth / 2;
        painter.drawEllipse(circle.adjusted(half, half, -half, -half));
    }
}

void CircularPicture::resizeEvent(QResizeEvent *event)
{
    m_cover = {};
    QWidget::resizeEvent(event);
}

} // namespace vantora
