#pragma once

#include "core/backend/value.h"

#include <QByteArray>

namespace vantora {

// Compact binary form of document values for the store's data column. Every value kind
// round-trips exactly (an integer stays an integer, 1.0 stays a double, "" stays text).
// Encoding expects normalised values (normalizedDocument) and throws BackendError for
// anything else; decoding throws BackendError for damaged data.
QByteArray encodeDocument(const DocumentData &data);
DocumentData decodeDocument(const QByteArray &bytes);

QByteArray encodeValue(const QVariant &value);
QVariant decodeValue(const QByteArray &bytes);

} // namespace vantora
