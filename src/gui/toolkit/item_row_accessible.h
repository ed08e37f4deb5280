#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;

namespace vantora {

class ItemRowsAccessible;

// One row of an ItemRowsAccessible list: painted by its view, with no object of its
// own, named by its text (a table's row by all its shown columns, unless the model names
// the row whole through RowNameRole). Its "Press" does what the list's owner said;
// "SetFocus" makes it the view's current row. It stays with its row when rows above it
// come or go, and is invalid once the row is gone.
class ItemRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ItemRowAccessible(QAbstractItemView *view, const QModelIndex &row);

    QAbstractItemView *view() const { return m_view; }
    // Where the row is now; -1 once it is gone.
    int row() const { return index().row(); }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // A cell's accessible text, or the text it shows.
    static QString shownText(const QModelIndex &cell);
    ItemRowsAccessible *list() const;
    QModelIndex index() const;

    QPointer<QAbstractItemView> m_view;
    QPersistentModelIndex m_row;
};

} // namespace vantora
