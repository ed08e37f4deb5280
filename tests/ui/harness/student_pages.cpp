/*
 * Supplies a sample family and the steps for walking the student's pages with it. The usual order
 * is to start a signed-in harness, store the records with seedFamily(), open the pages with
 * openStudentPages() and then move between them through the side bar or by pressing buttons. The
 * helpers that open something wait for the object name of what should appear and report a timeout
 * as false. ChooserSession adds a scripted file chooser, installed for as long as the session
 * lives.
 */
#include "student_pages.h"

#include "const/custom_text_form_field.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/side_bar_cell.h"

#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QSignalSpy>

namespace vantora::test {

StudentModel familyStudent()
{
    StudentModel student;
    student.id = QStringLiteral("student00000000000001");
    student.name = QStringLiteral("Sam");
    student.familyName = QStringLiteral("Haddad");
    student.school = QStringLiteral("Olive Tree School");
    student.schoolLevel = QStringLiteral("4th grade");
    student.dateOfBirth = QStringLiteral("5 / 9 / 2014");
    student.group = QStringLiteral("group1");
    student.level = QStringLiteral("Movers");
    student.image = QStringLiteral("qrc:/assets/images/default_picture.svg");
    student.joinDate = QStringLiteral("Fri, 12/13/2024");
    // Must agree with the id in familyParent(), because seedFamily() stores the parent under
    // "Parent/" plus that id.
    student.parent = DocumentReference{QStringLiteral("Parent/parent1")};
    // The list holds a null entry before the real one, so code reading it has to cope with both.
    student.oldGroups = TextList{std::nullopt, QStringLiteral("group0")};
    return student;
}

ParentModel familyParent()
{
    ParentModel parent;
    parent.id = QStringLiteral("parent1");
    parent.familyName = QStringLiteral("Karim Haddad");
    parent.name = QStringLiteral("Leila");
    parent.phoneNumber = QStringLiteral("0555 111 222");
    parent.additionalPhoneNumber = QStringLiteral("0555 333 444");
    parent.email = QStringLiteral("haddad@family.test");
    parent.proffession = QStringLiteral("Engineer");
    parent.address = QStringLiteral("12 Rue des Jardins");
    parent.image = QStringLiteral("qrc:/assets/images/default_picture.svg");
    return parent;
}

void seedFamily(UiHarness &ui, const StudentModel &student, const ParentModel &parent)
{
    ui.backend().set(QStringLiteral("Group/group1"), {{QStringLiteral("id"), QStringLiteral("group1")},
                                                      {QStringLiteral("name"), QStringLiteral("Lions A")},
                                                      {QStringLiteral("level"), QStringLiteral("Movers")},
                                                      {QStringLiteral("sublevel"), QStringLiteral("2")}});
    // A record without an id is stored under "noId". The references are not adjusted: a caller
    // passing a parent with another id must also change the student's `parent`.
    ui.backend().set(QStringLiteral("Parent/") + parent.id.value_or(QStringLiteral("noId")), parent.toJson());
    ui.backend().set(QStringLiteral("Student/") + student.id.value_or(QStringLiteral("noId")), student.toJson());
}

bool openStudentPages(UiHarness &ui, const StudentModel &student)
{
    // This plain widget takes the roster's place in the stack, under the roster's route name, so
    // closing the student's pages leads back to it.
    auto *roster = new QWidget;
    roster->setObjectName(QStringLiteral("rosterStandIn"));
    ui.navigator()->push(roster, routes::studentLists(), QVariantList{QStringLiteral("group1"), QStringLiteral("s1")});
    return ui.navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(student))
           && UiHarness::waitFor([&ui] { return ui.find(QStringLiteral("studentsInformationView")) != nullptr; });
}

bool showStudentPage(UiHarness &ui, int index, const QString &pageObjectName)
{
    auto *cell = ui.find<SideBarCell>(QStringLiteral("sideBarItem_%1").arg(index));
    if (!cell)
        return false;
    UiHarness::click(cell);
    return UiHarness::waitFor([&ui, pageObjectName] { return ui.find(pageObjectName) != nullptr; });
}

void scrollToAndClick(QWidget *widget)
{
    if (!widget)
        return;
    // Goes through all ancestors, from the inside out, so that with nested scroll areas each one
    // brings the widget into its own view.
    for (QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(ancestor))
            scroll->ensureWidgetVisible(widget);
    }
    UiHarness::click(widget);
}

bool pressAndWaitForTop(UiHarness &ui, const QString &objectName, const QString &topObjectName)
{
    QWidget *target = nullptr;
    // The condition also stores what it found, so the click below gets the widget seen by the last
    // check.
    if (!UiHarness::waitFor([&] { return (target = ui.find(objectName)) != nullptr; }))
        return false;
    scrollToAndClick(target);
    return UiHarness::waitFor([&ui, topObjectName] { return ui.top() && ui.top()->objectName() == topObjectName; });
}

void retype(CustomTextFormField *field, const QString &text)
{
    if (!field)
        return;
    field->setText(QString());
    // "a\nb" becomes the keys a, Return, b: Return is pressed only between lines. An empty text
    // gives one empty line, which types nothing and leaves the field cleared.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int line = 0; line < lines.size(); ++line) {
        if (line > 0)
            QTest::keyClick(field->editor(), Qt::Key_Return);
        UiHarness::type(field, lines.at(line));
    }
}

bool saveAndStay(UiHarness &ui, const QString &formObjectName)
{
    // The spy has to exist before the click, or a dialog that closes while the click is handled
    // would go uncounted. If the form closes as well, the check of the top route's name makes the
    // result false.
    QSignalSpy closed(ui.navigator(), &Navigator::routePopped);
    scrollToAndClick(ui.find(QStringLiteral("editButton")));
    return UiHarness::waitFor([&] { return closed.count() >= 1; }) && ui.top()
           && ui.top()->objectName() == formObjectName;
}

ChooserSession::ChooserSession()
{
    // The chooser is installed before the window starts, and the account is stored before the
    // sign-in that uses it.
    FileChooser::setInstance(&chooser);
    ui.seedAdministrator();
    started = ui.startSignedIn();
}

ChooserSession::~ChooserSession()
{
    // The destructor's body runs before the members are destroyed, so the global pointer is
    // cleared while `chooser` still exists.
    FileChooser::setInstance(nullptr);
}

QString writePicture(const QString &folder, const QString &name)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString file = QDir(folder).filePath(name);
    return image.save(file, "PNG") ? file : QString();
}

} // namespace vantora::test
