#pragma once

#include "core/model/event_model.h"
#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/message_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"

#include <QMap>

namespace vantora::bench {

// The documents to time against and the arguments that reach them.
struct SchoolFixture
{
    QString currentSessionId;
    QString rosterGroupId;     // holds exactly RosterSize students
    QString level;             // the roster group's level and sub-level, for group lists
    QString sublevel;
    GroupModel archiveGroup;   // a past group in ArchiveSize students' oldGroups
    QString gradedStudentId;
    StudentModel gradedStudent;         // holds GradesPerStudent marks, in the roster group
    ParentModel gradedStudentParent;
    GroupModel rosterGroup;
    QStringList rosterCellGroupNames;   // the current session's groups of the roster group's cell

    // Single documents that screens open.
    QString parentId;        // the parent of the roster's first student
    QString rosterTeacherId; // the roster group's teacher
};

// A very large school, laid out deterministically so that a store built once can be
// reused: every record is a pure function of its number, identifiers included.
class SchoolPlan
{
public:
    static constexpr int Sessions = 3;
    static constexpr int Teachers = 300;
    static constexpr int Groups = 2000;
    static constexpr int Parents = 30000;
    static constexpr int Students = 50000;
    static constexpr int Payments = 200000;
    static constexpr int Grades = 200000;
    static constexpr int Events = 1000;
    // Sent by one staff account; one in 500 to a parent that no longer exists.
    static constexpr int Messages = 5000;
    static constexpr int RosterSize = 30;
    static constexpr int ArchiveSize = 30;
    // Grade g is of student g % Students.
    static constexpr int GradesPerStudent = Grades / Students;

    // Document count by collection name; the messages of every sender count as "messages".
    static QMap<QString, qint64> expectedCounts();
    // The identifier of the index-th planned document of a kind ('S' session, 'P' parent...).
    static QString documentId(char kind, int index);
    static SchoolFixture fixture();

    static SessionModel session(int index);
    static TeacherModel teacher(int index);
    static GroupModel group(int index);
    static ParentModel parent(int index);
    static StudentModel student(int index);
    static PaymentModel payment(int index);
    static GradeModel grade(int index);
    static EventModel event(int index);
    static MessageModel message(int index, const QString &senderId, const QString &senderEmail);
    // Where the messages of that sender are kept, and where this plan puts message `index`.
    static QString messagePath(int index, const QString &senderId);

private:
    static int groupOfStudent(int index);
    static std::optional<TextList> oldGroupsOf(int index);
    static int pastGroupFor(int index);
};

} // namespace vantora::bench
