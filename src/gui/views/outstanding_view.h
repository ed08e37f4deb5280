#pragma once

#include "core/services/outstanding.h"
#include "toolkit/latest_answer.h"

#include <QWidget>

class QTableView;

namespace vantora {

class CustomText;
class DropDown;
class LoadStateView;
class OutstandingModel;

// "Outstanding": every child of the current term whose fee is not fully paid, with the
// term's totals (expected, collected, outstanding). Sorted by any column, filtered by
// level and group; a row opens the family's account. Follows payments, fees, students
// and groups written anywhere. "Print" prints the rows shown.
class OutstandingView : public QWidget
{
    Q_OBJECT

public:
    explicit OutstandingView(QWidget *parent = nullptr);

    LoadStateView *state() const { return m_state; }
    QTableView *table() const { return m_table; }
    OutstandingModel *model() const { return m_model; }
    CustomText *totals() const { return m_totals; }
    DropDown *levelChoice() const { return m_levels; }
    DropDown *groupChoice() const { return m_groups; }

    // The family's account of the child in that row of the table.
    void openFamily(int row);
    // The rows shown, in their order, in the document preview.
    void print();

private:
    void read();
    void show(const Outstanding &outstanding);
    void fillGroups();
    void applyFilter();
    void updateShownTotal();

    LoadStateView *m_state;
    CustomText *m_totals = nullptr;
    CustomText *m_shown = nullptr;
    DropDown *m_levels = nullptr;
    DropDown *m_groups = nullptr;
    QTableView *m_table = nullptr;
    OutstandingModel *m_model = nullptr;
    Outstanding m_outstanding;
    LatestAnswer m_reads;
};

} // namespace vantora
