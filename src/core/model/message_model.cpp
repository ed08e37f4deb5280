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
} // namespace

MessageModel MessageModel::fromJson(const DocumentData &data, const QString &documentId)
{
    const FieldReader reader(data, QStringLiteral("messages/.../message"), documentId);
    MessageModel record = readTextFields(kTextFields, reader);
    record.time = reader.timestamp(Key::time);
    return record;
}

DocumentData MessageModel::toJson() const
{
    DocumentData out;
    writeTextFields(kTextFields, *this, out);
    out.insert(Key::time, time ? QVariant(*time) : QVariant());
    return out;
}

QStringList MessageModel::keys()
{
    return textFieldKeys(kTextFields) << Key::time;
}

} // namespace vantora
