#include "views/students_list.h"

#include "components/all_students.h"
#include "components/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "views/student_card.h"
#include "views/students_list_cards.h"
#include "views/students_list_header.h"
#include "views/teacher_dialog.h"
#include "window_metrics.h"

#include <QApplication>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace vantora {

namespace {
enum Page { Loading, Failed, Content };
constexpr int kReloadMilliseconds = 3000;
constexpr int kSnackBarMilliseconds = 4000;

QString joined(const OptionalText &first, const OptionalText &second)
{
    return first.value_or(QString()) + u' ' + second.value_or(QString());
}
} // namespace

// Qt 6.4 asserts when a continuation's context is deleted before its future ends, and
// when a continuation follows one that never ran. So each future gets one continuation,
// in the application's context, which first checks that the roster is still open and
// then takes the result or the failure from the finished future.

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
    m_groupId = texts.value(0);
    m_sessionId = texts.value(1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBar(QStringLiteral("Students List"), true, this));
    m_pages = new QStackedLayout;
    column->addLayout(m_pages, 1);

    auto *loading = new QWidget(this);
    auto *indicator = new CircularProgressIndicator(loading);
    indicator->setObjectName(QStringLiteral("progressIndicator"));
    indicator->setColor(palette::darkBlue());
    (new QVBoxLayout(loading))->addWidget(indicator, 0, Qt::AlignCenter);
    m_pages->insertWidget(Loading, loading);

    m_error = new CustomText(QString(), this);
    m_error->setObjectName(QStringLiteral("studentsError"));
    m_error->setColor(palette::darkBlue());
    m_error->setFontSize(18);
    m_error->setTextAlign(Qt::AlignCenter);
    m_error->setOverflow(CustomText::Overflow::Visible);
    m_pages->insertWidget(Failed, m_error);
    m_pages->insertWidget(Content, buildContent());
    m_pages->setCurrentIndex(Loading);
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
    column->addWidget(buildAddStudentButton(content), 0, Qt::AlignHCenter);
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

void StudentsList::build()
{
    const quint64 number = ++m_readNumber;
    readStudents(number);
    readPayments(number);
    readTeacher(number);
}

void StudentsList::readStudents(quint64 number)
{
    const QPointer<StudentsList> self(this);
    FirebaseConnect().getSpecificStudents(m_groupId)
        .then(qApp, [self, number](const QFuture<StudentsWithParents> &read) {
            if (self && number == self->m_readNumber)
                self->studentsRead(read);
        });
}

void StudentsList::studentsRead(const QFuture<StudentsWithParents> &read)
{
    try {
        m_students = read.result();
        m_studentsRead = true;
        m_studentsError.clear();
    } catch (const std::exception &error) {
        m_studentsError = QString::fromUtf8(error.what());
        qWarning().noquote() << QStringLiteral("Students List: the students of group %1 cannot be read: %2")
                                    .arg(m_groupId, m_studentsError);
    }
    render();
}

void StudentsList::readPayments(quint64 number)
{
    const QPointer<StudentsList> self(this);
    FirebaseConnect().getSessionPayments(m_sessionId)
        .then(qApp, [self, number](const QFuture<QList<PaymentModel>> &read) {
            if (self && number == self->m_readNumber)
                self->paymentsRead(read);
        });
}

void StudentsList::paymentsRead(const QFuture<QList<PaymentModel>> &read)
{
    QList<PaymentModel> payments;
    try {
        payments = read.result();
    } catch (const std::exception &) {
        m_payments = Payments::Failed;
        render();
        return;
    }
    m_paidStudents.clear();
    for (const PaymentModel &payment : std::as_const(payments)) {
        if (payment.student)
            m_paidStudents.insert(*payment.student);
    }
    m_payments = Payments::Read;
    render();
}

void StudentsList::readTeacher(quint64 number)
{
    // Any failure here keeps the label shown so far.
    const QPointer<StudentsList> self(this);
    FirebaseConnect().getGroup(m_groupId).then(qApp, [self, number](const GroupModel &group) {
        if (!self || number != self->m_readNumber)
            return;
        FirebaseConnect().getTeacher(group.teacher.value_or(QString()))
            .then(qApp, [self, number](const TeacherModel &teacher) {
                if (self && number == self->m_readNumber && teacher.name)
                    self->showTeacher(teacher);
            });
    });
}

