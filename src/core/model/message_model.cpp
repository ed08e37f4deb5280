/*
 * Converts chat message documents to and from MessageModel. Four text fields go through a shared
 * table, while the time, being a QDateTime, is handled by hand next to each use of that table: in
 * the reader, in toJson() and in keys().
 */
#include "core/model/message_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kTextFields{
    TextField<MessageModel>{MessageModel::Key::senderId, &MessageModel::senderId},
    TextField<MessageModel>{MessageModel::Key::receiverId, &MessageModel::receiverId},
    TextField<MessageModel>{MessageModel::Key::message, &MessageModel::message},
    TextField<MessageModel>{MessageModel::Key::senderEmail, &MessageModel::senderEmail},
};

// Both forms of a document read alike.
MessageModel readMessageModel(const FieldReader &reader)
{
    MessageModel record = readTextFields(kTextFields, reader);
    record.time = reader.timestamp(MessageModel::Key::time);
    return record;
}

} // namespace

MessageModel MessageModel::fromJson(const DocumentData &data, const QString &documentId)
{
    // The reader gets the pattern of the nested path here, not collection(), which returns just
    // "message".
    return readMessageModel(FieldReader(data, QStringLiteral("messages/.../message"), documentId));
}

MessageModel MessageModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readMessageModel(FieldReader(fields, QStringLiteral("messages/.../message"), documentId));
}

DocumentData MessageModel::toJson() const
{
    DocumentData out;
    writeTextFields(kTextFields, *this, out);
    // An absent time is stored as an invalid QVariant, so the key is still present in the result.
    out.insert(Key::time, time ? QVariant(*time) : QVariant());
    return out;
}

QStringList MessageModel::keys()
{
    // The time comes last, as in the struct, giving five keys in all.
    return textFieldKeys(kTextFields) << Key::time;
}

} // namespace vantora
