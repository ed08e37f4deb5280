#pragma once

#include "core/model/group_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"

#include <QList>

#include <optional>

namespace vantora {

// The collection of the rollovers' records (rollover_record.h), for pages that follow it.
inline QString rolloverCollection()
{
    return QStringLiteral("Rollover");
}

// A group of the current term with its students, by name and family name.
struct NextTermGroup
{
    GroupModel group;
    QList<StudentModel> students;
};

// What preparing the next term starts from, read in one operation.
struct NextTermPreview
{
    // Absent when no term is current: there is nothing to carry forward.
    std::optional<SessionModel> current;
    // The current term's groups in course order (level, sub-level), then by name.
    QList<NextTermGroup> groups;
    // Every teacher, by family name and name: the choices for a group's teacher.
    QList<TeacherModel> teachers;
    // Whether the school is kept on this computer: then the write is preceded by a
    // backup into `backupFolder`; a school on a server is backed up by its own tools.
    bool embedded = true;
    QString backupFolder;
};

// One student's move in the next term.
struct NextTermMove
{
    QString studentId;
    // The group the student was in when the preview was read: the write is refused if
    // it is another one by then.
    QString expectedGroup;
    // A group of `groups` below; empty when the student leaves the school.
    QString targetGroup;
};

// What "Open the next term" writes, in one atomic write.
struct NextTermRequest
{
    // The term that ends: it must still be the current one.
    QString endingSessionId;
    // The new term; its id is the new document's, and it becomes the only current one.
    SessionModel session;
    // The new groups, each with its own new identifier; their term is filled in.
    QList<GroupModel> groups;
    QList<NextTermMove> moves;
};

// What the write did.
struct NextTermOutcome
{
    QString rolloverId;
    QString sessionId;
    // The backup made before the write; empty on the school's server.
    QString backupFile;
    int groupsCreated = 0;
    int studentsMoved = 0;
    int studentsStaying = 0;
    int studentsLeaving = 0;
};

// The latest rollover that has not been undone, and whether it can be undone still.
struct RolloverUndoOffer
{
    // Absent when no rollover is recorded (or every one was undone).
    QString rolloverId;
    // "2026-06-30 14:05", local time, and the account that made it.
    QString madeAt;
    QString madeBy;
    // The dates of the term it opened, "2026-09-14 – 2027-06-30".
    QString newTerm;
    QString backupFile;
    bool embedded = true;
    // How to go back to the school as it was before it, when it cannot be undone.
    QString backupAdvice;
    int groupsCreated = 0;
    int studentsChanged = 0;
    // What changed since, one line per document ("Student Lea Benali (st1) was changed
    // since the rollover."): the rollover can be undone only while this is empty.
    QStringList changes;

    bool exists() const { return !rolloverId.isEmpty(); }
    bool canUndo() const { return exists() && changes.isEmpty(); }
};

// Whether the next term can be prepared now, and the undo of the last rollover.
struct NextTermOffer
{
    bool termIsCurrent = false;
    RolloverUndoOffer lastRollover;
};

} // namespace vantora
