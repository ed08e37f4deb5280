#pragma once

#include "core/backend/value.h"

#include <QByteArrayView>
#include <QVarLengthArray>

namespace vantora {

// The top-level fields of one document as the store keeps it (value_codec.h), read
// without building a map of values: a record takes the fields it knows straight from the
// bytes. The whole document is checked as decodeDocument() checks it, so damaged bytes
// throw the same BackendError whichever way they are read.
class StoredFields
{
public:
    // One stored value: its kind and its bytes, tag first.
    struct Value
    {
        ValueKind kind = ValueKind::Null;
        QByteArrayView bytes;
    };

    explicit StoredFields(QByteArrayView document);

    // A missing field reads as a null value.
    Value value(QLatin1StringView name) const;

    // Each reads a value of its own kind.
    QString text(const Value &value) const;
    bool boolean(const Value &value) const;
    qint64 integer(const Value &value) const;
    DocumentReference reference(const Value &value) const;
    QDateTime timestamp(const Value &value) const;
    QVarLengthArray<Value, 8> items(const Value &list) const;

private:
    struct Field
    {
        QByteArrayView name;
        Value value;
    };

    QVarLengthArray<Field, 16> m_fields;
};

} // namespace vantora
