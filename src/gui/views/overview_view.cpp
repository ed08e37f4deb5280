/*
 * Builds a scrolling page of figure tiles, charts and a list, then fills it from two separate
 * reads: one for the counts, one for the money. Each read has its own LatestAnswer and load state,
 * and a failed money read leaves the counts in place. The constructor builds the widgets before it
 * starts reading, because the show methods write into them without checking. Each answer is kept
 * whole, and a press on a list row is later looked up in the kept m_overview. Presses lead on by
 * pushing a route or by clicking an entry of the enclosing side bar.
 */
#include "views/overview_view.h"

#include "components/side_bar_shell.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/model/fee_model.h"
#include "core/model/payment_model.h"
#include "core/model/pre_registration_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"
#include "core/print/report_card_document.h"
#include "core/services/firebase_connect.h"
#include "core/services/term_weeks.h"
#include "route_names.h"
#include "toolkit/change_follower.h"
#include "toolkit/fonts.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "toolkit/when_finished.h"
#include "views/overview_view_figure_tile.h"
#include "views/overview_view_level_chart.h"
#include "views/overview_view_money_donut.h"
#include "views/overview_view_payments_chart.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vantora {

namespace {

// Groups digits the English way whatever the system's locale, so 1234 reads "1,234".
QString number(qint64 value)
{
    return QLocale(QLocale::English).toString(value);
}

// A missing sub-level or name becomes an empty string and its separators stay. Level "3",
// sub-level "2", name "A" and 12 students give "3 2 · A · 12 students". The three texts go into
// one arg() call, so a "%1" typed into a name is not taken for a placeholder.
QString groupText(const GroupWithoutTeacher &entry)
{
    const GroupModel &group = entry.group;
    QString text = QStringLiteral("%1 %2 · %3 · ")
                       .arg(entry.level, group.sublevel.value_or(QString()),
                            group.name.value_or(QString()))
                   + (entry.students == 1 ? QStringLiteral("1 student") : QStringLiteral("%1 students").arg(entry.students));
    // Tells a group that still refers to a removed teacher from one that has none assigned.
    if (entry.teacherNotStored)
        text += QStringLiteral(" (its teacher is no longer stored)");
    return text;
}

CustomText *heading(const QString &text, QWidget *parent)
{
    auto *label = new CustomText(text, parent);
    label->setFontSize(16);
    label->setFontWeight(QFont::DemiBold);
    label->setColor(palette::darkBlue());
    return label;
}

} // namespace

OverviewView::OverviewView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("overviewView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    m_state = new LoadStateView(this);
    m_state->message()->setObjectName(QStringLiteral("overviewMessage"));
    // The charts keep a height at which their axes can be read; a small window scrolls.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("overviewScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the window's size, but not below its minimum heights; from there on the
    // area scrolls.
    scroll->setWidgetResizable(true);
    scroll->setWidget(buildContent());
    m_state->setContent(scroll);
    column->addWidget(m_state, 1);
    // Each part reads again after a change to what it is made of.
    new ChangeFollower(this,
                       {StudentModel::collection(), GroupModel::collection(), PreRegistered::collection(),
                        SessionModel::collection(), TeacherModel::collection()},
                       [this] { read(); });
    // Students, groups and sessions are in both lists, so a change to one of them starts both
    // reads. A payment or fee starts only the money read, a teacher or pre-registration only the
    // counts.
    new ChangeFollower(this,
                       {StudentModel::collection(), GroupModel::collection(), SessionModel::collection(),
                        PaymentModel::collection(), FeeModel::collection()},
                       [this] { readMoney(); });
    read();
    readMoney();
}

