#pragma once

#include "core/model/message_model.h"
#include "core/services/parent_lookup.h"

#include <QAbstractListModel>
#include <QHash>

namespace vantora {

// The messages the signed-in account sent, in the order read, with their receivers as
// far as they have been read. Receivers are read in batches by the list's owner: it
// takes the identifiers to read with takeReceiversToRead() and hands back the answers.
class EventMessagesViewMessageModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class ReceiverState { Reading, Shown, Failed };
    Q_ENUM(ReceiverState)
    enum Role { DayRole = Qt::UserRole + 1, ReceiverRole, ReceiverStateRole, FailureRole };

    using QAbstractListModel::QAbstractListModel;

    // With `keepReceivers` the receivers already read stay known (the same list read again).
    void setMessages(const QList<MessageModel> &messages, bool keepReceivers);
    const MessageModel &messageAt(int row) const { return m_messages.at(row); }

    // Up to `limit` receivers nobody has asked for yet, of the rows from `firstRow` down
    // and then from the top; from now on they count as being read.
    QStringList takeReceiversToRead(int firstRow, int limit);
    void setReceivers(const QList<ParentLookup> &lookups);
    void setReceiversFailed(const QStringList &ids, const QString &failure);
    // True once every receiver has been read, or has failed to be.
    bool allReceiversRead() const;

    // The last row with this text to this receiver, or -1: a message just sent.
    int rowOfNewest(const QString &receiverId, const QString &text) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the message text; DayRole: the day it was sent; ReceiverRole: who it went
    // to; ReceiverStateRole: a ReceiverState; FailureRole: why the receiver could not be read.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The local day of the message's time, as YYYY-MM-DD; empty without a time.
    static QString dayText(const MessageModel &message);
    // The receiver's names, or a dash for a parent that no longer exists or has no name.
    static QString receiverText(const std::optional<ParentModel> &parent);

private:
    struct Receiver
    {
        ReceiverState state = ReceiverState::Reading;
        QString text; // the names, or the failure
    };

    Receiver receiverOf(const MessageModel &message) const;
    void receiversChanged();

    QList<MessageModel> m_messages;
    QHash<QString, Receiver> m_receivers;
};

} // namespace vantora
