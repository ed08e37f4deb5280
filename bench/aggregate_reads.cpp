#include "aggregate_reads.h"

#include "hand_decoder.h"
#include "read_comparison.h"
#include "sql_database.h"
#include "sql_query.h"

#include "core/backend/document_store.h"
#include "core/model/level_names.h"
#include "core/services/firebase_connect.h"

#include <QCoreApplication>
#include <QFutureWatcher>

#include <cstdio>

namespace vantora::bench {

namespace {

constexpr int Runs = 20;

// As a screen waits: in the event loop until the worker's answer is back.
template<class Result>
Result waitFor(QFuture<Result> future)
{
    QFutureWatcher<Result> watcher;
    watcher.setFuture(future);
    while (!watcher.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future.result();
}

constexpr const char *StudentsByGroupSql =
    "SELECT value, count(*) FROM field_index WHERE collection = 'Student' AND field = 'group' AND element = 0"
    " AND kind = 4 GROUP BY value";
constexpr const char *PreRegistrationsSql = "SELECT count(*) FROM documents WHERE collection = 'PreRegistered'";
constexpr const char *CurrentSessionSql =
    "SELECT id FROM field_index WHERE collection = 'Session' AND field = 'isCurrent' AND element = 0 AND kind = 1"
    " AND value = 1 ORDER BY id LIMIT 1";
constexpr const char *GroupsOfSessionSql =
    "SELECT f.id, d.data FROM field_index f JOIN documents d ON d.collection = 'Group' AND d.id = f.id"
    " WHERE f.collection = 'Group' AND f.field = 'sessionId' AND f.element = 0 AND f.kind = 4 AND f.value = ?1"
    " ORDER BY f.id";
constexpr const char *TeacherExistsSql = "SELECT 1 FROM documents WHERE collection = 'Teacher' AND id = ?1";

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
    for (const LevelFigure &figure : overview.levels)
        lines.append(QStringLiteral("%1 %2: %3 groups, %4 students")
                         .arg(figure.level, figure.sublevel)
                         .arg(figure.groups)
                         .arg(figure.students));
    for (const GroupWithoutTeacher &group : overview.groupsWithoutTeacher)
        lines.append(QStringLiteral("without teacher: ") + group.group.id.value_or(QString()));
    lines.append(QStringLiteral("students %1, pre-registrations %2").arg(overview.studentsInTerm).arg(overview.preRegistrations));
    return lines;
}

class HandAggregates
{
public:
    explicit HandAggregates(const QString &path)
        : m_db(path), m_byGroup(m_db, StudentsByGroupSql), m_preRegistrations(m_db, PreRegistrationsSql),
          m_session(m_db, CurrentSessionSql), m_groups(m_db, GroupsOfSessionSql), m_teacher(m_db, TeacherExistsSql)
    {
    }

    QList<ValueCount> studentsByGroup()
    {
        QList<ValueCount> counts;
        m_byGroup.start({});
        while (m_byGroup.next())
            counts.append({QString::fromUtf8(m_byGroup.text(0)), m_byGroup.integer(1)});
        return counts;
    }

    qint64 preRegistrations()
    {
        m_preRegistrations.start({});
        const qint64 count = m_preRegistrations.next() ? m_preRegistrations.integer(0) : 0;
        m_preRegistrations.finish();
        return count;
    }

    // The same figures, the groups decoded and summed here as the service does.
    SchoolOverview overview()
    {
        SchoolOverview overview;
        overview.preRegistrations = preRegistrations();
        m_session.start({});
        if (!m_session.next())
            return overview;
        const QByteArray session = m_session.text(0).toByteArray();
        m_session.finish();
        overview.term = SessionModel{QString::fromUtf8(session), {}, {}, true};
        QHash<QString, qint64> students;
        for (const ValueCount &entry : studentsByGroup())
            students.insert(entry.value.toString(), entry.count);
        QMap<QPair<int, QString>, LevelFigure> cells;
        m_groups.start({session});
        while (m_groups.next()) {
            GroupModel group = hand::group(m_groups.blob(1));
            const QString id = QString::fromUtf8(m_groups.text(0));
            // The program's name of the level its groups are stored under ("Flayers").
            const QString storedLevel = group.level.value_or(QString());
            const QString level = storedLevel == QLatin1String("Flayers") ? QStringLiteral("Flyers") : storedLevel;
            const qint64 count = students.value(id);
            LevelFigure &figure = cells[{levelRank(level), level + QLatin1Char('\n') + group.sublevel.value_or(QString())}];
            figure.level = level;
            figure.storedLevel = storedLevel;
            figure.sublevel = group.sublevel.value_or(QString());
            ++figure.groups;
            figure.students += count;
            overview.studentsInTerm += count;
            const QByteArray teacher = group.teacher.value_or(QString()).toUtf8();
            bool stored = false;
            if (!teacher.isEmpty()) {
                m_teacher.start({teacher});
                stored = m_teacher.next();
                m_teacher.finish();
            }
            if (!stored) {
                group.id = id;
                overview.groupsWithoutTeacher.append({group, level, count, !teacher.isEmpty()});
            }
        }
        overview.levels = cells.values();
        return overview;
    }

private:
    // The plan's eight levels in the program's order (its groups use those names).
    static int levelRank(const QString &level)
    {
        static const QStringList order{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"),
                                       QStringLiteral("Movers"),       QStringLiteral("Flyers"),
                                       QStringLiteral("KET"),          QStringLiteral("PET"),
                                       QStringLiteral("FCE"),          QStringLiteral("CAE")};
        return int(order.indexOf(level));
    }

    SqlDatabase m_db;
    SqlQuery m_byGroup;
    SqlQuery m_preRegistrations;
    SqlQuery m_session;
    SqlQuery m_groups;
    SqlQuery m_teacher;
};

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
    if (!results.last().sameResult) {
        // Where the two answers part, to see which is wrong.
        const QStringList service = overviewLines(waitFor(connect.getSchoolOverview()));
        const QStringList byHand = overviewLines(hand.overview());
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
