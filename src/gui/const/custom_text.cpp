/*
 * Font, colour and overflow mode are kept in members as well as pushed into QLabel, because
 * paintEvent leaves wrapping text to QLabel but paints the one-line modes itself. A change of font
 * or overflow mode also asks for a new layout, since the size hints depend on both.
 */
#include "const/custom_text.h"

#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QLinearGradient>
#include <QPainter>

namespace vantora {
namespace {

// Width over which the end of an overflowing Fade text goes transparent.
constexpr int fadeWidth = 32;

} // namespace

CustomText::CustomText(const QString &text, QWidget *parent)
    : QLabel(parent)
    , m_color(palette::darkBlue())
{
    // Set before the text, so that markup in it is shown as typed rather than detected as rich
    // text.
    setTextFormat(Qt::PlainText);
    setText(text);
    setColor(m_color);
    applyFont();
}

void CustomText::setFontSize(qreal pointSize)
{
    m_fontSize = pointSize;
    applyFont();
}

void CustomText::setFontWeight(int weight)
{
    m_fontWeight = weight;
    applyFont();
}

void CustomText::setColor(const QColor &color)
{
    m_color = color;
    QPalette colors = palette();
    // QLabel reads this colour when it paints wrapped text; the one-line modes use m_color
    // instead.
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
    update();
}

void CustomText::setTextAlign(Qt::Alignment alignment)
{
    setAlignment(alignment);
}

void CustomText::setOverflow(Overflow overflow)
{
    m_overflow = overflow;
    setWordWrap(overflow == Overflow::Visible);
    updateGeometry();
    update();
}

QString CustomText::shownText() const
{
    if (m_overflow != Overflow::Ellipsis)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize CustomText::minimumSizeHint() const
{
    if (m_overflow == Overflow::Visible)
        return QLabel::minimumSizeHint();
    // A single-line label may be narrower than its text: that is what the overflow
    // mode is for.
    const QSize hint = QLabel::minimumSizeHint();
    // With an average character of 8 pixels the label may shrink to 24; a text narrower than that
    // keeps its own width.
    return {qMin(hint.width(), fontMetrics().averageCharWidth() * 3), hint.height()};
}

void CustomText::paintEvent(QPaintEvent *event)
{
    if (m_overflow == Overflow::Visible) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect area = contentsRect();
    const bool overflowing = fontMetrics().horizontalAdvance(text()) > area.width();
    if (m_overflow == Overflow::Fade && overflowing) {
        paintFaded(painter, area);
        return;
    }
    painter.setPen(m_color);
    // An overflowing text is drawn from the left whatever its alignment, so that its beginning
    // stays visible.
    const Qt::Alignment align = overflowing
        ? (alignment() & Qt::AlignVertical_Mask) | Qt::AlignLeft
        : alignment();
    painter.drawText(area, int(align | Qt::TextSingleLine), shownText());
}

void CustomText::paintFaded(QPainter &painter, const QRect &area) const
{
    // For an area whose right edge is at 199 the colour is solid up to 167 and gone at 199; before
    // its start the gradient repeats the first colour.
    QLinearGradient fade(area.right() - fadeWidth, 0, area.right(), 0);
    fade.setColorAt(0, m_color);
    QColor transparent = m_color;
    transparent.setAlpha(0);
    fade.setColorAt(1, transparent);
    painter.setPen(QPen(QBrush(fade), 1));
    painter.setClipRect(area);
    const Qt::Alignment align = (alignment() & Qt::AlignVertical_Mask) | Qt::AlignLeft;
    painter.drawText(area, int(align | Qt::TextSingleLine), text());
}

void CustomText::applyFont()
{
    setFont(textFont(m_fontSize, m_fontWeight));
    updateGeometry();
    update();
}

} // namespace vantora
