/*
 * Covers the host with a translucent dark layer and centres one content widget on it. Geometry
 * flows one way: a host resize reaches eventFilter(), which resizes the overlay, and the overlay's
 * own Resize event then runs relayout(). The mouse handlers test against the same
 * contentGeometry() that places the content, so an override of it moves the clickable area too.
 * Tab presses are handled by walking the focus chain by hand.
 */
#include "toolkit/scrim_overlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vantora {

namespace {
constexpr int kMinimumMargin = 24;
constexpr qreal kDialogRadius = 8.0;

bool acceptsTabFocus(const QWidget *w)
{
    // Qt::TabFocus is a single bit that StrongFocus and WheelFocus also contain, hence the mask
    // instead of a comparison.
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
}
} // namespace

ScrimOverlay::ScrimOverlay(QWidget *content, QWidget *host)
    : QWidget(host), m_content(content)
{
    setObjectName(QStringLiteral("scrimOverlay"));
    // A click can give the overlay focus, so Escape arrives here, yet the overlay itself is no Tab
    // stop.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // setParent() hides the widget it moves, so show() has to follow. The overlay owns the content
    // from here on.
    content->setParent(this);
    content->show();
    host->installEventFilter(this);
    setGeometry(host->rect());
}

QWidget *ScrimOverlay::content() const
{
    return m_content;
}

QColor ScrimOverlay::scrimColor()
{
    return QColor(0, 0, 0, 138);
}

QRect ScrimOverlay::contentGeometry() const
{
    if (!m_content)
        return {};
    // The margin applies on both sides: an 800 x 600 overlay leaves 752 x 552 for the content.
    const QSize available = size() - QSize(2 * kMinimumMargin, 2 * kMinimumMargin);
    // The maximum is applied last, so it wins over a larger hint or minimum.
    const QSize wanted = m_content->sizeHint()
                             .expandedTo(m_content->minimumSizeHint())
                             .expandedTo(m_content->minimumSize())
                             .boundedTo(m_content->maximumSize());
    // An overlay under 48 pixels wide or high makes `available` negative; the inner clamp turns
    // that into an empty size.
    QSize fitted = wanted.boundedTo(available.expandedTo(QSize(0, 0)));
    // Wrapped text needs more height once the width is settled.
    if (m_content->hasHeightForWidth())
        fitted.setHeight(qMin(qMax(fitted.height(), m_content->heightForWidth(fitted.width())),
                              qMax(available.height(), 0)));
    QRect area(QPoint(), fitted);
    area.moveCenter(rect().center());
    return area;
}

void ScrimOverlay::relayout()
{
    if (m_content)
        m_content->setGeometry(contentGeometry());
    update();
}

bool ScrimOverlay::event(QEvent *event)
{
    // A child's size hint changed: place it again.
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    if (event->type() == QEvent::Resize)
        relayout();
    return QWidget::event(event);
}

bool ScrimOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ScrimOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), scrimColor());
    paintSurface(painter);
}

void ScrimOverlay::paintSurface(QPainter &)
{
}

bool ScrimOverlay::isOnScrim(const QPoint &pos) const
{
    return !contentGeometry().contains(pos);
}

void ScrimOverlay::mousePressEvent(QMouseEvent *event)
{
    // Presses the content ignores propagate up to this widget, so the position decides, not the
    // mere arrival of the event.
    m_pressedOnScrim = event->button() == Qt::LeftButton && isOnScrim(event->position().toPoint());
    event->accept();
}

void ScrimOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressedOnScrim && event->button() == Qt::LeftButton
                       && isOnScrim(event->position().toPoint());
    // State is settled before the signal, since a slot may well close the overlay.
    m_pressedOnScrim = false;
    event->accept();
    if (click)
        Q_EMIT scrimClicked();
}

void ScrimOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Q_EMIT escapePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ScrimOverlay::focusNextPrevChild(bool next)
{
    // Keep Tab inside the overlay: the page below is not reachable while it is open.
    QWidget *start = focusWidget() && isAncestorOf(focusWidget()) ? focusWidget() : this;
    // The focus chain is a ring through the whole window, so the walk also meets widgets outside
    // the overlay and skips them. It ends when it is back at its start.
    QWidget *candidate = start;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate != this && isAncestorOf(candidate) && acceptsTabFocus(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != start);
    // Returning true even without a candidate tells Qt the key was handled, so focus does not
    // leave the overlay.
    return true;
}

void paintDialogSurface(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect, kDialogRadius, kDialogRadius);
    painter.restore();
}

} // namespace vantora
