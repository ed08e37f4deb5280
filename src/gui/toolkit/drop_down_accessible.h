#pragma once

#include <QAccessibleWidget>

namespace vantora {

class DropDown;

// A DropDown for assistive technology: a combo box named by its accessible name (on
// Linux Qt names it by its current text instead), valued by its current entry, holding
// the list of its entries and, when it is editable, its text field. "Press" and
// "ShowMenu" open or close the list.
class DropDownAccessible : public QAccessibleWidget
{
public:
    explicit DropDownAccessible(DropDown *dropDown);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    DropDown *dropDown() const;
};

} // namespace vantora
