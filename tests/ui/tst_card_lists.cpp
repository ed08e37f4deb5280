/*
 * Checks what assistive technology finds in the card lists of five screens: pre-registrations,
 * events, messages, payments and the archive. One test walks the accessible tree from list to card
 * to button and compares names, roles, places and actions with what the view shows. The other
 * holds on to one button of the pre-registration list while a card above it leaves or arrives,
 * then presses it and checks in the store that only its own card was rejected. Each run has its
 * own harness with a seeded administrator.
 */
#include "const/load_state_view.h"
#include "harness/card_lists.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"
#include "toolkit/card_list_view.h"
#include "views/archive_view.h"
#include "views/archive_view_selectors.h"
#include "views/event_messages_view.h"
#include "views/manage_payment_view.h"
#include "views/pre_registration_view.h"

#include <QAccessible>
#include <QComboBox>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {
enum class Screen { PreRegistration, Events, Messages, Payments, Archive };
} // namespace

// Lets addColumn<Screen>() and QFETCH carry the enum as test data.
Q_DECLARE_METATYPE(Screen)

// Every list of cards in the program as assistive technology meets it: a named list of
// cards, each named as soon as it is listed and holding its buttons as named buttons.
class CardListsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_ui.reset(); }

    void cardsAreNamedAndHoldTheirButtons_data();
    void cardsAreNamedAndHoldTheirButtons();
    void heldButtonActsOnItsOwnCard_data();
    void heldButtonActsOnItsOwnCard();

private:
    // Seeds one card for the list of `screen`, opens that screen and returns its list
    // once it shows cards; nullptr when it does not.
    CardListView *open(Screen screen);
    CardListView *openArchive();

    std::unique_ptr<UiHarness> m_ui;
};

// Runs before each data row. The account comes first because open() looks up its uid to store a
// message and startSignedIn() signs in with it.
void CardListsTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
}

// Needs the shell on screen, so open() calls it after startSignedIn(). Stores one session with a
// group and a student, opens the archive page and makes the choices for the search. The list is
// returned right after the click on the search button; waiting for its cards is left to open().
CardListView *CardListsTest::openArchive()
{
    SmallSchool(m_ui->backend())
        .session(u"old"_s, false, {{u"startDate"_s, u"2025-02-03"_s}})
        .group(u"gA"_s, u"Group 1"_s, u"old"_s, u"KET"_s, u"1"_s)
        .student(u"s1"_s, u"p1"_s, SmallSchool::studentFields(u"Sami"_s, u"gA"_s));
    UiHarness::click(m_ui->find(u"sideBarItem_6"_s));
    ArchiveView *archive = nullptr;
    if (!UiHarness::waitFor([&] { return (archive = m_ui->find<ArchiveView>(u"archiveView"_s)) != nullptr; }))
        return nullptr;
    ArchiveViewSelectors *selectors = archive->selectors();
    // The chain stops at the first step that fails. Session, level and sub-level are chosen in
    // this order before the group box is waited for, as it has to be enabled and visible before a
    // group is chosen; the session is picked by its start date, 2025-02-03.
    if (!UiHarness::waitFor([&] { return selectors->sessionBox()->count() == 1; })
        || !UiHarness::choose(selectors->sessionBox(), u"2025-02-03"_s)
        || !UiHarness::choose(selectors->levelBox(), u"KET"_s) || !UiHarness::choose(selectors->sublevelBox(), u"1"_s)
        || !UiHarness::waitFor([&] { return selectors->groupBox()->isEnabled() && selectors->groupBox()->isVisible(); })
        || !UiHarness::choose(selectors->groupBox(), u"Group 1"_s))
        return nullptr;
    UiHarness::click(m_ui->find(u"searchButton"_s));
    return archive->studentList();
}

