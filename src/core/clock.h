#pragma once

#include <QDateTime>

#include <optional>

namespace vantora {

// The program's source of "now", with microseconds. Tests fix it so that join dates,
// payment dates and mark times are known in advance.
class Clock
{
public:
    // Microseconds since the epoch (UTC).
    static qint64 nowMicroseconds();
    static QDateTime now() { return QDateTime::fromMSecsSinceEpoch(nowMicroseconds() / 1000); }
    static QDate today() { return now().date(); }
    // nullopt returns to the system clock.
    static void setFixed(const std::optional<QDateTime> &moment, int extraMicroseconds = 0);
};

} // namespace vantora
