#include "const/custom_button.h"

#include "toolkit/fonts.h"
#include "toolkit/material_icon.h"
#include "toolkit/palette.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

namespace vantora {
namespace {

constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 8;
constexpr int trailingIconSize = 24;
constexpr int trailingIconMargin = 12;

QColor shaded(const QColor &color, int darkerBy)
{
    if (color.alpha() == 0)
        return QColor(0, 0, 0, darkerBy / 4);
    return color.darker(100 + darkerBy);
}

} // namespace

CustomButton::CustomButton(const QString &text, QWidget *parent)
    : PaintedButton(text, parent)
    , m_backgroundColor(Qt::white)
    , m_textColor(palette::darkBlue())
    , m_borderColor(palette::darkBlue())
{
    applyFont();
}

CustomButton *CustomButton::outlined(const QString &text, const QColor &color, const QSize &size, int fontWeight,
                                     QWidget *parent)
{
    auto *button = new CustomButton(text, parent);
    button->setAccessibleName(text);
    if (size.isValid())
        button->setFixedSize(size);
    button->setFontSize(13.5);
    button->setBackgroundColor(Qt::transparent);
    button->setTextColor(color);
    button->setBorderColor(color);
    button->setBorderWidth(1);
    button->setRadius(10);
    button->setFontWeight(fontWeight);
    return button;
}

CustomButton *CustomButton::filled(const QString &text, const QColor &color, const QSize &size, int fontWeight,
                                   QWidget *parent)
{
    CustomButton *button = outlined(text, color, size, fontWeight, parent);
    button->setBackgroundColor(color);
    button->setTextColor(Qt::white);
    return button;
}

void CustomButton::setFontSize(qreal pointSize)
{
    m_fontSize = pointSize;
    applyFont();
}

void CustomButton::setFontWeight(int weight)
{
    m_fontWeight = weight;
    applyFont();
}

void CustomButton::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void CustomButton::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void CustomButton::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void CustomButton::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void CustomButton::setBorderWidth(qreal width)
{
    m_borderWidth = qMax<qreal>(0, width);
    update();
}

void CustomButton::setTrailingIcon(const QString &ligatureName)
{
    m_trailingIcon = ligatureName;
    update();
}

QSize CustomButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * horizontalPadding,
            metrics.height() + 2 * verticalPadding};
}

QSize CustomButton::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {2 * horizontalPadding, metrics.height() + 2 * verticalPadding};
}

void CustomButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    PaintedButton::enterEvent(event);
}

void CustomButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    PaintedButton::leaveEvent(event);
}

void CustomButton::focusInEvent(QFocusEvent *event)
{
    // A button focused by a click needs no ring; one reached from the keyboard does.
    m_focusRingVisible = event->reason() != Qt::MouseFocusReason;
    PaintedButton::focusInEvent(event);
}

void CustomButton::focusOutEvent(QFocusEvent *event)
{
    m_focusRingVisible = false;
    PaintedButton::focusOutEvent(event);
}

QColor CustomButton::fillColor() const
{
    if (isDown())
        return shaded(m_backgroundColor, 20);
    if (m_hovered && isEnabled())
        return shaded(m_backgroundColor, 8);
    return m_backgroundColor;
}

void CustomButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const qreal inset = m_borderWidth / 2;
    const QRectF body = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = qMin(m_radius, qMin(body.width(), body.height()) / 2);
    painter.setPen(m_borderWidth > 0 ? QPen(m_borderColor, m_borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(body, radius, radius);
    if (hasFocus() && m_focusRingVisible)
        paintFocusRing(painter, body);
    painter.setPen(m_textColor);
    painter.setFont(font());
    // The label stays centred; an icon at the right end takes the same room from both sides.
    const int iconRoom = m_trailingIcon.isEmpty() ? 0 : trailingIconSize + trailingIconMargin;
    const QRect textArea = rect().adjusted(horizontalPadding / 2 + iconRoom, 0, -horizontalPadding / 2 - iconRoom, 0);
    if (iconRoom > 0) {
        const QPixmap icon = materialIconPixmap(m_trailingIcon, trailingIconSize, m_textColor);
        painter.drawPixmap(width() - trailingIconMargin - trailingIconSize, (height() - trailingIconSize) / 2, icon);
    }
    const QString label = fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, label);
}

void CustomButton::paintFocusRing(QPainter &painter, const QRectF &body) const
{
    // Drawn inside the body in the label's colour, which by construction stands out
    // against the fill.
    const qreal gap = m_borderWidth + 2;
    const QRectF ring = body.adjusted(gap, gap, -gap, -gap);
    const qreal radius = qMax<qreal>(0, qMin(m_radius, qMin(ring.width(), ring.height()) / 2) - gap / 2);
    QPen pen(m_textColor, 1.5, Qt::DashLine);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, radius, radius);
    painter.restore();
}

void CustomButton::applyFont()
{
    setFont(textFont(m_fontSize, m_fontWeight));
    updateGeometry();
    update();
}

} // namespace vantora
