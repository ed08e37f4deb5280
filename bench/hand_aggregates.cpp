/*
 * Works out the school overview's figures with prepared SQL and a little code, as the yardstick
 * for the service's own answer. The number of students per group is fetched once and looked up
 * while the current session's groups are walked, which fills the level cells, the total and the
 * groups without a teacher in one pass. The queries are members and are started again on each
 * call, so one that stops before its last row is finished first.
 */
#include "hand_aggregates.h"

#include "hand_decoder.h"
#include "hand_sql.h"

#include <QMap>

namespace vantora::bench {

namespace {

constexpr const char *StudentsByGroupSql =
    "SELECT value, count(*) FROM field_index WHERE collection = 'Student' AND field = 'group' AND element = 0"
    " AND kind = 4 GROUP BY value";
constexpr const char *PreRegistrationsSql = "SELECT count(*) FROM documents WHERE collection = 'PreRegistered'";
// Should several sessions be marked current, the one with the lowest id is taken, so the answer
// stays the same from run to run.
constexpr const char *CurrentSessionSql =
    "SELECT id FROM field_index WHERE collection = 'Session' AND field = 'isCurrent' AND element = 0 AND kind = 1"
    " AND value = 1 ORDER BY id LIMIT 1";
constexpr const char *TeacherExistsSql = "SELECT 1 FROM documents WHERE collection = 'Teacher' AND id = ?1";

// The plan's eight levels in the program's order.
int levelRank(const QString &level)
{
    static const QStringList order{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"),
                                   QStringLiteral("Movers"),       QStringLiteral("Flyers"),
                                   QStringLiteral("KET"),          QStringLiteral("PET"),
                                   QStringLiteral("FCE"),          QStringLiteral("CAE")};
    // A name outside the list gives -1 and so sorts ahead of Pre-Starters, which is 0.
    return int(order.indexOf(level));
}

} // namespace

// m_db is declared before the queries, so it is constructed before them and destroyed after them.
HandAggregates::HandAggregates(const QString &path)
    : m_db(path), m_byGroup(m_db, StudentsByGroupSql), m_preRegistrations(m_db, PreRegistrationsSql),
      m_session(m_db, CurrentSessionSql), m_groups(m_db, hand_sql::GroupsOfSessionSql), m_teacher(m_db, TeacherExistsSql)
{
}

QList<ValueCount> HandAggregates::studentsByGroup()
{
    QList<ValueCount> counts;
    m_byGroup.start({});
    while (m_byGroup.next())
        counts.append({QString::fromUtf8(m_byGroup.text(0)), m_byGroup.integer(1)});
    return counts;
}

qint64 HandAggregates::preRegistrations()
{
    m_preRegistrations.start({});
    const qint64 count = m_preRegistrations.next() ? m_preRegistrations.integer(0) : 0;
    m_preRegistrations.finish();
    return count;
}

// The same figures as getSchoolOverview, the groups decoded and summed here as the service does.
SchoolOverview HandAggregates::overview()
{
    SchoolOverview overview;
    overview.preRegistrations = preRegistrations();
    m_session.start({});
    // Without a current session only the pre-registrations are filled in.
    if (!m_session.next())
        return overview;
    // A copy of its own, since the id is still needed after the query is finished.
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
        // A group without students has no entry in the counts, and value() then gives 0.
        const qint64 count = students.value(id);
        // The rank puts cells in the program's order and the text separates those of equal rank. A
        // group stored as "Flayers" with sub-level "A" lands in the cell {3, "Flyers\nA"}.
        LevelFigure &figure = cells[{levelRank(level), level + QLatin1Char('\n') + group.sublevel.value_or(QString())}];
        figure.level = level;
        figure.storedLevel = storedLevel;
        figure.sublevel = group.sublevel.value_or(QString());
        ++figure.groups;
        figure.students += count;
        overview.studentsInTerm += count;
        const QByteArray teacher = group.teacher.value_or(QString()).toUtf8();
        bool stored = false;
        // A group that names no teacher counts as without one, with no query needed.
        if (!teacher.isEmpty()) {
            m_teacher.start({teacher});
            stored = m_teacher.next();
            m_teacher.finish();
        }
        if (!stored) {
            group.id = id;
            // The last value tells the two cases apart: true when a teacher is named but not
            // stored, false when none is named.
            overview.groupsWithoutTeacher.append({group, level, count, !teacher.isEmpty()});
        }
    }
    // values() follows the key order, so the levels come out by rank and then by text.
    overview.levels = cells.values();
    return overview;
}

} // namespace vantora::bench
