/*
 * Checks that combo boxes on three screens can be read and operated through Qt's accessibility
 * interfaces alone. Each data row names a screen and a list of choices; open() seeds a small
 * school, signs in and navigates until the screen's first drop-down is there. The test then finds
 * each box by object name, presses an entry through its accessible action and compares what
 * taken() reads back from the screen. Choices are made in list order on one open screen, since a
 * later box may depend on an earlier one. The harness is rebuilt for each row.
 */
#include "const/custom_button.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"
#include "views/archive_view.h"
#include "views/archive_view_selectors.h"
#include "views/event_messages_view.h"
#include "views/event_messages_view_message_dialog.h"
#include "views/event_messages_view_parent_selector.h"
#include "views/students_list.h"

#include <QAccessible>
#include <QComboBox>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {
enum class Screen { Roster, Archive, Message };

// One drop-down of a screen, the entry chosen in it and what the screen then holds.
struct Choice
{
    // Object name of the combo box, looked up on the topmost page.
    QString box;
    // Label a screen reader is expected to announce for the box.
    QString name;
    // Text of the entry to press, as shown in the list. It must differ from the current entry when
    // its turn comes.
    QString entry;
    // Value the screen should hold afterwards. It may be an identifier instead of the text shown:
    // the session displayed as "2025-02-03" is taken as "old".
    QString taken;
};
} // namespace

// Both types travel through test data columns, which store them as QVariant, so Qt's meta-type
// system has to know them.
Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(QList<Choice>)

// The program's drop-downs as a screen reader meets them: announced by their label with
// the current entry as value, and an entry chosen by its accessible "Press" does what
// choosing it with the arrow keys does.
class DropDownsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_ui.reset(); }

    void entryPressedByAssistiveTechnologyIsChosen_data();
    void entryPressedByAssistiveTechnologyIsChosen();

private:
    // Seeds what the screen needs and opens it; false when it does not come.
    bool open(Screen screen);
    // What the screen took from the drop-down of `choice`.
    QString taken(Screen screen, const Choice &choice) const;
    // Null when no page is open or the top page has no such box, so it can be polled while a page
    // is still loading.
    QComboBox *box(const QString &objectName) const;

    std::unique_ptr<UiHarness> m_ui;
    // Guarded pointers: they turn null once the harness has destroyed the page, and taken() checks
    // for that. Only the one belonging to the opened screen is set.
    QPointer<StudentsList> m_roster;
    QPointer<ArchiveView> m_archive;
    QPointer<EventMessagesViewMessageDialog> m_dialog;
};

// The administrator has to exist before open() signs in.
void DropDownsTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
}

QComboBox *DropDownsTest::box(const QString &objectName) const
{
    QWidget *top = m_ui->top();
    return top ? top->findChild<QComboBox *>(objectName) : nullptr;
}

// Records are seeded before signing in, so they are already there when the screens first read
// them.
bool DropDownsTest::open(Screen screen)
{
    SmallSchool school(m_ui->backend());
    school.parent(u"p1"_s, u"Ann"_s, u"Bob Lee"_s, u"0550111111"_s);
    switch (screen) {
    case Screen::Roster:
        school.session(u"s1"_s, true)
            .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"KET"_s, u"1"_s)
            .student(u"st1"_s, u"p1"_s, SmallSchool::studentFields(u"Sami"_s, u"g1"_s));
        if (!m_ui->startSignedIn())
            return false;
        m_roster = m_ui->openRoster(u"KET"_s, 1, u"Group 1"_s);
        return m_roster && UiHarness::waitFor([this] { return box(u"filterBox"_s) != nullptr; });
    case Screen::Archive:
        // A single session that is not the current one. Its start date is the text the session box
        // offers, its identifier "old" is what choosing it yields.
        school.session(u"old"_s, false, {{u"startDate"_s, u"2025-02-03"_s}})
            .group(u"gA"_s, u"Group 1"_s, u"old"_s, u"KET"_s, u"1"_s);
        if (!m_ui->startSignedIn())
            return false;
        UiHarness::click(m_ui->find(u"sideBarItem_6"_s));
        // The assignment inside the condition is intended: each poll looks the view up again and
        // keeps it in m_archive once it appears.
        if (!UiHarness::waitFor([this] { return (m_archive = m_ui->find<ArchiveView>(u"archiveView"_s)) != nullptr; }))
            return false;
        // The view exists before its data arrives. The box counts as ready when it holds the one
        // seeded session.
        return UiHarness::waitFor([this] { return m_archive->selectors()->sessionBox()->count() == 1; });
    case Screen::Message: {
        if (!m_ui->startSignedIn())
            return false;
        EventMessagesView *view = m_ui->openEventsAndMessages(true);
        if (!view)
            return false;
        // The dialog comes up some time after the click, so the top page is polled until it has
        // the dialog's type.
        UiHarness::click(view->actionButton());
        if (!UiHarness::waitFor([this] {
                return (m_dialog = qobject_cast<EventMessagesViewMessageDialog *>(m_ui->top())) != nullptr;
            }))
            return false;
        return UiHarness::waitFor([this] { return m_dialog->selector()->comboBox()->count() == 1; });
    }
    }
    return false;
}

