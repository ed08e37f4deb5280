#pragma once

#include "core/services/next_term_plan.h"

namespace vantora {

// The texts the next term's preview shows for groups, teachers and proposals.
class NextTermViewLabels
{
public:
    // "Starters 2 – Group 1".
    static QString groupTitle(const NextTermPlan::Group &group);
    static QString groupTitle(const GroupModel &group);
    // The proposed group of that identifier, or "the school" when there is none.
    static QString targetTitle(const NextTermPlan &plan, const QString &groupId);
    // "Haddad Nadia", or "No teacher".
    static QString teacherName(const NextTermPlan &plan, const QString &teacherId);
    static QString studentName(const StudentModel &student);
    // "moves up to Starters 2 – Group 1", "stays at Starters 1 in Group 1", "leaves the school".
    static QString proposalText(const NextTermPlan &plan, const QString &studentId);
    // "Starters 2 – Group 1 · Haddad Nadia · 12 students", with what is special about it.
    static QString proposedGroupText(const NextTermPlan &plan, const NextTermPlan::Group &group);
    // "Starters 1 – Group 1 · Haddad Nadia · 12 students → Starters 2 – Group 1".
    static QString currentGroupText(const NextTermPlan &plan, const NextTermGroup &current);
    // What the write will change: the term that ends, the groups made, the students
    // moving, staying and leaving, and the backup (or that the server has none).
    static QString summaryText(const NextTermPlan &plan);
    // The question before the write, with the new term's dates.
    static QString confirmationText(const NextTermPlan &plan, const QString &start, const QString &end);
    // What the write did.
    static QString outcomeText(const NextTermOutcome &outcome, bool embedded);
};

} // namespace vantora
