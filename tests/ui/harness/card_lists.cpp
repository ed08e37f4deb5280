/*
 * Reaches the cards of a list in two ways. The accessibility functions take card `row` as a child
 * of the list's interface and a button as a child of the card, passing null along when a step is
 * missing. The mouse functions ask the list for the rectangle of a painted button, as it has no
 * widget to click.
 */
#include "card_lists.h"

#include "toolkit/card_list_view.h"

#include <QAccessible>
#include <QTest>

namespace vantora::test {

QAccessibleInterface *accessibleCard(CardListView *list, int row)
{
    QAccessibleInterface *cards = QAccessible::queryAccessibleInterface(list);
    return cards ? cards->child(row) : nullptr;
}

QAccessibleInterface *accessibleCardButton(CardListView *list, int row, int action)
{
    QAccessibleInterface *card = accessibleCard(list, row);
    return card ? card->child(action) : nullptr;
}

QStringList cardButtonNames(CardListView *list, int row)
{
    QStringList names;
    QAccessibleInterface *card = accessibleCard(list, row);
    for (int action = 0; card && action < card->childCount(); ++action)
        names.append(card->child(action)->text(QAccessible::Name));
    return names;
}

bool pressThroughAccessibility(QAccessibleInterface *part)
{
    QAccessibleActionInterface *actions = part ? part->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

void clickCardAction(CardListView *list, int row, int action)
{
    const QModelIndex index = list->model()->index(row, 0);
    if (!index.isValid())
        return;
    // Scrolling comes first because the rectangle is in viewport coordinates: one taken earlier
    // would point at the place the button has just left.
    list->scrollTo(index);
    const QRect button = list->actionRect(index, action);
    QTest::mouseMove(list->viewport(), button.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
}

QList<int> rowsWithActionInView(CardListView *list, int action)
{
    QList<int> rows;
    const QRect shown = list->viewport()->rect();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        // A button that is only partly inside the viewport counts too.
        if (shown.intersects(list->actionRect(list->model()->index(row, 0), action)))
            rows.append(row);
    }
    return rows;
}

} // namespace vantora::test
