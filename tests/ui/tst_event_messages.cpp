/*
 * Drives the page that lists school events and sent messages, and compares what it shows with
 * documents put straight into the harness's backend. A test first seeds its data, then calls
 * openView(), which signs in and opens the page, and then polls, because the lists fill after the
 * page appears. A new harness and administrator account are made before every test and data row,
 * so nothing stored by one reaches the next. The account's uid links the two sides: messages
 * stored under it must be listed, those under another uid must not.
 */
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_toggle_button.h"
#include "const/load_state_view.h"
#include "harness/card_lists.h"
#include "harness/ui_harness.h"
#include "route_arguments.h"
#include "route_names.h"
#include "support/small_school.h"
#include "views/edit_event.h"
#include "views/event_messages_view.h"
#include "views/event_messages_view_event_card.h"
#include "views/event_messages_view_event_model.h"
#include "views/event_messages_view_message_model.h"

#include <QAccessible>
#include <QListView>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

using Messages = EventMessagesViewMessageModel;

// The two lists of "Events & Messages": what they show of what is stored.
class EventMessagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // Qt Test also calls this after a failed check and after each data row, so the window and the
    // seeded data are gone before the next init().
    void cleanup() { m_ui.reset(); }

    void eventsFollowAnotherProgram();
    void messagesFollowTheStore();
    void eventsAreShownAsStored();
    void emptyListsSaySo_data();
    void emptyListsSaySo();
    void unreadableListsSayWhy_data();
    void unreadableListsSayWhy();
    void pencilOrEnterOpensTheEventsEditPage();
    void editAnswersAssistiveTechnology_data();
    void editAnswersAssistiveTechnology();
    void messagesShowDayReceiverAndText();
    void receiversAreReadInBatchesForTheCardsShown();

private:
    // Signed in, "Events & Messages" in the main shell, its list read.
    EventMessagesView *openView(bool messagesMode = false);

    // Null between cleanup() and the next init(); widgets and models fetched from it must not be
    // kept across tests.
    std::unique_ptr<UiHarness> m_ui;
    // Key under which the signed-in account's messages are seeded.
    QString m_uid;
};

void EventMessagesTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    // The account must already exist here, because the result of the lookup is dereferenced at
    // once.
    m_uid = m_ui->backend().findAccount(kAdminEmail)->uid;
}

// Returns null when signing in fails, so callers check the view with QVERIFY before using it. The
// check cannot sit here, since QVERIFY leaves by a plain return and this function has a result.
EventMessagesView *EventMessagesTest::openView(bool messagesMode)
{
    return m_ui->startSignedIn() ? m_ui->openEventsAndMessages(messagesMode) : nullptr;
}

