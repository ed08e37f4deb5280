/*
 * Checks the frame around a student's pages, with its side bar, title and back arrow, and two
 * tiles of the dashboard. init() only fills the store, so each test signs in itself; the student's
 * screen is then pushed by its route with the whole record as argument. The pages take the student
 * from that argument, while the group's name comes from the store.
 */
#include "components/side_bar_shell.h"
#include "const/custom_text.h"
#include "harness/ui_harness.h"
#include "route_arguments.h"
#include "route_names.h"
#include "screens/student_information_screen.h"
#include "toolkit/circular_picture.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "toolkit/side_bar_controller.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;

// The student's shell and the dashboard's way into the registration.
class StudentInformationShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_ui.reset(); }

    void titleShowsPictureOrPlaceholder_data();
    void titleShowsPictureOrPlaceholder();
    void pagesShowTheRecordPassedWithoutReadingIt();
    void backArrowReturnsToTheScreenBelow();
    void dashboardTilesWithScreensWork();

private:
    StudentInformationScreen *openStudent(const StudentModel &student);
    std::unique_ptr<UiHarness> m_ui;
};

namespace {
// The record holds the group's id but not its name, so a page that shows "Group 3" must have read
// Group/g1.
StudentModel sampleStudent(const OptionalText &image)
{
    StudentModel student;
    student.id = QStringLiteral("s1");
    student.name = QStringLiteral("Sam");
    student.familyName = QStringLiteral("Reed");
    student.school = QStringLiteral("Oak School");
    student.schoolLevel = QStringLiteral("Year 4");
    student.dateOfBirth = QStringLiteral("5 / 9 / 2014");
    student.joinDate = QStringLiteral("Fri, 1/5/2024");
    student.group = QStringLiteral("g1");
    student.image = image;
    return student;
}
} // namespace

void StudentInformationShellTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    m_ui->backend().set(QStringLiteral("Group/g1"), {{QStringLiteral("id"), QStringLiteral("g1")},
                                                     {QStringLiteral("name"), QStringLiteral("Group 3")}});
}

// Gives null when the push does not leave that screen on top, so callers check the result before
// using it.
StudentInformationScreen *StudentInformationShellTest::openStudent(const StudentModel &student)
{
    m_ui->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(student));
    return qobject_cast<StudentInformationScreen *>(m_ui->top());
}

void StudentInformationShellTest::titleShowsPictureOrPlaceholder_data()
{
    QTest::addColumn<OptionalText>("image");
    QTest::addColumn<bool>("placeholder");
    // The test compares the URL alone, not the painted picture, and makes no file at this path.
    QTest::newRow("own picture") << OptionalText(QStringLiteral("file:///pictures/sam.png")) << false;
    QTest::newRow("no picture") << OptionalText() << true;
}

void StudentInformationShellTest::titleShowsPictureOrPlaceholder()
{
    QFETCH(OptionalText, image);
    QFETCH(bool, placeholder);
    QVERIFY(m_ui->startSignedIn());
    QVERIFY(openStudent(sampleStudent(image)));
    auto *picture = m_ui->find<CircularPicture>(QStringLiteral("studentPicture"));
    QVERIFY(picture);
    // The optional is read only when the placeholder flag is false, which is the data row that has
    // a picture; on the other row it is empty and must not be dereferenced.
    QCOMPARE(picture->url(), placeholder ? m_ui->backend().settings().placeholderPictureUrl : *image);
    QCOMPARE(m_ui->find<CustomText>(QStringLiteral("studentName"))->text(), QStringLiteral("Sam Reed"));
}

void StudentInformationShellTest::pagesShowTheRecordPassedWithoutReadingIt()
{
    QVERIFY(m_ui->startSignedIn());
    // The stored record differs from the one the roster passed: the pages show the latter.
    m_ui->backend().set(QStringLiteral("Student/s1"), {{QStringLiteral("school"), QStringLiteral("Elsewhere")}});
    // The stored school was written before this push, so a page that read the student from the
    // store would show "Elsewhere".
    StudentInformationScreen *screen = openStudent(sampleStudent(std::nullopt));
    QVERIFY(screen);
    SideBar *bar = screen->shell()->sideBar();
    QCOMPARE(bar->width(), 70);
    QCOMPARE(bar->controller()->selectedIndex(), 0);
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("studentDetails")) != nullptr; }));
    UiHarness::click(bar->cells().at(2));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("gradesView")) != nullptr; }));
    // Leaving for the grades and coming back checks that the details still follow the passed
    // record when they are shown a second time.
    UiHarness::click(bar->cells().at(0));
    QVERIFY(UiHarness::waitFor([this] { return m_ui->find(QStringLiteral("studentDetails")) != nullptr; }));
    QVERIFY(m_ui->textShown(QStringLiteral("Oak School")));
    QVERIFY(!m_ui->textShown(QStringLiteral("Elsewhere")));
    QVERIFY(m_ui->textShown(QStringLiteral("Group 3")));
}

void StudentInformationShellTest::backArrowReturnsToTheScreenBelow()
{
    QVERIFY(m_ui->startSignedIn());
    auto *below = new QWidget;
    below->setObjectName(QStringLiteral("rosterStandIn"));
    m_ui->navigator()->push(below, routes::studentLists());
    QVERIFY(openStudent(sampleStudent(std::nullopt)));
    QCOMPARE(m_ui->navigator()->depth(), 3);
    UiHarness::click(m_ui->find(QStringLiteral("backButton")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("rosterStandIn"));
    QCOMPARE(m_ui->navigator()->depth(), 2);
}

void StudentInformationShellTest::dashboardTilesWithScreensWork()
{
    QVERIFY(m_ui->startSignedIn());
    QWidget *session = m_ui->find(QStringLiteral("tileSession"));
    // The pointer is tested first, so a tile that is not found fails the check instead of being
    // dereferenced.
    QVERIFY(session && session->isEnabled());
    UiHarness::click(session);
    QTRY_VERIFY(m_ui->find(QStringLiteral("addNewSession")));
    QCOMPARE(m_ui->navigator()->top()->kind, Route::Kind::BottomSheet);
    m_ui->navigator()->pop();
    // The next tile lies on the dashboard, so the click has to wait until the sheet is gone from
    // the top.
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("customScreen1"));
    UiHarness::click(m_ui->find(QStringLiteral("tileAddStudent")));
    QTRY_COMPARE(m_ui->top()->objectName(), QStringLiteral("parentInformation"));
    QCOMPARE(m_ui->navigator()->top()->name, routes::parentInfo());
}

QTEST_MAIN(StudentInformationShellTest)
#include "tst_student_information_shell.moc"
