/*
 * Shows the students of one group as cards with a payment mark, and lets the user filter them,
 * choose the group's teacher, add a student, print report cards and export the rows. build() asks
 * for the whole roster in one read, rosterRead() or studentsFailed() stores the outcome in the
 * members, and render() decides from those members between indicator, error and cards.
 * renderCards() makes the cards afresh each time it draws the rows, so state kept in a card would
 * be lost. A teacher choice runs the other way: it is shown first, then written, and taken back if
 * the write fails.
 */
#include "views/students_list.h"

#include "components/list_export.h"
#include "core/services/list_sheets.h"

#include "components/all_students.h"
#include "components/report_card_printing.h"
#include "const/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/change_follower.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "views/students_list_card.h"
#include "views/students_list_cards.h"
#include "views/students_list_header.h"
#include "views/students_list_teacher_dialog.h"
#include "window_metrics.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kReloadMilliseconds = 3000;
constexpr int kSnackBarMilliseconds = 4000;

// A missing part counts as empty but the space stays: no first part and "Lee" give " Lee", and two
// missing parts give a single space, not an empty text.
QString joined(const OptionalText &first, const OptionalText &second)
{
    return first.value_or(QString()) + u' ' + second.value_or(QString());
}
} // namespace

// The positions carry meaning: entry 0 is the filter at the start, and isShown() and makeCard()
// compare against entries 1 and 2. Reordering the list changes what each filter hides.
const QStringList &StudentsList::filterValues()
{
    static const QStringList values{QStringLiteral("All"), QStringLiteral("Payed"), QStringLiteral("Unpayed")};
    return values;
}

StudentsList::StudentsList(const QVariant &argument, QWidget *parent)
    : QWidget(parent), m_argument(argument), m_filter(filterValues().first())
{
    setObjectName(QStringLiteral("studentsList"));
    const QStringList texts = textListArgument(argument);
    // value() gives an empty text for a missing entry, so an argument with fewer than two texts
    // leaves an identifier empty instead of reading past the end of the list.
    m_groupId = texts.value(0);
    m_sessionId = texts.value(1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBar(QStringLiteral("Students List"), true, this));
    m_state = new LoadStateView(this);
    m_state->message()->setObjectName(QStringLiteral("studentsError"));
    // buildContent() sets m_header, m_gap and m_cards, which applySizes() and render() use without
    // a null check. It has to run before the followers below are created and before the first
    // build().
    m_state->setContent(buildContent());
    column->addWidget(m_state, 1);
    new WindowSizeFollower(this, [this] { applySizes(); });
    new ChangeFollower(this,
                       {StudentModel::collection(), ParentModel::collection(), PaymentModel::collection(),
                        GroupModel::collection(), TeacherModel::collection()},
                       [this] { build(); });
    build();
}

QWidget *StudentsList::buildContent()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 10, 0, 20);
    column->setSpacing(0);
    m_header = new StudentsListHeader(filterValues(), content);
    connect(m_header, &StudentsListHeader::teacherPressed, this, &StudentsList::selectTeacher);
    connect(m_header, &StudentsListHeader::filterChosen, this, &StudentsList::setFilter);
    column->addWidget(m_header);
    m_gap = new QWidget(content);
    column->addWidget(m_gap);
    m_cards = new StudentsListCards(content);
    column->addWidget(m_cards, 1);
    column->addSpacing(30);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addStretch(1);
    buttons->addWidget(buildAddStudentButton(content));
    auto *reportCards = CustomButton::outlined(QStringLiteral("Report cards for the group"), palette::darkBlue(),
                                               QSize(260, 50), QFont::Normal, content);
    reportCards->setObjectName(QStringLiteral("groupReportCardsButton"));
    connect(reportCards, &QAbstractButton::clicked, this, &StudentsList::printReportCards);
    buttons->addWidget(reportCards);
    buttons->addSpacing(20);
    // The roster is gathered when the export asks for it, so the table follows the filter and the
    // data of that moment, not those present when the button was made.
    buttons->addWidget(ListExport::forTable(this, QStringLiteral("roster"),
                                            [this] { return ListSheets::roster(shownRoster()); }));
    buttons->addStretch(1);
    column->addLayout(buttons);
    return content;
}

CustomButton *StudentsList::buildAddStudentButton(QWidget *parent)
{
    auto *button = CustomButton::outlined(QStringLiteral("Add student"), palette::darkBlue(), QSize(200, 50),
                                          QFont::Normal, parent);
    button->setObjectName(QStringLiteral("addStudentButton"));
    connect(button, &QAbstractButton::clicked, this, &StudentsList::assignStudent);
    return button;
}

void StudentsList::routeBecameTop()
{
    build();
}

// Nothing is cleared or redrawn here, so what is on view stays until the answer arrives.
void StudentsList::build()
{
    // A newer build drops the answer of an older one.
    whenFinished(
        FirebaseConnect().getRoster(m_groupId, m_sessionId), this, m_reads.next(),
        [this](const Roster &roster) { rosterRead(roster); },
        [this](const QString &message) { studentsFailed(message); });
}

