/*
 * Shows one student's record in a card and leads from there to editing and deleting it. The
 * constructor sets up the loading state and starts the read of the group; the rows and both
 * buttons are built only when that answer arrives. A saved edit replaces m_student and refills the
 * existing rows by position, without another read. Deletion goes from a confirmation alert through
 * the write to a success alert, whose button returns to the student lists.
 */
#include "views/students_information_view.h"

#include "const/icon_button.h"
#include "const/custom_button.h"
#include "const/custom_information_display.h"
#include "const/custom_text.h"
#include "const/form_card.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "route_names.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/error_alert.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "views/edit_student.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace vantora {

namespace {
CustomText *centredText(const QString &text, qreal size, QWidget *parent)
{
    auto *label = new CustomText(text, parent);
    label->setFontSize(size);
    label->setColor(palette::darkBlue());
    label->setTextAlign(Qt::AlignCenter);
    return label;
}
} // namespace

StudentsInformationView::StudentsInformationView(const StudentModel &student, QWidget *parent)
    : QWidget(parent), m_student(student)
{
    setObjectName(QStringLiteral("studentsInformationView"));
    auto *card = new FormCard(this);
    card->setObjectName(QStringLiteral("studentInformationCard"));
    card->setRadius(20);
    m_state = new LoadStateView(card);
    m_state->indicator()->setFixedSize(50, 50);
    m_state->message()->setObjectName(QStringLiteral("studentInformationError"));
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(m_state);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->addWidget(card);
    // Last, because both answers to this read work on m_state.
    readGroup();
}

void StudentsInformationView::readGroup()
{
    // A student without a group is looked up with an empty identifier. If the read fails, the
    // message is dropped and the error state takes the place of the details, so there are no edit
    // and delete buttons either.
    whenFinished(
        FirebaseConnect().getGroup(m_student.group.value_or(QString())), this,
        [this](const GroupModel &group) { showDetails(group); }, [this](const QString &) { m_state->showError(); });
}

QList<QPair<QString, QString>> StudentsInformationView::rows(const StudentModel &student, const GroupModel &group)
{
    // studentSaved() matches these entries to the row widgets by index, so the number and order
    // must not depend on the student. That is why a missing value still gives an entry: an empty
    // text, or "No level yet" for the level.
    return {
        {QStringLiteral("Date Of Birth:"), student.dateOfBirth.value_or(QString())},
        {QStringLiteral("School:"), student.school.value_or(QString())},
        {QStringLiteral("School Level:"), student.schoolLevel.value_or(QString())},
        {QStringLiteral("Level:"), student.level.value_or(QStringLiteral("No level yet"))},
        {QStringLiteral("Group:"), group.name.value_or(QString())},
        {QStringLiteral("Join Date:"), student.joinDate.value_or(QString())},
    };
}

void StudentsInformationView::showDetails(const GroupModel &group)
{
    auto *details = new QWidget(m_state);
    details->setObjectName(QStringLiteral("studentDetails"));
    auto *column = new QVBoxLayout(details);
    column->setContentsMargins(30, 20, 30, 20);
    // Kept so that studentSaved() can work out the rows again without reading the group.
    m_group = group;
    auto *heading = centredText(QStringLiteral("Student's Information"), 22, details);
    heading->setObjectName(QStringLiteral("studentInformationHeading"));
    heading->setFontWeight(QFont::Bold);
    auto *edit = new IconButton(QStringLiteral("edit"), QStringLiteral("Edit the student"), palette::darkBlue(), 26,
                                details);
    edit->setObjectName(QStringLiteral("editStudentButton"));
    connect(edit, &QAbstractButton::clicked, this, &StudentsInformationView::openEditStudent);
    auto *header = new QHBoxLayout;
    // As wide as the button on the other side, so that the heading stays centred.
    header->addSpacing(edit->sizeHint().width());
    header->addWidget(heading, 1);
    header->addWidget(edit);
    column->addLayout(header);
    // One stretch here and one after each row: the six rows get seven stretches of equal weight,
    // which spread them over the height of the card.
    column->addStretch(1);
    // Index i in this list has to be entry i of rows(), so it is filled from empty in the same
    // order.
    m_rows.clear();
    int row = 0;
    for (const auto &[label, value] : rows(m_student, group)) {
        auto *line = new CustomInformationDisplay(label, value, details);
        line->setObjectName(QStringLiteral("studentInformationRow_%1").arg(row++));
        column->addWidget(line);
        column->addStretch(1);
        m_rows.append(line);
    }
    auto *remove = CustomButton::outlined(QStringLiteral("Delete Student"), palette::errorRed(), QSize(170, 50),
                                          QFont::Normal, details);
    remove->setObjectName(QStringLiteral("deleteStudentButton"));
    connect(remove, &QAbstractButton::clicked, this, &StudentsInformationView::confirmDeletion);
    column->addWidget(remove, 0, Qt::AlignRight);
    m_state->setContent(details);
    m_state->showContent();
}

