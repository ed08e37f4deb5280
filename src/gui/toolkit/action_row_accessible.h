#pragma once

#include "toolkit/accessible_children.h"
#include "toolkit/action_part_accessible.h"

namespace vantora {

// One card of an ActionListView for assistive technology: a list item named by the
// model's accessible text, whose "Press" presses the card's first button, holding one
// accessible button per card button.
class ActionRowAccessible : public ActionPartAccessible
{
public:
    using ActionPartAccessible::ActionPartAccessible;

    bool isValid() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    mutable AccessibleChildren m_buttons;
};

} // namespace vantora
