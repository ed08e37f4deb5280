/*
 * Builds a term preview from the SQLite store: the current session, its groups with their
 * students, and the teachers. preview() runs its queries in a fixed order, since the session id
 * feeds the groups query and the group ids feed the students query. Ids come from column 0 and the
 * other fields are decoded from the blob in column 1. Sorting happens in C++ afterwards, because
 * names are compared by locale.
 */
#include "hand_next_term.h"

#include "hand_decoder.h"

#include "core/services/term_promotion.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <limits>

namespace vantora::bench {

namespace {

// Should several sessions carry the flag, the smallest id wins, so the choice is the same on each
// run.
constexpr const char *CurrentSessionSql =
    "SELECT d.id, d.data FROM field_index f JOIN documents d ON d.collection = f.collection AND d.id = f.id"
    " WHERE f.collection = 'Session' AND f.field = 'isCurrent' AND f.element = 0 AND f.kind = 1 AND f.value = 1"
    " ORDER BY f.id LIMIT 1";
constexpr const char *GroupsSql =
    "SELECT d.id, d.data FROM field_index f JOIN documents d ON d.collection = f.collection AND d.id = f.id"
    " WHERE f.collection = 'Group' AND f.field = 'sessionId' AND f.element = 0 AND f.kind = 4 AND f.value = ?1";
// Index kind 4: text.
constexpr const char *StudentsSql =
    "SELECT d.id, d.data FROM field_index f JOIN documents d ON d.collection = f.collection AND d.id = f.id"
    " WHERE f.collection = 'Student' AND f.field = 'group' AND f.element = 0 AND f.kind = 4"
    "  AND f.value IN (SELECT value FROM json_each(?1))";
constexpr const char *TeachersSql = "SELECT id, data FROM documents WHERE collection = 'Teacher'";

QString idOf(const SqlQuery &query)
{
    return QString::fromUtf8(query.text(0));
}

// A level and sublevel that TermPromotion doesn't rank give a negative number; mapping it to the
// largest int puts such groups after the ranked ones instead of before them.
int rankOf(const GroupModel &group)
{
    const int rank = TermPromotion::rank(group.level.value_or(QString()), group.sublevel.value_or(QString()));
    return rank < 0 ? std::numeric_limits<int>::max() : rank;
}

QString teacherKey(const TeacherModel &teacher)
{
    return teacher.familyName.value_or(QString()) + u' ' + teacher.name.value_or(QString());
}

} // namespace

HandNextTerm::HandNextTerm(const QString &databasePath)
    : m_db(databasePath),
      m_currentSession(m_db, CurrentSessionSql),
      m_groups(m_db, GroupsSql),
      m_students(m_db, StudentsSql),
      m_teachers(m_db, TeachersSql)
{
}

NextTermPreview HandNextTerm::preview()
{
    NextTermPreview preview;
    m_currentSession.start({});
    if (!m_currentSession.next())
        return preview;
    SessionModel current = hand::session(m_currentSession.blob(1));
    current.id = idOf(m_currentSession);
    m_currentSession.finish();
    preview.current = current;

    const QByteArray sessionId = current.id->toUtf8();
    // Maps a group's id to its position in preview.groups, so a student row finds its group
    // without a search. The positions hold only until the groups are sorted, so students must be
    // placed first.
    QHash<QString, qsizetype> groupAt;
    QJsonArray groupIds;
    m_groups.start({sessionId});
    while (m_groups.next()) {
        GroupModel group = hand::group(m_groups.blob(1));
        group.id = idOf(m_groups);
        groupAt.insert(*group.id, preview.groups.size());
        groupIds.append(*group.id);
        preview.groups.append({group, {}});
    }
    const QByteArray ids = QJsonDocument(groupIds).toJson(QJsonDocument::Compact);
    m_students.start({ids});
    while (m_students.next()) {
        StudentModel student = hand::student(m_students.blob(1));
        student.id = idOf(m_students);
        // The query selects on the same group ids that groupAt holds, so the lookup finds a real
        // position. With no groups the array is empty, no row comes back and index 0 is never
        // touched.
        preview.groups[groupAt.value(student.group.value_or(QString()))].students.append(student);
    }
    for (NextTermGroup &group : preview.groups) {
        // Given name first, then family name; the id settles full namesakes, so the result doesn't
        // depend on the order the rows arrived in.
        std::sort(group.students.begin(), group.students.end(), [](const StudentModel &a, const StudentModel &b) {
            const int byName = QString::localeAwareCompare(a.name.value_or(QString()), b.name.value_or(QString()));
            if (byName != 0)
                return byName < 0;
            const int byFamily =
                QString::localeAwareCompare(a.familyName.value_or(QString()), b.familyName.value_or(QString()));
            return byFamily != 0 ? byFamily < 0 : a.id < b.id;
        });
    }
    std::sort(preview.groups.begin(), preview.groups.end(), [](const NextTermGroup &a, const NextTermGroup &b) {
        if (rankOf(a.group) != rankOf(b.group))
            return rankOf(a.group) < rankOf(b.group);
        const int byName =
            QString::localeAwareCompare(a.group.name.value_or(QString()), b.group.name.value_or(QString()));
        return byName != 0 ? byName < 0 : a.group.id < b.group.id;
    });

    m_teachers.start({});
    while (m_teachers.next()) {
        TeacherModel teacher = hand::teacher(m_teachers.blob(1));
        teacher.id = idOf(m_teachers);
        preview.teachers.append(teacher);
    }
    std::sort(preview.teachers.begin(), preview.teachers.end(), [](const TeacherModel &a, const TeacherModel &b) {
        const int order = QString::localeAwareCompare(teacherKey(a), teacherKey(b));
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return preview;
}

} // namespace vantora::bench
