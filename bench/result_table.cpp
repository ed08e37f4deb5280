#include "result_table.h"

#include <cstdio>

namespace vantora::bench {

namespace {

QString milliseconds(double ms)
{
    return QString::number(ms, 'f', ms < 10 ? 2 : 1);
}

} // namespace

QString ResultTable::verdict(const Measurement &m)
{
    if (!m.sameResult)
        return QStringLiteral("RESULTS DIFFER");
    QStringList misses;
    if (!m.withinTime())
        misses.append(QStringLiteral(">%1 ms").arg(Measurement::TargetMs));
    if (!m.withinRatio())
        misses.append(QStringLiteral(">%1x SQL").arg(Measurement::MaxRatio));
    if (!misses.isEmpty())
        return QStringLiteral("MISSED (") + misses.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (m.fullCollection)
        return QStringLiteral("ok (full read: <=%1x SQL)").arg(Measurement::MaxRatio);
    return m.handSqlMs ? QStringLiteral("ok") : QStringLiteral("ok (<%1 ms)").arg(Measurement::TargetMs);
}

void ResultTable::print(const QList<Measurement> &measurements)
{
    std::printf("\n%-44s %7s %5s %12s %12s %7s  %s\n", "operation", "rows", "runs", "service ms", "hand SQL ms",
                "ratio", "target: <50 ms and <=3x hand SQL");
    for (const Measurement &m : measurements) {
        const QString sql = m.handSqlMs ? milliseconds(*m.handSqlMs) : QStringLiteral("-");
        const QString ratio = m.ratio() ? QString::number(*m.ratio(), 'f', 2) + QLatin1Char('x') : QStringLiteral("-");
        std::printf("%-44s %7lld %5d %12s %12s %7s  %s\n", qPrintable(m.operation), qint64(m.rows), m.runs,
                    qPrintable(milliseconds(m.serviceMs)), qPrintable(sql), qPrintable(ratio),
                    qPrintable(verdict(m)));
    }
    std::fflush(stdout);
}

} // namespace vantora::bench
