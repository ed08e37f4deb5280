#pragma once

#include "core/reports/skill_averages.h"

#include <QFont>
#include <QImage>

namespace vantora {

// The averages of a report card as a bar chart to insert into its page: a bar per skill
// with its average above it and the skill below; a skill without an average shows a
// dash and no bar. The scale runs from 0 to the smallest of 10, 20, 50, 100, 200, ...
// that holds every average. Drawn with QPainter into an image, on any thread.
// The default size prints sharp at 300 dots per inch where the report card puts it.
QImage skillChart(const QList<SkillAverage> &averages, const QFont &font, const QSize &size = QSize(960, 400));

// The top of the chart's scale for these averages.
double skillChartTop(const QList<SkillAverage> &averages);

} // namespace vantora
