#include "components/side_bar_shell.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/custom_toggle_button.h"
#include "const/load_state_view.h"
#include "core/clock.h"
#include "core/model/message_model.h"
#include "harness/ui_harness.h"
#include "route_arguments.h"
#include "route_names.h"
#include "screens/custom_screen1.h"
#include "support/store_faults.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "views/edit_event.h"
#include "views/event_messages_view.h"
#include "views/event_messages_view_event_card.h"
#include "views/event_messages_view_event_model.h"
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

namespace {

DocumentData eventDoc(const QString &id, const QVariant &title, const QString &start, const QString &end)
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"startDate"_s, start}, {u"endDate"_s, end},
            {u"description"_s, QString(u"About "_s + id)}};
}

DocumentData parentDoc(const QString &id, const QVariant &name, const QVariant &familyName)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"familyName"_s, familyName}, {u"email"_s, QString(id + u"@f.test"_s)}};
}

DocumentData messageDoc(const QString &sender, const QVariant &receiver, const QString &text, const QDateTime &time)
{
    return {{u"senderId"_s, sender}, {u"receiverId"_s, receiver}, {u"message"_s, text},
            {u"senderEmail"_s, kAdminEmail}, {u"time"_s, time}};
}

using Messages = EventMessagesViewMessageModel;

QString messagesPath(const QString &uid)
{
    return u"messages/"_s + uid + u"/message"_s;
}

} // namespace

class EventMessagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void eventsAreShownAsStored();
    void emptyListsSaySo_data();
    void emptyListsSaySo();
    void unreadableListsSayWhy_data();
    void unreadableListsSayWhy();
    void pencilOrEnterOpensTheEventsEditPage();
    void messagesShowDayReceiverAndText();
    void receiversAreReadInBatchesForTheCardsShown();
    void selectorFindsParentsByPartOfTheName();
    void selectorStates_data();
    void selectorStates();
    void sendIsRefused_data();
    void sendIsRefused();
    void sentMessageIsStoredAndShownAtOnce();
    void messageSentAt2330ShowsThatDay();
    void failedSendIsToldInTheDialog();

private:
    // Signs in and shows "Events & Messages", in messages mode when asked (m_view).
    bool showView(bool messagesMode = false);
    // The same in messages mode with the message dialog open, its parents read (m_dialog).
    bool showDialog();
    bool switchToMessages(EventMessagesView *view);
    EventMessagesViewMessageDialog *openDialog(EventMessagesView *view);
    void chooseParent(EventMessagesViewMessageDialog *dialog, const QString &typed, const QString &entry);
    QString stateText(EventMessagesView *view) const;

    std::unique_ptr<UiHarness> m_ui;
    QString m_uid;
    EventMessagesView *m_view = nullptr;
    EventMessagesViewMessageDialog *m_dialog = nullptr;
};

void EventMessagesTest::initTestCase()
{
    // West of Greenwich, so that the late evening is already the next day in UTC.
    qputenv("TZ", "America/New_York");
    tzset();
}

void EventMessagesTest::init()
{
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    m_uid = m_ui->backend().findAccount(kAdminEmail)->uid;
    m_view = nullptr;
    m_dialog = nullptr;
}

void EventMessagesTest::cleanup()
{
    Clock::setFixed(std::nullopt);
    m_ui.reset();
}

bool EventMessagesTest::showView(bool messagesMode)
{
    if (!m_ui->startSignedIn())
        return false;
    auto *shell = qobject_cast<CustomScreen1 *>(m_ui->top());
    if (!shell)
        return false;
    UiHarness::click(shell->shell()->sideBar()->cells().at(3));
    if (!UiHarness::waitFor([this] { return m_ui->find(u"eventMessagesView"_s) != nullptr; }))
        return false;
    m_view = m_ui->find<EventMessagesView>(u"eventMessagesView"_s);
    return !messagesMode || switchToMessages(m_view);
}

