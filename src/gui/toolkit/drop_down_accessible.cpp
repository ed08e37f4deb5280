/*
 * Describes a DropDown to assistive technology by reading the live widget on each call, with no
 * state of its own. The list of entries is child 0 and the text field of an editable drop-down is
 * child 1; childCount(), child() and indexOfChild() must agree on that order. Press and ShowMenu
 * both toggle the popup, and whatever is not handled here goes to QAccessibleWidget.
 */
#include "toolkit/drop_down_accessible.h"

#include "toolkit/drop_down.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace vantora {

DropDownAccessible::DropDownAccessible(DropDown *dropDown) : QAccessibleWidget(dropDown, QAccessible::ComboBox) {}

DropDown *DropDownAccessible::dropDown() const
{
    return static_cast<DropDown *>(object());
}

QString DropDownAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return QAccessibleWidget::text(t);
    // While the user types, the field can hold text that matches no entry, so an editable
    // drop-down reports the field itself.
    return dropDown()->isEditable() && dropDown()->lineEdit() ? dropDown()->lineEdit()->text()
                                                              : dropDown()->currentText();
}

QAccessible::State DropDownAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = dropDown()->view()->isVisible();
    // Exactly one of expanded and collapsed is set, both following the visibility of the list.
    state.collapsed = !state.expanded;
    state.editable = dropDown()->isEditable();
    return state;
}

int DropDownAccessible::childCount() const
{
    return dropDown()->isEditable() && dropDown()->lineEdit() ? 2 : 1;
}

QAccessibleInterface *DropDownAccessible::child(int index) const
{
    // For a drop-down's standard list, this query reaches the factory in drop_down.cpp, which
    // supplies the entries that can be pressed.
    if (index == 0)
        return QAccessible::queryAccessibleInterface(dropDown()->view());
    if (index == 1 && childCount() == 2)
        return QAccessible::queryAccessibleInterface(dropDown()->lineEdit());
    return nullptr;
}

int DropDownAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Compares the widgets behind the interfaces, since the interface passed in need not be the
    // same object that child() returns.
    if (child->object() == dropDown()->view())
        return 0;
    if (childCount() == 2 && child->object() == dropDown()->lineEdit())
        return 1;
    return -1;
}

QStringList DropDownAccessible::actionNames() const
{
    // The base class's actions, such as setting the focus, stay available after the two own ones.
    return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
}

void DropDownAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction() && actionName != showMenuAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (dropDown()->view()->isVisible())
        dropDown()->hidePopup();
    else
        dropDown()->showPopup();
}

} // namespace vantora
