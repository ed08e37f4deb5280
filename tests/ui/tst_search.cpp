// The shell's search field driven as a user does: typing, the keyboard, a screen
// reader's actions, opening each kind of result and coming back, and results that
// follow another program's write.

#include "components/search_results_model.h"
#include "components/search_results_popup.h"
#include "components/shell_search.h"
#include "components/side_bar_shell.h"
#include "const/custom_information_display.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "harness/ui_harness.h"
#include "screens/custom_screen1.h"
#include "screens/student_information_screen.h"
#include "support/small_school.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "toolkit/side_bar_controller.h"
#include "views/edit_teacher.h"
#include "views/students_list.h"

#include <QAccessible>
#include <QListView>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

// The tests reach the field, the popup and its model through the shell page, so they can do so
// only while that page is on top. The harness and its data are made anew for each test.
class SearchUiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_ui.reset(); }

    void typingShowsResultsKindByKind();
    void opensEachKindAndComesBack_data();
    void opensEachKindAndComesBack();
    void keyboardReachesAndLeavesTheResults();
    void screenReaderPressOpensAResult();
    void resultsFollowAnotherProgramsWrite();

private:
    // The cast gives null while another page is on top, for example after a result was opened, and
    // `search()` then gives null too. Only `searchFor()` checks for that; elsewhere a test first
    // waits until the shell is back.
    CustomScreen1 *shell() const { return qobject_cast<CustomScreen1 *>(m_ui->top()); }
    ShellSearch *search() const { return shell() ? shell()->search() : nullptr; }
    // Types the text into the field and waits for its results.
    bool searchFor(const QString &text);
    // The rows as a screen reader gets them, from top to bottom.
    QStringList shownRows() const;

    std::unique_ptr<UiHarness> m_ui;
};

// Two students share one parent and one family name, so "benaissa" matches three rows: Adam, Lea
// and their family. Adam's group is empty on purpose, for the "No group" text. Row counts and
// texts in the tests rest on this data, so a further matching record changes them.
void SearchUiTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    SmallSchool(m_ui->backend())
        .session(u"s1"_s, true)
        .teacher(u"t1"_s, u"Nadia"_s, u"Haddad"_s)
        .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s, u"t1"_s)
        .parent(u"p1"_s, u"Salma"_s, u"Karim Benaïssa"_s, u"0555 526 589"_s)
        .student(u"sL"_s, u"p1"_s, {{u"name"_s, u"Lea"_s}, {u"familyName"_s, u"Benaïssa"_s}, {u"group"_s, u"g1"_s}})
        .student(u"sA"_s, u"p1"_s, {{u"name"_s, u"Adam"_s}, {u"familyName"_s, u"Benaïssa"_s}, {u"group"_s, u""_s}});
    QVERIFY(m_ui->startSignedIn());
}

bool SearchUiTest::searchFor(const QString &text)
{
    if (!search())
        return false;
    search()->field()->editor()->setFocus();
    // Key clicks add to what the field holds, so the text of an earlier search has to go first.
    search()->field()->setText(QString());
    QTest::keyClicks(search()->field()->editor(), text);
    // Comparing the text the results belong to keeps older ones out: on the way to "lea" the field
    // also holds "l" and "le", and rows for those must not be taken for the answer.
    return UiHarness::waitFor([this, text] {
        return search()->popup()->isVisible() && search()->popup()->model()->results().text == text;
    });
}

QStringList SearchUiTest::shownRows() const
{
    QStringList rows;
    const SearchResultsModel *model = search()->popup()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row).data(Qt::AccessibleTextRole).toString());
    return rows;
}

