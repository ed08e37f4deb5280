/*
 * Shows either the stored events or the sent messages on one page, with m_messagesMode deciding
 * which list, button text and reads apply. A list read runs from startReading() through the
 * backend call to showList(), and each read takes a ticket with next() so that the answer to an
 * older one is dropped. In messages mode the reads are chained: the messages first, then their
 * receivers in batches, then all parents for the message dialog. The draft of a message lives in
 * this view rather than in the dialog, so it outlasts a closed dialog. Change followers and the
 * return from an event page read the current list again without losing the place.
 */
#include "views/event_messages_view.h"

#include "components/list_export.h"
#include "core/services/list_sheets.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_toggle_button.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "core/services/firebase_messages.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/card_list_view.h"
#include "toolkit/change_follower.h"
#include "toolkit/error_alert.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "views/event_messages_view_event_card.h"
#include "views/event_messages_view_event_model.h"
#include "views/event_messages_view_message_card.h"
#include "views/event_messages_view_message_dialog.h"
#include "views/event_messages_view_message_model.h"
#include "views/event_messages_view_parent_selector.h"
#include "views/parent_picker_model.h"
#include "window_metrics.h"

#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vantora {

namespace {
// Receivers read per backend call: more than a screenful of cards.
constexpr int kReceiverBatch = 100;
const QSize kActionSize(240, 60);

CardListView *makeList(const QString &objectName, const QString &accessibleName, QAbstractItemModel *model,
                       CardListDelegate *delegate, QWidget *parent)
{
    auto *list = new CardListView(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    // Lets the view measure one card instead of every row, which is right only while all cards of
    // a list have the same height.
    list->setUniformItemSizes(true);
    list->setModel(model);
    list->setCardDelegate(delegate);
    list->verticalScrollBar()->setSingleStep(30);
    list->viewport()->setAutoFillBackground(false);
    return list;
}
} // namespace

EventMessagesView::EventMessagesView(QWidget *parent)
    : QWidget(parent)
    , m_toggle(new CustomToggleButton(QStringLiteral("Events"), QStringLiteral("Messages"), this))
    , m_state(new LoadStateView(this))
    , m_lists(new QStackedWidget(this))
    , m_events(new EventMessagesViewEventModel(this))
    , m_messages(new EventMessagesViewMessageModel(this))
    , m_parents(new ParentPickerModel(this))
    , m_eventCards(new EventMessagesViewEventCard(this))
    , m_messageCards(new EventMessagesViewMessageCard(this))
    , m_action(CustomButton::filled(QString(), palette::darkBlue(), kActionSize, QFont::Normal, this))
{
    setObjectName(QStringLiteral("eventMessagesView"));
    m_toggle->setObjectName(QStringLiteral("modeToggle"));
    m_toggle->setFontSize(13.5);
    m_state->message()->setObjectName(QStringLiteral("eventMessagesMessage"));
    m_eventsList = makeList(QStringLiteral("eventsList"), QStringLiteral("Events"), m_events, m_eventCards, m_lists);
    m_messagesList = makeList(QStringLiteral("messagesList"), QStringLiteral("Sent messages"), m_messages,
                              m_messageCards, m_lists);
    m_lists->addWidget(m_eventsList);
    m_lists->addWidget(m_messagesList);
    // Both lists sit inside the state view, so loading, an empty-list text or an error takes the
    // place of whichever list is current.
    m_state->setContent(m_lists);
    m_action->setObjectName(QStringLiteral("eventMessagesAction"));

    auto *column = new QVBoxLayout(this);
    // The three parts are fractions of the window's height: little room is left between them.
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(m_toggle, 0, Qt::AlignHCenter);
    column->addWidget(m_state, 0, Qt::AlignHCenter);
    column->addWidget(m_action, 0, Qt::AlignHCenter);
    // The table is made from the rows the model holds when this function runs, so exporting needs
    // no read of its own.
    m_export = ListExport::forTable(this, QStringLiteral("events"), [this] {
        QList<EventModel> events;
        for (int row = 0; row < m_events->rowCount(); ++row)
            events.append(m_events->eventAt(row));
        return ListSheets::events(events);
    });
    column->addWidget(m_export, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // The pencil of a card, or Enter and Space on the current card, edits the event.
    connect(m_eventsList, &CardListView::actionPressed, this,
            [this](const QModelIndex &index, int) { openEditEvent(index.row()); });
    connect(m_toggle, &CustomToggleButton::toggled, this, &EventMessagesView::toggleMode);
    connect(m_action, &QAbstractButton::clicked, this, &EventMessagesView::runAction);
    // Receivers of the cards scrolled to are read next.
    connect(m_messagesList->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &EventMessagesView::readNextReceivers);
    new WindowSizeFollower(this, [this] { applySizes(); });
    // Events written here or elsewhere show at once, where the list was scrolled to.
    new ChangeFollower(this, {EventModel::collection()}, [this] {
        if (!m_messagesMode)
            readEvents(true);
    });
    // As with events, a change to the list that is not showing is ignored: toggleMode() reads that
    // list afresh when it is switched to.
    new ChangeFollower(this, FirebaseMessages().watchMessages(this), [this] {
        if (m_messagesMode)
            readMessages(true);
    });
    applyMode();
    readCurrentMode(false);
}

void EventMessagesView::toggleMode()
{
    m_messagesMode = !m_messagesMode;
    // The parents are read again for the messages shown next.
    m_parentReads.next();
    // The parents' answer still on its way has just been dropped, so its handlers will not move
    // the state on. Left at Reading, it would make readParents() return early from then on.
    m_parentsState = ParentsState::NotRead;
    applyMode();
    readCurrentMode(false);
}

// Brings the controls in line with m_messagesMode but reads nothing; readCurrentMode() has to
// follow. The export is hidden for messages because its rows come from the events model.
void EventMessagesView::applyMode()
{
    m_toggle->setToggled(m_messagesMode);
    const QString action = m_messagesMode ? QStringLiteral("Send A New Message") : QStringLiteral("Add a New Event");
    m_action->setText(action);
    m_action->setAccessibleName(action);
    m_lists->setCurrentWidget(m_messagesMode ? m_messagesList : m_eventsList);
    m_export->setVisible(!m_messagesMode);
}

void EventMessagesView::readCurrentMode(bool keepPlace)
{
    if (m_messagesMode)
        readMessages(keepPlace);
    else
        readEvents(keepPlace);
}

// Returns the scroll position to give to showList() once the answer is in. With the bar at 900,
// keepPlace returns 900 and a list in view stays there; without it the result is 0 and the loading
// state shows. A kept read also shows loading when an error or the empty-list text is up, since
// there is no list to leave in view.
int EventMessagesView::startReading(const CardListView *list, bool keepPlace)
{
    // A list read again after the user's own change stays in view, where it was.
    const int position = keepPlace ? list->verticalScrollBar()->value() : 0;
    if (!keepPlace || m_state->state() != LoadStateView::State::Content)
        m_state->showLoading();
    return position;
}

// Call this after the model has its new rows, because the row count decides between the list and
// emptyText. Returns false for an empty list. The scroll bar limits the position to its range: 900
// in a list that now ends at 600 gives 600.
bool EventMessagesView::showList(CardListView *list, const QString &emptyText, int scrollPosition)
{
    if (list->model()->rowCount() == 0) {
        m_state->showMessage(emptyText);
        return false;
    }
    m_state->showContent();
    // Laid out now, so that the scroll bar can take the position back.
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(scrollPosition);
    return true;
}

// Events and messages share m_reads, so switching modes during a read drops the answer for the
// list left behind. A failure replaces the list with the error, even when the place was to be
// kept.
void EventMessagesView::readEvents(bool keepPlace)
{
    const int position = startReading(m_eventsList, keepPlace);
    whenFinished(
        FirebaseConnect().getEvents(), this, m_reads.next(),
        [this, position](const QList<EventModel> &events) { showEvents(events, position); },
        [this](const QString &failure) { m_state->showError(failure); });
}

void EventMessagesView::showEvents(const QList<EventModel> &events, int scrollPosition)
{
    m_events->setEvents(events);
    showList(m_eventsList, QStringLiteral("No events added yet"), scrollPosition);
}

void EventMessagesView::readMessages(bool keepPlace)
{
    const int position = startReading(m_messagesList, keepPlace);
    // Receivers still being read belong to the list being replaced.
    m_receiverReads.next();
    // The handlers of the dropped read would have cleared this flag. Left set, it would stop
    // readNextReceivers() from ever reading for the new list.
    m_readingReceivers = false;
    whenFinished(
        FirebaseMessages().getMessages(), this, m_reads.next(),
        [this, keepPlace, position](const QList<MessageModel> &messages) {
            showMessages(messages, keepPlace, position);
        },
        [this](const QString &failure) {
            m_state->showError(failure);
            // A message can still be written when the list fails to load, so the dialog's parents
            // are read here too.
            readParents();
        });
}

// An empty list has no receivers to wait for, so the parents are read at once. Otherwise the
// message just sent is scrolled to first, so that the receivers asked for here start from the row
// then in view.
void EventMessagesView::showMessages(const QList<MessageModel> &messages, bool keepReceivers, int scrollPosition)
{
    m_messages->setMessages(messages, keepReceivers);
    if (!showList(m_messagesList, QStringLiteral("No Message sent yet"), scrollPosition)) {
        readParents();
        return;
    }
    revealSentMessage();
    readNextReceivers();
}

// Reads one batch at a time, starting from the card at the top of the view. Scrolling during a
// read returns early here, yet is not lost: both answer handlers call this again, and it then
// starts from wherever the list has been scrolled to. The chain ends when the model hands out no
// more identifiers.
void EventMessagesView::readNextReceivers()
{
    if (m_readingReceivers || !m_messagesMode || m_messages->rowCount() == 0)
        return;
    const QModelIndex firstShown = m_messagesList->indexAt(QPoint(1, 1));
    const QStringList ids =
        m_messages->takeReceiversToRead(firstShown.isValid() ? firstShown.row() : 0, kReceiverBatch);
    if (ids.isEmpty())
        return;
    m_readingReceivers = true;
    whenFinished(
        FirebaseConnect().getParentLookups(ids), this, m_receiverReads.next(),
        [this](const QList<ParentLookup> &found) {
            m_readingReceivers = false;
            m_messages->setReceivers(found);
            // The first screenful shows: the message dialog's parents are read next.
            readParents();
            readNextReceivers();
        },
        [this, ids](const QString &failure) {
            m_readingReceivers = false;
            // A failure brings only its text, so the batch's identifiers are captured to tell the
            // model which receivers it concerns. The next batch is tried all the same.
            m_messages->setReceiversFailed(ids, failure);
            readParents();
            readNextReceivers();
        });
}

void EventMessagesView::runAction()
{
    if (m_messagesMode)
        openMessageDialog();
    else
        pushEventPage(routes::eventInfo(), {});
}

// An invalid index has row -1, which the range check turns away before eventAt() is asked.
void EventMessagesView::openEditEvent(int row)
{
    if (m_messagesMode || row < 0 || row >= m_events->rowCount())
        return;
    pushEventPage(routes::editEvent(), QVariant::fromValue(m_events->eventAt(row)));
}

void EventMessagesView::pushEventPage(const QString &route, const QVariant &argument)
{
    Navigator *navigator = Navigator::of(this);
    // A press that reaches the view while something covers it opens nothing.
    if (!navigator || !navigator->isTop(this))
        return;
    // Marks that an event page is about to cover the view. The message dialog does not set this,
    // so closing it causes no read in readAgainWhenUncovered().
    m_readOnReturn = true;
    navigator->pushNamed(route, argument);
}

void EventMessagesView::readAgainWhenUncovered()
{
    // Back from adding or editing an event: the list shows what was written there.
    const Navigator *navigator = Navigator::of(this);
    if (!m_readOnReturn || !navigator || !navigator->isTop(this))
        return;
    m_readOnReturn = false;
    readCurrentMode(true);
}

// The new dialog starts from the kept parent and text, and its signals copy each change back here.
// It is also told whether a send is running, since one started from an earlier dialog may not have
// ended.
void EventMessagesView::openMessageDialog()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !navigator->isTop(this))
        return;
    m_dialog = new EventMessagesViewMessageDialog(m_chosenParent, m_messageText);
    m_dialog->setSending(m_sending);
    connect(m_dialog, &EventMessagesViewMessageDialog::parentChosen, this,
            [this](const ParentModel &parent) { m_chosenParent = parent; });
    connect(m_dialog, &EventMessagesViewMessageDialog::textEdited, this,
            [this](const QString &text) { m_messageText = text; });
    connect(m_dialog, &EventMessagesViewMessageDialog::sendPressed, this, &EventMessagesView::sendMessage);
    navigator->pushDialog(m_dialog, true);
    // Not read yet, or the last read failed: read now.
    readParents();
    // Hands over parents that were read earlier. While a read is running this does nothing, and
    // its answer calls offerParents() again. An old failure is not shown, because readParents()
    // has just moved the state from Failed to Reading.
    offerParents();
}

