#pragma once

#include "toolkit/accessible_children.h"
#include "toolkit/card_part_accessible.h"

namespace vantora {

// One card of a CardListView for assistive technology: a list item named by the
// model's accessible text (or display text), described by its accessible description,
// holding one accessible button per button painted on it. Its "Press" does what Enter
// on the card does, and it has none when Enter on the card does nothing.
class CardAccessible : public CardPartAccessible
{
public:
    using CardPartAccessible::CardPartAccessible;

    bool isValid() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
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
