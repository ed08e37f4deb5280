/*
 * Builds the parameter list of a statement by encoding each value in PostgreSQL's binary form. The
 * typed methods all end in add(), which stores type and bytes side by side and returns the object,
 * so calls can be chained. The order of the calls decides which value becomes $1, $2 and so on.
 */
#include "core/backend/server/postgres_params.h"

#include "core/backend/server/postgres_types.h"

#include <QtEndian>

namespace vantora {

namespace {

// The type named at the call fixes the width: a qint32 of 1 is appended as 00 00 00 01.
template<class Integer>
void appendBigEndian(QByteArray &out, Integer value)
{
    char bytes[sizeof(Integer)];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof(Integer));
}

// One-dimensional array without nulls: dimensions, flags, element type, length, lower
// bound, then each element's length and bytes.
QByteArray binaryArray(postgres::TypeOid elementType, const QList<QByteArray> &elements)
{
    // For the text list {"ab"} the header fields are 1, 0, 25, 1 and 1, then come the length 2 and
    // the two letters, 26 bytes in all.
    QByteArray out;
    appendBigEndian<qint32>(out, elements.isEmpty() ? 0 : 1);
    appendBigEndian<qint32>(out, 0);
    appendBigEndian<quint32>(out, elementType);
    // Length and lower bound are given per dimension, so an empty array, having none, ends after
    // the element type.
    if (elements.isEmpty())
        return out;
    appendBigEndian<qint32>(out, qint32(elements.size()));
    // PostgreSQL arrays count from 1 by default, so this lower bound makes the first element
    // number 1.
    appendBigEndian<qint32>(out, 1);
    for (const QByteArray &element : elements) {
        appendBigEndian<qint32>(out, qint32(element.size()));
        out.append(element);
    }
    return out;
}

} // namespace

PostgresParams &PostgresParams::add(unsigned int type, QByteArray value)
{
    // Both lists must grow together: entry n of each describes parameter n + 1.
    m_types.append(type);
    m_values.append(std::move(value));
    return *this;
}

PostgresParams &PostgresParams::text(const QString &value)
{
    return add(postgres::TextOid, value.toUtf8());
}

PostgresParams &PostgresParams::bytes(const QByteArray &value)
{
    return add(postgres::ByteaOid, value);
}

PostgresParams &PostgresParams::int64(qint64 value)
{
    QByteArray out;
    appendBigEndian<qint64>(out, value);
    return add(postgres::Int8Oid, out);
}

PostgresParams &PostgresParams::boolean(bool value)
{
    return add(postgres::BoolOid, QByteArray(1, value ? '\1' : '\0'));
}

PostgresParams &PostgresParams::textArray(const QStringList &values)
{
    QList<QByteArray> elements;
    elements.reserve(values.size());
    for (const QString &value : values)
        elements.append(value.toUtf8());
    // The parameter itself carries the array type, while the header inside the value names the
    // element type; the two have to belong together.
    return add(postgres::TextArrayOid, binaryArray(postgres::TextOid, elements));
}

PostgresParams &PostgresParams::bytesArray(const QList<QByteArray> &values)
{
    return add(postgres::ByteaArrayOid, binaryArray(postgres::ByteaOid, values));
}

PostgresParams &PostgresParams::booleanArray(const QList<bool> &values)
{
    QList<QByteArray> elements;
    elements.reserve(values.size());
    for (const bool value : values)
        elements.append(QByteArray(1, value ? '\1' : '\0'));
    return add(postgres::BoolArrayOid, binaryArray(postgres::BoolOid, elements));
}

PostgresParams &PostgresParams::int16Array(const QList<qint16> &values)
{
    QList<QByteArray> elements;
    elements.reserve(values.size());
    for (const qint16 value : values) {
        QByteArray element;
        appendBigEndian<qint16>(element, value);
        elements.append(element);
    }
    return add(postgres::Int2ArrayOid, binaryArray(postgres::Int2Oid, elements));
}

} // namespace vantora
