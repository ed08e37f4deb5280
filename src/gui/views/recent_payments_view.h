#pragma once

#include "core/services/payments_page.h"
#include "toolkit/latest_answer.h"

#include <QWidget>

class QTableView;

namespace vantora {

class CustomText;
class DropDown;
class LoadStateView;
class RecentPaymentsModel;

// "Recent Payments": every payment newest first (by when the desk recorded it, then by
// its day), filtered by period and by how it was paid, with the total of what is shown.
// A row opens its receipt in the document preview. The first rows come at once and the
// rest a page at a time; a change to the payments
// or the students, made anywhere, reads the list again, keeping the current row.
class RecentPaymentsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FirstPageSize = 100;
    static constexpr int PageSize = 2000;

    explicit RecentPaymentsView(QWidget *parent = nullptr);

    LoadStateView *state() const { return m_state; }
    QTableView *table() const { return m_table; }
    RecentPaymentsModel *model() const { return m_model; }
    DropDown *periodChoice() const { return m_period; }
    DropDown *methodChoice() const { return m_method; }
    CustomText *total() const { return m_total; }
    // True once every payment the filter lets through has been read.
    bool isComplete() const { return m_complete; }

    // The filter of a period entry ("today", "week", "month", "year"), as of `today`.
    static PaymentFilter periodFilter(const QString &period, const QDate &today);

private:
    void read();
    void readPage(const QString &cursor, int limit, LatestAnswer::Ticket ticket, bool first);
    void updateTotal();
    PaymentFilter filter() const;

    LoadStateView *m_state;
    DropDown *m_period = nullptr;
    DropDown *m_method = nullptr;
    CustomText *m_total = nullptr;
    QTableView *m_table = nullptr;
    RecentPaymentsModel *m_model = nullptr;
    LatestAnswer m_reads;
    bool m_complete = false;
};

} // namespace vantora
