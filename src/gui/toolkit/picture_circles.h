#pragma once

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

class QPainter;
class QWidget;

namespace vantora {

// Pictures by URL drawn in circles by painted lists, as CircularPicture draws them.
// A picture is loaded the first time its circle is painted, so a long list loads only
// the pictures scrolled into sight; `surface` is repainted when one arrives.
//   m_pictures = new PictureCircles(list->viewport(), this);
//   m_pictures->paint(*painter, circle, url);   // in the delegate's paint()
class PictureCircles : public QObject
{
    Q_OBJECT

public:
    PictureCircles(QWidget *surface, QObject *parent = nullptr);

    void paint(QPainter &painter, const QRectF &circle, const QString &url);

private:
    void onPictureLoaded(const QString &url, bool ok);

    QWidget *m_surface;
    // Scaled covers by URL and size in device pixels.
    QCache<QString, QPixmap> m_covers;
    QSet<QString> m_asked;
    QSet<QString> m_failed;
};

} // namespace vantora
