#include "result_table.h"

#include <algorithm>
#include <cstdio>

namespace vantora::bench {

namespace {

QString milliseconds(double ms)
{
    return QString::number(ms, 'f', ms < 10 ? 2 : 1);
}

QString milliseconds(const std::optional<double> &ms)
{
    return ms ? milliseconds(*ms) : QStringLiteral("-");
}

QString ratioText(const Measurement &m)
{
    return m.ratio() ? QString::number(*m.ratio(), 'f', 2) + QLatin1Char('x') : QStringLiteral("-");
}

} // namespace

QString ResultTable::verdict(const Measurement &m)
{
    if (!m.sameResult)
        return QStringLiteral("RESULTS DIFFER");
    QStringList misses;
    if (!m.withinTime())
        misses.append(QStringLiteral(">%1 ms").arg(m.targetMs.value_or(Measurement::TargetMs)));
    if (!m.withinRatio())
        misses.append(QStringLiteral(">%1x SQL").arg(Measurement::MaxRatio));
    if (!misses.isEmpty())
        return QStringLiteral("MISSED (") + misses.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (m.fullCollection)
        return QStringLiteral("ok (full read: <=%1x SQL)").arg(Measurement::MaxRatio);
    return m.handSqlMs ? QStringLiteral("ok") : QStringLiteral("ok (<%1 ms)").arg(m.targetMs.value_or(Measurement::TargetMs));
}

void ResultTable::print(const QList<Measurement> &measurements)
{
    std::printf("\nMedian wall time in ms; CPU ms counts every thread of the process.\n");
    std::printf("%-40s %6s %4s %9s %9s %7s %8s %8s  %s\n", "operation", "rows", "runs", "service", "hand SQL",
                "ratio", "svc CPU", "SQL CPU", "target: <50 ms and <=3x hand SQL");
    for (const Measurement &m : measurements) {
        const QString ratio = ratioText(m);
        std::printf("%-40s %6lld %4d %9s %9s %7s %8s %8s  %s\n", qPrintable(m.operation), qint64(m.rows), m.runs,
                    qPrintable(milliseconds(m.serviceMs)), qPrintable(milliseconds(m.handSqlMs)), qPrintable(ratio),
                    qPrintable(milliseconds(m.serviceCpuMs)), qPrintable(milliseconds(m.handSqlCpuMs)),
                    qPrintable(verdict(m)));
    }
    std::fflush(stdout);
}

void ResultTable::printSideBySide(const QList<Measurement> &embedded, const QList<Measurement> &server)
{
    std::printf("\nEmbedded store and server side by side (median wall ms; ratio to the hand SQL on the file).\n");
    std::printf("%-40s %6s %9s %9s %9s %9s %9s  %s\n", "operation", "rows", "embedded", "server", "hand SQL",
                "emb ratio", "srv ratio", "server verdict");
    for (const Measurement &s : server) {
        const auto match = std::find_if(embedded.cbegin(), embedded.cend(),
                                        [&s](const Measurement &e) { return e.operation == s.operation; });
        const QString embeddedMs = match != embedded.cend() ? milliseconds(match->serviceMs) : QStringLiteral("-");
        const QString embeddedRatio = match != embedded.cend() ? ratioText(*match) : QStringLiteral("-");
        std::printf("%-40s %6lld %9s %9s %9s %9s %9s  %s\n", qPrintable(s.operation), qint64(s.rows),
                    qPrintable(embeddedMs), qPrintable(milliseconds(s.serviceMs)), qPrintable(milliseconds(s.handSqlMs)),
                    qPrintable(embeddedRatio), qPrintable(ratioText(s)), qPrintable(verdict(s)));
    }
    std::fflush(stdout);
}

} // namespace vantora::bench
