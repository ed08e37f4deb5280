/*
 * Converts a scalar value into the kind and key under which the field index holds it, and binds
 * that pair to a statement. Index rows and query filters both go through this conversion, so
 * changing a key here would stop filters from finding rows already stored.
 */
#include "core/backend/store_indexed_value.h"

#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/value.h"

#include <cmath>

namespace vantora {

std::optional<IndexedValue> indexedValue(const QVariant &value)
{
    switch (valueKind(value)) {
    // Null gets the fixed key 0 rather than an SQL NULL, so that a plain "value = ?" comparison
    // can find it.
    case ValueKind::Null: return IndexedValue{IndexKind::Null, qint64(0)};
    case ValueKind::Boolean: return IndexedValue{IndexKind::Boolean, qint64(value.toBool())};
    case ValueKind::Integer: return IndexedValue{IndexKind::Integer, value.toLongLong()};
    case ValueKind::Double: {
        // The text key for a NaN cannot be mistaken for the string "NaN", because that is stored
        // with kind 4 and this with kind 3.
        const double d = value.toDouble();
        // SQLite turns a NaN into NULL, which a key column cannot hold.
        if (std::isnan(d))
            return IndexedValue{IndexKind::Double, QStringLiteral("NaN")};
        return IndexedValue{IndexKind::Double, d};
    }
    case ValueKind::Text: return IndexedValue{IndexKind::Text, value.toString()};
    case ValueKind::Timestamp:
        // Keyed by the instant, so the same moment given in two time zones has one key.
        return IndexedValue{IndexKind::Timestamp, value.toDateTime().toMSecsSinceEpoch()};
    case ValueKind::Reference:
        return IndexedValue{IndexKind::Reference, value.value<DocumentReference>().path};
    case ValueKind::List:
    case ValueKind::Map:
    case ValueKind::Unsupported: break;
    }
    return std::nullopt;
}

void bindIndexedValue(SqliteStatement &stmt, int kindParameter, int keyParameter,
                      const IndexedValue &value)
{
    stmt.bind(kindParameter, qint64(value.kind));
    // The visitor picks the bind overload for whichever type the key holds.
    std::visit([&](const auto &key) { stmt.bind(keyParameter, key); }, value.key);
}

} // namespace vantora
