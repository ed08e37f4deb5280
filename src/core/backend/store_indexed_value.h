#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

namespace vantora {

class SqliteStatement;

// How a scalar value is keyed in the field index. The kind keeps types apart (text "1",
// integer 1 and double 1.0 never compare equal); numbers are stored on disk: never renumber.
enum class IndexKind : qint64 {
    Null = 0,
    Boolean = 1,
    Integer = 2,
    Double = 3,
    Text = 4,
    Timestamp = 5,
    Reference = 6,
};

struct IndexedValue
{
    IndexKind kind;
    std::variant<qint64, double, QString> key;
};

// nullopt for lists and maps, which the index does not hold.
std::optional<IndexedValue> indexedValue(const QVariant &value);

void bindIndexedValue(SqliteStatement &stmt, int kindParameter, int keyParameter,
                      const IndexedValue &value);

} // namespace vantora
