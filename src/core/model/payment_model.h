#pragma once

#include "core/model/field_reader.h"

#include <QStringList>

namespace vantora {

// A document of the collection "Payment".
struct PaymentModel
{
    OptionalText id;
    OptionalText date;
    OptionalText student;
    OptionalText amount;
    OptionalText sessionId;

    // The document's field names, for writes of a few fields and for queries.
    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String date{"date"};
        static constexpr QLatin1String student{"student"};
        static constexpr QLatin1String amount{"amount"};
        static constexpr QLatin1String sessionId{"sessionId"};
    };

    static QString collection() { return QStringLiteral("Payment"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static PaymentModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static PaymentModel fromStored(const StoredFields &fields, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
