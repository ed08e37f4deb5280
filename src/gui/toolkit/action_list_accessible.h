#pragma once

#include "toolkit/accessible_children.h"

#include <QAccessibleWidget>

namespace vantora {

class ActionListView;

// What assistive technology sees of an ActionListView: a list whose items are the
// cards, named by the model's accessible text, each holding its buttons. The items
// and buttons are made when first asked for and live as long as the list.
class ActionListAccessible : public QAccessibleWidget
{
public:
    explicit ActionListAccessible(ActionListView *view);

    // Makes every ActionListView answer with this interface; done once.
    static void install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    ActionListView *view() const;

    mutable AccessibleChildren m_rows;
};

} // namespace vantora
