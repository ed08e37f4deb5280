/*
 * Converts receipts between ReceiptModel and a map of values. Plain texts go through a shared
 * table, while numbers, times and the cancelled flag are handled one by one. The receipt's lines
 * are a list of nested maps, which FieldReader has no method for, so readLines checks and unpacks
 * them itself. A malformed line throws, so the caller gets no partly read receipt.
 */
#include "core/model/receipt_model.h"

#include "core/backend/backend_error.h"
#include "core/model/text_record.h"

namespace vantora {

namespace {

// Both directions walk this table, so a text member missing here would be neither read nor
// written.
const std::array kTextFields{
    TextField<ReceiptModel>{ReceiptModel::Key::id, &ReceiptModel::id},
    TextField<ReceiptModel>{ReceiptModel::Key::number, &ReceiptModel::number},
    TextField<ReceiptModel>{ReceiptModel::Key::parent, &ReceiptModel::parent},
    TextField<ReceiptModel>{ReceiptModel::Key::family, &ReceiptModel::family},
    TextField<ReceiptModel>{ReceiptModel::Key::currency, &ReceiptModel::currency},
    TextField<ReceiptModel>{ReceiptModel::Key::method, &ReceiptModel::method},
    TextField<ReceiptModel>{ReceiptModel::Key::reference, &ReceiptModel::reference},
    TextField<ReceiptModel>{ReceiptModel::Key::receivedBy, &ReceiptModel::receivedBy},
    TextField<ReceiptModel>{ReceiptModel::Key::receivedByName, &ReceiptModel::receivedByName},
    TextField<ReceiptModel>{ReceiptModel::Key::cancelReason, &ReceiptModel::cancelReason},
    TextField<ReceiptModel>{ReceiptModel::Key::cancelledBy, &ReceiptModel::cancelledBy},
};

// Keys inside one line's map, shared by readLines and toJson; a change to one makes lines stored
// under the old key read differently.
const QLatin1String kStudent("student");
const QLatin1String kStudentName("studentName");
const QLatin1String kSession("sessionId");
const QLatin1String kTerm("term");
const QLatin1String kAmount("amount");
const QLatin1String kPayment("payment");

// Does not return, so the checks in readLines can use a value right after testing it. `what`
// completes the sentence, as in: a line of "lines" is not a map.
[[noreturn]] void badLine(const QString &documentId, const QString &what)
{
    throw BackendError(QStringLiteral("Cannot read Receipt/%1: a line of \"lines\" %2").arg(documentId, what));
}

QList<ReceiptLine> readLines(const QVariant &value, const QString &documentId)
{
    QList<ReceiptLine> lines;
    // A null list is a receipt without lines, not an error; a value of another kind fails below.
    if (valueKind(value) == ValueKind::Null)
        return lines;
    if (valueKind(value) != ValueKind::List)
        badLine(documentId, QStringLiteral("is not in a list"));
    for (const QVariant &item : value.toList()) {
        if (valueKind(item) != ValueKind::Map)
            badLine(documentId, QStringLiteral("is not a map"));
        const QVariantMap map = item.toMap();
        // A null text becomes an empty string, so a ReceiptLine does not tell the two apart. Other
        // kinds are refused instead of being converted by toString().
        const auto text = [&](QLatin1String key) {
            const QVariant field = map.value(key);
            if (valueKind(field) != ValueKind::Text && valueKind(field) != ValueKind::Null)
                badLine(documentId, QStringLiteral("holds \"%1\" that is not text").arg(key));
            return field.toString();
        };
        // Unlike the texts, the amount may not be null: it must already be an integer, since a
        // default of 0 would hide a damaged line.
        const QVariant amount = map.value(kAmount);
        if (valueKind(amount) != ValueKind::Integer)
            badLine(documentId, QStringLiteral("has no whole-number \"amount\""));
        // Filled by position, so the order must follow the declaration of ReceiptLine. Swapping
        // two texts would still compile and put them in the wrong members.
        lines.append({text(kStudent), text(kStudentName), text(kSession), text(kTerm), amount.toLongLong(),
                      text(kPayment)});
    }
    return lines;
}

} // namespace

ReceiptModel ReceiptModel::fromJson(const DocumentData &data, const QString &documentId)
{
    const FieldReader reader(data, collection(), documentId);
    ReceiptModel record = readTextFields(kTextFields, reader);
    record.schoolYear = reader.integer(Key::schoolYear);
    record.sequence = reader.integer(Key::sequence);
    record.total = reader.integer(Key::total);
    record.balanceAfter = reader.integer(Key::balanceAfter);
    record.recordedAt = reader.timestamp(Key::recordedAt);
    record.cancelled = reader.boolean(Key::cancelled);
    record.cancelledAt = reader.timestamp(Key::cancelledAt);
    // The identifier serves only the error messages. When the caller gives none, the receipt's own
    // id stands in, which is why the text fields must be read before this.
    record.lines = readLines(data.value(Key::lines), documentId.isEmpty() ? record.id.value_or(QString()) : documentId);
    return record;
}

DocumentData ReceiptModel::toJson() const
{
    DocumentData out;
    writeTextFields(kTextFields, *this, out);
    out.insert(Key::schoolYear, integerValue(schoolYear));
    out.insert(Key::sequence, integerValue(sequence));
    out.insert(Key::total, integerValue(total));
    out.insert(Key::balanceAfter, integerValue(balanceAfter));
    out.insert(Key::recordedAt, recordedAt ? QVariant(recordedAt->toUTC()) : QVariant());
    out.insert(Key::cancelled, cancelled ? QVariant(*cancelled) : QVariant());
    out.insert(Key::cancelledAt, cancelledAt ? QVariant(cancelledAt->toUTC()) : QVariant());
    // Stays an empty list when there are no lines, so the key holds a list and not null.
    QVariantList lineList;
    for (const ReceiptLine &line : lines)
        lineList.append(QVariantMap{{kStudent, line.student}, {kStudentName, line.studentName},
                                    {kSession, line.sessionId}, {kTerm, line.term},
                                    {kAmount, QVariant::fromValue(line.amount)},
                                    {kPayment, line.payment}});
    out.insert(Key::lines, lineList);
    return out;
}

} // namespace vantora
