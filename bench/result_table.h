#pragma once

#include "measurement.h"

#include <QList>

namespace vantora::bench {

// Prints the measurements as an aligned table with the target each one is held to.
class ResultTable
{
public:
    static void print(const QList<Measurement> &measurements);
    // The same operations on the embedded store and on the server, their times and their
    // ratios to the hand-written SQL on the embedded file side by side.
    static void printSideBySide(const QList<Measurement> &embedded, const QList<Measurement> &server);

private:
    static QString verdict(const Measurement &measurement);
};

} // namespace vantora::bench
