#pragma once

#include "toolkit/card_part_accessible.h"

namespace vantora {

// One button painted on a card of a CardListView, for assistive technology: a button
// named by the card painter ("Reject Lea"), described by its card's name, pressed with
// "Press" while it can be pressed.
class CardButtonAccessible : public CardPartAccessible
{
public:
    CardButtonAccessible(CardListView *view, const QModelIndex &card, int action);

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

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    int m_action;
};

} // namespace vantora
