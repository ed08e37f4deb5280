#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace vantora {

class ActionListView;

// One button painted on a card of an ActionListView, for assistive technology: a
// button named by the card painter, pressed with "Press".
class ActionButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ActionButtonAccessible(ActionListView *view, int row, int action);

    int row() const { return m_row; }
    int action() const { return m_action; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QModelIndex index() const;

    QPointer<ActionListView> m_view;
    int m_row;
    int m_action;
};

} // namespace vantora
