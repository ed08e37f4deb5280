/*
 * Answers the tree model's questions about this term straight from the plan's preview and takes
 * the wording from NextTermViewLabels, so it keeps no rows of its own.
 */
#include "views/next_term_view_current_model.h"

#include "views/next_term_view_labels.h"

namespace vantora {

int NextTermViewCurrentModel::groupCount() const
{
    return int(plan().preview().groups.size());
}

int NextTermViewCurrentModel::studentCount(int group) const
{
    // The group has to be below groupCount(), as at() needs an index in range.
    return int(plan().preview().groups.at(group).students.size());
}

QString NextTermViewCurrentModel::groupId(int group) const
{
    return plan().preview().groups.at(group).group.id.value_or(QString());
}

QString NextTermViewCurrentModel::studentId(int group, int student) const
{
    return plan().preview().groups.at(group).students.at(student).id.value_or(QString());
}

QString NextTermViewCurrentModel::groupText(int group) const
{
    return NextTermViewLabels::currentGroupText(plan(), plan().preview().groups.at(group));
}

QString NextTermViewCurrentModel::studentText(int group, int student) const
{
    const StudentModel &shown = plan().preview().groups.at(group).students.at(student);
    // A student without an identifier is looked up under an empty one.
    return NextTermViewLabels::studentName(shown) + QStringLiteral(" — ")
        + NextTermViewLabels::proposalText(plan(), shown.id.value_or(QString()));
}

} // namespace vantora
