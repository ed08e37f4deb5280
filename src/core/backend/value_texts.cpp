/*
 * Walks a value recursively and builds its result from copies, so the caller's value stays
 * unaltered. Only texts reach the callback; map keys are left alone, and a value of another kind
 * comes back as it is.
 */
#include "core/backend/value_texts.h"

#include "core/backend/value.h"

namespace vantora {

QVariant withTextsChanged(const QVariant &value, const std::function<std::optional<QString>(const QString &)> &change)
{
    switch (valueKind(value)) {
    case ValueKind::Text: {
        const std::optional<QString> changed = change(value.toString());
        return changed ? QVariant(*changed) : value;
    }
    case ValueKind::List: {
        QVariantList items = value.toList();
        for (QVariant &item : items)
            item = withTextsChanged(item, change);
        return items;
    }
    case ValueKind::Map: {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = withTextsChanged(it.value(), change);
        return map;
    }
    // Numbers, null, references and the like end the recursion here.
    default: return value;
    }
}

} // namespace vantora
