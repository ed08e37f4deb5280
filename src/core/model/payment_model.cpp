/*
 * Converts payment documents to and from PaymentModel by walking one table of key and member
 * pairs, which also supplies the key list. Date and amount pass through as text, with no parsing
 * or arithmetic here.
 */
#include "core/model/payment_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
// The array size is deduced from the rows, so adding a field needs no count changed.
const std::array kFields{
    TextField<PaymentModel>{PaymentModel::Key::id, &PaymentModel::id},
    TextField<PaymentModel>{PaymentModel::Key::date, &PaymentModel::date},
    TextField<PaymentModel>{PaymentModel::Key::student, &PaymentModel::student},
    TextField<PaymentModel>{PaymentModel::Key::amount, &PaymentModel::amount},
    TextField<PaymentModel>{PaymentModel::Key::sessionId, &PaymentModel::sessionId},
};
} // namespace

PaymentModel PaymentModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
}

PaymentModel PaymentModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(fields, collection(), documentId));
}

DocumentData PaymentModel::toJson() const
{
    DocumentData out;
    writeTextFields(kFields, *this, out);
    return out;
}

QStringList PaymentModel::keys()
{
    return textFieldKeys(kFields);
}

} // namespace vantora
