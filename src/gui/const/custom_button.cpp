/*
 * Paints a rounded push button, either as a live widget or as a picture inside another painted
 * item. The widget keeps its look in separate members, which paintEvent gathers into a Look
 * together with the hover, press and focus state. Both uses end in paintFace, so they share one
 * set of drawing rules. Setters store a value and schedule a repaint; font changes go through
 * applyFont, because they also alter the size hints.
 */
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

// A fully transparent fill has no colour to darken, so it becomes a faint black veil instead:
// darkerBy 20 gives alpha 5 of 255, and 8 gives alpha 2. Other fills pass 120 or 108 to
// QColor::darker.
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

CustomButton::Look CustomButton::outlinedLook(const QColor &color, int fontWeight)
{
    // At 96 dots per inch, 13.5 points is 13.5 * 96 / 72 = 18 pixels.
    return Look{Qt::transparent, color, color, 10, 1, textFont(13.5, fontWeight), {}};
}

CustomButton::Look CustomButton::filledLook(const QColor &color, int fontWeight)
{
    // The border keeps the fill's colour, so at rest it merges with the body.
    Look look = outlinedLook(color, fontWeight);
    look.fill = color;
    look.text = Qt::white;
    return look;
}

// Copies the look into the members, except its trailing icon, which setTrailingIcon sets. The font
// is reduced to size and weight and rebuilt in applyFont, so it must be sized in points; a font
// sized in pixels reports -1 here.
void CustomButton::applyLook(const Look &look)
{
    m_backgroundColor = look.fill;
    m_textColor = look.text;
    m_borderColor = look.border;
    m_radius = look.radius;
    m_borderWidth = look.borderWidth;
    m_fontSize = look.font.pointSizeF();
    m_fontWeight = look.font.weight();
    applyFont();
}

CustomButton *CustomButton::outlined(const QString &text, const QColor &color, const QSize &size, int fontWeight,
                                     QWidget *parent)
{
    auto *button = new CustomButton(text, parent);
    button->setAccessibleName(text);
    // A default QSize is -1 by -1 and so invalid, which leaves the button free for a layout to
    // size.
    if (size.isValid())
        button->setFixedSize(size);
    button->applyLook(outlinedLook(color, fontWeight));
    return button;
}

CustomButton *CustomButton::filled(const QString &text, const QColor &color, const QSize &size, int fontWeight,
                                   QWidget *parent)
{
    auto *button = new CustomButton(text, parent);
    button->setAccessibleName(text);
    if (size.isValid())
        button->setFixedSize(size);
    button->applyLook(filledLook(color, fontWeight));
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
    // Negative widths become 0, which paintFace draws with no pen at all; a QPen of width 0 would
    // still draw a hairline.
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
    // The label's width is left out because paintFace can elide it, so a layout may shrink the
    // button to 32 pixels wide.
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

QColor CustomButton::shadedFill(const QColor &fill, bool down, bool hovered)
{
    // Being held down wins over hovering, since a button pressed with the mouse is normally both.
    if (down)
        return shaded(fill, 20);
    if (hovered)
        return shaded(fill, 8);
    return fill;
}

void CustomButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(0.5);
    // m_hovered can still be set when the button is disabled under the pointer, so the enabled
    // state is checked here as well.
    const Look look{shadedFill(m_backgroundColor, isDown(), m_hovered && isEnabled()), m_textColor, m_borderColor,
                    m_radius, m_borderWidth, font(), m_trailingIcon};
    paintFace(painter, rect(), look, text(), hasFocus() && m_focusRingVisible);
}

void CustomButton::paintFace(QPainter &painter, const QRect &area, const Look &look, const QString &text,
                             bool focusRing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half the border would fall outside the area. A border of 1
    // moves the body in by 0.5 on each side.
    const qreal inset = look.borderWidth / 2;
    const QRectF body = QRectF(area).adjusted(inset, inset, -inset, -inset);
    // The radius is capped at half the shorter side: a button 35 high with a border of 1 has a
    // body 34 high, so a radius of 20 is drawn as 17.
    const qreal radius = qMin(look.radius, qMin(body.width(), body.height()) / 2);
    painter.setPen(look.borderWidth > 0 ? QPen(look.border, look.borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(body, radius, radius);
    if (focusRing)
        paintFocusRing(painter, body, look);
    painter.setPen(look.text);
    painter.setFont(look.font);
    // The label stays centred; an icon at the right end takes the same room from both sides.
    const int iconRoom = look.trailingIcon.isEmpty() ? 0 : trailingIconSize + trailingIconMargin;
    if (iconRoom > 0) {
        const QPixmap icon = materialIconPixmap(look.trailingIcon, trailingIconSize, look.text);
        // QRect::right() is one less than the true edge, hence the + 1. In an area from 0 with
        // width 200 the icon starts at 199 + 1 - 12 - 24 = 164 and ends 12 pixels short of the
        // edge.
        painter.drawPixmap(area.right() + 1 - trailingIconMargin - trailingIconSize,
                           area.top() + (area.height() - trailingIconSize) / 2, icon);
    }
    // Without an icon the label loses 8 pixels on each side, so 110 leaves 94; with one it loses 8
    // + 36 = 44 on each side.
    const QRect textArea = area.adjusted(horizontalPadding / 2 + iconRoom, 0, -horizontalPadding / 2 - iconRoom, 0);
    const QString label = QFontMetrics(look.font).elidedText(text, Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, label);
    painter.restore();
}

void CustomButton::paintFocusRing(QPainter &painter, const QRectF &body, const Look &look)
{
    // Drawn inside the body in the label's colour, which by construction stands out
    // against the fill.
    const qreal gap = look.borderWidth + 2;
    // With a border of 1 the ring sits 3 pixels inside the body, so a body 34 high gets a ring 28
    // high.
    const QRectF ring = body.adjusted(gap, gap, -gap, -gap);
    // The corner shrinks with the ring, here from 10 to 8.5, and stops at 0 for small radii.
    const qreal radius = qMax<qreal>(0, qMin(look.radius, qMin(ring.width(), ring.height()) / 2) - gap / 2);
    QPen pen(look.text, 1.5, Qt::DashLine);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, radius, radius);
    painter.restore();
}

void CustomButton::applyFont()
{
    setFont(textFont(m_fontSize, m_fontWeight));
    // The size hints are measured from the font, so layouts must be told to ask for them again.
    updateGeometry();
    update();
}

} // namespace vantora
