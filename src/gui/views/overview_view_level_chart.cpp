/*
 * Shows one set of level figures both as grouped bars and as a table, from a single model.
 * setFigures() replaces the model's rows and then rebuilds the chart, collecting the distinct
 * levels and sub-levels that index the bars. A press on a row or a bar is turned back into a
 * figure of the model and emitted as opened(), so the model, m_levels and m_sublevels have to
 * change together.
 */
#include "views/overview_view_level_chart.h"

#include "toolkit/chart_with_table.h"
#include "toolkit/palette.h"
#include "views/overview_view_levels_model.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

namespace vantora {

namespace {

// Sub-levels shade from the medium blue to a light one.
QColor sublevelColour(int index, int count)
{
    const QColor dark = palette::darkBlue();
    const QColor light(0x9C, 0xB6, 0xE0);
    // The check on count avoids dividing by zero: a single sub-level gets the dark colour. Three
    // get 0, 0.5 and 1, the last being the light one.
    const qreal t = count > 1 ? qreal(index) / (count - 1) : 0;
    return QColor::fromRgbF(dark.redF() + (light.redF() - dark.redF()) * t,
                            dark.greenF() + (light.greenF() - dark.greenF()) * t,
                            dark.blueF() + (light.blueF() - dark.blueF()) * t);
}

} // namespace

// The model must exist before the panel, which is given it on construction.
OverviewViewLevelChart::OverviewViewLevelChart(QWidget *parent)
    : QWidget(parent), m_model(new OverviewViewLevelsModel(this)),
      m_panel(new ChartWithTable(tr("Students per level and sub-level"), QStringLiteral("level"), m_model, this))
{
    connect(m_panel, &ChartWithTable::rowPressed, this, [this](int row) {
        if (row < m_model->figures().size())
            Q_EMIT opened(m_model->figures().at(row));
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panel);
}

QTableView *OverviewViewLevelChart::table() const
{
    return m_panel->table();
}

QChartView *OverviewViewLevelChart::chartView() const
{
    return m_panel->chartView();
}

bool OverviewViewLevelChart::showsTable() const
{
    return m_panel->showsTable();
}

void OverviewViewLevelChart::showTable(bool table)
{
    m_panel->showTable(table);
}

void OverviewViewLevelChart::copyFigures() const
{
    m_panel->copyFigures();
}

void OverviewViewLevelChart::setFigures(const QList<LevelFigure> &figures)
{
    QTableView *table = m_panel->table();
    const QModelIndex current = table->currentIndex();
    QString level;
    QString sublevel;
    // The current row is remembered by level and sub-level, because its number may differ in the
    // new figures. If the pair is gone, no row is made current again.
    if (current.isValid() && current.row() < m_model->figures().size()) {
        level = m_model->figures().at(current.row()).level;
        sublevel = m_model->figures().at(current.row()).sublevel;
    }
    m_model->setFigures(figures);
    if (const int row = m_model->rowOf(level, sublevel); row >= 0)
        table->setCurrentIndex(m_model->index(row, current.column()));
    rebuildChart();
}

// Levels keep the order in which they first appear in the figures; only the sub-levels are sorted.
void OverviewViewLevelChart::rebuildChart()
{
    m_levels.clear();
    m_sublevels.clear();
    for (const LevelFigure &figure : m_model->figures()) {
        if (!m_levels.contains(figure.level))
            m_levels.append(figure.level);
        if (!m_sublevels.contains(figure.sublevel))
            m_sublevels.append(figure.sublevel);
    }
    // Sub-levels in number order, as the figures come per level.
    std::stable_sort(m_sublevels.begin(), m_sublevels.end(), [](const QString &a, const QString &b) {
        // Numbers come first, by value, and other texts follow in the order they had, since two of
        // them compare as equal: "10", "B", "2", "A" becomes "2", "10", "B", "A".
        bool aNumber = false;
        bool bNumber = false;
        const int x = a.toInt(&aNumber);
        const int y = b.toInt(&bNumber);
        return aNumber && bNumber ? x < y : aNumber && !bNumber;
    });
    m_panel->clearChart();
    QChart *chart = m_panel->chart();
    auto *series = new QBarSeries;
    qreal highest = 0;
    for (int s = 0; s < m_sublevels.size(); ++s) {
        auto *set = new QBarSet(tr("Sub-level %1").arg(m_sublevels.at(s)));
        set->setColor(sublevelColour(s, int(m_sublevels.size())));
        set->setBorderColor(set->color());
        for (const QString &level : std::as_const(m_levels)) {
            // Bars are matched to levels by position, so each set needs a value for every level. A
            // pair without a figure gets 0; leaving it out would shift the later bars to the wrong
            // level.
            const int row = m_model->rowOf(level, m_sublevels.at(s));
            const qreal students = row >= 0 ? qreal(m_model->figures().at(row).students) : 0;
            highest = qMax(highest, students);
            set->append(students);
        }
        series->append(set);
    }
    // Sets are appended in the order of m_sublevels, so a set's position in the series is its
    // sub-level's index.
    connect(series, &QBarSeries::clicked, this, [this, series](int index, QBarSet *set) {
        pressBar(index, int(series->barSets().indexOf(set)));
    });
    // The series and each axis must belong to the chart before they can be attached to one
    // another.
    chart->addSeries(series);
    auto *categories = new QBarCategoryAxis;
    categories->append(m_levels);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto *values = new QValueAxis;
    // Every top is a multiple of 5: six ticks fall on whole numbers.
    values->setRange(0, ChartWithTable::axisTop(highest));
    // Six ticks make five steps, so a top of 20 is marked 0, 4, 8, 12, 16, 20.
    values->setTickCount(6);
    values->setLabelFormat(QStringLiteral("%d"));
    values->setTitleText(tr("Students"));
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->setVisible(m_sublevels.size() > 1);
}

// One inner list per sub-level, holding a value per level; empty while the chart has no series.
// The cast relies on rebuildChart() adding nothing but a QBarSeries.
QList<QList<qreal>> OverviewViewLevelChart::barValues() const
{
    QList<QList<qreal>> values;
    const QList<QAbstractSeries *> series = m_panel->chart()->series();
    if (series.isEmpty())
        return values;
    const QList<QBarSet *> sets = static_cast<QBarSeries *>(series.first())->barSets();
    for (const QBarSet *set : sets) {
        QList<qreal> row;
        for (int i = 0; i < set->count(); ++i)
            row.append(set->at(i));
        values.append(row);
    }
    return values;
}

// The indexes refer to the lists of the last rebuild, and those outside them are ignored. A pair
// that was only filled up with 0 has no row in the model, so pressing it emits nothing.
void OverviewViewLevelChart::pressBar(int levelIndex, int sublevelIndex)
{
    if (levelIndex < 0 || levelIndex >= m_levels.size() || sublevelIndex < 0 || sublevelIndex >= m_sublevels.size())
        return;
    const int row = m_model->rowOf(m_levels.at(levelIndex), m_sublevels.at(sublevelIndex));
    if (row >= 0)
        Q_EMIT opened(m_model->figures().at(row));
}

} // namespace vantora