// The search ignores case and accents: the typed "benaissa" finds the stored "Benaïssa".
void SearchUiTest::typingShowsResultsKindByKind()
{
    QCOMPARE(search()->field()->editor()->accessibleName(), u"Search"_s);
    QVERIFY(!search()->popup()->isVisible());
    QVERIFY(searchFor(u"benaissa"_s));
    // Lea was seeded before Adam but is listed after him, so the rows don't simply follow the
    // order in which the records were written.
    QCOMPARE(shownRows(), (QStringList{u"Student: Adam Benaïssa, No group"_s,
                                       u"Student: Lea Benaïssa, KET 1 – Group 1"_s,
                                       u"Family: Karim Benaïssa & Salma, 0555 526 589 · Children: Adam Benaïssa, Lea Benaïssa"_s}));
    QCOMPARE(search()->popup()->count()->text(), u"3 results"_s);
    QCOMPARE(search()->popup()->list()->accessibleDescription(), u"3 results"_s);
    // Each kind's heading once, above its first result.
    const SearchResultsModel *model = search()->popup()->model();
    QCOMPARE(model->index(0).data(SearchResultsModel::SectionRole).toString(), u"Students"_s);
    // Empty because row 1 is a student like row 0; a heading is given only where the kind changes.
    QCOMPARE(model->index(1).data(SearchResultsModel::SectionRole).toString(), QString());
    QCOMPARE(model->index(2).data(SearchResultsModel::SectionRole).toString(), u"Families"_s);

    // `searchFor()` waits for a visible popup, so this also proves that a search without matches
    // still shows the list with its message.
    QVERIFY(searchFor(u"nobody at all"_s));
    QCOMPARE(search()->popup()->count()->text(), u"0 results"_s);
    QVERIFY(m_ui->textShown(u"Nothing found for \u201cnobody at all\u201d"_s));
    // Emptying the field hides the list.
    search()->field()->setText(QString());
    QTRY_VERIFY(!search()->popup()->isVisible());
}

// Each text must match exactly one record, as the test presses Enter without choosing a row. They
// also try different ways of matching: "526 589" is the end of the phone number 0555 526 589,
// "hadad" finds Haddad with a letter left out, and "ket 1" joins the group's two fields in lower
// case.
void SearchUiTest::opensEachKindAndComesBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");
    QTest::newRow("student") << u"lea"_s << u"studentInformationScreen"_s;
    QTest::newRow("family by phone") << u"526 589"_s << u"studentInformationScreen"_s;
    QTest::newRow("teacher") << u"hadad"_s << u"editTeacher"_s;
    QTest::newRow("group") << u"ket 1"_s << u"studentsList"_s;
}

void SearchUiTest::opensEachKindAndComesBack()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    // The search starts on the teachers' section: the back arrow returns there.
    shell()->shell()->sideBar()->cells().at(2)->click();
    QTRY_COMPARE(shell()->selectedIndex(), 2);
    QVERIFY(searchFor(text));
    // With a single row there is no doubt which result Enter in the field opens. It also shows
    // that "lea" finds the student alone, not the family that lists her as a child.
    QCOMPARE(search()->popup()->model()->rowCount(), 1);
    QTest::keyClick(search()->field()->editor(), Qt::Key_Return);
    QTRY_COMPARE(m_ui->topName(), opened);

    if (text == u"lea"_s) {
        QCOMPARE(qobject_cast<StudentInformationScreen *>(m_ui->top())->student().id, OptionalText(u"sL"_s));
    } else if (text == u"526 589"_s) {
        auto *screen = qobject_cast<StudentInformationScreen *>(m_ui->top());
        // A family has no page of its own: it opens the student information screen, already on the
        // section with index 1.
        QCOMPARE(screen->shell()->controller()->selectedIndex(), 1); // the parent's page
        QTRY_VERIFY(m_ui->find<CustomInformationDisplay>(u"parentInformationChildren"_s));
        QTRY_COMPARE(m_ui->find<CustomInformationDisplay>(u"parentInformationChildren"_s)->value(),
                     u"Adam Benaïssa, Lea Benaïssa"_s);
    } else if (text == u"ket 1"_s) {
        QTRY_VERIFY(m_ui->textShown(u"Lea"_s));
    }
    m_ui->click(u"backButton"_s);
    QTRY_COMPARE(m_ui->topName(), u"customScreen1"_s);
    // The section chosen before the search is still selected, so opening a result did not reset
    // the shell.
    QCOMPARE(shell()->selectedIndex(), 2);
    // The list does not cover the page again until asked for.
    search()->field()->editor()->setFocus();
    // Focus alone must not bring the list back; the pause gives it time to appear wrongly before
    // the check. The Down key then counts as asking for it.
    QTest::qWait(50);
    QVERIFY(!search()->popup()->isVisible());
    QTest::keyClick(search()->field()->editor(), Qt::Key_Down);
    QTRY_VERIFY(search()->popup()->isVisible());
}