QWidget *OverviewView::buildContent()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_term = new CustomText(QString(), content);
    m_term->setObjectName(QStringLiteral("overviewTerm"));
    m_term->setFontSize(18);
    m_term->setFontWeight(QFont::DemiBold);
    m_term->setColor(palette::darkBlue());
    column->addWidget(m_term);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(16);
    m_students = new OverviewViewFigureTile(tr("Students in this term's groups"), content);
    m_students->setObjectName(QStringLiteral("studentsFigure"));
    connect(m_students, &QAbstractButton::clicked, this, [this] { openSection(QStringLiteral("Manage Students")); });
    m_withoutTeacher = new OverviewViewFigureTile(tr("Groups without a teacher"), content);
    m_withoutTeacher->setObjectName(QStringLiteral("withoutTeacherFigure"));
    // m_groups is created further down; this runs on a click, when it exists. The first row
    // becomes current only if no row is, so a row chosen earlier is kept.
    connect(m_withoutTeacher, &QAbstractButton::clicked, this, [this] {
        m_groups->setFocus(Qt::OtherFocusReason);
        if (m_groups->count() > 0 && !m_groups->currentIndex().isValid())
            m_groups->setCurrentRow(0);
    });
    m_preRegistrations = new OverviewViewFigureTile(tr("Pre-registrations waiting"), content);
    m_preRegistrations->setObjectName(QStringLiteral("preRegistrationsFigure"));
    connect(m_preRegistrations, &QAbstractButton::clicked, this,
            [this] { openSection(QStringLiteral("Pre-Registration")); });
    tiles->addWidget(m_students, 1);
    tiles->addWidget(m_withoutTeacher, 1);
    // Filled by showMoney(), unlike the three tiles beside it, so it keeps its "–" until the money
    // has been read.
    m_outstanding = new OverviewViewFigureTile(tr("Outstanding this term"), content);
    m_outstanding->setObjectName(QStringLiteral("outstandingFigure"));
    connect(m_outstanding, &QAbstractButton::clicked, this, [this] { openSection(QStringLiteral("Outstanding")); });
    tiles->addWidget(m_preRegistrations, 1);
    tiles->addWidget(m_outstanding, 1);
    column->addLayout(tiles);

    auto *body = new QHBoxLayout;
    body->setSpacing(24);
    m_chart = new OverviewViewLevelChart(content);
    m_chart->setMinimumHeight(300);
    connect(m_chart, &OverviewViewLevelChart::opened, this, &OverviewView::openLevel);
    body->addWidget(m_chart, 2);

    auto *side = new QVBoxLayout;
    side->addWidget(heading(tr("Without a responsible teacher"), content));
    m_groups = new QListWidget(content);
    m_groups->setObjectName(QStringLiteral("groupsWithoutTeacher"));
    m_groups->setAccessibleName(tr("Groups without a responsible teacher"));
    m_groups->setFont(textFont(12));
    m_groups->setWordWrap(true);
    m_groups->setSpacing(3);
    // The row pressed is used as an index into m_overview.groupsWithoutTeacher, so showGroups()
    // must add one item per entry, in the same order.
    connect(new ListRowPresser(m_groups), &ListRowPresser::pressed, this,
            [this](const QModelIndex &index) { openGroup(index.row()); });
    side->addWidget(m_groups, 1);
    m_noGroups = new CustomText(tr("Every group of the term has its teacher."), content);
    m_noGroups->setObjectName(QStringLiteral("noGroupsWithoutTeacher"));
    m_noGroups->setColor(palette::darkBlue());
    side->addWidget(m_noGroups);
    side->addStretch(0);
    body->addLayout(side, 1);
    column->addLayout(body, 1);
    column->addWidget(buildMoney(content), 1);
    return content;
}

// Both charts and the note are the content of one load state, so an error or a message stands in
// for all three. The minimum height is set on that load state and therefore holds whichever of
// them is showing.
QWidget *OverviewView::buildMoney(QWidget *parent)
{
    m_moneyState = new LoadStateView(parent);
    m_moneyState->setObjectName(QStringLiteral("moneyState"));
    m_moneyState->setMinimumHeight(320);
    auto *money = new QWidget(m_moneyState);
    auto *column = new QVBoxLayout(money);
    column->setContentsMargins(0, 0, 0, 0);
    auto *charts = new QHBoxLayout;
    charts->setSpacing(24);
    m_payments = new OverviewViewPaymentsChart(money);
    charts->addWidget(m_payments, 2);
    m_donut = new OverviewViewMoneyDonut(money);
    connect(m_donut, &OverviewViewMoneyDonut::outstandingOpened, this,
            [this] { openSection(QStringLiteral("Outstanding")); });
    charts->addWidget(m_donut, 1);
    column->addLayout(charts, 1);
    m_moneyNote = new CustomText(QString(), money);
    m_moneyNote->setObjectName(QStringLiteral("moneyNote"));
    m_moneyNote->setColor(palette::darkBlue());
    column->addWidget(m_moneyNote);
    m_moneyState->setContent(money);
    return m_moneyState;
}

