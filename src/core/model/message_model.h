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

    // The document's field names, for writes of a few fields and for queries.
    struct Key
    {
        static constexpr QLatin1String senderId{"senderId"};
        static constexpr QLatin1String receiverId{"receiverId"};
        static constexpr QLatin1String message{"message"};
        static constexpr QLatin1String senderEmail{"senderEmail"};
        static constexpr QLatin1String time{"time"};
    };

    static QString collection() { return QStringLiteral("message"); }
    static MessageModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static MessageModel fromStored(const StoredFields &fields, const QString &documentId = {});
    DocumentData toJson() const;
    static QStringList keys();
};

} // namespace vantora
