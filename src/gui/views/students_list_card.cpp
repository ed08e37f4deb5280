/*
 * Paints a card as three caption-and-value rows with a status dot at the right edge, on top of a
 * button base that brings the pressed and focus states. The constructor stores the four values and
 * also puts them into the accessible name and description, because text drawn with a painter is
 * not exposed to assistive tools. The paint handler works out all positions from the current size,
 * so no geometry has to be kept up to date between paints.
 */
#include "views/students_list_card.h"

#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QPainter>
#include <QPainterPath>

namespace vantora {

namespace {
constexpr qreal kRadius = 12;
constexpr int kPadding = 20;
constexpr int kDot = 20;

const QStringList &captions()
{
    static const QStringList texts{QStringLiteral("Student:"), QStringLiteral("Parent:"),
                                   QStringLiteral("Parent number:")};
    return texts;
}
} // namespace

StudentsListCard::StudentsListCard(const QString &student, const QString &parent, const QString &parentNumber, bool paid,
                         QWidget *parentWidget)
    : PaintedButton(student, parentWidget), m_student(student), m_parent(parent), m_parentNumber(parentNumber), m_paid(paid)
{
    setObjectName(QStringLiteral("studentCard"));
    setAccessibleName(captions()[0] + u' ' + student + QStringLiteral(", ") + captions()[1] + u' ' + parent
                      + QStringLiteral(", ") + captions()[2] + u' ' + parentNumber);
    setAccessibleDescription(paid ? tr("Paid in this session") : tr("Not paid in this session"));
}

void StudentsListCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel comes off each side so that the one-pixel outline is centred on whole pixels
    // and is not cut at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = Qt::white;
    // Pressed is tested before hover because the pointer is normally over the card in both cases.
    if (isDown())
        fill = palette::mediumBlue().lighter(190);
    else if (underMouse())
        fill = QColor(0xF2, 0xF5, 0xFB);
    painter.setBrush(fill);
    painter.setPen(QPen(hasFocus() ? palette::mediumBlue() : palette::darkBlue(), hasFocus() ? 2 : 1));
    painter.drawRoundedRect(frame, kRadius, kRadius);

    const QFont bold = textFont(14, QFont::Bold);
    const QFont regular = textFont(14);
    const QStringList values{m_student, m_parent, m_parentNumber};
    const int lineHeight = (height() - 2 * kPadding) / 3;
    // The third caption sets the column width for all three rows, so it has to stay the widest
    // one.
    const int captionWidth = QFontMetrics(bold).horizontalAdvance(captions()[2]) + 16;
    const int valueLeft = kPadding + captionWidth;
    // The value stops 16 pixels short of the dot: a width of 600 with valueLeft at 140 leaves 600
    // - 140 - 20 - 20 - 16 = 404. On a very narrow card this goes negative, hence the qMax below.
    const int valueWidth = width() - valueLeft - kPadding - kDot - 16;
    painter.setPen(palette::darkBlue());
    for (int line = 0; line < 3; ++line) {
        const QRect row(kPadding, kPadding + line * lineHeight, captionWidth, lineHeight);
        painter.setFont(bold);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, captions()[line]);
        painter.setFont(regular);
        const QString value = QFontMetrics(regular).elidedText(values[line], Qt::ElideRight, qMax(0, valueWidth));
        painter.drawText(QRect(valueLeft, row.top(), qMax(0, valueWidth), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, value);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_paid ? palette::successGreen() : palette::errorRed());
    painter.drawEllipse(QRectF(width() - kPadding - kDot, (height() - kDot) / 2.0, kDot, kDot));
}

} // namespace vantora
