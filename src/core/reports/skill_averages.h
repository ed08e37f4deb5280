#pragma once

#include "core/model/grade_model.h"
#include "core/reports/report_skills.h"

#include <optional>

namespace vantora {

// A mark as a number: ASCII digits with an optional sign and decimals after a point,
// or one or two after a comma ("15,5"), blanks around. nullopt for anything else ("A+",
// "15/20", "about 12", "nan", "1,500"): a mark is never guessed.
std::optional<double> markNumber(const QString &mark);

// One skill's average over a term's marks.
struct SkillAverage
{
    QString skill;
    // Absent when no mark of the skill is a number.
    std::optional<double> average;
    // Marks averaged, and marks left out because they are not numbers. A mark left
    // empty is neither.
    int counted = 0;
    int leftOut = 0;
};

// The average of each skill shown for the level (reportSkills), in that order.
QList<SkillAverage> skillAverages(const QList<GradeModel> &grades, const OptionalText &level);

// An average as the report shows it: at most two decimals, without trailing zeros
// ("15.75", "15.5", "16").
QString averageText(double average);

} // namespace vantora