bool EventMessagesTest::showDialog()
{
    if (!showView(true))
        return false;
    m_dialog = openDialog(m_view);
    return m_dialog != nullptr;
}

bool EventMessagesTest::switchToMessages(EventMessagesView *view)
{
    UiHarness::click(view->toggle()->secondButton());
    return view->isMessagesMode() && UiHarness::waitFor([view] {
               return view->state()->state() != LoadStateView::State::Loading;
           });
}

EventMessagesViewMessageDialog *EventMessagesTest::openDialog(EventMessagesView *view)
{
    UiHarness::click(view->actionButton());
    if (!UiHarness::waitFor([this] { return qobject_cast<EventMessagesViewMessageDialog *>(m_ui->top()) != nullptr; }))
        return nullptr;
    auto *dialog = qobject_cast<EventMessagesViewMessageDialog *>(m_ui->top());
    UiHarness::waitFor([dialog] { return dialog->selector()->state()->state() != LoadStateView::State::Loading; });
    return dialog;
}

// Types part of a name into the selector and picks the completion reading `entry`.
void EventMessagesTest::chooseParent(EventMessagesViewMessageDialog *dialog, const QString &typed, const QString &entry)
{
    QComboBox *combo = dialog->selector()->comboBox();
    combo->lineEdit()->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), typed);
    QAbstractItemView *popup = combo->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    int row = -1;
    for (int i = 0; i < popup->model()->rowCount() && row < 0; ++i)
        if (popup->model()->index(i, 0).data().toString() == entry)
            row = i;
    QVERIFY2(row >= 0, qPrintable(u"no completion "_s + entry));
    for (int i = 0; i <= row; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_COMPARE(dialog->selector()->hint(), entry);
}

QString EventMessagesTest::stateText(EventMessagesView *view) const
{
    return view->state()->state() == LoadStateView::State::Message ? view->state()->message()->text() : QString();
}

