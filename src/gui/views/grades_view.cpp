#include "views/grades_view.h"

#include "const/custom_button.h"
#include "const/custom_grade_container.h"
#include "const/custom_text.h"
#include "core/backend/backend_error.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/firebase_connect.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "views/grades_view_mark_dialog.h"
#include "views/parent_info_continuation.h"
#include "window_metrics.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kSnackBarMilliseconds = 2000;
constexpr int kButtonHeight = 60;
constexpr int kCardGap = 20;
} // namespace

GradesView::GradesView(const StudentModel &student, QWidget *parent)
    : QWidget(parent)
    , m_student(student)
    , m_markTexts(AddMarkDialog::FieldCount)
    , m_body(new QStackedLayout)
    , m_message(new CustomText(QString(), this))
    , m_cards(new QWidget(this))
    , m_cardList(new QVBoxLayout(m_cards))
    , m_addMarkButton(new CustomButton(QStringLiteral("Add a Mark"), this))
{
    setObjectName(QStringLiteral("gradesView"));
    auto *title = new CustomText(QStringLiteral("Grades"), this);
    title->setObjectName(QStringLiteral("gradesTitle"));
    title->setFontSize(26);
    title->setFontWeight(QFont::Bold);
    title->setColor(palette::darkBlue());
    title->setTextAlign(Qt::AlignCenter);

    auto *progressPage = new QWidget(this);
    auto *progressLayout = new QVBoxLayout(progressPage);
    auto *progress = new CircularProgressIndicator(progressPage);
    progress->setColor(palette::darkBlue());
    progress->setFixedSize(50, 50);
    progressLayout->addWidget(progress, 0, Qt::AlignCenter);
    m_body->addWidget(progressPage);

    m_message->setObjectName(QStringLiteral("gradesMessage"));
    m_message->setFontSize(18);
    m_message->setTextAlign(Qt::AlignCenter);
    m_body->addWidget(m_message);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("gradesList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_cardList->setSpacing(kCardGap);
    m_cardList->setContentsMargins(0, 10, 0, 10);
    scroll->setWidget(m_cards);
    m_body->addWidget(scroll);

    m_addMarkButton->setObjectName(QStringLiteral("addAMarkButton"));
    // 18 logical pixels, so that the caption fits the button.
    m_addMarkButton->setFontSize(13.5);
    m_addMarkButton->setBackgroundColor(palette::darkBlue());
    m_addMarkButton->setTextColor(Qt::white);
    m_addMarkButton->setBorderColor(palette::darkBlue());
    m_addMarkButton->setRadius(10);
    connect(m_addMarkButton, &QAbstractButton::clicked, this, &GradesView::openAddMarkDialog);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(title);
    column->addLayout(m_body, 1);
    column->addWidget(m_addMarkButton, 0, Qt::AlignHCenter);
    readGrades();
}

void GradesView::readGrades()
{
    m_body->setCurrentIndex(0);
    whenFinished(
        FirebaseConnect().getStudentGrades(m_student), this,
        [](GradesView *self, const QList<GradeModel> &grades) { self->showGrades(grades); },
        [](GradesView *self, const QString &) { self->showMessage(QStringLiteral("Error"), palette::errorRed()); });
}

void GradesView::showGrades(const QList<GradeModel> &grades)
{
    if (grades.isEmpty()) {
        showMessage(QStringLiteral("No Grades"), palette::darkBlue());
        return;
    }
    // In the order read: the page does not sort.
    for (const GradeModel &grade : grades) {
        auto *card = new GradesContainer(grade, m_student.level, m_cards);
        m_cardList->addWidget(card, 0, Qt::AlignHCenter);
        m_cardWidgets.append(card);
    }
    m_cardList->addStretch(1);
    applySizes();
    m_body->setCurrentIndex(2);
}

void GradesView::showMessage(const QString &text, const QColor &color)
{
    m_message->setText(text);
    m_message->setColor(color);
    m_body->setCurrentWidget(m_message);
}

void GradesView::openAddMarkDialog()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    m_dialog = new AddMarkDialog(m_markTexts);
    connect(m_dialog, &AddMarkDialog::textEdited, this,
            [this](int field, const QString &text) { m_markTexts[field] = text; });
    connect(m_dialog, &AddMarkDialog::addMarkPressed, this, &GradesView::addMark);
    navigator->pushDialog(m_dialog, true);
}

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
    const QString id = FirebaseConnect::newDocumentId();
    const QStringList texts = m_markTexts;
    const auto failed = [](GradesView *self, const QString &message) { self->markFailed(message); };
    whenFinished(
        FirebaseConnect().getCurrentUser(), this,
        [id, texts, failed](GradesView *self, const TeacherModel &teacher) {
            whenFinished(
                FirebaseConnect().getCurrentSession(), self,
                [id, texts, name = teacher.name](GradesView *view, const QString &session) {
                    view->storeMark(id, texts, name, session);
                },
                failed);
        },
        failed);
}

void GradesView::storeMark(const QString &id, const QStringList &texts, const OptionalText &teacher,
                           const QString &session)
{
    GradeModel grade;
    grade.id = id;
    grade.student = m_student.id;
    grade.teacher = teacher;
    grade.reading = texts.at(AddMarkDialog::Reading);
    grade.writing = texts.at(AddMarkDialog::Writing);
    grade.listening = texts.at(AddMarkDialog::Listening);
    grade.speaking = texts.at(AddMarkDialog::Speaking);
    grade.observation = texts.at(AddMarkDialog::Observation);
    grade.session = session;
    grade.date = date_text::dateTime(Clock::nowMicroseconds());
    whenFinished(
        FirebaseConnect().addGrade(id, grade), this,
        [](GradesView *self) {
            self->m_adding = false;
            Navigator *navigator = Navigator::of(self);
            if (navigator && self->m_dialog)
                navigator->removeRoute(self->m_dialog);
        },
        [](GradesView *self, const QString &message) { self->markFailed(message); });
}

void GradesView::markFailed(const QString &message)
{
    // The mark dialog stays open beneath, with what was typed.
    m_adding = false;
    if (Navigator *navigator = Navigator::of(this))
        AlertDialog::show(*navigator, QStringLiteral("Error"), message,
                          {AlertButton{QStringLiteral("Ok"), palette::errorRed()}});
}

void GradesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

void GradesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applySizes();
}

void GradesView::applySizes()
{
    const QSize cardSize(windowWidthFraction(this, 0.5), windowHeightFraction(this, 0.4));
    for (GradesContainer *card : std::as_const(m_cardWidgets))
        card->setFixedSize(cardSize);
    m_addMarkButton->setFixedSize(windowWidthFraction(this, 0.15), kButtonHeight);
}

} // namespace vantora
