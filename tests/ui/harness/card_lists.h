#pragma once

#include <QList>
#include <QString>

class QAccessibleInterface;

namespace vantora {
class CardListView;
}

namespace vantora::test {

// What the window tests of the card lists share: cards and their buttons as assistive
// technology reaches them, and clicks on the painted buttons.

// Card `row` of the list, or nullptr.
QAccessibleInterface *accessibleCard(CardListView *list, int row);
// Button `action` of card `row`, or nullptr.
QAccessibleInterface *accessibleCardButton(CardListView *list, int row, int action);
// The names of the buttons of card `row`, in their order on the card.
QStringList cardButtonNames(CardListView *list, int row);
// Presses the button through its accessible "Press" action; false when there is no
// such button or it offers no "Press".
bool pressThroughAccessibility(QAccessibleInterface *part);
// Scrolls card `row` into sight and clicks its button `action` with the mouse.
void clickCardAction(CardListView *list, int row, int action);
// The rows whose button `action` lies within the list's viewport.
QList<int> rowsWithActionInView(CardListView *list, int action);

} // namespace vantora::test
