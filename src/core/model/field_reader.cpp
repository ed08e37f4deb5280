#include "core/model/field_reader.h"

#include "core/backend/backend_error.h"

namespace vantora {

FieldReader::FieldReader(const DocumentData &data, const QString &collection, const QString &documentId)
    : m_data(data)
{
    QString id = documentId;
    if (id.isEmpty()) {
        const QVariant stored = data.value(QStringLiteral("id"));
        id = valueKind(stored) == ValueKind::Text ? stored.toString() : QStringLiteral("(no id)");
    }
    m_documentPath = collection + QLatin1Char('/') + id;
}

void FieldReader::fail(const QString &key, const QString &expected, const QVariant &found) const
{
    throw BackendError(QStringLiteral("Cannot read %1: the field \"%2\" holds a value of type %3 "
                                      "where %4 is expected")
                           .arg(m_documentPath, key, valueKindName(valueKind(found)), expected));
}

OptionalText FieldReader::text(const QString &key) const
{
    const QVariant value = m_data.value(key);
    switch (valueKind(value)) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::Text: return value.toString();
    default: fail(key, QStringLiteral("text"), value);
    }
}

std::optional<bool> FieldReader::boolean(const QString &key) const
{
    const QVariant value = m_data.value(key);
    switch (valueKind(value)) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::Boolean: return value.toBool();
    default: fail(key, QStringLiteral("a truth value"), value);
    }
}

std::optional<DocumentReference> FieldReader::reference(const QString &key) const
{
    const QVariant value = m_data.value(key);
    switch (valueKind(value)) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::Reference: return value.value<DocumentReference>();
    default: fail(key, QStringLiteral("a document reference"), value);
    }
}

std::optional<QDateTime> FieldReader::timestamp(const QString &key) const
{
    const QVariant value = m_data.value(key);
    switch (valueKind(value)) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::Timestamp: return value.toDateTime();
    default: fail(key, QStringLiteral("a timestamp"), value);
    }
}

std::optional<TextList> FieldReader::textList(const QString &key) const
{
    const QVariant value = m_data.value(key);
    switch (valueKind(value)) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::List: break;
    default: fail(key, QStringLiteral("a list"), value);
    }
    TextList list;
    for (const QVariant &item : value.toList()) {
        const ValueKind kind = valueKind(item);
        if (kind == ValueKind::Null)
            list.append(std::nullopt);
        else if (kind == ValueKind::Text)
            list.append(item.toString());
        else
            fail(key, QStringLiteral("a list of texts"), item);
    }
    return list;
}

QVariant textValue(const OptionalText &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant textListValue(const std::optional<TextList> &value)
{
    if (!value)
        return {};
    QVariantList list;
    list.reserve(value->size());
    for (const OptionalText &item : *value)
        list.append(textValue(item));
    return list;
}

QVariant referenceValue(const std::optional<DocumentReference> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace vantora
