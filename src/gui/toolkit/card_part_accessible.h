#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace vantora {

class CardListView;

// What a card of a CardListView and a button on it share for assistive technology:
// both are painted parts of one row, with no object of their own, answering actions.
class CardPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CardPartAccessible(CardListView *view, int row) : m_view(view), m_row(row) {}

    int row() const { return m_row; }

    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    void setText(QAccessible::Text, const QString &) override {}
    void *interface_cast(QAccessible::InterfaceType type) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    QModelIndex index() const;
    // `area` of the list's viewport on the screen.
    QRect onScreen(const QRect &area) const;
    // Focusable and, unless scrolled out of `area`, on screen.
    QAccessible::State shownState(const QRect &area) const;

    QPointer<CardListView> m_view;
    int m_row;
};

} // namespace vantora
