#pragma once

#include "core/backend/stored_fields.h"
#include "core/backend/value.h"

#include <optional>

namespace vantora {

using OptionalText = std::optional<QString>;
// A list of identifiers whose items may be null (a student's group history).
using TextList = QList<OptionalText>;

// Reads typed fields out of a document, a map of values or the stored fields. A missing
// key or a null reads as absent; a value of the wrong type fails the read with a message
// naming the document and field. Both forms of a document read alike, messages included.
class FieldReader
{
public:
    FieldReader(const DocumentData &data, const QString &collection, const QString &documentId);
    FieldReader(const StoredFields &fields, const QString &collection, const QString &documentId);

    OptionalText text(QLatin1StringView key) const;
    std::optional<bool> boolean(QLatin1StringView key) const;
    std::optional<qint64> integer(QLatin1StringView key) const;
    std::optional<DocumentReference> reference(QLatin1StringView key) const;
    std::optional<QDateTime> timestamp(QLatin1StringView key) const;
    std::optional<TextList> textList(QLatin1StringView key) const;

private:
    // One field as found in either form.
    struct Found
    {
        ValueKind kind = ValueKind::Null;
        QVariant mapped;
        StoredFields::Value stored;
    };

    Found find(QLatin1StringView key) const;
    QString textOf(const Found &found) const;
    QString documentPath() const;
    [[noreturn]] void fail(QLatin1StringView key, const QString &expected, ValueKind found) const;

    const DocumentData *m_data = nullptr;
    const StoredFields *m_stored = nullptr;
    QString m_collection;
    QString m_documentId;
};

// Writers put absent fields as null.
QVariant textValue(const OptionalText &value);
QVariant textListValue(const std::optional<TextList> &value);
QVariant referenceValue(const std::optional<DocumentReference> &value);
QVariant integerValue(const std::optional<qint64> &value);

} // namespace vantora
