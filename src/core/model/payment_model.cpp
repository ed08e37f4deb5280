/*
 * Converts payments between PaymentModel and their document form, driven by two tables that pair a
 * text key with its member. Both readers wrap their input in a FieldReader and hand it to one
 * shared routine, so a map and the stored fields fill a record alike. The tables are kept apart
 * because writing treats them differently: keys of the first go out even when absent, as null,
 * those of the second only when set.
 */
#include "core/model/payment_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kFields{
    TextField<PaymentModel>{PaymentModel::Key::id, &PaymentModel::id},
    TextField<PaymentModel>{PaymentModel::Key::date, &PaymentModel::date},
    TextField<PaymentModel>{PaymentModel::Key::student, &PaymentModel::student},
    TextField<PaymentModel>{PaymentModel::Key::amount, &PaymentModel::amount},
    TextField<PaymentModel>{PaymentModel::Key::sessionId, &PaymentModel::sessionId},
};
// An entry here is read like the others, but it leaves no key behind when absent and keys() does
// not report it.
const std::array kDeskFields{
    TextField<PaymentModel>{PaymentModel::Key::receipt, &PaymentModel::receipt},
    TextField<PaymentModel>{PaymentModel::Key::method, &PaymentModel::method},
    TextField<PaymentModel>{PaymentModel::Key::reference, &PaymentModel::reference},
    TextField<PaymentModel>{PaymentModel::Key::receivedBy, &PaymentModel::receivedBy},
};

PaymentModel readPaymentModel(const FieldReader &reader)
{
    PaymentModel record = readTextFields(kFields, reader);
    for (const TextField<PaymentModel> &field : kDeskFields)
        record.*field.member = reader.text(field.key);
    record.recordedAt = reader.timestamp(PaymentModel::Key::recordedAt);
    return record;
}

} // namespace

PaymentModel PaymentModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readPaymentModel(FieldReader(data, collection(), documentId));
}

PaymentModel PaymentModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readPaymentModel(FieldReader(fields, collection(), documentId));
}

DocumentData PaymentModel::toJson() const
{
    DocumentData out;
    writeTextFields(kFields, *this, out);
    for (const TextField<PaymentModel> &field : kDeskFields) {
        if (const OptionalText &value = this->*field.member)
            out.insert(field.key, *value);
    }
    // Left out rather than written as null, like the desk's texts, and put in UTC whatever zone
    // the value carries.
    if (recordedAt)
        out.insert(Key::recordedAt, recordedAt->toUTC());
    return out;
}

QStringList PaymentModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
