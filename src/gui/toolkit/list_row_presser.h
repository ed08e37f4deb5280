#pragma once

#include <QModelIndex>
#include <QObject>

class QAbstractItemView;

namespace vantora {

// Lets a list's rows be pressed as buttons are: a click, or Enter or Space on the
// current row, all reported as pressed(index). Made a child of the view:
//   auto *rows = new ListRowPresser(m_list);
//   connect(rows, &ListRowPresser::pressed, this, [this](const QModelIndex &index) { pick(index.row()); });
class ListRowPresser : public QObject
{
    Q_OBJECT

public:
    explicit ListRowPresser(QAbstractItemView *view);

Q_SIGNALS:
    void pressed(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
};

} // namespace vantora