void EventMessagesTest::eventsAreShownAsStored()
{
    // Dates are shown as stored, whatever form an older version wrote them in.
    SmallSchool(m_ui->backend())
        .event(u"e1"_s, u"Open day"_s, u"9/5/2024"_s, u"9/6/2024"_s)
        .event(u"e2"_s, u"Spelling bee"_s, u"5 / 10 / 2024"_s, u"10/5/2024"_s);
    EventMessagesView *view = openView();
    QVERIFY(view);
    QCOMPARE(m_ui->find<CustomText>(u"shellTitle"_s)->text(), u"Events"_s);
    // Polled because the read may end after the page is up. The plain comparisons below rely on
    // the content having arrived.
    QTRY_COMPARE(view->state()->state(), LoadStateView::State::Content);
    QVERIFY(!view->isMessagesMode());
    QCOMPARE(view->toggle()->firstButton()->text(), u"Events"_s);
    // White marks the chosen half of the toggle; in messages mode the second button is the white
    // one.
    QCOMPARE(view->toggle()->firstButton()->backgroundColor(), QColor(Qt::white));
    QCOMPARE(view->actionButton()->text(), u"Add a New Event"_s);
    QCOMPARE(view->actionButton()->size(), QSize(240, 60));
    QVERIFY(view->eventsList()->isVisible());

    QCOMPARE(view->events()->rowCount(), 2);
    const QModelIndex second = view->events()->index(1);
    QCOMPARE(second.data().toString(), u"Spelling bee"_s);
    // The spaces around the slashes must survive, which they would not if the date were parsed and
    // written out again.
    QCOMPARE(second.data(EventMessagesViewEventModel::StartDateRole).toString(), u"5 / 10 / 2024"_s);
    QCOMPARE(second.data(EventMessagesViewEventModel::EndDateRole).toString(), u"10/5/2024"_s);
    // No description was passed when seeding; this text is filled in by the SmallSchool helper.
    QCOMPARE(second.data(EventMessagesViewEventModel::DescriptionRole).toString(), u"About e2"_s);
    QVERIFY(second.data(Qt::AccessibleTextRole).toString().contains(u"Start Date: 5 / 10 / 2024"_s));

    // Half the window wide, 60 % high; cards 34 % of the height with 30 pixels between.
    const QSize window = m_ui->window()->size();
    // The products are cut down to whole pixels, not rounded: a window 1001 high gives 600.6 and
    // so 600.
    QCOMPARE(view->state()->size(), QSize(int(window.width() * 0.5), int(window.height() * 0.6)));
    const QRect first = view->eventsList()->visualRect(view->events()->index(0));
    const QRect next = view->eventsList()->visualRect(second);
    // The gap belongs to the row's own height. With a window 1001 high, 340.34 becomes 340, and
    // the row takes 370.
    QCOMPARE(first.height(), int(window.height() * 0.34) + 30);
    // QRect::bottom() is top + height - 1, so rows that touch differ by one: a row at 0 with
    // height 370 has its bottom at 369, and the next one starts at 370.
    QCOMPARE(next.top(), first.bottom() + 1);
    m_ui->grabIfAsked(u"events_list"_s);
}

