/*
 * Encodes an indexed value as the bytes of its index key, choosing the encoding by the type the
 * variant holds.
 */
#include "core/backend/server/postgres_index_key.h"

#include <QtEndian>

#include <cstring>

namespace vantora {

namespace {

QByteArray bigEndian(quint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

struct KeyBytes
{
    QByteArray operator()(qint64 value) const { return bigEndian(quint64(value)); }
    QByteArray operator()(double value) const
    {
        // -0.0 also passes this test and becomes +0.0; otherwise its sign bit would give equal
        // numbers two different keys.
        if (value == 0.0)
            value = 0.0;
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bigEndian(bits);
    }
    QByteArray operator()(const QString &value) const { return value.toUtf8(); }
};

} // namespace

QByteArray postgresIndexKey(const IndexedValue &value)
{
    return std::visit(KeyBytes(), value.key);
}

} // namespace vantora
