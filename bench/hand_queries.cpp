/*
 * Runs the larger reads, such as rosters, payments, grades and archives, as fixed SQL over the
 * field index and the documents it points to. Most of them go through byText, which finds
 * documents by one indexed text and decodes each row. Reads that need parents first collect all
 * their students and then fetch the parents one at a time through parentOf. The query objects are
 * shared by all calls on an instance, so two reads must not overlap on the same query.
 */
#include "hand_queries.h"

#include "hand_decoder.h"
#include "hand_sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

namespace vantora::bench {

namespace {

// Index kinds of the store: 1 truth value, 4 text.
constexpr const char *ByTextSql =
    "SELECT d.data FROM field_index f"
    " JOIN documents d ON d.collection = f.collection AND d.id = f.id"
    " WHERE f.collection = ?1 AND f.field = ?2 AND f.element = ?4 AND f.kind = 4 AND f.value = ?3"
    " ORDER BY f.id";
// If several sessions are marked current, the one with the lowest identifier is taken.
constexpr const char *CurrentSessionSql =
    "SELECT id FROM field_index WHERE collection = 'Session' AND field = 'isCurrent'"
    " AND element = 0 AND kind = 1 AND value = 1 ORDER BY id LIMIT 1";
// The aliases s, l and u are three index rows of the same group, for its session, level and
// sub-level, tied together by identifier. A group missing any one of them is not returned.
constexpr const char *GroupsOfCellSql =
    "SELECT d.data FROM field_index s"
    " JOIN field_index l ON l.collection = 'Group' AND l.field = 'level' AND l.element = 0"
    "  AND l.kind = 4 AND l.value = ?2 AND l.id = s.id"
    " JOIN field_index u ON u.collection = 'Group' AND u.field = 'sublevel' AND u.element = 0"
    "  AND u.kind = 4 AND u.value = ?3 AND u.id = s.id"
    " JOIN documents d ON d.collection = 'Group' AND d.id = s.id"
    " WHERE s.collection = 'Group' AND s.field = 'sessionId' AND s.element = 0 AND s.kind = 4"
    "  AND s.value = ?1"
    " ORDER BY s.id";
// The students come as one JSON array of identifiers.
constexpr const char *PaidStudentsSql =
    "SELECT d.data FROM field_index s"
    " JOIN field_index p ON p.collection = 'Payment' AND p.field = 'sessionId' AND p.element = 0"
    "  AND p.kind = 4 AND p.value = ?1 AND p.id = s.id"
    " JOIN documents d ON d.collection = 'Payment' AND d.id = s.id"
    " WHERE s.collection = 'Payment' AND s.field = 'student' AND s.element = 0 AND s.kind = 4"
    "  AND s.value IN (SELECT value FROM json_each(?2))";

} // namespace

// The queries refer to m_db, so it has to be constructed before them.
HandQueries::HandQueries(const QString &databasePath)
    : m_db(databasePath),
      m_byText(m_db, ByTextSql),
      m_document(m_db, hand_sql::DocumentSql),
      m_collection(m_db, hand_sql::CollectionSql),
      m_currentSession(m_db, CurrentSessionSql),
      m_groupsOfCell(m_db, GroupsOfCellSql),
      m_paidStudents(m_db, PaidStudentsSql)
{
}

template<class Decode>
auto HandQueries::byText(const char *collection, const char *field, const QString &value, int element,
                         Decode decode)
{
    const QByteArray utf8 = value.toUtf8();
    // The element is 0 for a field that holds a single text and 1 for a match inside a list, as
    // archiveStudents uses it for oldGroups. start() fills parameters 1 to 3, which leaves the
    // fourth for bindInt.
    return m_byText.start({collection, field, utf8}).bindInt(4, element).records(0, decode);
}

template<class Decode>
auto HandQueries::wholeCollection(const char *collection, Decode decode)
{
    return m_collection.start({collection}).records(0, decode);
}

ParentModel HandQueries::parentOf(const StudentModel &student)
{
    // A student without a parent reference and one whose parent document is missing both give a
    // record with every field absent, so callers get a parent for each student.
    if (!student.parent)
        return {};
    const QByteArray id = student.parent->id().toUtf8();
    m_document.start({"Parent", id});
    if (!m_document.next())
        return {};
    ParentModel parent = hand::parent(m_document.blob(0));
    m_document.finish();
    return parent;
}

QByteArray HandQueries::currentSessionId()
{
    m_currentSession.start({});
    if (!m_currentSession.next())
        return {};
    // The identifier is copied out of the row before finish() ends the read. With no current
    // session the method returns a null array.
    QByteArray id = m_currentSession.text(0).toByteArray();
    m_currentSession.finish();
    return id;
}

StudentsWithParents HandQueries::roster(const QString &groupId)
{
    StudentsWithParents result;
    result.students = byText("Student", "group", groupId, 0, hand::student);
    result.parents.reserve(result.students.size());
    for (const StudentModel &student : std::as_const(result.students))
        result.parents.append(parentOf(student));
    return result;
}

QList<PaymentModel> HandQueries::sessionPayments(const QString &sessionId)
{
    return byText("Payment", "sessionId", sessionId, 0, hand::payment);
}

QSet<QString> HandQueries::paidStudents(const QString &sessionId, const QStringList &studentIds)
{
    const QByteArray session = sessionId.toUtf8();
    const QByteArray ids = QJsonDocument(QJsonArray::fromStringList(studentIds)).toJson(QJsonDocument::Compact);
    QSet<QString> paid;
    m_paidStudents.start({session, ids});
    while (m_paidStudents.next())
        paid.insert(hand::payment(m_paidStudents.blob(0)).student.value_or(QString()));
    return paid;
}

QList<GradeModel> HandQueries::studentGrades(const QString &studentId)
{
    return byText("Grade", "student", studentId, 0, hand::grade);
}

QList<ArchiveStudent> HandQueries::archiveStudents(const GroupModel &group)
{
    // Those who moved on and those still in the group, once each, in identifier order.
    const QString groupId = group.id.value_or(QString());
    // The map is keyed by student identifier, which both removes duplicates and sorts. If
    // oldGroups yields s1 and s3 and group yields s1 and s2, the result is s1, s2, s3, with s1
    // listed once.
    QMap<QString, StudentModel> students;
    for (const StudentModel &student : byText("Student", "oldGroups", groupId, 1, hand::student))
        students.insert(student.id.value_or(QString()), student);
    for (const StudentModel &student : byText("Student", "group", groupId, 0, hand::student))
        students.insert(student.id.value_or(QString()), student);
    QList<ArchiveStudent> result;
    result.reserve(students.size());
    for (const StudentModel &student : std::as_const(students))
        result.append({student, parentOf(student)});
    return result;
}

QList<GroupModel> HandQueries::currentGroups(const QString &level, const QString &sublevel)
{
    // Without a current session this is a null array, which is bound as SQL NULL. No value equals
    // NULL in SQL, so the result is an empty list rather than groups of some other session.
    const QByteArray session = currentSessionId();
    const QByteArray levelUtf8 = level.toUtf8();
    const QByteArray sublevelUtf8 = sublevel.toUtf8();
    return m_groupsOfCell.start({session, levelUtf8, sublevelUtf8}).records(0, hand::group);
}

QList<ParentModel> HandQueries::allParents()
{
    // The whole collection is decoded into memory before the call returns.
    return wholeCollection("Parent", hand::parent);
}

QList<StudentModel> HandQueries::allStudents()
{
    return wholeCollection("Student", hand::student);
}

} // namespace vantora::bench
