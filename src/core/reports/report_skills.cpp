/*
 * Decides which skills a level is marked on, and pairs each label with a pointer to the GradeModel
 * field holding its score, so that code going through marks needs no case per level.
 */
#include "core/reports/report_skills.h"

#include "core/model/level_names.h"

#include <algorithm>

namespace vantora {

const QStringList &youngLearnersLevels()
{
    static const QStringList levels{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"),
                                    QStringLiteral("Movers"), QStringLiteral("Flyers")};
    return levels;
}

bool isYoungLearnersLevel(const OptionalText &level)
{
    // No level is not a young learners' level, and case counts: "starters" does not match.
    return level && youngLearnersLevels().contains(*level, Qt::CaseSensitive);
}

QList<ReportSkill> reportSkills(const OptionalText &level)
{
    // One matching name among those stored for the level is enough. An absent level gives no names
    // and so the four separate skills.
    const QStringList names = level ? storedLevelNames(*level) : QStringList();
    const bool young = std::any_of(names.cbegin(), names.cend(),
                                   [](const QString &name) { return isYoungLearnersLevel(name); });
    if (young)
        return {{QStringLiteral("Reading & Writing"), &GradeModel::reading},
                {QStringLiteral("Speaking"), &GradeModel::speaking},
                {QStringLiteral("Listening"), &GradeModel::listening}};
    return {{QStringLiteral("Reading"), &GradeModel::reading},
            {QStringLiteral("Writing"), &GradeModel::writing},
            {QStringLiteral("Speaking"), &GradeModel::speaking},
            {QStringLiteral("Listening"), &GradeModel::listening}};
}

} // namespace vantora
