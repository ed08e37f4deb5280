#pragma once

#include "views/next_term_view_tree_model.h"

namespace vantora {

// This term's groups, each with the group it goes on as, and under each its students
// with their proposals.
class NextTermViewCurrentModel : public NextTermViewTreeModel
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
};

} // namespace vantora