void EventMessagesTest::eventsAreShownAsStored()
{
    // Dates are shown as stored, whatever form an older version wrote them in.
    m_ui->backend().set(u"Event/e1"_s, eventDoc(u"e1"_s, u"Open day"_s, u"9/5/2024"_s, u"9/6/2024"_s));
    m_ui->backend().set(u"Event/e2"_s, eventDoc(u"e2"_s, u"Spelling bee"_s, u"5 / 10 / 2024"_s, u"10/5/2024"_s));
    QVERIFY(showView());
    EventMessagesView *view = m_view;
    QCOMPARE(m_ui->find<CustomText>(u"shellTitle"_s)->text(), u"Events"_s);
    QTRY_COMPARE(view->state()->state(), LoadStateView::State::Content);
    QVERIFY(!view->isMessagesMode());
    QCOMPARE(view->toggle()->firstButton()->text(), u"Events"_s);
    QCOMPARE(view->toggle()->firstButton()->backgroundColor(), QColor(Qt::white));
    QCOMPARE(view->actionButton()->text(), u"Add a New Event"_s);
    QCOMPARE(view->actionButton()->size(), QSize(240, 60));
    QVERIFY(view->eventsList()->isVisible());

    QCOMPARE(view->events()->rowCount(), 2);
    const QModelIndex second = view->events()->index(1);
    QCOMPARE(second.data().toString(), u"Spelling bee"_s);
    QCOMPARE(second.data(EventMessagesViewEventModel::StartDateRole).toString(), u"5 / 10 / 2024"_s);
    QCOMPARE(second.data(EventMessagesViewEventModel::EndDateRole).toString(), u"10/5/2024"_s);
    QCOMPARE(second.data(EventMessagesViewEventModel::DescriptionRole).toString(), u"About e2"_s);
    QVERIFY(second.data(Qt::AccessibleTextRole).toString().contains(u"Start Date: 5 / 10 / 2024"_s));

    // Half the window wide, 60 % high; cards 34 % of the height with 30 pixels between.
    const QSize window = m_ui->window()->size();
    QCOMPARE(view->state()->size(), QSize(int(window.width() * 0.5), int(window.height() * 0.6)));
    const QRect first = view->eventsList()->visualRect(view->events()->index(0));
    const QRect next = view->eventsList()->visualRect(second);
    QCOMPARE(first.height(), int(window.height() * 0.34) + 30);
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
    m_ui->backend().set(messagesPath(other.uid) + u"/m1"_s,
                        messageDoc(other.uid, u"p1"_s, u"Not yours"_s, QDateTime::currentDateTime()));
    QVERIFY(showView());
    EventMessagesView *view = m_view;
    if (messagesMode) {
        // Either half flips the mode, the highlighted one too.
        UiHarness::click(view->toggle()->firstButton());
        QVERIFY(view->isMessagesMode());
        QCOMPARE(view->toggle()->secondButton()->backgroundColor(), QColor(Qt::white));
    }
    QTRY_COMPARE(stateText(view), text);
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

void EventMessagesTest::unreadableListsSayWhy()
{
    QFETCH(bool, messagesMode);
    m_ui->backend().set(u"Event/e1"_s, eventDoc(u"e1"_s, qint64(12), u"9/5/2024"_s, u"9/6/2024"_s));
    DocumentData broken = messageDoc(m_uid, u"p1"_s, u"Hello"_s, QDateTime::currentDateTime());
    broken.insert(u"message"_s, qint64(3));
    m_ui->backend().set(messagesPath(m_uid) + u"/m1"_s, broken);
    QVERIFY(showView());
    EventMessagesView *view = m_view;
    if (messagesMode)
        QVERIFY(switchToMessages(view));
    QTRY_VERIFY(stateText(view).startsWith(u"Error: "_s));
    QVERIFY(stateText(view).contains(messagesMode ? u"message"_s : u"title"_s));
}

void EventMessagesTest::pencilOrEnterOpensTheEventsEditPage()
{
    m_ui->backend().set(u"Event/e1"_s, eventDoc(u"e1"_s, u"Open day"_s, u"9/5/2024"_s, u"9/6/2024"_s));
    m_ui->backend().set(u"Event/e2"_s, eventDoc(u"e2"_s, u"Trip"_s, u"9/7/2024"_s, u"9/8/2024"_s));
    QVERIFY(showView());
    EventMessagesView *view = m_view;
    QTRY_COMPARE(view->events()->rowCount(), 2);
    QListView *list = view->eventsList();
    const QRect card = list->visualRect(view->events()->index(1));

    // The card's text is not a button.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, card.center());
    QCOMPARE(m_ui->top()->objectName(), u"customScreen1"_s);

    auto *delegate = qobject_cast<EventMessagesViewEventCard *>(list->itemDelegate());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, delegate->editButtonRect(card).center());
    QTRY_VERIFY(qobject_cast<EditEvent *>(m_ui->top()));
    QCOMPARE(m_ui->navigator()->top()->name, routes::editEvent());
    QCOMPARE(qobject_cast<EditEvent *>(m_ui->top())->event().id, OptionalText(u"e2"_s));

    m_ui->navigator()->pop();
    QTRY_COMPARE(m_ui->top()->objectName(), u"customScreen1"_s);
    list->setFocus();
    list->setCurrentIndex(view->events()->index(0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<EditEvent *>(m_ui->top()));
    QCOMPARE(qobject_cast<EditEvent *>(m_ui->top())->event().id, OptionalText(u"e1"_s));
}

void EventMessagesTest::messagesShowDayReceiverAndText()
{
    m_ui->backend().set(u"Parent/p1"_s, parentDoc(u"p1"_s, u"Ann"_s, u"Bob Lee"_s));
    m_ui->backend().set(u"Parent/p2"_s, parentDoc(u"p2"_s, QVariant(), QVariant()));
    m_ui->backend().set(u"Parent/p3"_s, parentDoc(u"p3"_s, qint64(5), u"Broken"_s));
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 15));
    const QStringList receivers{u"p1"_s, u"gone"_s, u"p2"_s, u"p3"_s};
    for (int i = 0; i < receivers.size(); ++i)
        m_ui->backend().set(messagesPath(m_uid) + u"/m"_s + QString::number(i),
                            messageDoc(m_uid, receivers.at(i), u"Text "_s + QString::number(i), when.addDays(i)));
    const AuthUser other = m_ui->backend().createAccount(u"other@school.test"_s);
    m_ui->backend().set(messagesPath(other.uid) + u"/x"_s, messageDoc(other.uid, u"p1"_s, u"Not yours"_s, when));
    QVERIFY(showView(true));
    EventMessagesView *view = m_view;
    EventMessagesViewMessageModel *model = view->messages();
    QTRY_COMPARE(model->rowCount(), 4);
    QCOMPARE(view->actionButton()->text(), u"Send A New Message"_s);
    QCOMPARE(view->toggle()->secondButton()->backgroundColor(), QColor(Qt::white));
    QTRY_VERIFY(model->allReceiversRead());
    using State = EventMessagesViewMessageModel::ReceiverState;
    const QList<std::pair<State, QString>> expected{
        {State::Shown, u"Ann Bob Lee"_s},
        {State::Shown, u"–"_s},
        {State::Shown, u"–"_s},
        {State::Failed, QString()}};
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = model->index(row);
        QCOMPARE(index.data().toString(), u"Text "_s + QString::number(row));
        QCOMPARE(index.data(Messages::DayRole).toString(), when.addDays(row).date().toString(Qt::ISODate));
        QTRY_COMPARE(index.data(Messages::ReceiverStateRole).value<State>(), expected.at(row).first);
        if (expected.at(row).first == State::Shown)
            QCOMPARE(index.data(EventMessagesViewMessageModel::ReceiverRole).toString(), expected.at(row).second);
    }
    QVERIFY(model->index(3).data(EventMessagesViewMessageModel::FailureRole).toString().contains(u"name"_s));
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
        const QString id = u"p%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        m_ui->backend().set(u"Parent/"_s + id, parentDoc(id, u"Name"_s, id));
        m_ui->backend().set(messagesPath(m_uid) + u"/m%1"_s.arg(i, 3, 10, QLatin1Char('0')),
                            messageDoc(m_uid, id, u"Hello"_s, QDateTime(QDate(2024, 3, 5), QTime(9, 0))));
    }
    QVERIFY(showView(true));
    EventMessagesView *view = m_view;
    EventMessagesViewMessageModel *model = view->messages();
    QTRY_COMPARE(model->rowCount(), count);
    QTRY_VERIFY(model->allReceiversRead());
    QCOMPARE(model->index(count - 1).data(EventMessagesViewMessageModel::ReceiverRole).toString(), u"Name p249"_s);

    // A second take after everything was read finds nothing left to read.
    QVERIFY(model->takeReceiversToRead(0, 100).isEmpty());
    model->setMessages({model->messageAt(0), model->messageAt(200)}, false);
    QCOMPARE(model->takeReceiversToRead(1, 1), QStringList{u"p200"_s});
    QCOMPARE(model->takeReceiversToRead(1, 5), QStringList{u"p000"_s});
}