void StudentsList::showTeacher(const TeacherModel &teacher)
{
    m_teacherLabel = joined(teacher.familyName, teacher.name);
    m_header->setTeacherLabel(m_teacherLabel);
}

void StudentsList::render()
{
    if (m_reloading || (!m_studentsRead && m_studentsError.isEmpty())) {
        m_pages->setCurrentIndex(Loading);
        return;
    }
    if (!m_studentsError.isEmpty()) {
        m_error->setText(QStringLiteral("Error: ") + m_studentsError);
        m_pages->setCurrentIndex(Failed);
        return;
    }
    m_header->setTeacherLabel(m_teacherLabel);
    renderCards();
    m_pages->setCurrentIndex(Content);
}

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
    QList<StudentCard *> cards;
    for (int row = 0; row < m_students.students.size(); ++row) {
        if (StudentCard *card = makeCard(row))
            cards.append(card);
    }
    m_cards->showCards(cards);
    applySizes();
}

StudentCard *StudentsList::makeCard(int row)
{
    const StudentModel &student = m_students.students[row];
    const ParentModel &parent = m_students.parents.value(row);
    const bool paid = m_paidStudents.contains(student.id.value_or(QString()));
    const bool unpaidOnly = m_filter == filterValues()[2];
    if ((m_filter == filterValues()[1] && !paid) || (unpaidOnly && paid))
        return nullptr;
    const QString studentText =
        unpaidOnly ? joined(student.name, student.familyName) : student.name.value_or(QString());
    const QString parentText = unpaidOnly ? joined(parent.name, parent.familyName) : parent.name.value_or(QString());
    auto *card = new StudentCard(studentText, parentText, parent.phoneNumber.value_or(QString()), paid);
    connect(card, &QAbstractButton::clicked, this, [this, student] { changeRoute(student); });
    return card;
}

void StudentsList::setFilter(const QString &filter)
{
    if (filter == m_filter || !filterValues().contains(filter))
        return;
    m_filter = filter;
    m_header->setFilter(filter);
    if (m_pages->currentIndex() == Content)
        renderCards();
    build();
}

void StudentsList::selectTeacher()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *dialog = new TeacherDialog(m_chosenTeacherRow);
    connect(dialog, &TeacherDialog::teacherChosen, this, [this, dialog](int row, const TeacherModel &teacher) {
        chooseTeacher(dialog, row, teacher);
    });
    navigator->pushDialog(dialog, true);
}

void StudentsList::chooseTeacher(TeacherDialog *dialog, int row, const TeacherModel &teacher)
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
    const QPointer<StudentsList> self(this);
    const QPointer<TeacherDialog> openDialog(dialog);
    FirebaseConnect().updateGroup(m_groupId, {{QStringLiteral("teacher"), teacher.id.value_or(QString())}})
        .then(qApp, [self, openDialog, previousRow, previousLabel](const QFuture<void> &write) {
            if (self)
                self->teacherWritten(write, openDialog, previousRow, previousLabel);
        });
}

void StudentsList::teacherWritten(QFuture<void> write, TeacherDialog *dialog, int previousRow,
                                  const QString &previousLabel)
{
    try {
        write.waitForFinished();
    } catch (const std::exception &error) {
        teacherNotStored(dialog, previousRow, previousLabel, QString::fromUtf8(error.what()));
        return;
    }
    m_teacherWritePending = false;
    render();
    if (Navigator *navigator = Navigator::of(this); navigator && dialog)
        navigator->removeRoute(dialog);
}

void StudentsList::teacherNotStored(TeacherDialog *dialog, int previousRow, const QString &previousLabel,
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

void StudentsList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

void StudentsList::applySizes()
{
    m_gap->setFixedHeight(windowHeightFraction(this, 0.05));
    m_cards->setMaximumHeight(windowHeightFraction(this, 0.8));
    const QSize cardSize(windowWidthFraction(this, 0.4), 150);
    for (StudentCard *card : m_cards->cards())
        card->setFixedSize(cardSize);
}

} // namespace vantora
