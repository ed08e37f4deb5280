/*
 * Presents the list view to assistive technology as a list with one child per model row. Once
 * install() has registered the factory, Qt calls it to make this interface for a view, and child()
 * then hands out the card interfaces, kept in m_cards under their model index. childAt() and
 * focusChild() only work out a row and leave the rest to child().
 */
#include "toolkit/card_list_accessible.h"

#include "toolkit/card_accessible.h"
#include "toolkit/card_list_view.h"

namespace vantora {

namespace {
QAccessibleInterface *cardListAccessible(const QString &className, QObject *object)
{
    // Qt tries an object's class name and then those of its base classes, so a subclass of the
    // view matches too. Null leaves the object to other factories.
    if (className != QLatin1String("vantora::CardListView") || !object)
        return nullptr;
    return new CardListAccessible(static_cast<CardListView *>(object));
}
} // namespace

CardListAccessible::CardListAccessible(CardListView *view) : QAccessibleWidget(view, QAccessible::List) {}

void CardListAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(cardListAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

CardListView *CardListAccessible::view() const
{
    return static_cast<CardListView *>(object());
}

int CardListAccessible::childCount() const
{
    return view()->model() ? view()->model()->rowCount() : 0;
}

QAccessibleInterface *CardListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const QModelIndex card = view()->model()->index(index, 0);
    return m_cards.get(card, [this, card] { return new CardAccessible(view(), card); });
}

int CardListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *card = dynamic_cast<const CardAccessible *>(child);
    // A card of another list has a different parent and gives -1, as does one whose row was
    // removed.
    return card && card->parent() == this && card->isValid() ? card->row() : -1;
}

QAccessibleInterface *CardListAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates, while indexAt() expects the viewport's.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *CardListAccessible::focusChild() const
{
    // The answer is the card even while the keyboard is on one of its buttons.
    if (!view()->hasFocus() || !view()->currentIndex().isValid())
        return nullptr;
    return child(view()->currentIndex().row());
}

} // namespace vantora
