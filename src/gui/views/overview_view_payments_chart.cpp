/*
 * Plots weekly takings as a line, with a second dashed line for the term before when it has
 * figures, and offers the same weeks as a table. setMoney hands the weeks to the model, then
 * rebuilds series and axes from scratch. The model keeps amounts as given, while the chart divides
 * them into major units, which lineValues reads back.
 */
#include "views/overview_view_payments_chart.h"

#include "toolkit/chart_with_table.h"
#include "toolkit/palette.h"
#include "views/overview_view_weeks_model.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace vantora {

OverviewViewPaymentsChart::OverviewViewPaymentsChart(QWidget *parent)
    : QWidget(parent), m_model(new OverviewViewWeeksModel(this)),
      m_panel(new ChartWithTable(tr("Payments per week"), QStringLiteral("weeks"), m_model, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panel);
}

void OverviewViewPaymentsChart::setMoney(const TermMoney &money, const Money &currency)
{
    m_model->setWeeks(money.weeks, currency);
    m_panel->clearChart();
    QChart *chart = m_panel->chart();
    // Amounts are counted in the currency's smallest unit: with 2 decimals the divisor is 100, and
    // 30000 is plotted as 300.
    const qreal unit = std::pow(10.0, currency.decimals());
    auto *current = new QLineSeries;
    current->setName(tr("This term"));
    current->setPen(QPen(palette::darkBlue(), 3));
    // The term before is drawn when one of its weeks has a figure (it may have no start
    // date to count from).
    QLineSeries *before = nullptr;
    if (std::any_of(money.weeks.cbegin(), money.weeks.cend(), [](const TermWeek &week) { return week.previous.has_value(); })) {
        before = new QLineSeries;
        before->setName(tr("The term before"));
        before->setPen(QPen(QColor(0x8A, 0x94, 0xA6), 2, Qt::DashLine));
    }
    // Taken over both lines, so that the shared amount axis fits the higher one.
    qreal highest = 0;
    for (int week = 0; week < money.weeks.size(); ++week) {
        const TermWeek &figure = money.weeks.at(week);
        current->append(week + 1, qreal(figure.collected) / unit);
        highest = qMax(highest, qreal(figure.collected) / unit);
        // A week without an earlier figure gets no point, rather than a false zero. The x value
        // still comes from the week's place in the list, so later points stay under the right
        // week, but this line may hold fewer points than the list has weeks.
        if (before && figure.previous) {
            before->append(week + 1, qreal(*figure.previous) / unit);
            highest = qMax(highest, qreal(*figure.previous) / unit);
        }
    }
    auto *weeks = new QValueAxis;
    const int count = qMax(1, int(money.weeks.size()));
    // With no week or a single one the range would be 1 to 1, which has no width, so it reaches at
    // least 2.
    weeks->setRange(1, qMax(2, count));
    // Dynamic ticks are counted from the anchor in steps of the interval, which puts the labels on
    // whole weeks.
    weeks->setTickType(QValueAxis::TicksDynamic);
    weeks->setTickAnchor(1);
    // Beyond 12 weeks every second one is labelled: 14 weeks give 1, 3, 5 and so on to 13.
    weeks->setTickInterval(count > 12 ? 2 : 1);
    weeks->setLabelFormat(QStringLiteral("%d"));
    weeks->setTitleText(tr("Week of the term"));
    auto *amounts = new QValueAxis;
    amounts->setRange(0, ChartWithTable::axisTop(highest));
    amounts->setTickCount(6);
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    amounts->setTitleText(currency.code());
    // Axes and series must belong to the chart before attachAxis can join them, hence the order
    // here and in the loop below.
    chart->addAxis(weeks, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    // This term goes in first; lineValues returns the lines in this order.
    for (QLineSeries *series : {current, before}) {
        if (!series)
            continue;
        chart->addSeries(series);
        series->attachAxis(weeks);
        series->attachAxis(amounts);
    }
    chart->legend()->setVisible(before != nullptr);
}

QList<QList<qreal>> OverviewViewPaymentsChart::lineValues() const
{
    QList<QList<qreal>> lines;
    const QList<QAbstractSeries *> series = m_panel->chart()->series();
    for (const QAbstractSeries *one : series) {
        QList<qreal> values;
        // The cast holds because setMoney adds line series alone.
        for (const QPointF &point : static_cast<const QLineSeries *>(one)->points())
            values.append(point.y());
        lines.append(values);
    }
    return lines;
}

} // namespace vantora
