#pragma once

#include "core/model/grade_model.h"

namespace vantora {

// The skills a mark scores, as the grade card and the report card show them.
struct ReportSkill
{
    QString label;                      // "Reading", or "Reading & Writing"
    OptionalText GradeModel::*field;    // where a mark keeps its score
};

// The levels of young learners, whose reading and writing are one score, kept as
// reading; compared letter for letter.
const QStringList &youngLearnersLevels();
bool isYoungLearnersLevel(const OptionalText &level);

// The skills shown for a level, in the grade card's order: reading, writing, speaking,
// listening; a young learners' level, under any name its groups are stored with
// ("Flayers"), shows "Reading & Writing" for the first two.
QList<ReportSkill> reportSkills(const OptionalText &level);

} // namespace vantora
