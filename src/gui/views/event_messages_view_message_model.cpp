/*
 * Joins two stores when a view asks for data: the messages in the order given, and a hash of
 * receivers keyed by identifier. After setMessages() the owner takes identifiers with
 * takeReceiversToRead(), which marks them as Reading, and returns the answers through
 * setReceivers() or setReceiversFailed(), which refresh the rows. An identifier missing from the
 * hash also reads as Reading, because that is the default state of a Receiver. Rows therefore look
 * the same before and during their lookup.
 */
#include "views/event_messages_view_message_model.h"

#include "views/parent_picker_model.h"

#include <QSet>

namespace vantora {

namespace {
const QString kDash = QStringLiteral("–");

QString receiverIdOf(const MessageModel &message)
{
    return message.receiverId.value_or(QString());
}
} // namespace

void EventMessagesViewMessageModel::setMessages(const QList<MessageModel> &messages, bool keepReceivers)
{
    beginResetModel();
    m_messages = messages;
    if (!keepReceivers) {
        m_receivers.clear();
    } else {
        // Receivers still being read by an earlier list will not be answered here.
        for (auto it = m_receivers.begin(); it != m_receivers.end();) {
            // An entry left in Reading would be skipped by takeReceiversToRead(), so its rows
            // would go on loading. Failed entries are kept as well as Shown ones, so a failed
            // receiver is not asked for again under keepReceivers.
            if (it->state == ReceiverState::Reading)
                it = m_receivers.erase(it);
            else
                ++it;
        }
    }
    endResetModel();
}

QStringList EventMessagesViewMessageModel::takeReceiversToRead(int firstRow, int limit)
{
    QStringList ids;
    QSet<QString> taken;
    const int count = int(m_messages.size());
    // The inner qMax keeps the upper bound at 0 for an empty list, since qBound needs its minimum
    // not to exceed its maximum. With 5 messages and firstRow 3, the loop visits rows 3, 4, 0, 1,
    // 2. A firstRow of -1 starts at 0.
    const int start = qBound(0, firstRow, qMax(0, count - 1));
    for (int step = 0; step < count && ids.size() < limit; ++step) {
        const QString id = receiverIdOf(m_messages.at((start + step) % count));
        // The hash is filled only after the loop, so `taken` is what keeps a receiver with several
        // messages from being listed twice in one batch.
        if (id.isEmpty() || m_receivers.contains(id) || taken.contains(id))
            continue;
        taken.insert(id);
        ids.append(id);
    }
    for (const QString &id : std::as_const(ids))
        m_receivers.insert(id, Receiver{});
    return ids;
}

void EventMessagesViewMessageModel::setReceivers(const QList<ParentLookup> &lookups)
{
    // A non-empty failure decides the state, whatever the parent holds. An answer with neither
    // failure nor parent counts as Shown, with a dash.
    for (const ParentLookup &lookup : lookups) {
        if (!lookup.failure.isEmpty())
            m_receivers.insert(lookup.id, Receiver{ReceiverState::Failed, lookup.failure});
        else
            m_receivers.insert(lookup.id, Receiver{ReceiverState::Shown, receiverText(lookup.parent)});
    }
    receiversChanged();
}

void EventMessagesViewMessageModel::setReceiversFailed(const QStringList &ids, const QString &failure)
{
    for (const QString &id : ids)
        m_receivers.insert(id, Receiver{ReceiverState::Failed, failure});
    receiversChanged();
}

bool EventMessagesViewMessageModel::allReceiversRead() const
{
    // True for an empty list. A receiver that was never taken for reading counts as unread too, so
    // the owner has to keep taking batches until none are left.
    return std::none_of(m_messages.cbegin(), m_messages.cend(), [this](const MessageModel &message) {
        return receiverOf(message).state == ReceiverState::Reading;
    });
}

int EventMessagesViewMessageModel::rowOfNewest(const QString &receiverId, const QString &text) const
{
    int found = -1;
    for (int row = 0; row < m_messages.size(); ++row) {
        const MessageModel &message = m_messages.at(row);
        if (receiverIdOf(message) != receiverId || message.message != OptionalText(text))
            continue;
        // Rows need not be in order of time, so the times are compared. With >=, rows 2 and 5 of
        // equal time give 5.
        if (found < 0 || message.time.value_or(QDateTime()) >= m_messages.at(found).time.value_or(QDateTime()))
            found = row;
    }
    return found;
}

void EventMessagesViewMessageModel::receiversChanged()
{
    // One receiver can belong to many rows, so the whole range is refreshed. An empty list has no
    // last row to name.
    if (!m_messages.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_messages.size()) - 1));
}

EventMessagesViewMessageModel::Receiver EventMessagesViewMessageModel::receiverOf(const MessageModel &message) const
{
    const QString id = receiverIdOf(message);
    // Without an identifier there is nothing to look up, and takeReceiversToRead() skips such
    // messages. Shown keeps them from holding allReceiversRead() at false.
    if (id.isEmpty())
        return Receiver{ReceiverState::Shown, kDash};
    return m_receivers.value(id);
}

int EventMessagesViewMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant EventMessagesViewMessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_messages.size())
        return {};
    const MessageModel &message = m_messages.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return message.message.value_or(QString());
    case DayRole: return dayText(message);
    case ReceiverStateRole: return QVariant::fromValue(receiverOf(message).state);
    // Receiver::text holds either names or a failure, so the state is checked before the text is
    // given out under this role or FailureRole.
    case ReceiverRole: {
        const Receiver receiver = receiverOf(message);
        return receiver.state == ReceiverState::Shown ? receiver.text : QString();
    }
    case FailureRole: {
        const Receiver receiver = receiverOf(message);
        return receiver.state == ReceiverState::Failed ? receiver.text : QString();
    }
    // The three texts go into one arg() call, which replaces in a single pass. A "%1" inside a
    // message is then left as typed.
    case Qt::AccessibleTextRole: {
        const Receiver receiver = receiverOf(message);
        if (receiver.state == ReceiverState::Failed)
            return QString(QStringLiteral("Error: ") + receiver.text);
        // "loading", as the other cards say of a value still being read.
        return QStringLiteral("%1, To: %2, Message: %3")
            .arg(dayText(message),
                 receiver.state == ReceiverState::Shown ? receiver.text : QStringLiteral("loading"),
                 message.message.value_or(QString()));
    }
    default: return {};
    }
}

QString EventMessagesViewMessageModel::dayText(const MessageModel &message)
{
    if (!message.time || !message.time->isValid())
        return {};
    // The conversion comes before the date is taken: 23:30 UTC, seen two hours ahead of UTC,
    // belongs to the next day.
    return message.time->toLocalTime().date().toString(Qt::ISODate);
}

QString EventMessagesViewMessageModel::receiverText(const std::optional<ParentModel> &parent)
{
    const QString names = parent ? ParentPickerModel::entryText(*parent) : QString();
    return names.trimmed().isEmpty() ? kDash : names;
}

} // namespace vantora