void EventMessagesTest::selectorFindsParentsByPartOfTheName()
{
    m_ui->backend().set(u"Parent/p1"_s, parentDoc(u"p1"_s, u"Ann"_s, u"Bob Lee"_s));
    m_ui->backend().set(u"Parent/p2"_s, parentDoc(u"p2"_s, u"Mia"_s, u"Sam Leeds"_s));
    m_ui->backend().set(u"Parent/p3"_s, parentDoc(u"p3"_s, u"Zoe"_s, u"Tom Hill"_s));
    QVERIFY(showView(true));
    EventMessagesView *view = m_view;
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
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_COMPARE(view->chosenParent().value_or(ParentModel{}).id, OptionalText(u"p2"_s));
    QCOMPARE(combo->currentText(), u"Mia Sam Leeds"_s);

    // Typing without choosing changes nothing.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), u"Zo"_s);
    QTest::keyClick(popup, Qt::Key_Escape);
    dialog->messageField()->editor()->setFocus();
    QTRY_COMPARE(combo->currentText(), u"Mia Sam Leeds"_s);
    QCOMPARE(view->chosenParent()->id, OptionalText(u"p2"_s));

    // The drop-down list chooses too.
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    combo->view()->setCurrentIndex(combo->model()->index(2, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_COMPARE(view->chosenParent()->id, OptionalText(u"p3"_s));
    m_ui->grabIfAsked(u"send_message_dialog"_s);
}

void EventMessagesTest::selectorStates_data()
{
    QTest::addColumn<bool>("unreadableParent");
    QTest::addColumn<QString>("text");
    QTest::newRow("no parents") << false << u"No Parents Found"_s;
    QTest::newRow("unreadable parent") << true << u"Error: "_s;
}

void EventMessagesTest::selectorStates()
{
    QFETCH(bool, unreadableParent);
    QFETCH(QString, text);
    if (unreadableParent)
        m_ui->backend().set(u"Parent/p1"_s, parentDoc(u"p1"_s, qint64(1), u"Lee"_s));
    QVERIFY(showDialog());
    EventMessagesViewMessageDialog *dialog = m_dialog;
    QCOMPARE(dialog->selector()->state()->state(), LoadStateView::State::Message);
    QVERIFY(dialog->selector()->state()->message()->text().startsWith(text));
    QVERIFY(!dialog->selector()->comboBox()->isVisible());
}

void EventMessagesTest::sendIsRefused_data()
{
    QTest::addColumn<bool>("chooseParent");
    QTest::addColumn<QString>("text");
    QTest::newRow("no parent chosen") << false << u"Fees are due"_s;
    QTest::newRow("empty field") << true << QString();
}

void EventMessagesTest::sendIsRefused()
{
    QFETCH(bool, chooseParent);
    QFETCH(QString, text);
    m_ui->backend().set(u"Parent/p1"_s, parentDoc(u"p1"_s, u"Ann"_s, u"Bob Lee"_s));
    QVERIFY(showDialog());
    EventMessagesView *view = m_view;
    EventMessagesViewMessageDialog *dialog = m_dialog;
    if (chooseParent)
        this->chooseParent(dialog, u"ann"_s, u"Ann Bob Lee"_s);
    UiHarness::type(dialog->messageField(), text);
    UiHarness::click(dialog->sendButton());
    QTest::qWait(200);
    QCOMPARE(m_ui->top(), dialog);
    QCOMPARE(dialog->messageField()->text(), text);
    QVERIFY(!dialog->failureText()->isVisible());
    QVERIFY(m_ui->backend().all(messagesPath(m_uid)).isEmpty());
    QCOMPARE(stateText(view), u"No Message sent yet"_s);
}

void EventMessagesTest::sentMessageIsStoredAndShownAtOnce()
{
    m_ui->backend().set(u"Parent/p1"_s, parentDoc(u"p1"_s, u"Ann"_s, u"Bob Lee"_s));
    m_ui->backend().set(u"Parent/p2"_s, parentDoc(u"p2"_s, u"Mia"_s, u"Sam Leeds"_s));
    for (int i = 0; i < 12; ++i)
        m_ui->backend().set(messagesPath(m_uid) + u"/m%1"_s.arg(i, 2, 10, QLatin1Char('0')),
                            messageDoc(m_uid, u"p1"_s, u"Earlier "_s + QString::number(i),
                                       QDateTime(QDate(2024, 3, 5), QTime(9, 0))));
    QVERIFY(showView(true));
    EventMessagesView *view = m_view;
    QTRY_COMPARE(view->messages()->rowCount(), 12);
    QPointer<EventMessagesViewMessageDialog> dialog = openDialog(view);
    QVERIFY(dialog);
    chooseParent(dialog, u"leeds"_s, u"Mia Sam Leeds"_s);
    // Sent as typed, blanks included.
    const QString text = u" Trip on Friday, bring a hat "_s;
    UiHarness::type(dialog->messageField(), text);
    UiHarness::click(dialog->sendButton());

    QTRY_VERIFY(!dialog || !m_ui->navigator()->contains(dialog));
    const QList<Document> stored = m_ui->backend().all(messagesPath(m_uid));
    QCOMPARE(stored.size(), 13);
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
    QVERIFY(view->messagesList()->viewport()->rect().intersects(view->messagesList()->visualRect(shown)));
    QTRY_COMPARE(shown.data(EventMessagesViewMessageModel::ReceiverRole).toString(), u"Mia Sam Leeds"_s);

    // The parent stays chosen, the field is empty for the next message.
    QCOMPARE(view->messageText(), QString());
    EventMessagesViewMessageDialog *again = openDialog(view);
    QVERIFY(again);
    QCOMPARE(again->selector()->hint(), u"Mia Sam Leeds"_s);
    QCOMPARE(again->selector()->comboBox()->currentText(), u"Mia Sam Leeds"_s);
    QCOMPARE(again->messageField()->text(), QString());
}

void EventMessagesTest::messageSentAt2330ShowsThatDay()
{
    m_ui->backend().set(u"Parent/p1"_s, parentDoc(u"p1"_s, u"Ann"_s, u"Bob Lee"_s));
    const QDateTime lateEvening(QDate(2024, 3, 5), QTime(23, 30));
    QVERIFY(lateEvening.toUTC().date() != lateEvening.date());
    Clock::setFixed(lateEvening);
    QVERIFY(showDialog());
    EventMessagesView *view = m_view;
    EventMessagesViewMessageDialog *dialog = m_dialog;
    chooseParent(dialog, u"Bob"_s, u"Ann Bob Lee"_s);
    UiHarness::type(dialog->messageField(), u"Late reminder"_s);
    UiHarness::click(dialog->sendButton());
    QTRY_COMPARE(view->messages()->rowCount(), 1);
    QCOMPARE(view->messages()->index(0).data(EventMessagesViewMessageModel::DayRole).toString(), u"2024-03-05"_s);
    const QDateTime stored = m_ui->backend().all(messagesPath(m_uid)).first().data.value(u"time"_s).toDateTime();
    QCOMPARE(stored.toMSecsSinceEpoch(), lateEvening.toMSecsSinceEpoch());
}

void EventMessagesTest::failedSendIsToldInTheDialog()
{
    m_ui->backend().set(u"Parent/p1"_s, parentDoc(u"p1"_s, u"Ann"_s, u"Bob Lee"_s));
    QVERIFY(showDialog());
    EventMessagesView *view = m_view;
    EventMessagesViewMessageDialog *dialog = m_dialog;
    chooseParent(dialog, u"ann"_s, u"Ann Bob Lee"_s);
    UiHarness::type(dialog->messageField(), u"Fees are due"_s);
    refuseWrites(m_ui->backend().settings().databasePath(), u"messages/*"_s, u"The disk is full"_s);
    UiHarness::click(dialog->sendButton());

    QTRY_VERIFY(dialog->failureText()->isVisible());
    QVERIFY(dialog->failureText()->text().startsWith(u"Error: "_s));
    QVERIFY(dialog->failureText()->text().contains(u"The disk is full"_s));
    QCOMPARE(m_ui->top(), dialog);
    QCOMPARE(dialog->messageField()->text(), u"Fees are due"_s);
    QVERIFY(dialog->sendButton()->isEnabled());
    QVERIFY(m_ui->backend().all(messagesPath(m_uid)).isEmpty());
    QCOMPARE(stateText(view), u"No Message sent yet"_s);
    m_ui->grabIfAsked(u"send_message_failed"_s);
}

QTEST_MAIN(EventMessagesTest)
#include "tst_event_messages.moc"
