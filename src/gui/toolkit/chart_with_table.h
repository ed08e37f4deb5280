#pragma once

#include <QWidget>

class QAbstractItemModel;
class QChart;
class QChartView;
class QStackedWidget;
class QTableView;

namespace vantora {

class CustomButton;

// A chart under its title, with "Show as table" to see the same figures as a table
// (each row read whole by a screen reader, through the model's RowNameRole) and
// "Copy figures" (or Ctrl+C in the table) to put them on the clipboard, tab-separated
// under the headers. A row's click, Enter or "Press" signals rowPressed(). The owner
// draws the chart; `name` prefixes the parts' object names ("level": levelChartView,
// levelTable, levelTableToggle, copyLevelFigures).
class ChartWithTable : public QWidget
{
    Q_OBJECT

public:
    ChartWithTable(const QString &title, const QString &name, QAbstractItemModel *model, QWidget *parent = nullptr);

    QChart *chart() const { return m_chart; }
    QChartView *chartView() const { return m_chartView; }
    QTableView *table() const { return m_table; }
    bool showsTable() const;
    void showTable(bool table);
    // The model's rows under its headers, tab-separated, a line each.
    QString figuresText() const;
    void copyFigures() const;
    // Takes every series and axis off the chart, for the owner to draw it again.
    void clearChart();
    // A round top for a value axis from 0 that six ticks divide evenly: 5, 10, 20, 50, ...
    static qreal axisTop(qreal highest);

Q_SIGNALS:
    void rowPressed(int row);

private:
    QAbstractItemModel *m_model;
    QStackedWidget *m_stack;
    QChart *m_chart;
    QChartView *m_chartView;
    QTableView *m_table;
    CustomButton *m_toggle;
};

} // namespace vantora
