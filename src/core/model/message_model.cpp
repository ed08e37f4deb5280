#include "core/model/message_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kTextFields{
    TextField<MessageModel>{"senderId", &MessageModel::senderId},
    TextField<MessageModel>{"receiverId", &MessageModel::receiverId},
    TextField<MessageModel>{"message", &MessageModel::message},
    TextField<MessageModel>{"senderEmail", &MessageModel::senderEmail},
};
const QString kTime = QStringLiteral("time");
} // namespace

MessageModel MessageModel::fromJson(const DocumentData &data, const QString &documentId)
{
    const FieldReader reader(data, QStringLiteral("messages/.../message"), documentId);
    MessageModel record = readTextFields(kTextFields, reader);
    record.time = reader.timestamp(kTime);
    return record;
}

DocumentData MessageModel::toJson() const
{
    DocumentData out;
    writeTextFields(kTextFields, *this, out);
    out.insert(kTime, time ? QVariant(*time) : QVariant());
    return out;
}

QStringList MessageModel::keys()
{
    return textFieldKeys(kTextFields) << kTime;
}

} // namespace vantora
