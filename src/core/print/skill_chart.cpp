/*
 * Paints skill averages as a bar chart in memory. skillChartTop picks the end of the scale, and
 * skillChart takes its margins from the font's line height and maps values to pixels through one
 * function, so grid and bars agree. The grid is drawn first so that bars cover it; each skill then
 * gets an equal slot for its bar, value and name.
 */
#include "core/print/skill_chart.h"

#include <QPainter>

#include <algorithm>

namespace vantora {

namespace {
const QColor kBar = QColor::fromRgba(0xFF2A5095);
const QColor kText = QColor::fromRgba(0xFF0B2C6A);
const QColor kGrid = QColor(0xD0, 0xD6, 0xE2);
} // namespace

double skillChartTop(const QList<SkillAverage> &averages)
{
    double highest = 0;
    for (const SkillAverage &skill : averages)
        if (skill.average)
            highest = std::max(highest, *skill.average);
    // 10, 20, 50, 100, 200, 500, ...
    double top = 10;
    // The factors repeat as 2, 2.5, 2, which gives the 1-2-5 series. For a highest average of 35,
    // 10 grows to 20 and then 50, and stops. With no averages, or only negative ones, the top
    // stays 10, so it is never zero as a divisor.
    for (int step = 0; top < highest; ++step)
        top *= step % 3 == 1 ? 2.5 : 2;
    return top;
}

QImage skillChart(const QList<SkillAverage> &averages, const QFont &font, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont text = font;
    // The text grows with the image: a height of 400 gives 28 pixels. A height under 14 would give
    // 0, which is no valid font size.
    text.setPixelSize(size.height() / 14);
    painter.setFont(text);
    const int line = painter.fontMetrics().height();

    const double top = skillChartTop(averages);
    // Leaves 1.5 lines above the plot for the value over a full bar, and 2.5 below, where the
    // names take two lines starting 0.4 down.
    const QRectF plot(painter.fontMetrics().horizontalAdvance(QString::number(top)) + line, line * 1.5,
                      size.width() - line * 2.5, size.height() - line * 4);
    // Image rows count downwards, so the value is subtracted from the bottom: with a top of 20, 15
    // lies three quarters of the way up.
    const auto yOf = [&](double value) { return plot.bottom() - value / top * plot.height(); };

    for (int quarter = 0; quarter <= 4; ++quarter) {
        const double value = top * quarter / 4;
        const qreal y = yOf(value);
        // Quarter 0 is the base line, drawn darker and thicker than the grid.
        painter.setPen(QPen(quarter ? kGrid : kText, quarter ? 2 : 3));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kText);
        painter.drawText(QRectF(0, y - line / 2.0, plot.left() - line / 2.0, line), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(value));
    }

    // At least one slot, so that an empty list does not divide by zero and still yields the bare
    // scale.
    const int count = std::max<int>(1, int(averages.size()));
    const qreal slot = plot.width() / count;
    for (int i = 0; i < averages.size(); ++i) {
        const SkillAverage &skill = averages.at(i);
        const QRectF column(plot.left() + i * slot, plot.top(), slot, plot.height());
        const qreal barWidth = slot * 0.5;
        const qreal left = column.center().x() - barWidth / 2;
        QString label = QStringLiteral("–");
        if (skill.average) {
            // A negative average is held at the base line and gets a bar of no height, though its
            // label shows the real value.
            const qreal y = yOf(std::clamp(*skill.average, 0.0, top));
            painter.fillRect(QRectF(left, y, barWidth, plot.bottom() - y), kBar);
            label = averageText(*skill.average);
            painter.setPen(kText);
            painter.drawText(QRectF(column.left(), y - line * 1.2, slot, line), Qt::AlignCenter, label);
        } else {
            painter.setPen(kText);
            painter.drawText(QRectF(column.left(), plot.bottom() - line * 1.2, slot, line), Qt::AlignCenter, label);
        }
        painter.drawText(QRectF(column.left(), plot.bottom() + line * 0.4, slot, line * 2),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, skill.skill);
    }
    // The painter has to let go of the image before it is converted.
    painter.end();
    // Three bytes a pixel: a group's cards keep one chart each.
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace vantora