void EventMessagesTest::emptyListsSaySo_data()
{
    QTest::addColumn<bool>("messagesMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("action");
    QTest::newRow("events") << false << u"No events added yet"_s << u"Add a New Event"_s;
    QTest::newRow("messages") << true << u"No Message sent yet"_s << u"Send A New Message"_s;
}

void EventMessagesTest::emptyListsSaySo()
{
    QFETCH(bool, messagesMode);
    QFETCH(QString, text);
    QFETCH(QString, action);
    // Another staff member's messages are theirs alone.
    const AuthUser other = m_ui->backend().createAccount(u"other@school.test"_s);
    // In the messages row, a list that ignored the uid would hold one card here and the empty text
    // would not appear.
    SmallSchool(m_ui->backend()).message(other.uid, u"m1"_s, u"p1"_s, u"Not yours"_s, QDateTime::currentDateTime());
    EventMessagesView *view = openView();
    QVERIFY(view);
    // Both rows open the page in events mode; the messages row gets to its list through the
    // toggle, which also covers switching on an open page.
    if (messagesMode) {
        // Either half flips the mode, the highlighted one too.
        UiHarness::click(view->toggle()->firstButton());
        QVERIFY(view->isMessagesMode());
        QCOMPARE(view->toggle()->secondButton()->backgroundColor(), QColor(Qt::white));
    }
    QTRY_COMPARE(WindowDriver::stateMessage(view->state()), text);
    QCOMPARE(view->actionButton()->text(), action);
    QCOMPARE(view->actionButton()->accessibleName(), action);
    QVERIFY(view->actionButton()->isVisible());
    m_ui->grabIfAsked(messagesMode ? u"messages_empty"_s : u"events_empty"_s);
}

void EventMessagesTest::unreadableListsSayWhy_data()
{
    QTest::addColumn<bool>("messagesMode");
    QTest::newRow("events") << false;
    QTest::newRow("messages") << true;
}

// Both broken documents are stored in both rows, so the error has to come from the list being
// shown and not from the other one.
void EventMessagesTest::unreadableListsSayWhy()
{
    QFETCH(bool, messagesMode);
    // A title and a message text that are numbers.
    SmallSchool(m_ui->backend()).event(u"e1"_s, qint64(12), u"9/5/2024"_s, u"9/6/2024"_s);
    m_ui->backend().set(SmallSchool::messagesOf(m_uid) + u"/m1"_s, {{u"message"_s, qint64(3)}});
    EventMessagesView *view = openView();
    QVERIFY(view);
    if (messagesMode)
        UiHarness::click(view->toggle()->secondButton());
    QTRY_VERIFY(WindowDriver::stateMessage(view->state()).startsWith(u"Error: "_s));
    // The error names the field that could not be read, which tells the two lists' failures apart.
    QVERIFY(WindowDriver::stateMessage(view->state()).contains(messagesMode ? u"message"_s : u"title"_s));
}

void EventMessagesTest::pencilOrEnterOpensTheEventsEditPage()
{
    SmallSchool(m_ui->backend())
        .event(u"e1"_s, u"Open day"_s, u"9/5/2024"_s, u"9/6/2024"_s)
        .event(u"e2"_s, u"Trip"_s, u"9/7/2024"_s, u"9/8/2024"_s);
    EventMessagesView *view = openView();
    QVERIFY(view);
    // Both rows must be there before a rectangle is asked for, as a row not yet loaded has none.
    QTRY_COMPARE(view->events()->rowCount(), 2);
    QListView *list = view->eventsList();
    // visualRect() is in viewport coordinates, which is why the clicks below go to the viewport
    // and not to the list itself.
    const QRect card = list->visualRect(view->events()->index(1));

    // The card's text is not a button.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, card.center());
    QCOMPARE(m_ui->top()->objectName(), u"customScreen1"_s);

    auto *delegate = qobject_cast<EventMessagesViewEventCard *>(list->itemDelegate());
    // The pencil is hit by position: the delegate works out its rectangle from that of the card.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, delegate->editButtonRect(card).center());
    QTRY_VERIFY(qobject_cast<EditEvent *>(m_ui->top()));
    QCOMPARE(m_ui->navigator()->top()->name, routes::editEvent());
    // The second card is used so that a page opened with the first event, whichever card was
    // clicked, would be noticed.
    QCOMPARE(qobject_cast<EditEvent *>(m_ui->top())->event().id, OptionalText(u"e2"_s));

    m_ui->navigator()->pop();
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    list->setFocus();
    // Enter acts on the current card. Row 0 is chosen because its id, e1, differs from the e2
    // opened before, so the earlier page cannot satisfy the last check.
    list->setCurrentIndex(view->events()->index(0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<EditEvent *>(m_ui->top()));
    QCOMPARE(qobject_cast<EditEvent *>(m_ui->top())->event().id, OptionalText(u"e1"_s));
}

void EventMessagesTest::editAnswersAssistiveTechnology_data()
{
    QTest::addColumn<bool>("throughCard");
    QTest::newRow("the pencil, \"Edit Trip\"") << false;
    // The card's own "Press" does what Enter on it does.
    QTest::newRow("the card") << true;
}

// Goes through the accessibility interfaces instead of mouse and keys. The pencil and the whole
// card must both lead to the edit page of the same event.
void EventMessagesTest::editAnswersAssistiveTechnology()
{
    QFETCH(bool, throughCard);
    SmallSchool(m_ui->backend())
        .event(u"e1"_s, u"Open day"_s, u"9/5/2024"_s, u"9/6/2024"_s)
        .event(u"e2"_s, u"Trip"_s, u"9/7/2024"_s, u"9/8/2024"_s);
    EventMessagesView *view = openView();
    QVERIFY(view);
    QTRY_COMPARE(view->events()->rowCount(), 2);
    CardListView *list = view->eventsList();
    // The title is part of the button's name, so that the pencils of different cards can be told
    // apart when read aloud.
    QCOMPARE(cardButtonNames(list, 0), QStringList{u"Edit Open day"_s});
    QAccessibleInterface *card = accessibleCard(list, 1);
    QCOMPARE(card->text(QAccessible::Description), u"Press Enter to edit the event"_s);
    QAccessibleInterface *edit = card->child(EventMessagesViewEventCard::Edit);
    QCOMPARE(edit->text(QAccessible::Name), u"Edit Trip"_s);
    QCOMPARE(edit->role(), QAccessible::Button);
    QVERIFY(pressThroughAccessibility(throughCard ? card : edit));
    QTRY_VERIFY(qobject_cast<EditEvent *>(m_ui->top()));
    QCOMPARE(m_ui->navigator()->top()->name, routes::editEvent());
    QCOMPARE(qobject_cast<EditEvent *>(m_ui->top())->event().id, OptionalText(u"e2"_s));
    // Pressed again while the edit page covers the list: nothing more opens.
    const int depth = m_ui->navigator()->depth();
    // The press is still expected to report success; only its effect is missing. The interface
    // obtained before the page opened is used again.
    QVERIFY(pressThroughAccessibility(edit));
    // An unchanged depth cannot be polled for, as it would match at once. The wait gives a page
    // that opens late the time to show up.
    QTest::qWait(50);
    QCOMPARE(m_ui->navigator()->depth(), depth);
}

void EventMessagesTest::messagesShowDayReceiverAndText()
{
    SmallSchool school(m_ui->backend());
    school.parent(u"p1"_s, u"Ann"_s, u"Bob Lee"_s, u"0550111111"_s);
    // One without names, one whose name is a number.
    m_ui->backend().set(u"Parent/p2"_s, {{u"id"_s, u"p2"_s}});
    m_ui->backend().set(u"Parent/p3"_s, {{u"id"_s, u"p3"_s}, {u"name"_s, qint64(5)}});
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 15));
    // One receiver for each outcome: a full name, an id with no Parent document, a record without
    // names, and a name of the wrong type.
    const QStringList receivers{u"p1"_s, u"gone"_s, u"p2"_s, u"p3"_s};
    // Ids and days rise together, so row i is message i: row 2 holds "Text 2" of 2024-03-07.
    for (int i = 0; i < receivers.size(); ++i)
        school.message(m_uid, u"m"_s + QString::number(i), receivers.at(i), u"Text "_s + QString::number(i),
                       when.addDays(i));
    const AuthUser other = m_ui->backend().createAccount(u"other@school.test"_s);
    school.message(other.uid, u"x"_s, u"p1"_s, u"Not yours"_s, when);
    EventMessagesView *view = openView(true);
    QVERIFY(view);
    EventMessagesViewMessageModel *model = view->messages();
    QTRY_COMPARE(model->rowCount(), 4);
    QCOMPARE(view->actionButton()->text(), u"Send A New Message"_s);
    QCOMPARE(view->toggle()->secondButton()->backgroundColor(), QColor(Qt::white));
    // Receivers are read separately from the messages, so having four rows does not yet mean that
    // the names are there.
    QTRY_VERIFY(model->allReceiversRead());
    using State = Messages::ReceiverState;
    // A receiver that is missing or has no name is shown as a dash and is not an error; only the
    // unreadable record fails, and it does so on its own card.
    const QList<std::pair<State, QString>> expected{
        {State::Shown, u"Ann Bob Lee"_s},
        {State::Shown, u"–"_s},
        {State::Shown, u"–"_s},
        {State::Failed, QString()}};
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = model->index(row);
        QCOMPARE(index.data().toString(), u"Text "_s + QString::number(row));
        // Only the day is shown; the 9:15 of the stored time is left out.
        QCOMPARE(index.data(Messages::DayRole).toString(), when.addDays(row).date().toString(Qt::ISODate));
        QTRY_COMPARE(index.data(Messages::ReceiverStateRole).value<State>(), expected.at(row).first);
        if (expected.at(row).first == State::Shown)
            QCOMPARE(index.data(Messages::ReceiverRole).toString(), expected.at(row).second);
    }
    // The failed card gives the faulty field as its reason, and the accessible text begins with
    // the error too.
    QVERIFY(model->index(3).data(Messages::FailureRole).toString().contains(u"name"_s));
    QVERIFY(model->index(3).data(Qt::AccessibleTextRole).toString().startsWith(u"Error: "_s));
    const QSize window = m_ui->window()->size();
    QCOMPARE(view->messagesList()->visualRect(model->index(0)).height(), int(window.height() * 0.25) + 30);
    m_ui->grabIfAsked(u"messages_list"_s);
}

