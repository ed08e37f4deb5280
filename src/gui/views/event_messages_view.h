#pragma once

#include "core/model/event_model.h"
#include "core/model/message_model.h"
#include "core/model/parent_model.h"
#include "toolkit/card_list_view.h"
#include "toolkit/latest_answer.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedWidget;

namespace vantora {

class CustomButton;
class CustomToggleButton;
class EventMessagesViewEventCard;
class EventMessagesViewEventModel;
class LoadStateView;
class EventMessagesViewMessageCard;
class EventMessagesViewMessageModel;
class ParentPickerModel;
class EventMessagesViewMessageDialog;

// "Events & Messages": a toggle between the school's events, each with its edit button,
// and the messages the signed-in account sent to parents, with the button that adds an
// event or writes a new message. Both lists are read each time their mode is shown, and
// again after the user's own changes.
class EventMessagesView : public QWidget
{
    Q_OBJECT

public:
    explicit EventMessagesView(QWidget *parent = nullptr);

    bool isMessagesMode() const { return m_messagesMode; }
    const std::optional<ParentModel> &chosenParent() const { return m_chosenParent; }
    const QString &messageText() const { return m_messageText; }

    CustomToggleButton *toggle() const { return m_toggle; }
    LoadStateView *state() const { return m_state; }
    CardListView *eventsList() const { return m_eventsList; }
    CardListView *messagesList() const { return m_messagesList; }
    EventMessagesViewEventModel *events() const { return m_events; }
    EventMessagesViewMessageModel *messages() const { return m_messages; }
    CustomButton *actionButton() const { return m_action; }
    // The parents the message dialog offers, read in the background once the messages show.
    ParentPickerModel *parents() const { return m_parents; }
    bool parentsRead() const { return m_parentsState == ParentsState::Read; }

    // The toggle: the other mode, read afresh.
    void toggleMode();
    // "Add a New Event" or "Send A New Message".
    void runAction();
    void openEditEvent(int row);
    // "Send" in the message dialog.
    void sendMessage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void readCurrentMode(bool keepPlace);
    // Shows the loading indicator unless the list is to keep its place; returns that place.
    int startReading(const CardListView *list, bool keepPlace);
    // The list at that place, or `emptyText` when it has no rows; true when shown.
    bool showList(CardListView *list, const QString &emptyText, int scrollPosition);
    void readEvents(bool keepPlace);
    void readMessages(bool keepPlace);
    void showEvents(const QList<EventModel> &events, int scrollPosition);
    void showMessages(const QList<MessageModel> &messages, bool keepReceivers, int scrollPosition);
    void readNextReceivers();
    void revealSentMessage();
    void messageSent();
    void messageFailed(const QString &failure);
    void openMessageDialog();
    void readParents();
    void offerParents();
    void pushEventPage(const QString &route, const QVariant &argument);
    void readAgainWhenUncovered();
    void applyMode();
    void applySizes();

    bool m_messagesMode = false;
    std::optional<ParentModel> m_chosenParent;
    QString m_messageText;
    // The message last sent, shown once the list has been read again.
    std::optional<MessageModel> m_sent;
    bool m_sending = false;
    bool m_readOnReturn = false;
    bool m_readingReceivers = false;
    enum class ParentsState { NotRead, Reading, Read, Failed };
    ParentsState m_parentsState = ParentsState::NotRead;
    QString m_parentsFailure;

    CustomToggleButton *m_toggle;
    LoadStateView *m_state;
    QStackedWidget *m_lists;
    CardListView *m_eventsList;
    CardListView *m_messagesList;
    EventMessagesViewEventModel *m_events;
    EventMessagesViewMessageModel *m_messages;
    ParentPickerModel *m_parents;
    EventMessagesViewEventCard *m_eventCards;
    EventMessagesViewMessageCard *m_messageCards;
    CustomButton *m_action;
    CustomButton *m_export = nullptr;
    QPointer<EventMessagesViewMessageDialog> m_dialog;
    LatestAnswer m_reads;
    LatestAnswer m_receiverReads;
    LatestAnswer m_parentReads;
};

} // namespace vantora