void OverviewView::read()
{
    whenFinished(
        FirebaseConnect().getSchoolOverview(), this, m_reads.next(),
        [this](const SchoolOverview &overview) { showCounts(overview); },
        [this](const QString &message) {
            // A failed re-read keeps the figures shown so far.
            if (m_state->state() != LoadStateView::State::Content)
                m_state->showError(message);
        });
}

void OverviewView::readMoney()
{
    whenFinished(
        FirebaseConnect().getTermMoney(), this, m_moneyReads.next(),
        [this](const TermMoney &money) { showMoney(money); },
        [this](const QString &message) {
            // With no charts on screen the error takes their place. The note is left alone, as it
            // is part of the content that is not showing.
            if (m_moneyState->state() != LoadStateView::State::Content) {
                m_moneyState->showError(message);
                return;
            }
            // The figures shown stay, saying that they could not be brought up to date.
            m_moneyNote->setText(tr("These figures could not be brought up to date: %1").arg(message));
            // The red stays until a later showMoney() that reaches the charts sets the text and
            // colour again.
            m_moneyNote->setColor(palette::errorRed());
            // Needed because showMoney() hides the note when it has nothing to say.
            m_moneyNote->show();
        });
}

// The answer is stored first because showGroups() reads it from m_overview. Pre-registrations do
// not depend on a term, so their figure is set even when none is current, while the two term
// figures fall back to "–". The signal comes last, so whoever receives it finds the page already
// filled.
void OverviewView::showCounts(const SchoolOverview &overview)
{
    m_overview = overview;
    m_preRegistrations->setFigure(number(overview.preRegistrations));
    if (!overview.term) {
        m_term->setText(tr("No term is current: open one from the dashboard's Session tile."));
        m_students->setFigure(QStringLiteral("–"));
        m_withoutTeacher->setFigure(QStringLiteral("–"));
    } else {
        m_term->setText(tr("Term %1").arg(ReportCardDocument::termText(*overview.term)));
        m_students->setFigure(number(overview.studentsInTerm));
        m_withoutTeacher->setFigure(number(overview.groupsWithoutTeacher.size()));
    }
    m_chart->setFigures(overview.levels);
    showGroups();
    m_state->showContent();
    Q_EMIT shown();
}

// Without a current term only the tile and the message change; the charts are not touched, but
// moneyShown() is still emitted so that a listener is not left waiting. The same currency object
// formats the tile and both charts, which keeps their amounts alike.
void OverviewView::showMoney(const TermMoney &money)
{
    m_money = money;
    const Money currency = FirebaseConnect().money();
    if (!money.term) {
        m_outstanding->setFigure(QStringLiteral("–"));
        m_moneyState->showMessage(tr("The term's payments show here once a term is current."));
        Q_EMIT moneyShown();
        return;
    }
    m_outstanding->setFigure(currency.display(money.outstanding));
    m_payments->setMoney(money, currency);
    m_donut->setFigures(money.collected, money.outstanding, currency);
    QStringList notes;
    // One week with a value from the term before is enough to count as compared.
    const bool compared = std::any_of(money.weeks.cbegin(), money.weeks.cend(),
                                      [](const TermWeek &week) { return week.previous.has_value(); });
    // At most one of these three notes appears, the most basic reason first: when the weeks
    // themselves are not shown, nothing is said about the comparison. The notes after them are
    // independent and can add up.
    if (money.startUnreadable)
        notes.append(tr("The term's start date cannot be read: its weeks are not shown."));
    else if (!money.previousTerm)
        notes.append(tr("There is no term before this one to compare with."));
    else if (!compared)
        notes.append(tr("The start date of the term before cannot be read: nothing to compare with."));
    if (money.withoutFee > 0)
        notes.append(money.withoutFee == 1 ? tr("1 child is in a group without a fee: nothing is counted as owed for them.")
                                           : tr("%1 children are in groups without a fee: nothing is counted as owed for them.")
                                                 .arg(money.withoutFee));
    // Supplies the counted noun for the two notes below, so that 1 gives "1 payment" and 3 gives
    // "3 payments".
    const auto payments = [](int count) {
        return count == 1 ? tr("1 payment") : tr("%1 payments").arg(count);
    };
    if (money.unreadablePayments > 0)
        notes.append(tr("%1 of this term or the one before whose amount cannot be read: left out.")
                         .arg(payments(money.unreadablePayments)));
    // Each arg() fills the lowest placeholder left, so the payments text must come before the week
    // limit.
    if (money.undatedPayments > 0)
        notes.append(tr("%1 whose date cannot be read, or falls after the %2th week: in no week.")
                         .arg(payments(money.undatedPayments))
                         .arg(TermWeeks::MaxWeeks));
    // The notes run on as sentences in one label, which is hidden when there are none. Setting the
    // colour here also undoes the red of a failed re-read.
    m_moneyNote->setText(notes.join(u' '));
    m_moneyNote->setColor(palette::darkBlue());
    m_moneyNote->setVisible(!notes.isEmpty());
    m_moneyState->showContent();
    Q_EMIT moneyShown();
}