// Works in two halves: the first switch stores the one card the screen is to list, the second goes
// to that screen once the window is signed in. The archive stores its own records in
// openArchive(). A screen that does not show leaves `list` null, which ends in nullptr.
CardListView *CardListsTest::open(Screen screen)
{
    SmallSchool school(m_ui->backend());
    school.parent(u"p1"_s, u"Ann"_s, u"Lee"_s, u"0555"_s);
    switch (screen) {
    case Screen::PreRegistration:
        school.preRegistration(u"lea"_s, u"p1"_s,
                               {{u"name"_s, u"Lea"_s}, {u"familyName"_s, u"Lee"_s}, {u"dateOfBirth"_s, u"5 / 9 / 2017"_s}});
        break;
    case Screen::Events: school.event(u"e1"_s, u"Open day"_s, u"9/5/2024"_s, u"9/6/2024"_s); break;
    case Screen::Messages:
        school.message(m_ui->backend().findAccount(kAdminEmail)->uid, u"m1"_s, u"p1"_s, u"Hello"_s,
                       QDateTime(QDate(2024, 3, 5), QTime(9, 15)));
        break;
    case Screen::Payments:
        school.student(u"s1"_s, u"p1"_s, SmallSchool::studentFields(u"Sami"_s, u"g1"_s)).payment(u"pay1"_s, u"s1"_s, u"s1"_s);
        break;
    case Screen::Archive: break;
    }
    if (!m_ui->startSignedIn())
        return nullptr;
    CardListView *list = nullptr;
    switch (screen) {
    case Screen::PreRegistration:
        UiHarness::click(m_ui->find(u"sideBarItem_5"_s));
        UiHarness::waitFor([&] { return m_ui->find(u"preRegistrationView"_s) != nullptr; });
        if (auto *page = m_ui->find<PreRegistrationView>(u"preRegistrationView"_s))
            list = page->list();
        break;
    case Screen::Events:
    case Screen::Messages:
        if (EventMessagesView *view = m_ui->openEventsAndMessages(screen == Screen::Messages))
            list = screen == Screen::Messages ? view->messagesList() : view->eventsList();
        break;
    case Screen::Payments:
        UiHarness::click(m_ui->find(u"sideBarItem_4"_s));
        UiHarness::waitFor([&] { return m_ui->find(u"managePayment"_s) != nullptr; });
        if (auto *page = m_ui->find<ManagePayment>(u"managePayment"_s))
            list = page->list();
        break;
    case Screen::Archive: list = openArchive(); break;
    }
    // A page can show before its records are read, so the wait is for a row as well; callers may
    // then use row 0 at once.
    if (!list || !UiHarness::waitFor([list] { return list->isVisible() && list->model()->rowCount() > 0; }))
        return nullptr;
    return list;
}

void CardListsTest::cardsAreNamedAndHoldTheirButtons_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<QStringList>("buttons");
    // Whether the card itself offers "Press" (what Enter on it does).
    QTest::addColumn<bool>("cardPresses");
    // Button names carry the card's subject, "Add Lea" and not just "Add", so that each can be
    // told apart when read out alone.
    QTest::newRow("pre-registration")
        << Screen::PreRegistration << u"Pending pre-registrations"_s
        << u"Student: Lea, Parent: Ann, Birth Date: 5 / 9 / 2017"_s << QStringList{u"Add Lea"_s, u"Reject Lea"_s}
        << false;
    QTest::newRow("events") << Screen::Events << u"Events"_s
                            << u"Open day, Start Date: 9/5/2024, End Date 9/6/2024, Description: About e1"_s
                            << QStringList{u"Edit Open day"_s} << true;
    QTest::newRow("messages") << Screen::Messages << u"Sent messages"_s << u"2024-03-05, To: Ann Lee, Message: Hello"_s
                              << QStringList() << false;
    QTest::newRow("payments") << Screen::Payments << u"Payments"_s
                              << u"Student: Sami, Date: Mon, 9/2/2024, Amount: 3000"_s << QStringList() << false;
    QTest::newRow("archive") << Screen::Archive << u"Students of the group"_s
                             << u"Student: Sami, Parent: Ann, Parent number: 0555"_s << QStringList() << false;
}

void CardListsTest::cardsAreNamedAndHoldTheirButtons()
{
    QFETCH(Screen, screen);
    QFETCH(QString, listName);
    QFETCH(QString, cardName);
    QFETCH(QStringList, buttons);
    QFETCH(bool, cardPresses);
    CardListView *view = open(screen);
    QVERIFY(view);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), listName);
    QCOMPARE(list->childCount(), view->model()->rowCount());
    // Named the moment it is listed, before what it shows has all been read.
    QAccessibleInterface *card = list->child(0);
    QVERIFY(!card->text(QAccessible::Name).isEmpty());
    QTRY_COMPARE(card->text(QAccessible::Name), cardName);
    QCOMPARE(card->role(), QAccessible::ListItem);
    QCOMPARE(card->parent(), list);
    QCOMPARE(list->indexOfChild(card), 0);
    QCOMPARE(list->childAt(card->rect().center().x(), card->rect().center().y()), card);
    QVERIFY(!card->state().offscreen);
    QCOMPARE(card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()), cardPresses);
    QVERIFY(card->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));

    QCOMPARE(cardButtonNames(view, 0), buttons);
    for (int action = 0; action < buttons.size(); ++action) {
        QAccessibleInterface *button = card->child(action);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->parent(), card);
        QCOMPARE(card->indexOfChild(button), action);
        // Where assistive technology points is where the card paints the button.
        QVERIFY(card->rect().contains(button->rect()));
        // actionRect() counts from the viewport's corner and accessible rectangles from the
        // screen's, so the corner is mapped to the screen while the size is taken as it is.
        QCOMPARE(button->rect(), QRect(view->viewport()->mapToGlobal(view->actionRect(view->model()->index(0, 0), action).topLeft()),
                                       view->actionRect(view->model()->index(0, 0), action).size()));
        QCOMPARE(card->childAt(button->rect().center().x(), button->rect().center().y()), button);
        QVERIFY(!button->state().offscreen && !button->state().disabled);
        QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // One past the last button there is no child; for a card without buttons that is child 0.
    QCOMPARE(card->child(int(buttons.size())), nullptr);
}

