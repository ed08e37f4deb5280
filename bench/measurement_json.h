#pragma once

#include "measurement.h"

#include <QJsonObject>

namespace vantora::bench {

// A measurement as one JSON object, for handing it from a probe process to the benchmark.
QJsonObject toJson(const Measurement &measurement);
Measurement measurementFromJson(const QJsonObject &object);

} // namespace vantora::bench
