#pragma once

#include "measurement.h"

#include <QString>

namespace vantora::bench {

// How much the search index adds to the store file, printed; and how long building it
// for the whole school takes, timed inside a transaction that is rolled back so that the
// store stays as it was.
Measurement measureSearchIndex(const QString &databasePath);

} // namespace vantora::bench