// May be called from several places without knowing which came first: Reading and Read return
// early, while NotRead and Failed start a read.
void EventMessagesView::readParents()
{
    // Thirty thousand parents take a while to read: they are read once the messages show,
    // so that the dialog can offer them the moment it opens.
    if (!m_messagesMode || m_parentsState == ParentsState::Reading || m_parentsState == ParentsState::Read)
        return;
    m_parentsState = ParentsState::Reading;
    whenFinished(
        FirebaseConnect().getAllParents(), this, m_parentReads.next(),
        [this](const QList<ParentModel> &parents) {
            m_parents->setParents(parents, QString());
            m_parentsState = ParentsState::Read;
            offerParents();
        },
        [this](const QString &failure) {
            m_parentsFailure = failure;
            m_parentsState = ParentsState::Failed;
            offerParents();
        });
}

// Called both when the dialog opens and when a read ends, as either can come first.
void EventMessagesView::offerParents()
{
    if (!m_dialog)
        return;
    if (m_parentsState == ParentsState::Read)
        m_dialog->selector()->showParents(m_parents);
    else if (m_parentsState == ParentsState::Failed)
        m_dialog->selector()->showFailure(m_parentsFailure);
}

void EventMessagesView::sendMessage()
{
    // Texts are sent as typed: only an empty one, or no parent chosen, is refused.
    if (m_sending || m_messageText.isEmpty() || !m_chosenParent)
        return;
    const QString receiverId = m_chosenParent->id.value_or(QString());
    if (receiverId.isEmpty()) {
        messageFailed(QStringLiteral("The chosen parent has no identifier, so the message cannot reach them."));
        return;
    }
    m_sending = true;
    if (m_dialog)
        m_dialog->setSending(true);
    // The answer to a send brings no identifier, so the receiver and the text are remembered for
    // revealSentMessage() to find the stored message by.
    m_sent = MessageModel{{}, receiverId, m_messageText, {}, {}};
    // No ticket is taken here, unlike for the list reads: the outcome must arrive even after a
    // change of mode, or m_sending would stay set and block every later message.
    whenFinished(FirebaseMessages().sendMessage(m_messageText, receiverId), this,
                 [this] { messageSent(); }, [this](const QString &failure) { messageFailed(failure); });
}

