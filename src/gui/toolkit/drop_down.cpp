/*
 * Gives QComboBox an accessible form and a way to choose an entry from code as a user would. The
 * first DropDown registers a factory that answers for two classes: the drop-down itself and the
 * list in its popup. Pressing an entry through the list's accessible object ends in choose(),
 * which updates the combo box and emits its signals.
 */
#include "toolkit/drop_down.h"

#include "toolkit/drop_down_accessible.h"
#include "toolkit/item_rows_accessible.h"

#include <QAbstractItemView>
#include <QPointer>

namespace vantora {

namespace {
DropDown *dropDownOf(QObject *popupView)
{
    // The popup's list lies in the drop-down's private popup frame.
    for (QObject *above = popupView->parent(); above; above = above->parent()) {
        if (auto *dropDown = qobject_cast<DropDown *>(above))
            return dropDown;
    }
    return nullptr;
}

QAccessibleInterface *dropDownAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("vantora::DropDown"))
        return new DropDownAccessible(static_cast<DropDown *>(object));
    if (className != QLatin1String("QComboBoxListView"))
        return nullptr;
    // Every QComboBox uses this list class, so lists of plain combo boxes are left to Qt's own
    // handling.
    DropDown *dropDown = dropDownOf(object);
    if (!dropDown)
        return nullptr;
    // The accessible object may outlive the drop-down, so each callback checks this guarded
    // pointer before using it.
    const QPointer<DropDown> owner(dropDown);
    ItemRowsAccessible::Behaviour entries{
        [owner](const QModelIndex &index) {
            if (owner)
                owner->choose(index.row());
        },
        [owner](const QModelIndex &index) { return owner && owner->currentIndex() == index.row(); },
        [owner]() { return owner ? QAccessible::queryAccessibleInterface(owner.data()) : nullptr; }};
    return new ItemRowsAccessible(static_cast<QAbstractItemView *>(object), std::move(entries));
}
} // namespace

DropDown::DropDown(QWidget *parent) : QComboBox(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(dropDownAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void DropDown::choose(int row)
{
    // The row is looked up in the column and under the root that the combo box displays; a row out
    // of range gives an invalid index.
    const QModelIndex index = model()->index(row, modelColumn(), rootModelIndex());
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    hidePopup();
    setCurrentIndex(row);
    // setCurrentIndex() alone doesn't emit activated, which is reserved for user choices. It is
    // emitted even when the row was already current.
    Q_EMIT activated(row);
    Q_EMIT textActivated(itemText(row));
}

} // namespace vantora
