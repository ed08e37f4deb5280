/*
 * Derives the records for the term screens from an index by plain arithmetic, so the same index
 * gives the same record on every build.
 */
#include "term_plan.h"

#include "school_plan.h"

#include "core/date_text.h"
#include "core/demo/demo_names.h"

namespace vantora::bench {

QMap<QString, qint64> TermPlan::expectedCounts()
{
    return {{PreRegistered::collection(), PreRegistrations}, {SessionModel::collection(), EarlierSessions}};
}

PreRegistered TermPlan::preRegistration(int index)
{
    // Multiplied in 64 bits, so a large index cannot overflow before the remainder is taken.
    const ParentModel parent = SchoolPlan::parent(int((qint64(index) * 29) % SchoolPlan::Parents));
    const QStringList &names = index % 2 ? demo::kGirlNames : demo::kBoyNames;
    PreRegistered record;
    record.id = SchoolPlan::documentId('R', index);
    record.name = names.at(index % names.size());
    // The last word of the parent's family name, or the whole name if it has no space.
    record.familyName = parent.familyName->section(QLatin1Char(' '), -1);
    record.school = demo::kSchools.at(index % demo::kSchools.size());
    record.schoolLevel = QStringLiteral("Year %1").arg(1 + index % 6);
    // Index 0 is born on 2016-01-01, index 999 on 2018-09-26.
    record.dateOfBirth = date_text::dateOfBirth(QDate(2016, 1, 1).addDays(index % 1500));
    record.level = QStringLiteral("Starters");
    record.joinDate = date_text::yMEd(QDate(2026, 8, 1).addDays(index % 30));
    record.parent = DocumentReference{ParentModel::collection() + QLatin1Char('/') + *parent.id};
    return record;
}

SessionModel TermPlan::earlierSession(int index)
{
    // Before the SchoolPlan's three, one year per session.
    const int year = 2024 - index;
    // Ids continue after the SchoolPlan's sessions; index 0 runs from 2024-02-05 to 2024-06-28.
    return {SchoolPlan::documentId('S', SchoolPlan::Sessions + index), QStringLiteral("%1-02-05").arg(year),
            QStringLiteral("%1-06-28").arg(year), false};
}

} // namespace vantora::bench
