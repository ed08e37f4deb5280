/*
 * Opens the message dialog from the events and messages view, chooses a parent by typing, sends,
 * and compares dialog, view and stored documents. Parents and earlier messages are seeded first,
 * then openView() signs in, openDialog() waits for the selector to finish loading, and
 * chooseParent() works the completion list. The chosen parent belongs to the view and outlives the
 * dialog, so tests read it there too. Time zone and clock are shared by the whole process: the
 * zone is set once before the first test, the clock released after each one.
 */
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/load_state_view.h"
#include "core/clock.h"
#include "core/model/message_model.h"
#include "harness/ui_harness.h"
#include "support/small_school.h"
#include "support/store_faults.h"
#include "views/event_messages_view.h"
#include "views/event_messages_view_message_dialog.h"
#include "views/event_messages_view_message_model.h"
#include "views/event_messages_view_parent_selector.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QtTest>

#include <ctime>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

using Messages = EventMessagesViewMessageModel;

// "Send A New Message": choosing the parent, sending, and what the list shows after.
class MessageDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void selectorFindsParentsByPartOfTheName();
    void selectorStates_data();
    void selectorStates();
    void sendIsRefused_data();
    void sendIsRefused();
    void sentMessageIsStoredAndShownAtOnce();
    void messageSentAt2330ShowsThatDay();
    void failedSendIsToldInTheDialog();

private:
    // Signed in, "Events & Messages" in messages mode, its list read.
    EventMessagesView *openView(bool messagesMode = true);
    // The message dialog, once its selector has its parents (or says why not).
    EventMessagesViewMessageDialog *openDialog(EventMessagesView *view);
    void chooseParent(EventMessagesViewMessageDialog *dialog, const QString &typed, const QString &entry);
    // Ann Bob Lee the only parent, chosen in the message dialog, and `text` typed: ready to send.
    EventMessagesViewMessageDialog *readyToSend(const QString &text);
    // The view openView() opened last.
    EventMessagesView *view() const { return m_view; }

    std::unique_ptr<UiHarness> m_ui;
    // Turns null by itself when the view is destroyed, so a view that went with its harness leaves
    // no dangling pointer behind.
    QPointer<EventMessagesView> m_view;
    // The administrator's account id. Sent messages are stored per sender, so
    // SmallSchool::messagesOf() needs it to find them.
    QString m_uid;
};

void MessageDialogTest::initTestCase()
{
    // West of Greenwich, so that the late evening is already the next day in UTC.
    qputenv("TZ", "America/New_York");
    // Makes the C library read TZ again after the change. This runs before the first init(), so no
    // harness exists yet that could have used the old zone.
    tzset();
}

void MessageDialogTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    // The account is dereferenced at once, so it must have been seeded by the line before. The id
    // is needed before sign-in, because tests seed messages under it.
    m_uid = m_ui->backend().findAccount(kAdminEmail)->uid;
}

void MessageDialogTest::cleanup()
{
    // The fixed time would otherwise carry over into the next test. cleanup() also runs after a
    // failed test, so the release doesn't depend on the test reaching its end.
    Clock::setFixed(std::nullopt);
    m_ui.reset();
}

// Gives null when sign-in fails, and m_view is then null as well. Whatever the view should list
// has to be seeded before this call.
EventMessagesView *MessageDialogTest::openView(bool messagesMode)
{
    m_view = m_ui->startSignedIn() ? m_ui->openEventsAndMessages(messagesMode) : nullptr;
    return m_view;
}

EventMessagesViewMessageDialog *MessageDialogTest::openDialog(EventMessagesView *view)
{
    UiHarness::click(view->actionButton());
    if (!UiHarness::waitFor([this] { return qobject_cast<EventMessagesViewMessageDialog *>(m_ui->top()) != nullptr; }))
        return nullptr;
    auto *dialog = qobject_cast<EventMessagesViewMessageDialog *>(m_ui->top());
    // Loading ends in either content or a message, so callers can check the selector's state right
    // away without polling.
    UiHarness::waitFor([dialog] { return dialog->selector()->state()->state() != LoadStateView::State::Loading; });
    return dialog;
}