void EventMessagesTest::receiversAreReadInBatchesForTheCardsShown()
{
    // More receivers than one batch reads: those of the cards on screen come first.
    const int count = 250;
    for (int i = 0; i < count; ++i) {
        // Padded to three digits, 7 gives p007, so that sorting as text and as numbers agree and
        // p249 is last. The messages share one time, which therefore cannot order them.
        const QString id = u"p%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        SmallSchool(m_ui->backend())
            .parent(id, u"Name"_s, id, u"0550111111"_s)
            .message(m_uid, u"m%1"_s.arg(i, 3, 10, QLatin1Char('0')), id, u"Hello"_s,
                     QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    }
    EventMessagesView *view = openView(true);
    QVERIFY(view);
    EventMessagesViewMessageModel *model = view->messages();
    QTRY_COMPARE(model->rowCount(), count);
    QTRY_VERIFY(model->allReceiversRead());
    QCOMPARE(model->index(count - 1).data(Messages::ReceiverRole).toString(), u"Name p249"_s);

    // A second take after everything was read finds nothing left to read.
    QVERIFY(model->takeReceiversToRead(0, 100).isEmpty());
    // Loading a new list makes its receivers unread again, though both were read before. Row 0 now
    // needs p000 and row 1 needs p200.
    model->setMessages({model->messageAt(0), model->messageAt(200)}, false);
    // Starting at row 1 gives p200 first, although p000 above it is unread as well. Taking it also
    // marks it as handed out, so the next call skips it and comes back to p000.
    QCOMPARE(model->takeReceiversToRead(1, 1), QStringList{u"p200"_s});
    QCOMPARE(model->takeReceiversToRead(1, 5), QStringList{u"p000"_s});
}

// An event added on another staff computer shows in the open list.
void EventMessagesTest::eventsFollowAnotherProgram()
{
    SmallSchool(m_ui->backend()).event(u"e1"_s, u"Open day"_s, u"9/5/2024"_s, u"9/6/2024"_s);
    EventMessagesView *view = openView();
    QVERIFY(view);
    QTRY_COMPARE(view->events()->rowCount(), 1);
    // Written from a separate process, so the change can reach the open page only through the
    // store, not through a signal inside this program.
    QVERIFY(m_ui->setInAnotherProcess(u"Event/e2"_s, {{u"id"_s, u"e2"_s}, {u"title"_s, u"Spelling bee"_s},
                                                       {u"startDate"_s, u"5/10/2024"_s}, {u"endDate"_s, u"5/10/2024"_s}}));
    // Shorter than the macro's usual five seconds: the new event must arrive soon, with nobody
    // touching the page.
    QTRY_COMPARE_WITH_TIMEOUT(view->events()->rowCount(), 2, 2000);
    QCOMPARE(view->events()->index(1).data().toString(), u"Spelling bee"_s);
    QCOMPARE(view->state()->state(), LoadStateView::State::Content);
}

// A message sent meanwhile (here, or on another computer by the same account) shows
// in the open list.
void EventMessagesTest::messagesFollowTheStore()
{
    SmallSchool school(m_ui->backend());
    school.parent(u"p1"_s, u"Ann"_s, u"Bob Lee"_s, u"0550111111"_s);
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 15));
    school.message(m_uid, u"m1"_s, u"p1"_s, u"First"_s, when);
    EventMessagesView *view = openView(true);
    QVERIFY(view);
    QTRY_COMPARE(view->messages()->rowCount(), 1);
    // Unlike the event above, this is written through the harness's own backend while the page is
    // open.
    school.message(m_uid, u"m2"_s, u"p1"_s, u"Second"_s, when.addDays(1));
    QTRY_COMPARE_WITH_TIMEOUT(view->messages()->rowCount(), 2, 2000);
    // The refresh must end with the list showing, not with a loading or error state.
    QCOMPARE(view->state()->state(), LoadStateView::State::Content);
}

// The class with Q_OBJECT is declared in a .cpp, so the generated moc code has to be included
// below it, or linking fails.
QTEST_MAIN(EventMessagesTest)
#include "tst_event_messages.moc"
