/*
 * Supplies the rows of the next term's tree from the plan, which is asked again on every call.
 * Group rows follow plan().groups(), and one more row after them holds the students who leave.
 * isLeaving() tells that row apart before any method indexes the groups.
 */
#include "views/next_term_view_next_model.h"

#include "views/next_term_view_labels.h"

namespace vantora {

// With 3 groups, rows 0 to 2 are groups and row 3 is the leaving row.
bool NextTermViewNextModel::isLeaving(int group) const
{
    return group == plan().groups().size();
}

QStringList NextTermViewNextModel::studentsOf(int group) const
{
    return isLeaving(group) ? plan().leaving() : plan().studentsOf(plan().groups().at(group).id);
}

// Without a term there is no leaving row either, so the tree is empty.
int NextTermViewNextModel::groupCount() const
{
    return plan().hasTerm() ? int(plan().groups().size()) + 1 : 0;
}

int NextTermViewNextModel::studentCount(int group) const
{
    return int(studentsOf(group).size());
}

QString NextTermViewNextModel::groupId(int group) const
{
    return isLeaving(group) ? QString() : plan().groups().at(group).id;
}

QString NextTermViewNextModel::studentId(int group, int student) const
{
    return studentsOf(group).at(student);
}

QString NextTermViewNextModel::groupText(int group) const
{
    if (isLeaving(group)) {
        const qsizetype count = plan().leaving().size();
        return QStringLiteral("Leaving the school · %1").arg(count == 1 ? QStringLiteral("1 student")
                                                                        : QStringLiteral("%1 students").arg(count));
    }
    return NextTermViewLabels::proposedGroupText(plan(), plan().groups().at(group));
}

// The identifier stands in when the student or the current group is not found.
QString NextTermViewNextModel::studentText(int group, int student) const
{
    const QString id = studentId(group, student);
    const StudentModel *shown = plan().student(id);
    const GroupModel *from = plan().currentGroupOf(id);
    if (!shown || !from)
        return id;
    return QStringLiteral("%1 (from %2)").arg(NextTermViewLabels::studentName(*shown),
                                              NextTermViewLabels::groupTitle(*from));
}

} // namespace vantora
