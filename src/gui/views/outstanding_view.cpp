/*
 * Shows who still owes for the term, with filters, printing, export and a way to the family's
 * page. read() fetches the figures and show() puts them into the totals, the model and the group
 * list. A change of filter goes through applyFilter(), which passes both choices to the model and
 * then updates the line about the rows shown. Printing and export take their rows from the model,
 * so they follow the filter and the sort order on screen. m_outstanding keeps the last result for
 * the group list and the printed document.
 */
#include "views/outstanding_view.h"

#include "components/list_export.h"
#include "components/side_bar_shell.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/print/outstanding_document.h"
#include "core/print/print_later.h"
#include "core/services/firebase_connect.h"
#include "core/services/list_sheets.h"
#include "screens/student_information_screen.h"
#include "toolkit/change_follower.h"
#include "toolkit/document_preview_opener.h"
#include "toolkit/drop_down.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/side_bar_controller.h"
#include "toolkit/when_finished.h"
#include "views/outstanding_model.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace vantora {

namespace {

// Each text is also the item's data and so the filter value; it must match the level stored with
// the groups, apart from the "Flayers" spelling handled elsewhere.
const QStringList kLevels{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                          QStringLiteral("Flyers"),       QStringLiteral("KET"),      QStringLiteral("PET"),
                          QStringLiteral("FCE"),          QStringLiteral("CAE")};
// The parent's page is the second of a student's pages.
constexpr int ParentPage = 1;

} // namespace

