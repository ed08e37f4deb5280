#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

namespace vantora {

// A picture from a URL, scaled to cover a circle. While the picture loads, or when
// there is none (empty, broken or unsupported URL), a light grey circle shows a
// person icon, or the placeholder text once it is known that there is no picture.
class CircularPicture : public QWidget
{
    Q_OBJECT

public:
    enum class State { Empty, Loading, Ready, Failed };
    Q_ENUM(State)

    explicit CircularPicture(QWidget *parent = nullptr);

    // Loading starts at once. A cached URL is shown, and loaded(true) emitted, before
    // this returns; anything else answers later. An empty URL shows the placeholder.
    void setUrl(const QString &url);
    QString url() const { return m_url; }

    void setPlaceholderText(const QString &text);
    QString placeholderText() const { return m_placeholderText; }

    // A positive radius fixes the widget to the circle's size; 0 lets the circle fill
    // the widget.
    void setRadius(int radius);
    int radius() const { return m_radius; }

    void setRingColor(const QColor &color);
    void setRingWidth(qreal width);

    State state() const { return m_state; }
    QImage picture() const { return m_picture; }

    QSize sizeHint() const override;

    // What painted lists draw in place of the widget. `cover` is `picture` scaled to
    // cover `size` device pixels and cropped to it.
    static QPixmap cover(const QImage &picture, const QSize &size, qreal ratio);
    static void paintCover(QPainter &painter, const QRectF &circle, const QPixmap &cover);
    static void paintPlaceholder(QPainter &painter, const QRectF &circle, const QString &text, bool loading);

Q_SIGNALS:
    void loaded(bool ok);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onPictureLoaded(const QString &url, const QImage &picture);
    void showPicture(const QImage &picture);
    QRectF circleRect() const;
    const QPixmap &coverPixmap(const QSize &size, qreal ratio);
    void paintPicture(QPainter &painter, const QRectF &circle);

    QString m_url;
    QString m_placeholderText;
    QImage m_picture;
    QPixmap m_cover;
    State m_state = State::Empty;
    int m_radius = 0;
    QColor m_ringColor;
    qreal m_ringWidth = 0;
};

} // namespace vantora
