#pragma once

#include "core/services/school_overview.h"

#include <QWidget>

class QChartView;
class QTableView;

namespace vantora {

class ChartWithTable;
class OverviewViewLevelsModel;

// The overview's students per level and sub-level: a bar chart (a bar per sub-level in
// each level) or, at the press of "Show as table", the same figures as a table that a
// screen reader reads row by row and "Copy figures" puts on the clipboard. A bar, a
// row's click, Enter or a screen reader's "Press" opens that level and sub-level.
class OverviewViewLevelChart : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewViewLevelChart(QWidget *parent = nullptr);

    // Keeps the table's current row and the view shown.
    void setFigures(const QList<LevelFigure> &figures);
    bool showsTable() const;
    void showTable(bool table);
    void copyFigures() const;

    OverviewViewLevelsModel *model() const { return m_model; }
    QTableView *table() const;
    QChartView *chartView() const;
    // The bars' figures as the chart holds them: per sub-level (in the legend's
    // order), the value of each level (in the axis's order).
    QList<QList<qreal>> barValues() const;
    QStringList levels() const { return m_levels; }
    QStringList sublevels() const { return m_sublevels; }
    // What a click on that bar opens; nothing for a bar of a sub-level without groups.
    void pressBar(int levelIndex, int sublevelIndex);

Q_SIGNALS:
    void opened(const LevelFigure &figure);

private:
    void rebuildChart();

    OverviewViewLevelsModel *m_model;
    ChartWithTable *m_panel;
    QStringList m_levels;
    QStringList m_sublevels;
};

} // namespace vantora