// Asks the screen's own accessors, not the combo box, so a box that changed its text without
// telling the screen is noticed. A page that is gone gives an empty string, which matches no
// expected value.
QString DropDownsTest::taken(Screen screen, const Choice &choice) const
{
    switch (screen) {
    case Screen::Roster: return m_roster ? m_roster->filter() : QString();
    case Screen::Archive: {
        const ArchiveViewSelectors *selectors = m_archive ? m_archive->selectors() : nullptr;
        if (!selectors)
            return {};
        if (choice.box == u"sessionSelector")
            return selectors->sessionId();
        if (choice.box == u"levelSelector")
            return selectors->level();
        if (choice.box == u"sublevelSelector")
            return selectors->sublevel();
        // What remains is the group box, the fourth choice of the archive row.
        return selectors->groupId();
    }
    case Screen::Message: return m_dialog ? m_dialog->selector()->hint() : QString();
    }
    return {};
}

void DropDownsTest::entryPressedByAssistiveTechnologyIsChosen_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QList<Choice>>("choices");
    QTest::newRow("the roster's filter") << Screen::Roster
                                         << QList<Choice>{{u"filterBox"_s, u"Filter"_s, u"Payed"_s, u"Payed"_s}};
    // Each choice in turn, as the group is only offered once the other three are chosen.
    QTest::newRow("the archive's selectors")
        << Screen::Archive
        << QList<Choice>{{u"sessionSelector"_s, u"Session"_s, u"2025-02-03"_s, u"old"_s},
                         {u"levelSelector"_s, u"Level"_s, u"KET"_s, u"KET"_s},
                         {u"sublevelSelector"_s, u"Sub-Level"_s, u"1"_s, u"1"_s},
                         {u"groupSelector"_s, u"Group"_s, u"Group 1"_s, u"gA"_s}};
    QTest::newRow("the message's parent") << Screen::Message
                                          << QList<Choice>{{u"parentComboBox"_s, u"Parent"_s, u"Ann Bob Lee"_s,
                                                            u"Ann Bob Lee"_s}};
}

void DropDownsTest::entryPressedByAssistiveTechnologyIsChosen()
{
    QFETCH(Screen, screen);
    QFETCH(QList<Choice>, choices);
    QVERIFY(open(screen));
    for (const Choice &choice : std::as_const(choices)) {
        QComboBox *dropDown = box(choice.box);
        QVERIFY2(dropDown, qPrintable(choice.box));
        // A box may be filled only after the previous choice has been handled, so this waits until
        // it is usable.
        QTRY_VERIFY2(dropDown->isEnabled() && dropDown->count() > 0, qPrintable(choice.box));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(dropDown);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QCOMPARE(accessible->text(QAccessible::Name), choice.name);
        QCOMPARE(accessible->text(QAccessible::Value), dropDown->currentText());
        // Were the wanted entry already current, pressing it would change nothing and the checks
        // below would prove nothing.
        QVERIFY(accessible->text(QAccessible::Value) != choice.entry);

        // The box exposes its entries as a list in its first child, which must also name the box
        // as its parent so that a screen reader can walk both ways.
        QAccessibleInterface *entries = accessible->child(0);
        QVERIFY(entries);
        QCOMPARE(entries->role(), QAccessible::List);
        QCOMPARE(entries->parent(), accessible);
        QCOMPARE(entries->childCount(), dropDown->count());
        QAccessibleInterface *entry = nullptr;
        // Stops at the first entry with the wanted name; if none has it, the check below reports
        // which one was missing.
        for (int i = 0; i < entries->childCount() && !entry; ++i) {
            if (entries->child(i)->text(QAccessible::Name) == choice.entry)
                entry = entries->child(i);
        }
        QVERIFY2(entry, qPrintable(choice.entry));
        QCOMPARE(entry->role(), QAccessible::ListItem);
        QVERIFY(!entry->state().selected);
        QVERIFY(entry->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

        // The box itself must have changed by the time the action returns.
        QCOMPARE(dropDown->currentText(), choice.entry);
        QCOMPARE(accessible->text(QAccessible::Value), choice.entry);
        QVERIFY(entry->state().selected);
        // The screen may react later than its box, so this one is waited for. It also keeps the
        // next choice from starting too early.
        QTRY_COMPARE(taken(screen, choice), choice.taken);
    }
}

QTEST_MAIN(DropDownsTest)
#include "tst_drop_downs.moc"
