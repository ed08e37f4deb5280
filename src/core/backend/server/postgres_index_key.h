#pragma once

#include "core/backend/store_indexed_value.h"

#include <QByteArray>

namespace vantora {

// The bytes an indexed value is kept as in the server's field index: 8 big-endian bytes
// for integers, truth values and timestamps, the IEEE bits for doubles (0.0 and -0.0
// alike, as they compare equal), UTF-8 for texts and references. The kind column keeps
// the types apart.
QByteArray postgresIndexKey(const IndexedValue &value);

} // namespace vantora
