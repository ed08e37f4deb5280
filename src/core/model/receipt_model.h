#pragma once

#include "core/model/field_reader.h"

#include <QList>

namespace vantora {

// One child's part of a receipt, and the Payment document written for it.
struct ReceiptLine
{
    QString student;
    QString studentName;
    QString sessionId;
    QString term;      // its dates as the receipt prints them
    qint64 amount = 0; // minor units
    QString payment;

    friend bool operator==(const ReceiptLine &, const ReceiptLine &) = default;
};

// A document of the collection "Receipt": what the front desk received from a family in
// one go, numbered per school year ("2026-0001") without gaps and kept under its number.
// Never deleted: a mistake is cancelled, its payments removed, and the receipt kept with
// why.
struct ReceiptModel
{
    OptionalText id;
    OptionalText number;
    std::optional<qint64> schoolYear;
    std::optional<qint64> sequence;
    OptionalText parent;  // the Parent document's identifier
    OptionalText family;  // the parents' names as they read when it was made
    QList<ReceiptLine> lines;
    std::optional<qint64> total;
    OptionalText currency;
    OptionalText method;
    OptionalText reference;
    OptionalText receivedBy;     // the staff member's address
    OptionalText receivedByName; // and name, when the account has a teacher record
    std::optional<QDateTime> recordedAt;
    // What the family still owed for the term after it; negative is credit.
    std::optional<qint64> balanceAfter;
    std::optional<bool> cancelled;
    OptionalText cancelReason;
    OptionalText cancelledBy;
    std::optional<QDateTime> cancelledAt;

    struct Key
    {
        static constexpr QLatin1String id{"id"};
        static constexpr QLatin1String number{"number"};
        static constexpr QLatin1String schoolYear{"schoolYear"};
        static constexpr QLatin1String sequence{"sequence"};
        static constexpr QLatin1String parent{"parent"};
        static constexpr QLatin1String family{"family"};
        static constexpr QLatin1String lines{"lines"};
        static constexpr QLatin1String total{"total"};
        static constexpr QLatin1String currency{"currency"};
        static constexpr QLatin1String method{"method"};
        static constexpr QLatin1String reference{"reference"};
        static constexpr QLatin1String receivedBy{"receivedBy"};
        static constexpr QLatin1String receivedByName{"receivedByName"};
        static constexpr QLatin1String recordedAt{"recordedAt"};
        static constexpr QLatin1String balanceAfter{"balanceAfter"};
        static constexpr QLatin1String cancelled{"cancelled"};
        static constexpr QLatin1String cancelReason{"cancelReason"};
        static constexpr QLatin1String cancelledBy{"cancelledBy"};
        static constexpr QLatin1String cancelledAt{"cancelledAt"};
    };

    static QString collection() { return QStringLiteral("Receipt"); }
    bool isCancelled() const { return cancelled.value_or(false); }
    // Throws BackendError naming the field when one holds a value of the wrong type.
    static ReceiptModel fromJson(const DocumentData &data, const QString &documentId = {});
    DocumentData toJson() const;
};

} // namespace vantora