// Stores a successful read and redraws. The payments may be missing although the students were
// read; that costs the cards but is not treated as a failure of the whole roster.
void StudentsList::rosterRead(const Roster &roster)
{
    // Without a readable teacher the label shown so far stays.
    if (roster.teacher && roster.teacher->name)
        showTeacher(*roster.teacher);
    // When the payments are missing, the set from an earlier read stays in m_paidStudents.
    // Payments::Failed keeps renderCards() and shownRoster() from using that outdated set.
    if (roster.paidStudents) {
        m_paidStudents = *roster.paidStudents;
        m_payments = Payments::Read;
    } else {
        m_payments = Payments::Failed;
    }
    m_students = roster.students;
    m_group = roster.group;
    m_studentsRead = true;
    // render() puts an error before the content, so a message left from an earlier failure would
    // hide the students just read.
    m_studentsError.clear();
    render();
}

// The students of an earlier read are kept, but the message takes precedence in render() until a
// later read succeeds and clears it.
void StudentsList::studentsFailed(const QString &message)
{
    m_studentsError = message;
    qWarning().noquote() << QStringLiteral("Students List: the students of group %1 cannot be read: %2")
                                .arg(m_groupId, m_studentsError);
    render();
}

void StudentsList::showTeacher(const TeacherModel &teacher)
{
    m_teacherLabel = joined(teacher.familyName, teacher.name);
    m_header->setTeacherLabel(m_teacherLabel);
}

// The order of the checks matters. A running reload hides everything else, even an error; a failed
// first read has m_studentsRead false but a message set, so it passes the first check and shows
// the error instead of loading on.
void StudentsList::render()
{
    if (m_reloading || (!m_studentsRead && m_studentsError.isEmpty())) {
        m_state->showLoading();
        return;
    }
    if (!m_studentsError.isEmpty()) {
        m_state->showError(m_studentsError);
        return;
    }
    m_header->setTeacherLabel(m_teacherLabel);
    renderCards();
    m_state->showContent();
}

// Draws the rows from the members without reading anew. Until the payments are known no card is
// made, since each card has to show paid or unpaid.
void StudentsList::renderCards()
{
    switch (m_payments) {
    case Payments::Reading:
        m_cards->showLoading();
        return;
    case Payments::Failed:
        m_cards->showError();
        return;
    case Payments::Read:
        break;
    }
    QList<StudentsListCard *> cards;
    for (int row = 0; row < m_students.students.size(); ++row) {
        if (StudentsListCard *card = makeCard(row))
            cards.append(card);
    }
    m_cards->showCards(cards);
    // New cards have no size of their own yet, and applySizes() finds them through m_cards, so it
    // must follow showCards().
    applySizes();
}

// With "Payed" an unpaid student is hidden, with "Unpayed" a paid one, and with "All" neither
// condition holds, so everyone shows. The row must be a valid index into the students; a student
// without an identifier is looked up under the empty text.
bool StudentsList::isShown(int row) const
{
    const bool paid = m_paidStudents.contains(m_students.students[row].id.value_or(QString()));
    return !((m_filter == filterValues()[1] && !paid) || (m_filter == filterValues()[2] && paid));
}

// If the payments could not be read, the filter cannot be applied: all rows are returned and
// paidStudents stays unset, so the receiver can tell "unknown" from "nobody has paid".
Roster StudentsList::shownRoster() const
{
    Roster roster;
    roster.group = m_group;
    if (m_payments == Payments::Read)
        roster.paidStudents = m_paidStudents;
    for (int row = 0; row < m_students.students.size(); ++row) {
        if (m_payments == Payments::Read && !isShown(row))
            continue;
        roster.students.students.append(m_students.students[row]);
        // Students and parents are matched by position. value() supplies an empty parent where the
        // list is shorter, so one entry is appended per student and the later rows stay aligned.
        roster.students.parents.append(m_students.parents.value(row));
    }
    return roster;
}

// Returns null for a row the filter hides, which renderCards() skips. The card is made without a
// parent widget and is handed over through showCards().
StudentsListCard *StudentsList::makeCard(int row)
{
    const StudentModel &student = m_students.students[row];
    // value() returns a copy; binding it to a const reference keeps that copy alive to the end of
    // the method.
    const ParentModel &parent = m_students.parents.value(row);
    const bool paid = m_paidStudents.contains(student.id.value_or(QString()));
    // The "Unpayed" list shows full names, the other two the first name alone: "Ann Lee" there,
    // "Ann" elsewhere.
    const bool unpaidOnly = m_filter == filterValues()[2];
    if (!isShown(row))
        return nullptr;
    const QString studentText =
        unpaidOnly ? joined(student.name, student.familyName) : student.name.value_or(QString());
    const QString parentText = unpaidOnly ? joined(parent.name, parent.familyName) : parent.name.value_or(QString());
    auto *card = new StudentsListCard(studentText, parentText, parent.phoneNumber.value_or(QString()), paid);
    // The student is captured by value, so a click still opens the right record after a newer read
    // has replaced m_students.
    connect(card, &QAbstractButton::clicked, this, [this, student] { changeRoute(student); });
    return card;
}

