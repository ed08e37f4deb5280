/*
 * Draws two amounts as a donut and offers the same amounts as a table. setFigures fills the model
 * first and then builds the slices from the model's texts and amounts, so both views agree. Slice
 * clicks and table rows meet in pressSlice, which works on the model's row numbers.
 */
#include "views/overview_view_money_donut.h"

#include "toolkit/chart_with_table.h"
#include "toolkit/palette.h"
#include "views/overview_view_money_model.h"

#include <QChart>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

namespace vantora {

OverviewViewMoneyDonut::OverviewViewMoneyDonut(QWidget *parent)
    : QWidget(parent), m_model(new OverviewViewMoneyModel(this)),
      m_panel(new ChartWithTable(tr("Collected and outstanding"), QStringLiteral("money"), m_model, this))
{
    connect(m_panel, &ChartWithTable::rowPressed, this, &OverviewViewMoneyDonut::pressSlice);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panel);
}

void OverviewViewMoneyDonut::setFigures(qint64 collected, qint64 outstanding, const Money &currency)
{
    // Has to come before the slices are built: describe() and amount() below read the new figures
    // from the model.
    m_model->setFigures(collected, outstanding, currency);
    m_panel->clearChart();
    auto *series = new QPieSeries;
    series->setHoleSize(0.5);
    series->setPieSize(0.8);
    // Indexed by the model's row: Collected is dark blue, Outstanding orange. A further row in the
    // model needs a colour here.
    const QColor colours[] = {palette::darkBlue(), QColor(0xE5, 0x8E, 0x26)};
    // A negative amount is drawn as 0, since a slice cannot be smaller than nothing, while its
    // label keeps the real amount.
    for (int row = 0; row < OverviewViewMoneyModel::RowCount; ++row) {
        // A slice of nothing still shows its label, so that both amounts are always read.
        QPieSlice *slice = series->append(m_model->describe(row), qMax<qreal>(qreal(m_model->amount(row)), 0));
        slice->setColor(colours[row]);
        slice->setBorderColor(Qt::white);
        connect(slice, &QPieSlice::clicked, this, [this, row] { pressSlice(row); });
    }
    // The chart takes ownership of the series, and the series owns its slices.
    m_panel->chart()->addSeries(series);
    // The amounts are read from the legend, which has the panel's width; labels beside a
    // narrow donut would be cut.
    m_panel->chart()->legend()->setVisible(true);
}

QStringList OverviewViewMoneyDonut::sliceLabels() const
{
    QStringList labels;
    const QList<QAbstractSeries *> series = m_panel->chart()->series();
    if (series.isEmpty())
        return labels;
    // The cast holds because setFigures adds a pie series and no other kind.
    for (const QPieSlice *slice : static_cast<QPieSeries *>(series.first())->slices())
        labels.append(slice->label());
    return labels;
}

void OverviewViewMoneyDonut::pressSlice(int row)
{
    if (row == OverviewViewMoneyModel::Outstanding)
        Q_EMIT outstandingOpened();
}

} // namespace vantora
