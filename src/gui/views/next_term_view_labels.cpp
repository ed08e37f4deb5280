/*
 * Puts the plan's groups, teachers, students and counts into the English sentences shown to the
 * user. Small builders for names, titles and counts feed the longer texts, so a group or a teacher
 * reads the same wherever it appears. Everything is computed from the arguments on each call, with
 * no state kept. Missing values become a fallback wording or an empty string instead of an error.
 */
#include "views/next_term_view_labels.h"

#include "core/services/term_promotion.h"

namespace vantora {

namespace {
// Only exactly 1 takes the singular: 1 gives "1 student", 0 gives "0 students" and 12 gives "12
// students".
QString counted(qsizetype count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

QString studentsCount(qsizetype count)
{
    return counted(count, QStringLiteral("student"), QStringLiteral("students"));
}

QString groupsCount(qsizetype count)
{
    return counted(count, QStringLiteral("group"), QStringLiteral("groups"));
}
} // namespace

QString NextTermViewLabels::groupTitle(const NextTermPlan::Group &group)
{
    return TermPromotion::shownStep(group.level, group.sublevel) + QStringLiteral(" – ") + group.name;
}

// The stored group has optional fields where the proposed one has plain ones. "No name" replaces
// only a missing name; a name stored as an empty string stays empty.
QString NextTermViewLabels::groupTitle(const GroupModel &group)
{
    return TermPromotion::shownStep(group.level.value_or(QString()), group.sublevel.value_or(QString()))
        + QStringLiteral(" – ") + group.name.value_or(QStringLiteral("No name"));
}

// The fallback is worded to follow "moves to" or an arrow, so callers can insert the result
// without testing for a group first.
QString NextTermViewLabels::targetTitle(const NextTermPlan &plan, const QString &groupId)
{
    const NextTermPlan::Group *group = plan.group(groupId);
    return group ? groupTitle(*group) : QStringLiteral("the school");
}

// Family name first, unlike studentName(). trimmed() removes the joining space when one of the two
// is missing. A teacher stored without an identifier matches no search, and an unknown identifier
// gets its own text, so it can be told from "No teacher".
QString NextTermViewLabels::teacherName(const NextTermPlan &plan, const QString &teacherId)
{
    if (teacherId.isEmpty())
        return QStringLiteral("No teacher");
    for (const TeacherModel &teacher : plan.preview().teachers) {
        if (teacher.id == teacherId)
            return QStringList{teacher.familyName.value_or(QString()), teacher.name.value_or(QString())}
                .join(u' ')
                .trimmed();
    }
    return QStringLiteral("Teacher not found");
}

// Falls back to the identifier when both names are missing or blank, so a row still tells which
// student it is.
QString NextTermViewLabels::studentName(const StudentModel &student)
{
    const QString name =
        QStringList{student.name.value_or(QString()), student.familyName.value_or(QString())}.join(u' ').trimmed();
    return name.isEmpty() ? student.id.value_or(QString()) : name;
}

// Elsewhere breaks out of the switch to the last line, the plain "moves to". There is no default,
// so a compiler that warns about unhandled enumerators can point here when a proposal is added.
QString NextTermViewLabels::proposalText(const NextTermPlan &plan, const QString &studentId)
{
    const QString target = plan.targetOf(studentId);
    const NextTermPlan::Group *group = plan.group(target);
    switch (plan.proposalOf(studentId)) {
    case NextTermPlan::Proposal::Leave: return QStringLiteral("leaves the school");
    case NextTermPlan::Proposal::MoveUp:
        // group is null when the target is not in the plan, so it is tested before finishing is
        // read; targetTitle() then supplies the wording.
        return group && group->finishing ? QStringLiteral("goes on with the group in %1 (last level)").arg(groupTitle(*group))
                                         : QStringLiteral("moves up to %1").arg(targetTitle(plan, target));
    case NextTermPlan::Proposal::Stay: return QStringLiteral("stays, in %1").arg(targetTitle(plan, target));
    case NextTermPlan::Proposal::Elsewhere: break;
    }
    return QStringLiteral("moves to %1").arg(targetTitle(plan, target));
}

// The remarks are independent and can add up: a new group with nobody in it ends in "0 students ·
// new · not created: no students".
QString NextTermViewLabels::proposedGroupText(const NextTermPlan &plan, const NextTermPlan::Group &group)
{
    const qsizetype count = plan.studentsOf(group.id).size();
    // All values go into one arg() call, which replaces the markers in a single pass. A "%1"
    // inside a group's name is then left as text and not taken for a marker.
    QString text = QStringLiteral("%1 · %2 · %3")
                       .arg(groupTitle(group), teacherName(plan, group.teacher), studentsCount(count));
    if (group.finishing)
        text += QStringLiteral(" · last level: finishing");
    if (group.fromGroupId.isEmpty())
        text += QStringLiteral(" · new");
    if (count == 0)
        text += QStringLiteral(" · not created: no students");
    return text;
}

// When the plan has no group for the successor, the arrow leads to "the school".
QString NextTermViewLabels::currentGroupText(const NextTermPlan &plan, const NextTermGroup &current)
{
    const QString successor = plan.successorOf(current.group.id.value_or(QString()));
    return QStringLiteral("%1 · %2 · %3 → %4")
        .arg(groupTitle(current.group), teacherName(plan, current.group.teacher.value_or(QString())),
             studentsCount(current.students.size()), targetTitle(plan, successor));
}

// Needs a plan whose preview has a current term, because it is dereferenced without a test;
// missing dates of that term show as "?".
QString NextTermViewLabels::summaryText(const NextTermPlan &plan)
{
    const NextTermPlan::Summary summary = plan.summary();
    const SessionModel &ending = *plan.preview().current;
    QString text = QStringLiteral("The term %1 – %2 ends. In the next one: %3 created; %4 move, %5 stay at their "
                                  "sub-level and %6 leave the school.")
                       .arg(ending.startDate.value_or(QStringLiteral("?")), ending.endDate.value_or(QStringLiteral("?")),
                            groupsCount(summary.groupsCreated), studentsCount(summary.moved),
                            studentsCount(summary.staying), studentsCount(summary.leaving));
    if (plan.preview().embedded)
        text += QStringLiteral("\nBefore anything is written, the school is backed up into %1.")
                    .arg(plan.preview().backupFolder);
    else
        text += QStringLiteral("\nOn the school's server no backup is made automatically: back it up first with "
                               "pg_dump, as the README's \"Backups\" section says.");
    return text;
}

// The whole summary is inserted as one value, in the same pass as the dates, so percent signs in
// it, as in a backup folder's path, are not replaced.
QString NextTermViewLabels::confirmationText(const NextTermPlan &plan, const QString &start, const QString &end)
{
    return QStringLiteral("The term %1 – %2 becomes the current one. %3\nThe rollover can be undone from the "
                          "dashboard's Session panel until anything it wrote is changed.")
        .arg(start, end, summaryText(plan));
}

// The counts come from the outcome of the write, not from the plan, so they can differ from what
// summaryText() announced. The backup file is named only when embedded is set.
QString NextTermViewLabels::outcomeText(const NextTermOutcome &outcome, bool embedded)
{
    QString text = QStringLiteral("The next term is open: %1 created; %2 moved, %3 stayed at their sub-level and %4 "
                                  "left the school.")
                       .arg(groupsCount(outcome.groupsCreated), studentsCount(outcome.studentsMoved),
                            studentsCount(outcome.studentsStaying), studentsCount(outcome.studentsLeaving));
    if (embedded)
        text += QStringLiteral("\nThe school as it was before is kept in the backup %1.").arg(outcome.backupFile);
    return text;
}

} // namespace vantora
