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

    static QString collection() { return QStringLiteral("Payment"); }
    // Throws BackendError when a field holds a value of the wrong type.
    static PaymentModel fromJson(const DocumentData &data, const QString &documentId = {});
    // Every key, absent fields as null.
    DocumentData toJson() const;
    // The keys in declaration order.
    static QStringList keys();
};

} // namespace vantora
