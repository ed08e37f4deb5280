#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPoint>

#include <functional>

class QAbstractItemView;

namespace vantora {

// Lets a list's rows be pressed as buttons are: a click, Enter or Space on the current
// row, or a row's accessible "Press", all reported as pressed(index). Assistive
// technology sees the rows as named list items (ItemRowsAccessible). Made a child of
// the view:
//   auto *rows = new ListRowPresser(m_list);
//   connect(rows, &ListRowPresser::pressed, this, [this](const QModelIndex &index) { pick(index.row()); });
class ListRowPresser : public QObject
{
    Q_OBJECT

public:
    explicit ListRowPresser(QAbstractItemView *view);

    // Only clicks for which `area` is true count (a card's edit button, in viewport
    // coordinates); Enter and Space still press the current row.
    void setClickArea(std::function<bool(const QModelIndex &index, const QPoint &position)> area);
    // Reports the row pressed, as Enter on it does.
    void press(const QModelIndex &index);

Q_SIGNALS:
    void pressed(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clicked(const QModelIndex &index);

    QAbstractItemView *m_view;
    std::function<bool(const QModelIndex &, const QPoint &)> m_clickArea;
    QPoint m_lastRelease;
};

} // namespace vantora