// Types part of a name into the selector and picks the completion reading `entry`.
void MessageDialogTest::chooseParent(EventMessagesViewMessageDialog *dialog, const QString &typed, const QString &entry)
{
    QComboBox *combo = dialog->selector()->comboBox();
    combo->lineEdit()->setFocus();
    // Selecting everything makes the typed text replace an earlier choice instead of being added
    // to it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), typed);
    QAbstractItemView *popup = combo->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    int row = -1;
    // The rows are those of the filtered completion list, not of the combo box, so the position
    // has to be looked up anew for each typed text. The loop ends at the first match.
    for (int i = 0; i < popup->model()->rowCount() && row < 0; ++i)
        if (popup->model()->index(i, 0).data().toString() == entry)
            row = i;
    QVERIFY2(row >= 0, qPrintable(u"no completion "_s + entry));
    // The popup opens with no row highlighted, so the first Down reaches row 0 and an entry in row
    // 1 takes two presses.
    for (int i = 0; i <= row; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    // The hint showing the entry proves that the choice was taken, not just that the text was
    // completed.
    QTRY_COMPARE(dialog->selector()->hint(), entry);
}

EventMessagesViewMessageDialog *MessageDialogTest::readyToSend(const QString &text)
{
    SmallSchool(m_ui->backend()).parent(u"p1"_s, u"Ann"_s, u"Bob Lee"_s, u"0550111111"_s);
    EventMessagesView *view = openView(true);
    EventMessagesViewMessageDialog *dialog = view ? openDialog(view) : nullptr;
    if (!dialog)
        return nullptr;
    chooseParent(dialog, u"ann"_s, u"Ann Bob Lee"_s);
    UiHarness::type(dialog->messageField(), text);
    // A failed check inside chooseParent() returns from that helper only. Asking Qt Test here
    // turns the failure into null, which the caller's QVERIFY then stops on.
    return QTest::currentTestFailed() ? nullptr : dialog;
}

void MessageDialogTest::selectorFindsParentsByPartOfTheName()
{
    // "lee" occurs in "Ann Bob Lee" and "Mia Sam Leeds" but not in "Zoe Tom Hill", so typing it
    // must leave two of the three entries, whatever the case of the letters.
    SmallSchool(m_ui->backend())
        .parent(u"p1"_s, u"Ann"_s, u"Bob Lee"_s, u"0550111111"_s)
        .parent(u"p2"_s, u"Mia"_s, u"Sam Leeds"_s, u"0550222222"_s)
        .parent(u"p3"_s, u"Zoe"_s, u"Tom Hill"_s, u"0550333333"_s);
    EventMessagesView *view = openView(true);
    QVERIFY(view);
    // Read once the messages show, so that the dialog offers them the moment it opens.
    QTRY_VERIFY(view->parentsRead());
    QCOMPARE(view->parents()->rowCount(), 3);
    EventMessagesViewMessageDialog *dialog = openDialog(view);
    QVERIFY(dialog);
    QCOMPARE(dialog->selector()->state()->state(), LoadStateView::State::Content);
    QCOMPARE(m_ui->find<CustomText>(u"sendMessageHeading"_s)->text(), u"Send a New Message"_s);
    QComboBox *combo = dialog->selector()->comboBox();
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), u"Ann Bob Lee"_s);
    // Nothing is chosen until the user chooses: the placeholder shows.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->lineEdit()->placeholderText(), u"Select Parent"_s);
    QCOMPARE(dialog->selector()->hint(), u"Select Parent"_s);

    combo->lineEdit()->setFocus();
    QTest::keyClicks(combo->lineEdit(), u"lee"_s);
    QAbstractItemView *popup = combo->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), 2);
    // Two presses reach the second match, "Mia Sam Leeds", which is p2.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    // While this polls, no parent may be chosen yet; value_or() supplies an empty record so that
    // an empty optional isn't dereferenced.
    QTRY_COMPARE(view->chosenParent().value_or(ParentModel{}).id, OptionalText(u"p2"_s));
    QCOMPARE(combo->currentText(), u"Mia Sam Leeds"_s);

    // Typing without choosing changes nothing.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), u"Zo"_s);
    QTest::keyClick(popup, Qt::Key_Escape);
    // Moving the focus away ends the edit: "Zo" must give way to the name of the parent still
    // chosen.
    dialog->messageField()->editor()->setFocus();
    QTRY_COMPARE(combo->currentText(), u"Mia Sam Leeds"_s);
    QCOMPARE(view->chosenParent()->id, OptionalText(u"p2"_s));

    // The drop-down list chooses too.
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    // Row 2 of the full, unfiltered list is "Zoe Tom Hill". Setting the index only highlights it;
    // Return makes the choice.
    combo->view()->setCurrentIndex(combo->model()->index(2, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_COMPARE(view->chosenParent()->id, OptionalText(u"p3"_s));
    m_ui->grabIfAsked(u"send_message_dialog"_s);
}

void MessageDialogTest::selectorStates_data()
{
    QTest::addColumn<bool>("unreadableParent");
    QTest::addColumn<QString>("text");
    QTest::newRow("no parents") << false << u"No Parents Found"_s;
    QTest::newRow("unreadable parent") << true << u"Error: "_s;
}

void MessageDialogTest::selectorStates()
{
    QFETCH(bool, unreadableParent);
    QFETCH(QString, text);
    // The name is stored as a number where a text belongs, which makes this parent's record
    // unreadable.
    if (unreadableParent)
        m_ui->backend().set(u"Parent/p1"_s, {{u"id"_s, u"p1"_s}, {u"name"_s, qint64(1)}});
    EventMessagesView *view = openView(true);
    QVERIFY(view);
    EventMessagesViewMessageDialog *dialog = openDialog(view);
    QVERIFY(dialog);
    QCOMPARE(dialog->selector()->state()->state(), LoadStateView::State::Message);
    // Both rows end in the same message state, so the text alone tells an empty school from a
    // failed read. Only the start is compared, since details follow "Error: ".
    QVERIFY(dialog->selector()->state()->message()->text().startsWith(text));
    QVERIFY(!dialog->selector()->comboBox()->isVisible());
}

void MessageDialogTest::sendIsRefused_data()
{
    // Each row leaves out exactly one thing: the first has a text but no parent, the second a
    // parent but no text.
    QTest::addColumn<bool>("chooseParent");
    QTest::addColumn<QString>("text");
    QTest::newRow("no parent chosen") << false << u"Fees are due"_s;
    QTest::newRow("empty field") << true << QString();
}

void MessageDialogTest::sendIsRefused()
{
    QFETCH(bool, chooseParent);
    QFETCH(QString, text);
    SmallSchool(m_ui->backend()).parent(u"p1"_s, u"Ann"_s, u"Bob Lee"_s, u"0550111111"_s);
    EventMessagesView *view = openView(true);
    QVERIFY(view);
    EventMessagesViewMessageDialog *dialog = openDialog(view);
    QVERIFY(dialog);
    if (chooseParent)
        this->chooseParent(dialog, u"ann"_s, u"Ann Bob Lee"_s);
    UiHarness::type(dialog->messageField(), text);
    UiHarness::click(dialog->sendButton());
    // A refusal gives no signal to wait for. The pause gives a send that did start time to store
    // something or close the dialog before the checks.
    QTest::qWait(200);
    QCOMPARE(m_ui->top(), dialog);
    QCOMPARE(dialog->messageField()->text(), text);
    QVERIFY(!dialog->failureText()->isVisible());
    QVERIFY(m_ui->backend().all(SmallSchool::messagesOf(m_uid)).isEmpty());
    QCOMPARE(WindowDriver::stateMessage(view->state()), u"No Message sent yet"_s);
}

void MessageDialogTest::sentMessageIsStoredAndShownAtOnce()
{
    SmallSchool school(m_ui->backend());
    school.parent(u"p1"_s, u"Ann"_s, u"Bob Lee"_s, u"0550111111"_s)
        .parent(u"p2"_s, u"Mia"_s, u"Sam Leeds"_s, u"0550222222"_s);
    for (int i = 0; i < 12; ++i)
        school.message(m_uid, u"m%1"_s.arg(i, 2, 10, QLatin1Char('0')), u"p1"_s, u"Earlier "_s + QString::number(i),
                       QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    EventMessagesView *view = openView(true);
    QVERIFY(view);
    QTRY_COMPARE(view->messages()->rowCount(), 12);
    QPointer<EventMessagesViewMessageDialog> dialog = openDialog(view);
    QVERIFY(dialog);
    chooseParent(dialog, u"leeds"_s, u"Mia Sam Leeds"_s);
    // Sent as typed, blanks included.
    const QString text = u" Trip on Friday, bring a hat "_s;
    UiHarness::type(dialog->messageField(), text);
    UiHarness::click(dialog->sendButton());

    // Closing may delete the dialog while this polls. The QPointer then reads null, and that
    // counts as closed just like having left the navigator's stack.
    QTRY_VERIFY(!dialog || !m_ui->navigator()->contains(dialog));
    const QList<Document> stored = m_ui->backend().all(SmallSchool::messagesOf(m_uid));
    QCOMPARE(stored.size(), 13);
    // Looked up by its text, so the test doesn't depend on the order in which the store returns
    // documents.
    const auto sent = std::find_if(stored.begin(), stored.end(), [&text](const Document &document) {
        return document.data.value(u"message"_s).toString() == text;
    });
    QVERIFY(sent != stored.end());
    const MessageModel record = MessageModel::fromJson(sent->data);
    QCOMPARE(record.receiverId, OptionalText(u"p2"_s));
    QCOMPARE(record.senderId, OptionalText(m_uid));
    QCOMPARE(record.senderEmail, OptionalText(kAdminEmail));

    // Listed at once and brought into view, its receiver read.
    QTRY_COMPARE(view->messages()->rowCount(), 13);
    const QModelIndex shown = view->messagesList()->currentIndex();
    QVERIFY(shown.isValid());
    QCOMPARE(shown.data().toString(), text);
    // A partly visible row is enough.
    QVERIFY(view->messagesList()->viewport()->rect().intersects(view->messagesList()->visualRect(shown)));
    // Polled separately, because the receiver's name may arrive after the row itself is listed.
    QTRY_COMPARE(shown.data(Messages::ReceiverRole).toString(), u"Mia Sam Leeds"_s);

    // The parent stays chosen, the field is empty for the next message.
    QCOMPARE(view->messageText(), QString());
    EventMessagesViewMessageDialog *again = openDialog(view);
    QVERIFY(again);
    QCOMPARE(again->selector()->hint(), u"Mia Sam Leeds"_s);
    QCOMPARE(again->selector()->comboBox()->currentText(), u"Mia Sam Leeds"_s);
    QCOMPARE(again->messageField()->text(), QString());
}

void MessageDialogTest::messageSentAt2330ShowsThatDay()
{
    const QDateTime lateEvening(QDate(2024, 3, 5), QTime(23, 30));
    // Guards the test's own premise: 23:30 on 5 March in New York is 04:30 on 6 March in UTC. If
    // the zone weren't in force, the dates would be equal and a mix-up of the two days would go
    // unnoticed.
    QVERIFY(lateEvening.toUTC().date() != lateEvening.date());
    Clock::setFixed(lateEvening);
    EventMessagesViewMessageDialog *dialog = readyToSend(u"Late reminder"_s);
    QVERIFY(dialog);
    UiHarness::click(dialog->sendButton());
    QTRY_COMPARE(view()->messages()->rowCount(), 1);
    QCOMPARE(view()->messages()->index(0).data(Messages::DayRole).toString(), u"2024-03-05"_s);
    const QList<Document> stored = m_ui->backend().all(SmallSchool::messagesOf(m_uid));
    QCOMPARE(stored.size(), 1);
    // Compared as milliseconds since the epoch, so the same instant matches whichever zone the
    // stored value is expressed in.
    QCOMPARE(stored.first().data.value(u"time"_s).toDateTime().toMSecsSinceEpoch(), lateEvening.toMSecsSinceEpoch());
}

void MessageDialogTest::failedSendIsToldInTheDialog()
{
    EventMessagesViewMessageDialog *dialog = readyToSend(u"Fees are due"_s);
    QVERIFY(dialog);
    // Set up only after readyToSend(), when the parent is already stored, and limited to this
    // sender's messages, so that nothing but the send fails.
    QVERIFY(refuseWrites(m_ui->backend().settings().databasePath(), SmallSchool::messagesOf(m_uid),
                         u"The disk is full"_s));
    UiHarness::click(dialog->sendButton());

    QTRY_VERIFY(dialog->failureText()->isVisible());
    QVERIFY(dialog->failureText()->text().startsWith(u"Error: "_s));
    QVERIFY(dialog->failureText()->text().contains(u"The disk is full"_s));
    QCOMPARE(m_ui->top(), dialog);
    QCOMPARE(dialog->messageField()->text(), u"Fees are due"_s);
    // Text kept, dialog open and button enabled together let the user try again without typing
    // anything anew.
    QVERIFY(dialog->sendButton()->isEnabled());
    QVERIFY(m_ui->backend().all(SmallSchool::messagesOf(m_uid)).isEmpty());
    QCOMPARE(WindowDriver::stateMessage(view()->state()), u"No Message sent yet"_s);
    m_ui->grabIfAsked(u"send_message_failed"_s);
}

QTEST_MAIN(MessageDialogTest)
#include "tst_message_dialog.moc"
