#pragma once

#include "core/model/group_model.h"
#include "core/model/parent_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"
#include "core/services/search_terms.h"

#include <QList>

namespace vantora {

// One thing a search found, with what showing and opening it needs.
struct SearchResult
{
    enum class Kind { Student, Family, Teacher, Group };

    Kind kind = Kind::Student;
    SearchMatch match = SearchMatch::Exact;
    QString title;
    QString detail;
    // Student: the student. Family: its first child, every field absent when it has none.
    StudentModel student;
    // Family: the parents' record and every child, by name.
    ParentModel parent;
    QList<StudentModel> children;
    TeacherModel teacher;
    // Group: the group of the current term, its teacher's name in `detail`.
    GroupModel group;

    // "Students", "Families", "Teachers", "Groups".
    static QString kindName(Kind kind);
};

// What a search found: students, then families, teachers and groups of the current
// term, each kind best first (exact, then beginning, then close; then by title).
struct SearchResults
{
    QString text;
    QList<SearchResult> results;
};

} // namespace vantora
