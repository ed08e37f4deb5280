#pragma once

#include <QAccessibleInterface>
#include <QHash>
#include <QPointer>

namespace vantora {

class ActionListView;

// One card of an ActionListView for assistive technology: a list item named by the
// model's accessible text, whose "Press" presses the card's first button, holding one
// accessible button per card button.
class ActionRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ActionRowAccessible(ActionListView *view, int row);
    ~ActionRowAccessible() override;

    int row() const { return m_row; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QModelIndex index() const;

    QPointer<ActionListView> m_view;
    int m_row;
    mutable QHash<int, QAccessible::Id> m_actions;
};

} // namespace vantora
