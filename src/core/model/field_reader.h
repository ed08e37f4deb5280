#pragma once

#include "core/backend/value.h"

#include <optional>

namespace vantora {

using OptionalText = std::optional<QString>;
// A list of identifiers whose items may be null (a student's group history).
using TextList = QList<OptionalText>;

// Reads typed fields out of a document map. A missing key or a null reads as absent;
// a value of the wrong type fails the read with a message naming the document and field.
class FieldReader
{
public:
    FieldReader(const DocumentData &data, const QString &collection, const QString &documentId);

    OptionalText text(const QString &key) const;
    std::optional<bool> boolean(const QString &key) const;
    std::optional<DocumentReference> reference(const QString &key) const;
    std::optional<QDateTime> timestamp(const QString &key) const;
    std::optional<TextList> textList(const QString &key) const;

private:
    [[noreturn]] void fail(const QString &key, const QString &expected, const QVariant &found) const;

    const DocumentData &m_data;
    QString m_documentPath;
};

// Writers put absent fields as null.
QVariant textValue(const OptionalText &value);
QVariant textListValue(const std::optional<TextList> &value);
QVariant referenceValue(const std::optional<DocumentReference> &value);

} // namespace vantora
