/*
 * Sets up a list view for reading painted cards, with all its behaviour fixed in the constructor.
 */
#include "const/card_list_view.h"

namespace vantora {

CardListView::CardListView(QAbstractItemModel *model, QAbstractItemDelegate *cards, const QString &accessibleName,
                           QWidget *parent)
    : QListView(parent)
{
    setAccessibleName(accessibleName);
    setModel(model);
    setItemDelegate(cards);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view measures one row and uses that size for the rest, so the delegate must give equal
    // sizes.
    setUniformItemSizes(true);
}

} // namespace vantora
