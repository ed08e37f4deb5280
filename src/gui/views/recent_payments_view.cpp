/*
 * Lists payments in a table with a choice of period and method and a line with the total. Each
 * change of a choice, and each followed change to payments or students, goes through read, which
 * starts a chain of pages: every answer fills the model, asks for the next page and updates the
 * total. The ticket taken in read travels along the whole chain, so a newer read makes the answers
 * of an older one drop out. m_complete tells whether the chain has reached its end.
 */
#include "views/recent_payments_view.h"

#include "components/receipt_preview.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/clock.h"
#include "core/services/firebase_connect.h"
#include "core/services/receipt_numbers.h"
#include "toolkit/change_follower.h"
#include "toolkit/drop_down.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "views/recent_payments_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace vantora {

// The widgets and the model must all exist before read runs at the end, since its answer uses the
// table, the model and the total.
RecentPaymentsView::RecentPaymentsView(QWidget *parent) : QWidget(parent), m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("recentPaymentsView"));
    m_state->message()->setObjectName(QStringLiteral("recentPaymentsMessage"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(30, 24, 30, 24);
    column->setSpacing(12);
    auto *filters = new QHBoxLayout;
    m_period = new DropDown(content);
    m_period->setObjectName(QStringLiteral("paymentsPeriod"));
    m_period->setAccessibleName(QStringLiteral("Period"));
    // The second argument is the key that periodFilter compares. An entry with a key unknown there
    // would list payments of any time.
    m_period->addItem(QStringLiteral("Any time"), QString());
    m_period->addItem(QStringLiteral("Today"), QStringLiteral("today"));
    m_period->addItem(QStringLiteral("The last 7 days"), QStringLiteral("week"));
    m_period->addItem(QStringLiteral("This month"), QStringLiteral("month"));
    m_period->addItem(QStringLiteral("This school year"), QStringLiteral("year"));
    m_method = new DropDown(content);
    m_method->setObjectName(QStringLiteral("paymentsMethod"));
    m_method->setAccessibleName(QStringLiteral("Method"));
    m_method->addItem(QStringLiteral("Any method"), QString());
    // The label is capitalised, but the data keeps the method as DeskPayment spells it, because
    // filter() passes the data on: "cash" is shown as "Cash" and asked for as "cash".
    for (const QString &method : DeskPayment::methods())
        m_method->addItem(method.left(1).toUpper() + method.mid(1), method);
    // Connected only after the entries are added: the first item put into an empty combo box
    // changes its current index, and the signal would start a read before the table and the model
    // exist.
    connect(m_period, &QComboBox::currentIndexChanged, this, &RecentPaymentsView::read);
    connect(m_method, &QComboBox::currentIndexChanged, this, &RecentPaymentsView::read);
    m_total = new CustomText(QString(), content);
    m_total->setObjectName(QStringLiteral("recentPaymentsTotal"));
    m_total->setFontSize(14);
    m_total->setFontWeight(QFont::DemiBold);
    m_total->setColor(palette::darkBlue());
    filters->addWidget(m_period);
    filters->addWidget(m_method);
    filters->addStretch(1);
    filters->addWidget(m_total);
    column->addLayout(filters);

    m_model = new RecentPaymentsModel(this);
    // Needed before the first page arrives, because the model parses the amounts while taking the
    // rows in.
    m_model->setMoney(FirebaseConnect().money());
    m_table = new QTableView(content);
    m_table->setObjectName(QStringLiteral("recentPaymentsTable"));
    m_table->setAccessibleName(QStringLiteral("Payments, newest first"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(30);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The receipt is asked for by role and not by column, so it doesn't matter which cell of the
    // row was pressed.
    connect(new ListRowPresser(m_table), &ListRowPresser::pressed, this, [this](const QModelIndex &index) {
        const QString receipt = index.data(RecentPaymentsModel::ReceiptRole).toString();
        if (receipt.isEmpty())
            SnackBar::show(this, QStringLiteral("This payment was made without a receipt."), 3000);
        else
            openReceiptPreview(this, receipt);
    });
    column->addWidget(m_table, 1);
    m_state->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    new ChangeFollower(this, {PaymentModel::collection(), StudentModel::collection()}, [this] { read(); });
    // Only the first read shows the loading state. read() doesn't touch m_state, so after a change
    // of filter the old rows stay until the new first page replaces them.
    m_state->showLoading();
    read();
}

// Takes the day as an argument, so the result depends on nothing but its input. No method is set
// here; filter() adds it.
PaymentFilter RecentPaymentsView::periodFilter(const QString &period, const QDate &today)
{
    if (period == QLatin1String("today"))
        return {today, today, {}};
    // Today counts as one of the seven days, hence six days back: on the 10th the range runs from
    // the 4th to the 10th.
    if (period == QLatin1String("week"))
        return {today.addDays(-6), today, {}};
    if (period == QLatin1String("month"))
        return {QDate(today.year(), today.month(), 1), today, {}};
    // The range starts on 1 September of the year that schoolYearOf gives, which before September
    // has to be the previous calendar year.
    if (period == QLatin1String("year"))
        return {QDate(ReceiptNumbers::schoolYearOf(today), 9, 1), today, {}};
    return {};
}

// Evaluated for each page. A changed choice can't mix two filters in one list, because it also
// starts a new read and so outdates the running chain.
PaymentFilter RecentPaymentsView::filter() const
{
    PaymentFilter chosen = periodFilter(m_period->currentData().toString(), Clock::today());
    chosen.method = m_method->currentData().toString();
    return chosen;
}

// The new ticket is what ends an older chain: its next answer finds itself outdated and neither
// fills the model nor asks for more.
void RecentPaymentsView::read()
{
    m_complete = false;
    readPage(QString(), FirstPageSize, m_reads.next(), true);
}

// Pages are read one after another, since each answer carries the cursor of the next. With full
// pages, 4500 payments come as 100, 2000, 2000 and 400. The first page replaces the rows and the
// later ones are appended.
void RecentPaymentsView::readPage(const QString &cursor, int limit, LatestAnswer::Ticket ticket, bool first)
{
    whenFinished(
        FirebaseConnect().getPaymentsNewestFirst(cursor, limit, filter()), this,
        [this, ticket, first](const PaymentsPage &page) {
            if (!ticket.isLatest())
                return; // a newer read replaces this one
            if (first) {
                // Remembered before replace, whose model reset clears the table's current index.
                // The row is restored by its position, and only if the new page has that many
                // rows.
                const int current = m_table->currentIndex().row();
                m_model->replace(page);
                if (current >= 0 && current < m_model->rowCount())
                    m_table->setCurrentIndex(m_model->index(current, 0));
            } else {
                m_model->append(page);
            }
            // An empty cursor marks the last page. m_complete has to be settled before
            // updateTotal, which adds "so far" without it.
            if (page.next.isEmpty())
                m_complete = true;
            else
                readPage(page.next, PageSize, ticket, false);
            updateTotal();
            // The message needs both conditions: without rows but with more pages to come, it
            // would be too early to say that there are no payments.
            if (m_complete && m_model->rowCount() == 0)
                m_state->showMessage(QStringLiteral("No payment was made then."));
            else
                m_state->showContent();
        },
        [this, ticket](const QString &message) {
            // A failure on any page ends the chain. m_complete stays false, and nothing more is
            // asked for until read() runs again.
            if (ticket.isLatest())
                m_state->showError(message);
        });
}

// The count covers every row, also those whose amount is missing from the sum, which is why these
// are mentioned separately. With 100 rows, two of them unreadable and more to come, the line
// starts with "100 payments" and ends in "(2 unreadable amounts not counted) so far".
void RecentPaymentsView::updateTotal()
{
    const Money money = FirebaseConnect().money();
    QString text = QStringLiteral("%1 payments, %2").arg(m_model->rowCount()).arg(money.display(m_model->total()));
    if (m_model->unreadable() > 0)
        text += QStringLiteral(" (%1 unreadable amounts not counted)").arg(m_model->unreadable());
    if (!m_complete)
        text += QStringLiteral(" so far");
    m_total->setText(text);
    m_total->setAccessibleName(text);
}

} // namespace vantora
