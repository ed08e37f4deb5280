#pragma once

#include "core/money.h"
#include "core/services/term_money.h"

#include <QWidget>

namespace vantora {

class ChartWithTable;
class OverviewViewWeeksModel;

// The overview's payments per week of the current term, as a line against the same
// weeks of the term before (dashed), or as a table (ChartWithTable).
class OverviewViewPaymentsChart : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewViewPaymentsChart(QWidget *parent = nullptr);

    void setMoney(const TermMoney &money, const Money &currency);
    ChartWithTable *panel() const { return m_panel; }
    OverviewViewWeeksModel *model() const { return m_model; }
    // The lines as the chart holds them, in major units: this term's, then the term
    // before's when there is one.
    QList<QList<qreal>> lineValues() const;

private:
    OverviewViewWeeksModel *m_model;
    ChartWithTable *m_panel;
};

} // namespace vantora