void StudentsInformationView::openEditStudent()
{
    Navigator *navigator = Navigator::of(this);
    // Only the top page may open the form; a click that arrives when another route already lies
    // above would otherwise stack a second one.
    if (!navigator || !navigator->isTop(this))
        return;
    auto *edit = new EditStudent(m_student);
    connect(edit, &EditStudent::saved, this, &StudentsInformationView::studentSaved);
    navigator->push(edit);
}

void StudentsInformationView::studentSaved(const StudentModel &student)
{
    // The page shows what was just stored when the user comes back to it.
    m_student = student;
    const QList<QPair<QString, QString>> lines = rows(m_student, m_group);
    // Only the values are set, since the labels are the same for any student. Entry 3, for
    // example, is "Level:" both here and when the widgets were built.
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows.at(row)->setValue(lines.at(row).second);
    Q_EMIT studentChanged(m_student);
}

void StudentsInformationView::confirmDeletion()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // The "Delete" action needs the alert, but the alert exists only once show() has returned,
    // after the action was made. Both therefore share this holder, which is filled by the
    // assignment and read at the press. The QPointer inside turns null if the alert is destroyed.
    auto confirmation = std::make_shared<QPointer<QWidget>>();
    *confirmation = AlertDialog::show(
        *navigator, QStringLiteral("Deleting Student"),
        QStringLiteral("Are you sure you want to delete ") + m_student.name.value_or(QString()) + QStringLiteral("?"),
        {AlertButton{QStringLiteral("Cancel"), palette::successGreen()},
         AlertButton{QStringLiteral("Delete"), palette::errorRed(),
                     [self = QPointer<StudentsInformationView>(this), confirmation] {
                         // The page may be gone by the time of the press; then nothing is deleted.
                         if (self)
                             self->deleteStudent(*confirmation);
                     },
                     false, true}});
}

void StudentsInformationView::deleteStudent(QWidget *confirmation)
{
    // A second press while the first is on its way would only fail.
    if (m_deleting)
        return;
    m_deleting = true;
    // The alert can be closed while the deletion runs, so it is carried along as a QPointer and
    // not as a bare pointer. Both outcomes clear m_deleting first, which lets a failed deletion be
    // tried again.
    whenFinished(
        FirebaseConnect().deleteStudent(m_student.id.value_or(QString())), this,
        [this, confirmation = QPointer<QWidget>(confirmation)] {
            m_deleting = false;
            showDeleted(confirmation);
        },
        [this](const QString &message) {
            m_deleting = false;
            showErrorAlert(this, message);
        });
}

void StudentsInformationView::showDeleted(QWidget *confirmation)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // The confirmation goes before the success alert comes, so that it is not left lying beneath
    // it.
    if (confirmation)
        navigator->removeRoute(confirmation);
    // The action holds the navigator and not this page, because going back to the lists can take
    // the page away.
    AlertDialog::show(*navigator, QStringLiteral("Success"), QStringLiteral("Student Deleted Successfully"),
                      {AlertButton{QStringLiteral("Ok"), palette::successGreen(),
                                   [navigator] { navigator->popUntilNamed(routes::studentLists()); }, false}});
}

} // namespace vantora
