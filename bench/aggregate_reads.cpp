/*
 * Times three counting reads of the school overview through the backend and again through
 * hand-written SQL, and checks that both give the same answer. Each side's answer is first turned
 * into plain text, so unlike result types can be compared as lines. All three comparisons go into
 * one result list with the whole overview last, and the closing check relies on that order to
 * print where the two overviews part.
 */
#include "aggregate_reads.h"

#include "hand_aggregates.h"
#include "read_comparison.h"
#include "wait_for.h"

#include "core/backend/document_store.h"
#include "core/services/firebase_connect.h"

#include <QCoreApplication>
#include <QFutureWatcher>

#include <cstdio>

namespace vantora::bench {

namespace {

constexpr int Runs = 20;

// "value: count" per text value, as both sides give them.
QStringList countLines(const QList<ValueCount> &counts)
{
    QStringList lines;
    lines.reserve(counts.size());
    for (const ValueCount &entry : counts)
        if (valueKind(entry.value) == ValueKind::Text)
            lines.append(entry.value.toString() + QStringLiteral(": ") + QString::number(entry.count));
    return lines;
}

// What the overview shows, to compare both answers: its cells, then the groups without
// a teacher, then the totals.
QStringList overviewLines(const SchoolOverview &overview)
{
    QStringList lines;
    // The two-argument arg() fills %1 and %2 together, and the next two calls then take %3 and %4.
    for (const LevelFigure &figure : overview.levels)
        lines.append(QStringLiteral("%1 %2: %3 groups, %4 students")
                         .arg(figure.level, figure.sublevel)
                         .arg(figure.groups)
                         .arg(figure.students));
    for (const GroupWithoutTeacher &group : overview.groupsWithoutTeacher)
        lines.append(QStringLiteral("without teacher: ") + group.group.id.value_or(QString()));
    // Added even for an empty overview, so the result has at least this one line.
    lines.append(QStringLiteral("students %1, pre-registrations %2").arg(overview.studentsInTerm).arg(overview.preRegistrations));
    return lines;
}

} // namespace

QList<Measurement> measureAggregateReads(BackendApp &app, const QString &handDatabase, const SchoolFixture &)
{
    std::printf("Timing the overview's aggregates (median of %d after one warm-up)\n", Runs);
    HandAggregates hand(handDatabase);
    FirebaseConnect connect(app);
    auto settle = [&app] { waitFor(app.run([](BackendApp &) { return 0; })); };
    QList<Measurement> results;
    results.append(compareReads(
        QStringLiteral("countBy (students by group)"), Runs, false,
        [&] {
            return countLines(waitFor(app.run([](BackendApp &a) {
                return a.store().countBy(Query{StudentModel::collection(), {}}, StudentModel::Key::group);
            })));
        },
        [&] { return countLines(hand.studentsByGroup()); }, settle));
    results.append(compareReads(
        QStringLiteral("count (pending pre-registrations)"), Runs, false,
        [&] {
            return QString::number(
                waitFor(app.run([](BackendApp &a) { return a.store().count(Query{PreRegistered::collection(), {}}); })));
        },
        [&] { return QString::number(hand.preRegistrations()); }, settle));
    results.append(compareReads(
        QStringLiteral("getSchoolOverview (current term)"), Runs, false,
        [&] { return overviewLines(waitFor(connect.getSchoolOverview())); },
        [&] { return overviewLines(hand.overview()); }, settle));
    for (const Measurement &measurement : std::as_const(results))
        std::printf("  %-44s %s\n", qPrintable(measurement.operation), measurement.sameResult ? "" : "DIFFERENT RESULTS");
    // last() is the getSchoolOverview comparison only while that one is appended last.
    if (!results.last().sameResult) {
        // Where the two answers part, to see which is wrong.
        const QStringList service = overviewLines(waitFor(connect.getSchoolOverview()));
        const QStringList byHand = overviewLines(hand.overview());
        // Runs to the longer of the two lists, because value() gives an empty string past the end.
        // With five service lines and four by hand, index 4 compares the fifth line with an empty
        // text. The index printed counts from zero.
        for (qsizetype i = 0; i < std::max(service.size(), byHand.size()); ++i)
            if (service.value(i) != byHand.value(i)) {
                std::printf("    first difference, line %lld: service \"%s\", by hand \"%s\"\n", qint64(i),
                            qPrintable(service.value(i)), qPrintable(byHand.value(i)));
                break;
            }
    }
    return results;
}

} // namespace vantora::bench
