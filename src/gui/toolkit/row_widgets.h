#pragma once

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace vantora {

// Real widgets on the rows of a long list that are in view: made when a row comes into
// view, dropped when it leaves, so that a list of thousands of painted rows still offers
// buttons that take the focus, answer the keyboard and speak to assistive technology.
// The delegate paints the rows; the widget lies over its row:
//   new RowWidgets(m_list,
//                  [this](const QModelIndex &index) { return new CardButtons(index.row()); },
//                  [](QWidget *buttons, const QModelIndex &index) { ... show the row's state ... });
// `refresh` runs after the row's data changed. The widget of the current row follows the
// list in the Tab order.
class RowWidgets : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<QWidget *(const QModelIndex &index)>;
    using Refresh = std::function<void(QWidget *widget, const QModelIndex &index)>;

    RowWidgets(QAbstractItemView *view, Factory make, Refresh refresh = {});

    // The widget on that row, or nullptr while the row is out of view.
    QWidget *widgetAt(int row) const;
    // The rows that have a widget now, in order.
    QList<int> rows() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QPersistentModelIndex index;
        QPointer<QWidget> widget;
    };

    void scheduleUpdate();
    void update();
    QList<int> rowsInView() const;
    void refreshRows(const QModelIndex &first, const QModelIndex &last);
    void followInTabOrder();

    QAbstractItemView *m_view;
    Factory m_make;
    Refresh m_refresh;
    QList<Entry> m_entries;
    bool m_updatePending = false;
};

} // namespace vantora
