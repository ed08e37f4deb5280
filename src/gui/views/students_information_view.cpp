#include "views/students_information_view.h"

#include "components/icon_button.h"
#include "const/custom_button.h"
#include "const/custom_information_display.h"
#include "const/custom_text.h"
#include "core/backend/backend_error.h"
#include "core/services/firebase_connect.h"
#include "route_names.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "views/edit_student.h"
#include "views/parent_info_continuation.h"
#include "const/form_card.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedLayout>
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
    : QWidget(parent), m_student(student), m_body(new QStackedLayout)
{
    setObjectName(QStringLiteral("studentsInformationView"));
    auto *card = new FormCard(this);
    card->setObjectName(QStringLiteral("studentInformationCard"));
    card->setRadius(20);
    card->setLayout(m_body);

    auto *progressPage = new QWidget(card);
    auto *progressLayout = new QVBoxLayout(progressPage);
    m_progress = new CircularProgressIndicator(progressPage);
    m_progress->setColor(palette::darkBlue());
    m_progress->setFixedSize(50, 50);
    progressLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    m_body->addWidget(progressPage);
    m_error = centredText(QStringLiteral("Error"), 18, card);
    m_error->setObjectName(QStringLiteral("studentInformationError"));
    m_body->addWidget(m_error);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->addWidget(card);
    readGroup();
}

void StudentsInformationView::readGroup()
{
    m_body->setCurrentIndex(0);
    whenFinished(
        FirebaseConnect().getGroup(m_student.group.value_or(QString())), this,
        [](StudentsInformationView *self, const GroupModel &group) { self->showDetails(group); },
        [](StudentsInformationView *self, const QString &) { self->showError(); });
}

QList<QPair<QString, QString>> StudentsInformationView::rows(const StudentModel &student, const GroupModel &group)
{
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
    QWidget *card = m_error->parentWidget();
    m_details = new QWidget(card);
    m_details->setObjectName(QStringLiteral("studentDetails"));
    auto *column = new QVBoxLayout(m_details);
    column->setContentsMargins(30, 20, 30, 20);
    m_group = group;
    auto *heading = centredText(QStringLiteral("Student's Information"), 22, m_details);
    heading->setObjectName(QStringLiteral("studentInformationHeading"));
    heading->setFontWeight(QFont::Bold);
    auto *edit = new IconButton(QStringLiteral("edit"), QStringLiteral("Edit the student"), palette::darkBlue(), 26,
                                m_details);
    edit->setObjectName(QStringLiteral("editStudentButton"));
    connect(edit, &QAbstractButton::clicked, this, &StudentsInformationView::openEditStudent);
    auto *header = new QHBoxLayout;
    // As wide as the button on the other side, so that the heading stays centred.
    header->addSpacing(edit->sizeHint().width());
    header->addWidget(heading, 1);
    header->addWidget(edit);
    column->addLayout(header);
    column->addStretch(1);
    int row = 0;
    for (const auto &[label, value] : rows(m_student, group)) {
        auto *line = new CustomInformationDisplay(label, value, m_details);
        line->setObjectName(QStringLiteral("studentInformationRow_%1").arg(row++));
        column->addWidget(line);
        column->addStretch(1);
        m_rows.append(line);
    }
    auto *remove = CustomButton::outlined(QStringLiteral("Delete Student"), palette::errorRed(), QSize(170, 50),
                                          QFont::Normal, m_details);
    remove->setObjectName(QStringLiteral("deleteStudentButton"));
    connect(remove, &QAbstractButton::clicked, this, &StudentsInformationView::confirmDeletion);
    column->addWidget(remove, 0, Qt::AlignRight);
    m_body->addWidget(m_details);
    m_body->setCurrentWidget(m_details);
}

void StudentsInformationView::openEditStudent()
{
    Navigator *navigator = Navigator::of(this);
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
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows.at(row)->setValue(lines.at(row).second);
    Q_EMIT studentChanged(m_student);
}

void StudentsInformationView::showError()
{
    m_body->setCurrentWidget(m_error);
}

void StudentsInformationView::confirmDeletion()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto confirmation = std::make_shared<QPointer<QWidget>>();
    *confirmation = AlertDialog::show(
        *navigator, QStringLiteral("Deleting Student"),
        QStringLiteral("Are you sure you want to delete ") + m_student.name.value_or(QString()) + QStringLiteral("?"),
        {AlertButton{QStringLiteral("Cancel"), palette::successGreen()},
         AlertButton{QStringLiteral("Delete"), palette::errorRed(),
                     [self = QPointer<StudentsInformationView>(this), confirmation] {
                         if (self)
                             self->deleteStudent(*confirmation);
                     },
                     false}});
}

void StudentsInformationView::deleteStudent(QWidget *confirmation)
{
    // A second press while the first is on its way would only fail.
    if (m_deleting)
        return;
    m_deleting = true;
    whenFinished(
        FirebaseConnect().deleteStudent(m_student.id.value_or(QString())), this,
        [confirmation = QPointer<QWidget>(confirmation)](StudentsInformationView *self) {
            self->m_deleting = false;
            self->showDeleted(confirmation);
        },
        [](StudentsInformationView *self, const QString &message) {
            self->m_deleting = false;
            self->showDeletionError(message);
        });
}

void StudentsInformationView::showDeleted(QWidget *confirmation)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    if (confirmation)
        navigator->removeRoute(confirmation);
    AlertDialog::show(*navigator, QStringLiteral("Success"), QStringLiteral("Student Deleted Successfully"),
                      {AlertButton{QStringLiteral("Ok"), palette::successGreen(),
                                   [navigator] { navigator->popUntilNamed(routes::studentLists()); }, false}});
}

void StudentsInformationView::showDeletionError(const QString &message)
{
    if (Navigator *navigator = Navigator::of(this))
        AlertDialog::show(*navigator, QStringLiteral("Error"), message,
                          {AlertButton{QStringLiteral("Ok"), palette::errorRed()}});
}

} // namespace vantora