OutstandingView::OutstandingView(QWidget *parent) : QWidget(parent), m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("outstandingView"));
    m_state->message()->setObjectName(QStringLiteral("outstandingMessage"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(30, 24, 30, 24);
    column->setSpacing(12);
    m_totals = new CustomText(QString(), content);
    m_totals->setObjectName(QStringLiteral("outstandingTotals"));
    m_totals->setFontSize(15);
    m_totals->setFontWeight(QFont::DemiBold);
    m_totals->setColor(palette::darkBlue());
    m_totals->setOverflow(CustomText::Overflow::Visible);
    column->addWidget(m_totals);

    auto *filters = new QHBoxLayout;
    m_levels = new DropDown(content);
    m_levels->setObjectName(QStringLiteral("outstandingLevel"));
    m_levels->setAccessibleName(QStringLiteral("Level"));
    // The empty data stands for no filter, both in the model and in fillGroups(). The items are
    // added before the signal is connected, so filling this box doesn't call fillGroups() while
    // m_groups is still unset.
    m_levels->addItem(QStringLiteral("Every level"), QString());
    for (const QString &level : kLevels)
        m_levels->addItem(level, level);
    m_groups = new DropDown(content);
    m_groups->setObjectName(QStringLiteral("outstandingGroup"));
    m_groups->setAccessibleName(QStringLiteral("Group"));
    m_groups->setMinimumWidth(260);
    // fillGroups() blocks the group box's signals, so the filter has to be applied here
    // explicitly, and after it, because the chosen group may have changed.
    connect(m_levels, &QComboBox::currentIndexChanged, this, [this] {
        fillGroups();
        applyFilter();
    });
    connect(m_groups, &QComboBox::currentIndexChanged, this, &OutstandingView::applyFilter);
    m_shown = new CustomText(QString(), content);
    m_shown->setObjectName(QStringLiteral("outstandingShown"));
    m_shown->setFontSize(12);
    m_shown->setColor(palette::darkBlue());
    filters->addWidget(m_levels);
    filters->addWidget(m_groups);
    filters->addStretch(1);
    filters->addWidget(m_shown);
    auto *print = CustomButton::outlined(QStringLiteral("Print"), palette::darkBlue(), QSize(110, 40));
    print->setObjectName(QStringLiteral("printOutstandingButton"));
    connect(print, &QAbstractButton::clicked, this, &OutstandingView::print);
    filters->addWidget(print);
    // The rows as shown: the chosen level and group, in the table's order.
    filters->addWidget(ListExport::forTable(this, QStringLiteral("outstanding"), [this] {
        // m_model is created further down. The lambda reaches it through this when it runs, so it
        // must not be called before the constructor has got that far.
        QList<OutstandingRow> rows;
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.append(m_model->rowAt(row));
        return ListSheets::outstanding(rows, FirebaseConnect().money());
    }));
    column->addLayout(filters);

    m_model = new OutstandingModel(this);
    m_table = new QTableView(content);
    m_table->setObjectName(QStringLiteral("outstandingTable"));
    m_table->setAccessibleName(QStringLiteral("Children who still owe"));
    m_table->setModel(m_model);
    // Enabling sorting sorts at once by the header's current section. The indicator set next then
    // sorts by the owed amount, largest first, which is also the model's own starting order.
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setSortIndicator(OutstandingModel::Owed, Qt::DescendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(new ListRowPresser(m_table), &ListRowPresser::pressed, this,
            [this](const QModelIndex &index) { openFamily(index.row()); });
    column->addWidget(m_table, 1);
    m_state->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    // The collections listed are the ones behind the figures and names on this page; the callback
    // reads everything again instead of patching single rows.
    new ChangeFollower(this,
                       {PaymentModel::collection(), FeeModel::collection(), StudentModel::collection(),
                        GroupModel::collection(), ParentModel::collection(), SessionModel::collection()},
                       [this] { read(); });
    m_state->showLoading();
    read();
}

// An error replaces the table with its message, while m_outstanding keeps the result of the last
// read that worked.
void OutstandingView::read()
{
    whenFinished(
        FirebaseConnect().getOutstanding(), this, m_reads.next(), [this](const Outstanding &found) { show(found); },
        [this](const QString &message) { m_state->showError(message); });
}

// Also runs for later reads, so it has to keep what the user had chosen: the selected child, the
// filters and the sort order.
void OutstandingView::show(const Outstanding &outstanding)
{
    m_outstanding = outstanding;
    const Money money = FirebaseConnect().money();
    QString totals = QStringLiteral("Expected %1 · collected %2 · outstanding %3")
                         .arg(money.display(outstanding.expected), money.display(outstanding.collected),
                              money.display(outstanding.outstanding));
    // The number of children is always given, the other notes only above zero, as in "30 children
    // in the term's groups, 2 in a group without a fee".
    QStringList notes{QStringLiteral("%1 children in the term's groups").arg(outstanding.children)};
    if (outstanding.withoutFee > 0)
        notes.append(QStringLiteral("%1 in a group without a fee").arg(outstanding.withoutFee));
    if (outstanding.unreadablePayments > 0)
        notes.append(QStringLiteral("%1 payments with an unreadable amount, not counted").arg(outstanding.unreadablePayments));
    m_totals->setText(totals + QLatin1Char('\n') + notes.join(QStringLiteral(", ")));
    m_totals->setAccessibleName(m_totals->text());
    // Remember the child by identifier before the model is reset: the reset clears the table's
    // current index, and the same child may come back in another row.
    const int currentRow = m_table->currentIndex().row();
    const QString currentStudent =
        currentRow >= 0 && currentRow < m_model->rowCount() ? m_model->rowAt(currentRow).student.id.value_or(QString()) : QString();
    m_model->setOutstanding(outstanding, money);
    // Works from m_outstanding, set above. The group box stays silent meanwhile, so the filter is
    // applied in a separate step, in case the chosen group is gone.
    fillGroups();
    applyFilter();
    // Comes after the filter, when the row numbers are final. A child who has paid or is filtered
    // out is not found, and no row is made current.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->rowAt(row).student.id == currentStudent)
            m_table->setCurrentIndex(m_model->index(row, 0));
    }
    // The totals are repeated in the message because it takes the place of the content that holds
    // them.
    if (outstanding.rows.isEmpty())
        m_state->showMessage(totals + QStringLiteral("\nEvery child of the term has paid the fee."));
    else
        m_state->showContent();
}

// Lists only groups that have a row in the outstanding figures and belong to the chosen level, in
// the order they first appear. The group chosen before is kept if it is still listed.
void OutstandingView::fillGroups()
{
    const QString chosen = m_groups->currentData().toString();
    const QString level = m_levels->currentData().toString();
    // Without this, clearing and refilling would call applyFilter() along the way, with a list
    // that is only half filled.
    const QSignalBlocker quiet(m_groups);
    m_groups->clear();
    m_groups->addItem(QStringLiteral("Every group"), QString());
    QStringList seen;
    for (const OutstandingRow &row : std::as_const(m_outstanding.rows)) {
        const QString id = row.group.id.value_or(QString());
        const QString rowLevel = row.group.level.value_or(QString());
        // The same spelling rule as in the model's filter; the two must agree, or a group could be
        // offered whose rows the model hides.
        const bool inLevel = level.isEmpty() || rowLevel == level
            || (level == QLatin1String("Flyers") && rowLevel == QLatin1String("Flayers"));
        if (!inLevel || seen.contains(id))
            continue;
        seen.append(id);
        m_groups->addItem(OutstandingModel::groupLabel(row.group), id);
    }
    // findData() gives -1 for a group no longer listed, and max() turns that into 0, "Every
    // group". Going from Starters to Movers with a Starters group chosen therefore ends at every
    // group of Movers.
    m_groups->setCurrentIndex(std::max(0, m_groups->findData(chosen)));
}

void OutstandingView::applyFilter()
{
    m_model->setFilter(m_levels->currentData().toString(), m_groups->currentData().toString());
    updateShownTotal();
}

// Must follow each change of the model's rows, as it counts and adds up only those shown; the line
// of totals above stays that of the whole term.
void OutstandingView::updateShownTotal()
{
    m_shown->setText(QStringLiteral("%1 shown, owing %2")
                         .arg(m_model->rowCount())
                         .arg(FirebaseConnect().money().display(m_model->shownOwed())));
    m_shown->setAccessibleName(m_shown->text());
}

void OutstandingView::print()
{
    QList<OutstandingRow> rows;
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows.append(m_model->rowAt(row));
    // The choices are taken as worded in the boxes, so without a filter the document is given
    // "Every level, Every group".
    const QString shown = QStringList{m_levels->currentText(), m_groups->currentText()}.join(QStringLiteral(", "));
    const FirebaseConnect service;
    const OutstandingDocument maker(service.schoolIdentity(), service.money(), QApplication::font());
    // The job holds copies of the rows, the term's figures and the maker, so a later read or a
    // change of filter doesn't alter what is printed. The school's identity, the currency settings
    // and the font are likewise fetched here, before the job runs.
    openDocumentPreview(this, printLater([maker, term = m_outstanding, rows, shown] {
                            return maker.document(term, rows, shown);
                        }),
                        QStringLiteral("Outstanding.pdf"));
}

// Does nothing when the view is not inside a navigator or the row is out of range. The row counts
// within the filtered, sorted list, so it must come from the table as it is now.
void OutstandingView::openFamily(int row)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || row < 0 || row >= m_model->rowCount())
        return;
    auto *screen = new StudentInformationScreen(m_model->rowAt(row).student);
    navigator->push(screen);
    // The screen is pushed first and then switched from its starting page to the parent's.
    screen->shell()->controller()->selectIndex(ParentPage);
}

} // namespace vantora
