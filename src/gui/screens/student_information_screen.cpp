/*
 * Shows one student's record under a title bar, with a side bar whose entries and pages come from
 * a single table. The shell asks makeOwnPage() for a page by its index in that table. The screen
 * holds its own copy of the record: when the information page reports a change, setStudent()
 * replaces the copy and refreshes the title bar, and pages made later start from the new one.
 */
#include "screens/student_information_screen.h"

#include "const/icon_button.h"
#include "components/side_bar_shell.h"
#include "const/custom_text.h"
#include "const/title_bar.h"
#include "core/services/firebase_connect.h"
#include "toolkit/circular_picture.h"
#include "toolkit/navigator.h"
#include "views/grades_view.h"
#include "views/parents_information_view.h"
#include "views/students_information_view.h"

#include <QHBoxLayout>

namespace vantora {

namespace {
// Skips a part that is not set, so no stray space is left: a name without a family name gives just
// the name, and neither gives an empty string.
QString fullName(const StudentModel &student)
{
    QStringList parts;
    if (student.name)
        parts.append(*student.name);
    if (student.familyName)
        parts.append(*student.familyName);
    return parts.join(QLatin1Char(' '));
}
} // namespace

const QList<ShellSection<const StudentModel &>> &StudentInformationScreen::sections()
{
    // Built on the first call and shared by all screens. The order matters, since a position here
    // is both the side bar entry and the index makePage() takes: 2 is Grades.
    static const QList<ShellSection<const StudentModel &>> table{
        {{QStringLiteral("description_outlined"), QStringLiteral("Student's Information")}, QString(),
         [](const StudentModel &student) { return new StudentsInformationView(student); }},
        {{QStringLiteral("contact_page_outlined"), QStringLiteral("Parent's Information")}, QString(),
         [](const StudentModel &student) { return new ParentsInformationView(student); }},
        {{QStringLiteral("grading"), QStringLiteral("Grades")}, QString(),
         [](const StudentModel &student) { return new GradesView(student); }},
    };
    return table;
}

QWidget *StudentInformationScreen::makePage(int index, const StudentModel &student)
{
    // With three sections, 0 to 2 make a page, while -1 and 3 give nullptr.
    if (index < 0 || index >= sections().size())
        return nullptr;
    return sections().at(index).makeView(student);
}

StudentInformationScreen::StudentInformationScreen(const StudentModel &student, QWidget *parent)
    : QWidget(parent), m_student(student)
{
    setObjectName(QStringLiteral("studentInformationScreen"));
    // buildTitleBar() runs before m_shell is assigned, so it must not use the shell; m_student is
    // already set by then.
    m_shell = new SideBarShell(buildTitleBar(), sideBarItemsOf(sections()),
                               [this](int index) { return makeOwnPage(index); }, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

QWidget *StudentInformationScreen::makeOwnPage(int index)
{
    QWidget *page = makePage(index, m_student);
    // The cast gives null for the other pages and for a null page, so just the information page is
    // connected.
    if (auto *information = qobject_cast<StudentsInformationView *>(page))
        connect(information, &StudentsInformationView::studentChanged, this, &StudentInformationScreen::setStudent);
    return page;
}

void StudentInformationScreen::setStudent(const StudentModel &student)
{
    // Stored first, because the lines below read m_student. Pages that already exist are not
    // touched here.
    m_student = student;
    m_picture->setAccessibleName(QStringLiteral("Picture of ") + fullName(m_student));
    m_picture->setUrl(m_student.image.value_or(FirebaseConnect().placeholderPictureUrl()));
    m_name->setText(fullName(m_student));
}

QWidget *StudentInformationScreen::buildTitleBar()
{
    auto *bar = new TitleBar(this);
    QHBoxLayout *row = bar->row();
    row->setContentsMargins(8, 8, 20, 8);
    auto *back = new IconButton(QStringLiteral("arrow_back"), tr("Back"), Qt::white, 24, bar);
    back->setObjectName(QStringLiteral("backButton"));
    connect(back, &QAbstractButton::clicked, this, &StudentInformationScreen::_changeRouteDashboard);
    row->addWidget(back);
    row->addStretch(1);
    m_picture = new CircularPicture(bar);
    m_picture->setObjectName(QStringLiteral("studentPicture"));
    m_picture->setRadius(15);
    m_picture->setFixedSize(30, 30);
    row->addWidget(m_picture);
    row->addSpacing(10);
    m_name = new CustomText(QString(), bar);
    m_name->setObjectName(QStringLiteral("studentName"));
    m_name->setFontSize(22);
    m_name->setColor(Qt::white);
    m_name->setOverflow(CustomText::Overflow::Ellipsis);
    row->addWidget(m_name, 0);
    row->addStretch(1);
    row->addSpacing(back->sizeHint().width()); // keeps the picture and name centred
    // Fills the picture and name just created; setStudent() uses both pointers, so it cannot run
    // earlier.
    setStudent(m_student);
    return bar;
}

void StudentInformationScreen::_changeRouteDashboard()
{
    // Without a navigator around this screen, the call does nothing.
    if (Navigator *navigator = Navigator::of(this))
        navigator->removeRoute(this);
}

} // namespace vantora
