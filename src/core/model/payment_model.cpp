#include "core/model/payment_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {
const std::array kFields{
    TextField<PaymentModel>{"id", &PaymentModel::id},
    TextField<PaymentModel>{"date", &PaymentModel::date},
    TextField<PaymentModel>{"student", &PaymentModel::student},
    TextField<PaymentModel>{"amount", &PaymentModel::amount},
    TextField<PaymentModel>{"sessionId", &PaymentModel::sessionId},
};
} // namespace

PaymentModel PaymentModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readTextFields(kFields, FieldReader(data, collection(), documentId));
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
