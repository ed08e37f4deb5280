/*
 * Turns field index keys back into document values and sorts counted values by the same keys.
 * sortValueCounts() derives a key for each count with indexedValue(), orders by kind and lets
 * keyLess() decide inside one kind. valueOfIndexed() goes the other way; both read doubles through
 * numberOf(), so a NaN is treated alike.
 */
#include "core/backend/store_value_counts.h"

#include "core/backend/backend_error.h"
#include "core/backend/identifier_order.h"

#include <algorithm>
#include <cmath>

namespace vantora {

namespace {

struct Ranked
{
    IndexedValue indexed;
    ValueCount count;
};

// NaN is kept as a text key by the index; as a number it sorts after every other.
double numberOf(const IndexedValue &value)
{
    if (const double *d = std::get_if<double>(&value.key))
        return *d;
    if (const qint64 *i = std::get_if<qint64>(&value.key))
        return double(*i);
    return std::nan("");
}

// Both keys must be of the same kind: only a.kind is looked at, and std::get throws when b holds
// another type.
bool keyLess(const IndexedValue &a, const IndexedValue &b)
{
    switch (a.kind) {
    case IndexKind::Null: return false;
    case IndexKind::Boolean:
    case IndexKind::Integer:
    case IndexKind::Timestamp: return std::get<qint64>(a.key) < std::get<qint64>(b.key);
    case IndexKind::Double: {
        const double x = numberOf(a);
        const double y = numberOf(b);
        // A plain < is false whenever a NaN takes part, which would make NaN equivalent to every
        // number and break the strict weak order std::sort needs. Here 2.0 against NaN gives true,
        // NaN against 2.0 false, and two NaNs false.
        if (std::isnan(x) || std::isnan(y))
            return !std::isnan(x) && std::isnan(y);
        return x < y;
    }
    case IndexKind::Text:
    case IndexKind::Reference: return identifierLess(std::get<QString>(a.key), std::get<QString>(b.key));
    }
    return false;
}

} // namespace

QVariant valueOfIndexed(const IndexedValue &indexed)
{
    switch (indexed.kind) {
    case IndexKind::Null: return QVariant();
    case IndexKind::Boolean: return std::get<qint64>(indexed.key) != 0;
    case IndexKind::Integer: return std::get<qint64>(indexed.key);
    case IndexKind::Double: {
        // -0.0 and 0.0 are one key.
        const double d = numberOf(indexed);
        // Either zero passes the test and comes back as positive 0.0; a NaN fails it and is
        // returned unchanged.
        return d == 0.0 ? 0.0 : d;
    }
    case IndexKind::Text: return std::get<QString>(indexed.key);
    case IndexKind::Timestamp: return QDateTime::fromMSecsSinceEpoch(std::get<qint64>(indexed.key), Qt::UTC);
    case IndexKind::Reference: return QVariant::fromValue(DocumentReference{std::get<QString>(indexed.key)});
    }
    return QVariant();
}

void sortValueCounts(QList<ValueCount> &counts)
{
    // Keys are worked out once per count here, not again at each comparison.
    QList<Ranked> ranked;
    ranked.reserve(counts.size());
    for (const ValueCount &count : std::as_const(counts)) {
        // Only single values are ever counted, so each has a key.
        ranked.append({*indexedValue(count.value), count});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        if (a.indexed.kind != b.indexed.kind)
            return a.indexed.kind < b.indexed.kind;
        return keyLess(a.indexed, b.indexed);
    });
    counts.clear();
    for (const Ranked &entry : std::as_const(ranked))
        counts.append(entry.count);
}

void checkCountField(const Query &where, const QString &groupField)
{
    if (groupField.isEmpty())
        throw BackendError(QStringLiteral("Cannot count %1: no field to count by").arg(where.collection));
}

} // namespace vantora
