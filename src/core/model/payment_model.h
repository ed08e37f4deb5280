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
    // Written by the front desk only, and only when set: a payment of the "Pay Session"
    // dialog keeps its five keys.
    OptionalText receipt;    // the receipt's number, which is its document's identifier
    OptionalText method;     // "cash", "cheque", "transfer" or "card"
    OptionalText reference;  // the cheque's number, the transfer's or the card slip's
    OptionalText receivedBy; // the staff member's address
    std::optional<QDateTime> recordedAt;

    // The document's field names, for writes of a few fields and for queries.
    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String date{"date"};
        static constexpr QLatin1String student{"student"};
        static constexpr QLatin1String amount{"amount"};
        static constexpr QLatin1String sessionId{"sessionId"};
        static constexpr QLatin1String receipt{"receipt"};
        static constexpr QLatin1String method{"method"};
        static constexpr QLatin1String reference{"reference"};
        static constexpr QLatin1String receivedBy{"receivedBy"};
        static constexpr QLatin1String recordedAt{"recordedAt"};
    };

    static QString collection() { return QStringLiteral("Payment"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static PaymentModel fromJson(const DocumentData &data, const QString &documentId = {});
    // The same from the fields as stored, without a map of values between.
    static PaymentModel fromStored(const StoredFields &fields, const QString &documentId = {});
    // The five keys, absent ones as null, and the desk's fields that are set.
    DocumentData toJson() const;
    // The five keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
