#pragma once

#include "core/money.h"

#include <QWidget>

namespace vantora {

class ChartWithTable;
class OverviewViewMoneyModel;

// The overview's collected against outstanding for the current term, as a donut with
// both amounts, or as a table (ChartWithTable). The outstanding slice, and its row,
// signal outstandingOpened().
class OverviewViewMoneyDonut : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewViewMoneyDonut(QWidget *parent = nullptr);

    void setFigures(qint64 collected, qint64 outstanding, const Money &currency);
    ChartWithTable *panel() const { return m_panel; }
    OverviewViewMoneyModel *model() const { return m_model; }
    // The slices' labels as drawn.
    QStringList sliceLabels() const;
    void pressSlice(int row);

Q_SIGNALS:
    void outstandingOpened();

private:
    OverviewViewMoneyModel *m_model;
    ChartWithTable *m_panel;
};

} // namespace vantora
