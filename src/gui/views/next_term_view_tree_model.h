#pragma once

#include <QAbstractItemModel>

namespace vantora {

class NextTermPlan;

// The two-level lists of the next term's preview: groups, and under each its
// students. Each row has a kind and an identifier; the texts come from the plan, read
// again by refresh() after every change to it.
class NextTermViewTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role { KindRole = Qt::UserRole + 1, IdRole };
    enum class Kind { Group, Student };

    explicit NextTermViewTreeModel(const NextTermPlan &plan, QObject *parent = nullptr);

    // The plan changed: every row is read again.
    void refresh();
    // The row of that kind and identifier, or an invalid index.
    QModelIndex find(Kind kind, const QString &id) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    const NextTermPlan &plan() const { return *m_plan; }
    virtual int groupCount() const = 0;
    virtual int studentCount(int group) const = 0;
    virtual QString groupId(int group) const = 0;
    virtual QString studentId(int group, int student) const = 0;
    virtual QString groupText(int group) const = 0;
    virtual QString studentText(int group, int student) const = 0;

private:
    const NextTermPlan *m_plan;
};

} // namespace vantora
