#pragma once

#include "core/model/group_model.h"
#include "core/model/session_model.h"

#include <optional>

namespace vantora {

// The students of the current term in the groups of one level and sub-level.
struct LevelFigure
{
    // As the program names the level ("Flyers"), and the name most of its groups are
    // stored under ("Flayers"), which the groups page is opened with.
    QString level;
    QString storedLevel;
    QString sublevel;
    int groups = 0;
    qint64 students = 0;
};

// A group of the current term that no responsible teacher is stored for.
struct GroupWithoutTeacher
{
    GroupModel group;
    // The group's level as the program names it ("Flyers" for "Flayers").
    QString level;
    qint64 students = 0;
    // The group names a teacher whose record is not stored (a deleted teacher).
    bool teacherNotStored = false;
};

// The school at a glance, counted by the store.
struct SchoolOverview
{
    // Absent when no term is current; the term's figures are then empty.
    std::optional<SessionModel> term;
    // Every level and sub-level the term has groups in: the eight levels in the
    // program's order, then other stored names; sub-levels in number order.
    QList<LevelFigure> levels;
    // By level, sub-level and name, as above.
    QList<GroupWithoutTeacher> groupsWithoutTeacher;
    qint64 studentsInTerm = 0;
    qint64 preRegistrations = 0;
};

} // namespace vantora
