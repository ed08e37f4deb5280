#pragma once

#include "measurement.h"

#include <QList>

namespace vantora::bench {

// Prints the measurements as an aligned table with the target each one is held to.
class ResultTable
{
public:
    static void print(const QList<Measurement> &measurements);

private:
    static QString verdict(const Measurement &measurement);
};

} // namespace vantora::bench
