/*
 * Lists one student's marks as cards, records new marks and starts a report card for a chosen
 * term. readGrades() fetches the marks and showGrades() rebuilds the cards from them, at the start
 * and again after a mark is recorded. The mark dialog only reports edits: the texts live in
 * m_markTexts, from which addMark() builds the GradeModel to send. Both dialogs are pushed on the
 * Navigator found from this page, and without one they do not open.
 */
#include "views/grades_view.h"

#include "components/report_card_printing.h"
#include "const/custom_button.h"
#include "const/custom_grade_container.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/error_alert.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "views/grades_view_mark_dialog.h"
#include "views/grades_view_report_card_dialog.h"
#include "window_metrics.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kSnackBarMilliseconds = 2000;
constexpr int kButtonHeight = 60;
constexpr int kCardGap = 20;
} // namespace

// m_markTexts starts with one empty text for each Field value, so the enum can index it before
// anything is typed. m_cardList is laid on m_cards, and members are initialised in the order the
// class declares them, so m_cards must stay declared first.
GradesView::GradesView(const StudentModel &student, QWidget *parent)
    : QWidget(parent)
    , m_student(student)
    , m_markTexts(GradesViewMarkDialog::FieldCount)
    , m_state(new LoadStateView(this))
    , m_cards(new QWidget(this))
    , m_cardList(new QVBoxLayout(m_cards))
    , m_addMarkButton(CustomButton::filled(QStringLiteral("Add a Mark"), palette::darkBlue(), {}, QFont::Normal, this))
    , m_reportCardButton(CustomButton::outlined(QStringLiteral("Report card"), palette::darkBlue(), {}, QFont::Normal, this))
{
    setObjectName(QStringLiteral("gradesView"));
    auto *title = new CustomText(QStringLiteral("Grades"), this);
    title->setObjectName(QStringLiteral("gradesTitle"));
    title->setFontSize(26);
    title->setFontWeight(QFont::Bold);
    title->setColor(palette::darkBlue());
    title->setTextAlign(Qt::AlignCenter);

    m_state->indicator()->setFixedSize(50, 50);
    m_state->message()->setObjectName(QStringLiteral("gradesMessage"));
    m_state->setErrorColor(palette::errorRed());

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("gradesList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_cardList->setSpacing(kCardGap);
    m_cardList->setContentsMargins(0, 10, 0, 10);
    scroll->setWidget(m_cards);
    m_state->setContent(scroll);

    m_addMarkButton->setObjectName(QStringLiteral("addAMarkButton"));
    connect(m_addMarkButton, &QAbstractButton::clicked, this, &GradesView::openAddMarkDialog);
    m_reportCardButton->setObjectName(QStringLiteral("reportCardButton"));
    connect(m_reportCardButton, &QAbstractButton::clicked, this, &GradesView::openReportCardDialog);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(title);
    column->addWidget(m_state, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addStretch(1);
    buttons->addWidget(m_addMarkButton);
    buttons->addWidget(m_reportCardButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    new WindowSizeFollower(this, [this] { applySizes(); });
    readGrades();
}

// The error's own message is dropped, and the state view is told to show an error without a text
// from here.
void GradesView::readGrades()
{
    whenFinished(
        FirebaseConnect().getStudentGrades(m_student), this, m_reads.next(),
        [this](const QList<GradeModel> &grades) { showGrades(grades); }, [this](const QString &) { m_state->showError(); });
}

// Rebuilds the list from nothing on each call. takeAt() hands over the layout item but not its
// widget, so the two are deleted separately; the stretch at the end has no widget and only its
// item goes.
void GradesView::showGrades(const QList<GradeModel> &grades)
{
    while (QLayoutItem *item = m_cardList->takeAt(0)) {
        if (QWidget *card = item->widget())
            card->deleteLater();
        delete item;
    }
    // These are plain pointers to cards now due for deletion, so they are dropped before
    // applySizes() can reach them. It also comes before the return for an empty list, which leaves
    // no old cards behind.
    m_cardWidgets.clear();
    if (grades.isEmpty()) {
        m_state->showMessage(QStringLiteral("No Grades"));
        return;
    }
    // In the order read: the page does not sort.
    for (const GradeModel &grade : grades) {
        auto *card = new GradesContainer(grade, m_student.level, m_cards);
        m_cardList->addWidget(card, 0, Qt::AlignHCenter);
        m_cardWidgets.append(card);
    }
    m_cardList->addStretch(1);
    // New cards have not been sized yet, and the window may not change again to cause it.
    applySizes();
    m_state->showContent();
}

// The navigator is looked up before the dialog is made, so returning early leaves no dialog
// without an owner. Each edit is copied into m_markTexts at once, which is why the next dialog can
// be filled with the same texts.
void GradesView::openAddMarkDialog()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    m_dialog = new GradesViewMarkDialog(m_markTexts);
    connect(m_dialog, &GradesViewMarkDialog::textEdited, this,
            [this](int field, const QString &text) { m_markTexts[field] = text; });
    connect(m_dialog, &GradesViewMarkDialog::addMarkPressed, this, &GradesView::addMark);
    navigator->pushDialog(m_dialog, true);
}

void GradesView::openReportCardDialog()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *dialog = new GradesViewReportCardDialog(m_student.id.value_or(QString()));
    connect(dialog, &GradesViewReportCardDialog::cancelPressed, this, [navigator, dialog] { navigator->removeRoute(dialog); });
    connect(dialog, &GradesViewReportCardDialog::makePressed, this, [this, navigator, dialog](const QString &sessionId) {
        navigator->removeRoute(dialog);
        const QString studentId = m_student.id.value_or(QString());
        // ReportCardPrinting::start() is given a future of a list, so the single card is wrapped
        // in a list of one when it arrives. The term dialog has been removed by then.
        QFuture<QList<ReportCard>> cards = FirebaseConnect().getReportCard(studentId, sessionId).then(
            [](const ReportCard &card) { return QList<ReportCard>{card}; });
        ReportCardPrinting::start(this, cards, QString());
    });
    navigator->pushDialog(dialog, true);
}

// Checks the texts, then sends them, with m_adding set from the request to its answer so that a
// second press does not record the mark twice. Both the success and the failure path must clear
// the flag, or no further mark could be added from this page.
void GradesView::addMark()
{
    // Zero characters only: a blank is a value.
    if (m_markTexts.contains(QString())) {
        SnackBar::show(this, QStringLiteral("Please fill all the fields"), kSnackBarMilliseconds, palette::errorRed());
        return;
    }
    if (m_adding)
        return;
    m_adding = true;
    const QStringList texts = m_markTexts;
    GradeModel marks;
    marks.reading = texts.at(GradesViewMarkDialog::Reading);
    marks.writing = texts.at(GradesViewMarkDialog::Writing);
    marks.listening = texts.at(GradesViewMarkDialog::Listening);
    marks.speaking = texts.at(GradesViewMarkDialog::Speaking);
    marks.observation = texts.at(GradesViewMarkDialog::Observation);
    whenFinished(
        FirebaseConnect().recordMark(m_student.id.value_or(QString()), marks), this,
        [this](const GradeModel &) {
            m_adding = false;
            // m_dialog is a QPointer and turns null if the dialog was destroyed while the request
            // ran, so both pointers are tested before the route is removed.
            Navigator *navigator = Navigator::of(this);
            if (navigator && m_dialog)
                navigator->removeRoute(m_dialog);
            // The list shows the new mark at once.
            readGrades();
        },
        [this](const QString &message) { markFailed(message); });
}

void GradesView::markFailed(const QString &message)
{
    // The mark dialog stays open beneath, with what was typed.
    m_adding = false;
    showErrorAlert(this, message);
}

// Fits the cards and both buttons to the window: at 1200 by 800 a card is 600 by 320 and a button
// 180 wide, with its height fixed at 60. Called when the window size changes and after the cards
// are rebuilt.
void GradesView::applySizes()
{
    const QSize cardSize(windowWidthFraction(this, 0.5), windowHeightFraction(this, 0.4));
    for (GradesContainer *card : std::as_const(m_cardWidgets))
        card->setFixedSize(cardSize);
    m_addMarkButton->setFixedSize(windowWidthFraction(this, 0.15), kButtonHeight);
    m_reportCardButton->setFixedSize(windowWidthFraction(this, 0.15), kButtonHeight);
}

} // namespace vantora
