#pragma once

#include "core/model/group_model.h"
#include "toolkit/route_aware.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace vantora {

class CustomButton;
class CustomManageStudentContainer;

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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void readGroups();
    void showGroups(const QList<GroupModel> &groups);
    void showMessage(const QString &text, bool withButton);
    void showLoading();
    void setBody(QWidget *body);
    CustomButton *makeAddButton(QWidget *parent);
    QWidget *makeGroupGrid(QWidget *parent);
    void groupsRead(const QFuture<QList<GroupModel>> &read);
    void openRoster(const QString &groupId, const QFuture<QString> &currentSession);
    void storeGroup(const QFuture<QString> &currentSession);
    void finishAddingGroup(QFuture<void> write);
    void failAddingGroup(const QString &message);
    void reportFailure(const QString &message);
    void closeProgressDialog();
    void applySizes();

    QString m_level;
    QString m_sublevel;
    QList<GroupModel> m_groups;
    QString m_currentSessionId;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_gridBox;
    QList<CustomManageStudentContainer *> m_groupTiles;
    QPointer<QWidget> m_progressDialog;
    // Only the answer to the latest read is shown.
    quint64 m_readNumber = 0;
};

} // namespace vantora