void CardListsTest::heldButtonActsOnItsOwnCard_data()
{
    // Whether a card above the held one goes (admitted through its own button) or comes
    // (stored by another program).
    QTest::addColumn<bool>("cardAboveGoes");
    QTest::newRow("a card above goes") << true;
    QTest::newRow("a card comes above") << false;
}

// A screen reader keeps the button it is on while the live list changes around it; its
// "Press" then acts on that button's own card, never on the one that took its place.
void CardListsTest::heldButtonActsOnItsOwnCard()
{
    QFETCH(bool, cardAboveGoes);
    SmallSchool school(m_ui->backend());
    school.parent(u"p1"_s, u"Ann"_s, u"Lee"_s, u"0555"_s);
    // Listed in identifier order: "a" above "b" above "c".
    const QStringList seeded = cardAboveGoes ? QStringList{u"a"_s, u"b"_s, u"c"_s} : QStringList{u"b"_s, u"c"_s};
    const QHash<QString, QString> names{{u"a"_s, u"Lea"_s}, {u"b"_s, u"Zoe"_s}, {u"c"_s, u"Mia"_s}};
    for (const QString &id : seeded)
        school.preRegistration(id, u"p1"_s, {{u"name"_s, names[id]}, {u"familyName"_s, u"Lee"_s}});
    QVERIFY(m_ui->startSignedIn());
    UiHarness::click(m_ui->find(u"sideBarItem_5"_s));
    PreRegistrationView *page = nullptr;
    QVERIFY(UiHarness::waitFor([&] { return (page = m_ui->find<PreRegistrationView>(u"preRegistrationView"_s)) != nullptr; }));
    CardListView *view = page->list();
    QTRY_COMPARE(view->model()->rowCount(), seeded.size());
    const QString held = cardAboveGoes ? u"b"_s : u"c"_s;
    // Both cases hold row 1: b of a, b, c when the card above goes, c of b, c when one comes.
    const int heldRow = int(seeded.indexOf(held));
    QTRY_COMPARE(cardButtonNames(view, heldRow), (QStringList{u"Add "_s + names[held], u"Reject "_s + names[held]}));
    // Action 1 is Reject and action 0 is Add, in the order of the names just compared. The
    // interface is fetched once and kept through the change below; fetching it again would only
    // test the new row.
    QAccessibleInterface *reject = accessibleCardButton(view, heldRow, 1);
    QAccessibleInterface *card = reject->parent();

    if (cardAboveGoes) {
        // Admits Lea at row 0, which takes her card off the list and stores her as a student,
        // leaving b and c.
        QVERIFY(pressThroughAccessibility(accessibleCardButton(view, 0, 0)));
        QTRY_COMPARE(view->model()->rowCount(), 2);
        QVERIFY(m_ui->backend().get(u"Student/a"_s));
    } else {
        // The document a sorts ahead of b, so its card comes in at row 0. Written by another
        // process, it reaches the list only through the store.
        QVERIFY(m_ui->setInAnotherProcess(u"PreRegistered/a"_s, {{u"id"_s, u"a"_s}, {u"name"_s, u"Lea"_s},
                                                                  {u"familyName"_s, u"Lee"_s},
                                                                  {u"parent"_s, QJsonObject{{u"$reference"_s, u"Parent/p1"_s}}}}));
        QTRY_COMPARE(view->model()->rowCount(), 3);
    }
    // From row 1 the held card goes to row 0 when a leaves and to row 2 when a arrives.
    const int movedTo = heldRow + (cardAboveGoes ? -1 : 1);
    // The old row 1 now shows c or b, so a name that followed the row number would read Mia or Zoe
    // here.
    QTRY_COMPARE(reject->text(QAccessible::Name), u"Reject "_s + names[held]);
    QCOMPARE(reject->parent(), card);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(list->indexOfChild(card), movedTo);
    QCOMPARE(list->child(movedTo), card);
    QCOMPARE(card->indexOfChild(reject), 1);
    QVERIFY(pressThroughAccessibility(reject));

    QTRY_VERIFY(!m_ui->backend().get(u"PreRegistered/"_s + held));
    // The other cards must survive in one of two places: a was admitted in the first case and is
    // then found under Student, the rest are still under PreRegistered.
    for (const QString &other : {u"a"_s, u"b"_s, u"c"_s}) {
        if (other != held)
            QVERIFY2(m_ui->backend().get(u"PreRegistered/"_s + other) || m_ui->backend().get(u"Student/"_s + other),
                     qPrintable(other));
    }
    // No Student record may exist for the held card, which tells Reject from Add.
    QVERIFY(!m_ui->backend().get(u"Student/"_s + held));
}

QTEST_MAIN(CardListsTest)
#include "tst_card_lists.moc"
