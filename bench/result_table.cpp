/*
 * Turns measurements into two printed tables, one of a single run and one that sets the embedded
 * store beside the server. Small helpers format each cell and put a dash where a value is absent,
 * and verdict() supplies the last column of both tables. Nothing is kept between calls, and each
 * table is flushed as soon as it is complete.
 */
#include "result_table.h"

#include <algorithm>
#include <cstdio>

namespace vantora::bench {

namespace {

QString milliseconds(double ms)
{
    // Two decimals below 10 ms and one from there on: 3.456 prints as 3.46 and 12.34 as 12.3.
    return QString::number(ms, 'f', ms < 10 ? 2 : 1);
}

QString milliseconds(const std::optional<double> &ms)
{
    return ms ? milliseconds(*ms) : QStringLiteral("-");
}

QString spread(const Measurement &m)
{
    // A slowest time of zero or less counts as no spread, as does a measurement that was not
    // timed.
    if (!m.timed || m.slowestMs <= 0.0)
        return QStringLiteral("-");
    return milliseconds(m.fastestMs) + QLatin1Char('-') + milliseconds(m.slowestMs);
}

QString megabytes(const std::optional<double> &mb)
{
    return mb ? QString::number(*mb, 'f', 1) : QStringLiteral("-");
}

QString ratioText(const Measurement &m)
{
    return m.ratio() ? QString::number(*m.ratio(), 'f', 2) + QLatin1Char('x') : QStringLiteral("-");
}

} // namespace

QString ResultTable::verdict(const Measurement &m)
{
    // Differing results come before every target, since times of two reads that return different
    // records cannot be compared.
    if (!m.sameResult)
        return QStringLiteral("RESULTS DIFFER");
    QStringList misses;
    if (!m.withinTime())
        misses.append(QStringLiteral(">%1 ms").arg(m.targetMs.value_or(Measurement::TargetMs)));
    if (!m.withinRatio())
        misses.append(QStringLiteral(">%1x SQL").arg(Measurement::MaxRatio));
    // The target is dereferenced here, so withinMemory() has to hold whenever there is no memory
    // target.
    if (!m.withinMemory())
        misses.append(QStringLiteral(">%1 MB").arg(*m.memoryTargetMb, 0, 'f', 1));
    if (!misses.isEmpty())
        return QStringLiteral("MISSED (") + misses.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList held;
    // Names the targets that were met. A timed full read is held to the ratio, and a timed
    // operation without hand SQL to its time. A timed partial read with hand SQL adds no text and,
    // without a memory target, ends as a plain "ok". An untimed one with a target of 250 gives "ok
    // (<250.0 MB)".
    if (m.timed) {
        if (m.fullCollection)
            held.append(QStringLiteral("full read: <=%1x SQL").arg(Measurement::MaxRatio));
        else if (!m.handSqlMs)
            held.append(QStringLiteral("<%1 ms").arg(m.targetMs.value_or(Measurement::TargetMs)));
    }
    if (m.memoryTargetMb)
        held.append(QStringLiteral("<%1 MB").arg(*m.memoryTargetMb, 0, 'f', 1));
    return held.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok (") + held.join(QStringLiteral(", ")) + u')';
}

void ResultTable::print(const QList<Measurement> &measurements)
{
    std::printf("\nMedian wall time in ms, with the fastest and slowest run; CPU ms counts every thread of\n"
                "the process; memory in MB, each screen measured in a process of its own.\n");
    // The limits in this heading are fixed text, while those in each verdict come from the
    // measurement and its constants. The column widths must match the row format below.
    std::printf("%-44s %6s %4s %9s %15s %9s %7s %8s %8s %7s  %s\n", "operation", "rows", "runs", "service", "spread",
                "hand SQL", "ratio", "svc CPU", "SQL CPU", "memory", "target: <50 ms and <=3x hand SQL");
    for (const Measurement &m : measurements) {
        const QString service = m.timed ? milliseconds(m.serviceMs) : QStringLiteral("-");
        const QString serviceCpu = m.timed ? milliseconds(m.serviceCpuMs) : QStringLiteral("-");
        std::printf("%-44s %6lld %4d %9s %15s %9s %7s %8s %8s %7s  %s\n", qPrintable(m.operation), qint64(m.rows),
                    m.runs, qPrintable(service), qPrintable(spread(m)), qPrintable(milliseconds(m.handSqlMs)),
                    qPrintable(ratioText(m)), qPrintable(serviceCpu), qPrintable(milliseconds(m.handSqlCpuMs)),
                    qPrintable(megabytes(m.memoryMb)), qPrintable(verdict(m)));
    }
    std::fflush(stdout);
}

void ResultTable::printSideBySide(const QList<Measurement> &embedded, const QList<Measurement> &server)
{
    std::printf("\nEmbedded store and server side by side (median wall ms; ratio to the hand SQL on the file).\n");
    std::printf("%-40s %6s %9s %9s %9s %9s %9s  %s\n", "operation", "rows", "embedded", "server", "hand SQL",
                "emb ratio", "srv ratio", "server verdict");
    for (const Measurement &s : server) {
        // Rows are paired by operation name, so both runs must name an operation alike. A server
        // row without a partner shows dashes for the embedded store, and an embedded row without
        // one is not printed.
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
