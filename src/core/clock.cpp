/*
 * Answers what time it is now, either from the system clock or from a fixed moment shared by all
 * threads under one mutex.
 */
#include "core/clock.h"

#include <QMutex>

#include <chrono>

namespace vantora {

namespace {
QMutex mutex;
std::optional<qint64> fixedMicroseconds;
} // namespace

qint64 Clock::nowMicroseconds()
{
    {
        QMutexLocker lock(&mutex);
        if (fixedMicroseconds)
            return *fixedMicroseconds;
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::setFixed(const std::optional<QDateTime> &moment, int extraMicroseconds)
{
    QMutexLocker lock(&mutex);
    // The extra microseconds add what QDateTime cannot hold: 12.123 s with 456 extra ends in
    // 123456.
    if (moment)
        fixedMicroseconds = moment->toMSecsSinceEpoch() * 1000 + extraMicroseconds;
    else
        fixedMicroseconds.reset();
}

} // namespace vantora
