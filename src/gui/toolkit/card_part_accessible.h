#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>

namespace vantora {

class CardListView;

// What a card of a CardListView and a button on it share for assistive technology:
// both are painted parts of one row, with no object of their own, answering actions.
// They stay with their card when cards above it come or go, and are invalid once it
// is gone.
class CardPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CardPartAccessible(CardListView *view, const QModelIndex &card) : m_view(view), m_card(card) {}

    // Where the card is now; -1 once it is gone.
    int row() const { return index().row(); }
    bool isPartOf(const QModelIndex &card) const { return index().isValid() && index() == card; }

    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    void setText(QAccessible::Text, const QString &) override {}
    void *interface_cast(QAccessible::InterfaceType type) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    // The card, while it is in the list's model.
    QModelIndex index() const;
    // `area` of the list's viewport on the screen.
    QRect onScreen(const QRect &area) const;
    // Focusable and, unless scrolled out of `area`, on screen.
    QAccessible::State shownState(const QRect &area) const;

    QPointer<CardListView> m_view;
    QPersistentModelIndex m_card;
};

} // namespace vantora