void OverviewView::showGroups()
{
    // A re-read keeps the current group and the scroll position.
    const QString currentId = m_groups->currentItem() ? m_groups->currentItem()->data(Qt::UserRole).toString() : QString();
    // Read before clear(), which empties the list and loses both the current item and the
    // position.
    const int scrolled = m_groups->verticalScrollBar()->value();
    m_groups->clear();
    for (const GroupWithoutTeacher &entry : std::as_const(m_overview.groupsWithoutTeacher)) {
        auto *item = new QListWidgetItem(groupText(entry), m_groups);
        // The id finds the group again after a rebuild, since its row may have moved: if the group
        // in row 1 gets a teacher, the one in row 2 comes back as row 1.
        item->setData(Qt::UserRole, entry.group.id.value_or(QString()));
        item->setData(Qt::AccessibleTextRole, groupText(entry));
        if (item->data(Qt::UserRole).toString() == currentId)
            m_groups->setCurrentItem(item);
    }
    // Done after the current item is set, because making an item current can scroll the list.
    m_groups->verticalScrollBar()->setValue(scrolled);
    // Without a term the empty list stays visible, as the sentence that every group has its
    // teacher would have nothing to rest on.
    const bool none = m_overview.term && m_overview.groupsWithoutTeacher.isEmpty();
    m_noGroups->setVisible(none);
    m_groups->setVisible(!none);
}

// Passes on the stored level, not the level text by which the chart labels and finds its rows.
// Outside a Navigator nothing happens.
void OverviewView::openLevel(const LevelFigure &figure)
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushNamed(routes::groupsView(), QVariantList{figure.storedLevel, figure.sublevel});
}

// The row is checked against the kept answer, and the term must be set because its id is the
// second route argument, after the group's. A row out of range or a missing term does nothing.
void OverviewView::openGroup(int row)
{
    if (row < 0 || row >= m_overview.groupsWithoutTeacher.size() || !m_overview.term)
        return;
    const QString groupId = m_overview.groupsWithoutTeacher.at(row).group.id.value_or(QString());
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushNamed(routes::studentLists(), QVariantList{groupId, m_overview.term->id.value_or(QString())});
}

// Climbs from the parent to the nearest SideBarShell and stops there, whether or not an entry
// matched. Labels are compared as exact, untranslated text, so renaming a side-bar entry means
// changing the strings passed in here too; a label without a match does nothing.
void OverviewView::openSection(const QString &label)
{
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        auto *shell = qobject_cast<SideBarShell *>(up);
        if (!shell)
            continue;
        for (SideBarCell *cell : shell->sideBar()->cells())
            if (cell->item().label == label)
                cell->click();
        return;
    }
}

} // namespace vantora
