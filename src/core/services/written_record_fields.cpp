/*
 * Reads stored fields by their exact kind and turns a mismatch into an error that names the
 * record.
 */
#include "core/services/written_record_fields.h"

#include "core/backend/backend_error.h"

namespace vantora {

QVariant WrittenRecordFields::required(QLatin1StringView key, ValueKind kind) const
{
    const QVariant value = m_data.value(key);
    // malformed() never returns, so callers can convert the value without testing it.
    if (valueKind(value) != kind)
        malformed(key);
    return value;
}

void WrittenRecordFields::malformed(QLatin1StringView field) const
{
    throw BackendError(QStringLiteral("The %1 %2 cannot be read: its field \"%3\" is not as the program writes it.")
                           .arg(m_recordName, m_documentId, field));
}

} // namespace vantora
