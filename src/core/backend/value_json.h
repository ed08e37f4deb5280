#pragma once

#include "core/backend/value.h"

#include <QJsonObject>
#include <QJsonValue>

namespace vantora {

// JSON that keeps every value's exact type, for exports that must read back unchanged.
// Text, booleans, null, lists and maps are plain JSON; the rest are one-key objects:
//   {"$integer": "12"}  (a string, so 64-bit values survive JSON's doubles)
//   {"$double": 1.5}    ({"$double": "NaN"}, "Infinity", "-Infinity" for the non-finite)
//   {"$timestamp": "2024-01-05T13:45:12.123Z"}
//   {"$reference": "Parent/abc"}
// A map with a key starting with '$' is wrapped as {"$map": {...}} so that it cannot be
// mistaken for one of these. A bare JSON number reads back as a double.
QJsonValue toTypedJson(const QVariant &value);
QJsonObject documentToTypedJson(const DocumentData &data);

// Both throw BackendError for an unknown tag or a malformed tagged value.
QVariant fromTypedJson(const QJsonValue &json);
DocumentData documentFromTypedJson(const QJsonObject &json);

} // namespace vantora
