#pragma once

#include "toolkit/action_part_accessible.h"

namespace vantora {

// One button painted on a card of an ActionListView, for assistive technology: a
// button named by the card painter, pressed with "Press".
class ActionButtonAccessible : public ActionPartAccessible
{
public:
    ActionButtonAccessible(ActionListView *view, int row, int action);

    int action() const { return m_action; }

    bool isValid() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override;

private:
    int m_action;
};

} // namespace vantora
