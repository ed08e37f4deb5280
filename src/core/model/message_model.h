#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of a sub-collection "messages/<sender uid>/message". Messages carry no id.
struct MessageModel
{
    OptionalText senderId;
    OptionalText receiverId;
    OptionalText message;
    OptionalText senderEmail;
    std::optional<QDateTime> time;

    static QString collection() { return QStringLiteral("message"); }
    static MessageModel fromJson(const DocumentData &data, const QString &documentId = {});
    DocumentData toJson() const;
    static QStringList keys();
};

} // namespace vantora
