#pragma once

#include "core/model/group_model.h"
#include "toolkit/latest_answer.h"
#include "toolkit/progress_handle.h"
#include "toolkit/route_aware.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace vantora {

class CustomButton;
class CustomManageStudentContainer;
class LoadStateView;

// The groups of the current session for one level and sub-level; the route argument
// is the list {level name, sub-level number as text}. Reads the groups each time it
// is built or shown again, adds groups and opens a group's roster.
class GroupsView : public QWidget, public RouteAware
{
    Q_OBJECT

public:
    explicit GroupsView(const QVariant &argument, QWidget *parent = nullptr);

    const QList<GroupModel> &groups() const { return m_groups; }
    QString currentSessionId() const { return m_currentSessionId; }

    void routeBecameTop() override;
    // Opens the roster of the group whose identifier is first in `groupArgument`.
    void changeRoute(const QVariantList &groupArgument);
    void addNewGroup();

private:
    QWidget *buildContent();
    CustomButton *makeAddButton();
    void readGroups();
    void showGroups(const QList<GroupModel> &groups);
    void fillGrid();
    void applySizes();

    QString m_level;
    QString m_sublevel;
    QList<GroupModel> m_groups;
    QString m_currentSessionId;
    LoadStateView *m_state = nullptr;
    QScrollArea *m_grid = nullptr;
    QList<CustomManageStudentContainer *> m_groupTiles;
    ProgressHandle m_progress;
    LatestAnswer m_reads;
};

} // namespace vantora