// An unknown text or the filter already set changes nothing. The second case also ends the round
// if the header reports the filter back while it is being set.
void StudentsList::setFilter(const QString &filter)
{
    if (filter == m_filter || !filterValues().contains(filter))
        return;
    m_filter = filter;
    m_header->setFilter(filter);
    // The rows at hand are filtered at once, without waiting for the read below. While the
    // indicator or an error is on view they are left alone, and render() applies the new filter
    // later.
    if (m_state->state() == LoadStateView::State::Content)
        renderCards();
    build();
}

void StudentsList::selectTeacher()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *dialog = new StudentsListTeacherDialog(m_chosenTeacherRow);
    connect(dialog, &StudentsListTeacherDialog::teacherChosen, this, [this, dialog](int row, const TeacherModel &teacher) {
        chooseTeacher(dialog, row, teacher);
    });
    navigator->pushDialog(dialog, true);
}

// Shows the choice before it is stored and keeps the previous row and label for the way back. Only
// one write runs at a time: a second choice during the first would record a teacher not yet stored
// as the one to return to.
void StudentsList::chooseTeacher(StudentsListTeacherDialog *dialog, int row, const TeacherModel &teacher)
{
    if (m_teacherWritePending)
        return;
    const int previousRow = m_chosenTeacherRow;
    const QString previousLabel = m_teacherLabel;
    m_chosenTeacherRow = row;
    m_teacherLabel = joined(teacher.familyName, teacher.name);
    m_header->setTeacherLabel(m_teacherLabel);
    dialog->setHighlightedRow(row);
    m_teacherWritePending = true;
    // The user may close the dialog while the write runs. The QPointer is then null, and the
    // answer skips the dialog instead of touching a deleted one.
    const QPointer<StudentsListTeacherDialog> openDialog(dialog);
    whenFinished(
        FirebaseConnect().updateGroup(m_groupId, {{GroupModel::Key::teacher, teacher.id.value_or(QString())}}),
        this,
        [this, openDialog] {
            m_teacherWritePending = false;
            render();
            if (Navigator *navigator = Navigator::of(this); navigator && openDialog)
                navigator->removeRoute(openDialog);
        },
        [this, openDialog, previousRow, previousLabel](const QString &message) {
            teacherNotStored(openDialog, previousRow, previousLabel, message);
        });
}

void StudentsList::teacherNotStored(StudentsListTeacherDialog *dialog, int previousRow, const QString &previousLabel,
                                    const QString &message)
{
    // Not stored: the dialog stays open and nothing shows the teacher as chosen.
    qWarning().noquote() << QStringLiteral("Students List: the teacher of group %1 cannot be stored: %2")
                                .arg(m_groupId, message);
    m_teacherWritePending = false;
    m_chosenTeacherRow = previousRow;
    m_teacherLabel = previousLabel;
    m_header->setTeacherLabel(m_teacherLabel);
    if (dialog)
        dialog->setHighlightedRow(previousRow);
}

void StudentsList::assignStudent()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // The picker's write may fail after its sheet has closed; the roster reports it,
    // and only while it is still open.
    auto *picker = new AllStudents(m_argument, this, [this](const QString &message) {
        SnackBar::show(this, QStringLiteral("Error: ") + message, kSnackBarMilliseconds, palette::errorRed());
    });
    navigator->pushBottomSheet(picker, true);
    _reloadPage();
}

// Reads that finish during the wait still store their result, but m_reloading makes render() keep
// the indicator. The flag has to be cleared before the second render(), which shows what is at
// hand while build() fetches anew.
void StudentsList::_reloadPage()
{
    m_reloading = true;
    render();
    QTimer::singleShot(kReloadMilliseconds, this, [this] {
        m_reloading = false;
        render();
        build();
    });
}

void StudentsList::changeRoute(const StudentModel &student)
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(student));
}

// The request carries the group alone, so neither the filter nor the session narrows the pages
// printed.
void StudentsList::printReportCards()
{
    ReportCardPrinting::start(this, FirebaseConnect().getGroupReportCards(m_groupId),
                              QStringLiteral("The group has no students."));
}

// Runs on a change of window size and after each new set of cards. In a window 1200 wide and 1000
// high, the gap is 50, the cards' area at most 800 high, and each card 480 by 150.
void StudentsList::applySizes()
{
    m_gap->setFixedHeight(windowHeightFraction(this, 0.05));
    m_cards->setMaximumHeight(windowHeightFraction(this, 0.8));
    const QSize cardSize(windowWidthFraction(this, 0.4), 150);
    for (StudentsListCard *card : m_cards->cards())
        card->setFixedSize(cardSize);
}

} // namespace vantora
