#pragma once

#include "views/next_term_view_tree_model.h"

namespace vantora {

// The next term's proposed groups, each with its students and where they come from,
// and last those who leave the school (a group row of an empty identifier).
class NextTermViewNextModel : public NextTermViewTreeModel
{
    Q_OBJECT

public:
    using NextTermViewTreeModel::NextTermViewTreeModel;

protected:
    int groupCount() const override;
    int studentCount(int group) const override;
    QString groupId(int group) const override;
    QString studentId(int group, int student) const override;
    QString groupText(int group) const override;
    QString studentText(int group, int student) const override;

private:
    bool isLeaving(int group) const;
    QStringList studentsOf(int group) const;
};

} // namespace vantora