// Clears the text but keeps the chosen parent, so the next dialog opens on the same one. If the
// user has gone over to the events meanwhile, there is no row to reveal and m_sent is dropped.
void EventMessagesView::messageSent()
{
    m_sending = false;
    m_messageText.clear();
    if (Navigator *navigator = Navigator::of(this); navigator && m_dialog)
        navigator->removeRoute(m_dialog);
    // Read again so that the list shows the message as stored, then bring it into view.
    if (m_messagesMode)
        readMessages(m_state->state() == LoadStateView::State::Content);
    else
        m_sent.reset();
}

// The text and the parent are left as they are, so the same message can be sent again. Also
// reached before any send has started, when the chosen parent has no identifier.
void EventMessagesView::messageFailed(const QString &failure)
{
    m_sending = false;
    m_sent.reset();
    if (m_dialog) {
        m_dialog->setSending(false);
        m_dialog->showFailure(failure);
    } else {
        // The dialog was closed meanwhile; the text is kept for the next one.
        showErrorAlert(this, failure);
    }
}

void EventMessagesView::revealSentMessage()
{
    if (!m_sent)
        return;
    const int row =
        m_messages->rowOfNewest(m_sent->receiverId.value_or(QString()), m_sent->message.value_or(QString()));
    // Cleared only after the lookup has used it, and also when no row was found, so that a later
    // read does not scroll the list away from the user.
    m_sent.reset();
    if (row < 0)
        return;
    const QModelIndex index = m_messages->index(row);
    m_messagesList->setCurrentIndex(index);
    m_messagesList->scrollTo(index, QAbstractItemView::PositionAtTop);
}

// A widget can be shown many times, so the unique connection keeps topChanged from calling the
// slot once per showing. Qt can only recognise a repeated connection to a member function, so a
// lambda would not do here.
void EventMessagesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (Navigator *navigator = Navigator::of(this))
        connect(navigator, &Navigator::topChanged, this, &EventMessagesView::readAgainWhenUncovered,
                Qt::UniqueConnection);
}

// Sizes follow the window: at 1000 by 800 the list area is about 500 by 480, an event card about
// 272 high and a message card about 200. A list is laid out again only when setCardHeight()
// returns true.
void EventMessagesView::applySizes()
{
    m_toggle->setMetrics(windowWidthFraction(this, 0.6), windowHeightFraction(this, 0.14),
                         windowWidthFraction(this, 0.14), windowHeightFraction(this, 0.12));
    m_state->setFixedSize(windowWidthFraction(this, 0.5), windowHeightFraction(this, 0.6));
    // A list of uniform rows keeps the size of its first row until laid out again.
    if (m_eventCards->setCardHeight(windowHeightFraction(this, 0.34)))
        m_eventsList->doItemsLayout();
    if (m_messageCards->setCardHeight(windowHeightFraction(this, 0.25)))
        m_messagesList->doItemsLayout();
}

} // namespace vantora
