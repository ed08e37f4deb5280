/*
 * Reads typed fields out of a document, either from a map of values or straight from the stored
 * form, and turns optional fields back into values for writing. Each getter goes through find() to
 * learn the kind, then returns nothing for null, the value for the expected kind, or ends in
 * fail(). No getter converts between kinds, so a wrongly typed field is reported and not quietly
 * changed.
 */
#include "core/model/field_reader.h"

#include "core/backend/backend_error.h"

namespace vantora {

// Only the address of the data is kept, so the document must outlive the reader. The same holds
// for the stored fields below.
FieldReader::FieldReader(const DocumentData &data, const QString &collection, const QString &documentId)
    : m_data(&data), m_collection(collection), m_documentId(documentId)
{
}

FieldReader::FieldReader(const StoredFields &fields, const QString &collection, const QString &documentId)
    : m_stored(&fields), m_collection(collection), m_documentId(documentId)
{
}

// Looks up the field in whichever source the reader was made with. Just one of mapped and stored
// is filled, and the getters test m_stored again to know which one to use.
FieldReader::Found FieldReader::find(QLatin1StringView key) const
{
    if (m_stored) {
        const StoredFields::Value stored = m_stored->value(key);
        return {stored.kind, {}, stored};
    }
    QVariant mapped = m_data->value(key);
    // The kind has to be taken before the value is moved from.
    const ValueKind kind = valueKind(mapped);
    return {kind, std::move(mapped), {}};
}

QString FieldReader::textOf(const Found &found) const
{
    return m_stored ? m_stored->text(found.stored) : found.mapped.toString();
}

// Made only for a message: most documents read without one.
QString FieldReader::documentPath() const
{
    QString id = m_documentId;
    if (id.isEmpty()) {
        // Uses find() and not text(): for an identifier of the wrong type text() would call
        // fail(), which calls this method again without end.
        const Found stored = find(QLatin1StringView("id"));
        id = stored.kind == ValueKind::Text ? textOf(stored) : QStringLiteral("(no id)");
    }
    return m_collection + QLatin1Char('/') + id;
}

void FieldReader::fail(QLatin1StringView key, const QString &expected, ValueKind found) const
{
    // Throws on every call, which is why the getters have no return after it. Passing all four
    // texts to one arg() call keeps a percent sign in a path from being taken for a placeholder.
    throw BackendError(QStringLiteral("Cannot read %1: the field \"%2\" holds a value of type %3 "
                                      "where %4 is expected")
                           .arg(documentPath(), key, valueKindName(found), expected));
}

OptionalText FieldReader::text(QLatin1StringView key) const
{
    const Found found = find(key);
    switch (found.kind) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::Text: return textOf(found);
    default: fail(key, QStringLiteral("text"), found.kind);
    }
}

std::optional<bool> FieldReader::boolean(QLatin1StringView key) const
{
    const Found found = find(key);
    switch (found.kind) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::Boolean: return m_stored ? m_stored->boolean(found.stored) : found.mapped.toBool();
    default: fail(key, QStringLiteral("a truth value"), found.kind);
    }
}

// A number stored as a double is refused even when it is whole, such as 12.0.
std::optional<qint64> FieldReader::integer(QLatin1StringView key) const
{
    const Found found = find(key);
    switch (found.kind) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::Integer: return m_stored ? m_stored->integer(found.stored) : found.mapped.toLongLong();
    default: fail(key, QStringLiteral("a whole number"), found.kind);
    }
}

std::optional<DocumentReference> FieldReader::reference(QLatin1StringView key) const
{
    const Found found = find(key);
    switch (found.kind) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::Reference:
        return m_stored ? m_stored->reference(found.stored) : found.mapped.value<DocumentReference>();
    default: fail(key, QStringLiteral("a document reference"), found.kind);
    }
}

std::optional<QDateTime> FieldReader::timestamp(QLatin1StringView key) const
{
    const Found found = find(key);
    switch (found.kind) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::Timestamp: return m_stored ? m_stored->timestamp(found.stored) : found.mapped.toDateTime();
    default: fail(key, QStringLiteral("a timestamp"), found.kind);
    }
}

// A null field gives no list, while an empty list gives an empty one. Null items are kept, so the
// others hold their positions; an item of any other kind than text fails the whole field.
std::optional<TextList> FieldReader::textList(QLatin1StringView key) const
{
    const Found found = find(key);
    switch (found.kind) {
    case ValueKind::Null: return std::nullopt;
    case ValueKind::List: break;
    default: fail(key, QStringLiteral("a list"), found.kind);
    }
    TextList list;
    // Checks an item's kind for both sources. The text is passed as a function so that it is read
    // only once the kind is known to be text.
    const auto append = [&](ValueKind kind, const auto &readText) {
        if (kind == ValueKind::Null)
            list.append(std::nullopt);
        else if (kind == ValueKind::Text)
            list.append(readText());
        else
            fail(key, QStringLiteral("a list of texts"), kind);
    };
    if (m_stored) {
        for (const StoredFields::Value &item : m_stored->items(found.stored))
            append(item.kind, [&] { return m_stored->text(item); });
    } else {
        for (const QVariant &item : found.mapped.toList())
            append(valueKind(item), [&] { return item.toString(); });
    }
    return list;
}

QVariant textValue(const OptionalText &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant textListValue(const std::optional<TextList> &value)
{
    // An absent list stays distinct from an empty one, matching what textList() reads back.
    if (!value)
        return {};
    QVariantList list;
    list.reserve(value->size());
    for (const OptionalText &item : *value)
        list.append(textValue(item));
    return list;
}

QVariant integerValue(const std::optional<qint64> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

QVariant referenceValue(const std::optional<DocumentReference> &value)
{
    // fromValue() is needed because QVariant has no constructor for this type of the program's
    // own.
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace vantora
