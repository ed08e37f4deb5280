#pragma once

#include "sql_database.h"
#include "sql_query.h"

#include "core/services/firebase_connect.h"

namespace vantora::bench {

// The reads that screens wait on, written directly against the store's tables: the
// field index joined with the documents, blobs decoded straight into records.
class HandQueries
{
public:
    explicit HandQueries(const QString &databasePath);

    StudentsWithParents roster(const QString &groupId);
    QList<PaymentModel> sessionPayments(const QString &sessionId);
    // The students among studentIds with a payment in the session, the payments decoded.
    QSet<QString> paidStudents(const QString &sessionId, const QStringList &studentIds);
    QList<GradeModel> studentGrades(const QString &studentId);
    QList<ArchiveStudent> archiveStudents(const GroupModel &group);
    QList<GroupModel> currentGroups(const QString &level, const QString &sublevel);
    QList<ParentModel> allParents();
    QList<StudentModel> allStudents();
    // The first current session's identifier, empty when none is current.
    QByteArray currentSessionId();

private:
    // Text equality on a top-level field (element 0) or on a list element (element 1).
    template<class Decode>
    auto byText(const char *collection, const char *field, const QString &value, int element, Decode decode);
    template<class Decode>
    auto wholeCollection(const char *collection, Decode decode);
    // A record with every field absent when the parent is missing.
    ParentModel parentOf(const StudentModel &student);

    SqlDatabase m_db;
    SqlQuery m_byText;
    SqlQuery m_document;
    SqlQuery m_collection;
    SqlQuery m_currentSession;
    SqlQuery m_groupsOfCell;
    SqlQuery m_paidStudents;
};

} // namespace vantora::bench
