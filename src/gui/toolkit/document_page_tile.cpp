/*
 * Paints a single page as a white sheet, its picture if there is one, and a border that shows
 * focus. It reports focus through a signal, so that its owner can scroll to it.
 */
#include "toolkit/document_page_tile.h"

#include <QPainter>

namespace vantora {

DocumentPageTile::DocumentPageTile(int page, int pages, const QString &text, QWidget *parent)
    : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("documentPage"));
    setFocusPolicy(Qt::StrongFocus);
    // Pages count from 0 in the code and from 1 for the reader: page 1 of 5 is named "Page 2 of
    // 5".
    setAccessibleName(tr("Page %1 of %2").arg(page + 1).arg(pages));
    setAccessibleDescription(text);
}

void DocumentPageTile::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void DocumentPageTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // An outline drawn with a thin pen reaches one pixel past its rectangle, so the sheet is one
    // smaller to keep the right and bottom edges visible.
    const QRect sheet = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(sheet, Qt::white);
    if (!m_image.isNull())
        painter.drawImage(sheet, m_image);
    painter.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 3) : QPen(QColor(0xB8, 0xC0, 0xCC)));
    painter.drawRect(sheet);
}

void DocumentPageTile::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    Q_EMIT focused(this);
}

} // namespace vantora
