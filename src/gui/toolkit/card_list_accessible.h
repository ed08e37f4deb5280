#pragma once

#include "toolkit/accessible_rows.h"

#include <QAccessibleWidget>

namespace vantora {

class CardListView;

// What assistive technology sees of a CardListView: a list whose items are the cards,
// each holding its buttons. The items and buttons are made when first asked for, and
// each stays with its card (AccessibleRows).
class CardListAccessible : public QAccessibleWidget
{
public:
    explicit CardListAccessible(CardListView *view);

    // Makes every CardListView answer with this interface; done once.
    static void install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    CardListView *view() const;

    mutable AccessibleRows m_cards;
};

} // namespace vantora
