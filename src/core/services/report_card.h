#pragma once

#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"

#include <optional>

namespace vantora {

// What a report card shows of one student for one term, read in one operation.
struct ReportCard
{
    StudentModel student;
    // Only its id is known when the term is not stored.
    SessionModel term;
    // The student's group in that term (its group, or one of its earlier groups), and
    // the group's responsible teacher; absent when there is none or it is not stored.
    std::optional<GroupModel> group;
    std::optional<TeacherModel> teacher;
    // The student's marks of that term, by date.
    QList<GradeModel> grades;
};

} // namespace vantora