void SearchUiTest::keyboardReachesAndLeavesTheResults()
{
    // Any focusable widget outside the search would do. It is kept because Escape has to return
    // the focus to this very one.
    QWidget *before = shell()->shell()->sideBar()->cells().at(0);
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    QTest::keyClick(before, Qt::Key_K, Qt::ControlModifier);
    QTRY_VERIFY(search()->field()->editor()->hasFocus());
    // Typed directly and not with `searchFor()`, which sets the focus itself and would hide a
    // shortcut that failed to.
    QTest::keyClicks(search()->field()->editor(), u"benaissa"_s);
    QTRY_COMPARE(search()->popup()->model()->rowCount(), 3);
    QTRY_VERIFY(search()->popup()->isVisible());
    // Down into the results, along them, and Up from the first back to the field.
    QTest::keyClick(search()->field()->editor(), Qt::Key_Down);
    QListView *list = search()->popup()->list();
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->currentIndex().row(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 1);
    // Two presses: the first goes from row 1 to row 0, the second leaves the list from its first
    // row for the field.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    QTRY_VERIFY(search()->field()->editor()->hasFocus());
    // Escape empties the field and gives the keyboard back to where it was.
    QTest::keyClick(search()->field()->editor(), Qt::Key_Escape);
    QCOMPARE(search()->field()->text(), QString());
    QTRY_VERIFY(before->hasFocus());
    QVERIFY(!search()->popup()->isVisible());
    // Ctrl+F reaches the field too; Enter on a result in the list opens it.
    QTest::keyClick(before, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(search()->field()->editor()->hasFocus());
    QTest::keyClicks(search()->field()->editor(), u"adam"_s);
    QTRY_COMPARE(search()->popup()->model()->rowCount(), 1);
    QTest::keyClick(search()->field()->editor(), Qt::Key_Down);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(m_ui->topName(), u"studentInformationScreen"_s);
    QCOMPARE(qobject_cast<StudentInformationScreen *>(m_ui->top())->student().id, OptionalText(u"sA"_s));
}

// Opens a result through the accessibility interface alone, with no mouse, key or focus on the
// row. `child(2)` is the family, the third row after Adam and Lea.
void SearchUiTest::screenReaderPressOpensAResult()
{
    QVERIFY(searchFor(u"benaissa"_s));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(search()->popup()->list());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), u"Search results"_s);
    QCOMPARE(list->childCount(), 3);
    QAccessibleInterface *family = list->child(2);
    QCOMPARE(family->role(), QAccessible::ListItem);
    QVERIFY(family->text(QAccessible::Name).startsWith(u"Family: Karim Benaïssa & Salma"_s));
    QVERIFY(family->actionInterface());
    family->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(m_ui->topName(), u"studentInformationScreen"_s);
    QCOMPARE(qobject_cast<StudentInformationScreen *>(m_ui->top())->shell()->controller()->selectedIndex(), 1);
}

// Nothing is typed after the first search, so a fourth row can come only from the list refreshing
// itself after the write. The new student names no parent and so adds one row, not a family as
// well.
void SearchUiTest::resultsFollowAnotherProgramsWrite()
{
    QVERIFY(searchFor(u"benaissa"_s));
    QCOMPARE(search()->popup()->model()->rowCount(), 3);
    QVERIFY(m_ui->setInAnotherProcess(u"Student/sN"_s,
                                      QJsonObject{{u"name"_s, u"Nour"_s}, {u"familyName"_s, u"Benaissa"_s}}));
    QTRY_COMPARE(search()->popup()->model()->rowCount(), 4);
    // Written without the accent, unlike the other two, and matched all the same.
    QVERIFY(shownRows().contains(u"Student: Nour Benaissa, No group"_s));
    // Still where it was: the keyboard on the field, the list shown.
    QVERIFY(search()->field()->editor()->hasFocus());
    QVERIFY(search()->popup()->isVisible());
}

QTEST_MAIN(SearchUiTest)
#include "tst_search.moc"
