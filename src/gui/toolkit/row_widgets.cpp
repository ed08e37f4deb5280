/*
 * Keeps m_entries, the rows that have a live widget, in step with the rows visible in the
 * viewport. Scrolling calls update() directly, while model changes, resizing and showing go
 * through scheduleUpdate(), which folds a burst of signals into one queued update(). That drops
 * the widgets of rows out of view, makes the missing ones and then mends the Tab order. The view
 * needs its model before construction, because the signals are connected there once.
 */
#include "toolkit/row_widgets.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>

namespace vantora {

RowWidgets::RowWidgets(QAbstractItemView *view, Factory make, Refresh refresh)
    : QObject(view), m_view(view), m_make(std::move(make)), m_refresh(std::move(refresh))
{
    view->viewport()->installEventFilter(this);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &RowWidgets::update);
    QAbstractItemModel *model = view->model();
    Q_ASSERT(model);
    // The view lays out inserted rows later: look once it has.
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowWidgets::scheduleUpdate);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowWidgets::scheduleUpdate);
    connect(model, &QAbstractItemModel::modelReset, this, &RowWidgets::scheduleUpdate);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowWidgets::scheduleUpdate);
    connect(model, &QAbstractItemModel::dataChanged, this, &RowWidgets::refreshRows);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &RowWidgets::followInTabOrder);
    scheduleUpdate();
}

QWidget *RowWidgets::widgetAt(int row) const
{
    for (const Entry &entry : m_entries) {
        // The persistent index follows its row as others are inserted or removed, and turns
        // invalid when the row itself goes.
        if (entry.index.isValid() && entry.index.row() == row && entry.widget)
            return entry.widget;
    }
    return nullptr;
}

QList<int> RowWidgets::rows() const
{
    QList<int> found;
    for (const Entry &entry : m_entries) {
        if (entry.index.isValid() && entry.widget)
            found.append(entry.index.row());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool RowWidgets::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        scheduleUpdate();
    return QObject::eventFilter(watched, event);
}

void RowWidgets::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared first, so that a change made during update() can schedule another one.
        m_updatePending = false;
        update();
    }, Qt::QueuedConnection);
}

void RowWidgets::update()
{
    const QList<int> wanted = rowsInView();
    QList<Entry> kept;
    for (const Entry &entry : std::as_const(m_entries)) {
        // The view deletes the widgets of removed rows itself.
        if (!entry.index.isValid() || !entry.widget)
            continue;
        if (wanted.contains(entry.index.row()))
            kept.append(entry);
        else
            m_view->setIndexWidget(entry.index, nullptr);
    }
    m_entries = kept;
    QAbstractItemModel *model = m_view->model();
    for (const int row : wanted) {
        if (widgetAt(row))
            continue;
        const QModelIndex index = model->index(row, 0);
        QWidget *widget = m_make(index);
        m_view->setIndexWidget(index, widget);
        // A new widget is refreshed once here, since dataChanged reports only later changes.
        if (m_refresh)
            m_refresh(widget, index);
        m_entries.append({QPersistentModelIndex(index), widget});
    }
    followInTabOrder();
}

QList<int> RowWidgets::rowsInView() const
{
    QList<int> rows;
    const QAbstractItemModel *model = m_view->model();
    const int count = model->rowCount();
    const QRect area = m_view->viewport()->rect();
    // A viewport without area has no visible rows, so update() then drops the widgets it holds.
    if (count == 0 || area.isEmpty())
        return rows;
    // Starting at the row under the top edge spares a long list the scan of the rows scrolled
    // past. Where no item lies at that point, the scan starts from row 0.
    const QModelIndex top = m_view->indexAt(QPoint(area.center().x(), 0));
    for (int row = top.isValid() ? top.row() : 0; row < count; ++row) {
        const QRect rect = m_view->visualRect(model->index(row, 0));
        // Relies on rows running from top to bottom. With rows 40 high, a viewport 100 high and a
        // scroll of 50, row 1 starts at -10 and row 3 at 70; row 4, at 110, ends the scan.
        if (rect.top() >= area.bottom())
            break;
        if (rect.intersects(area))
            rows.append(row);
    }
    return rows;
}

void RowWidgets::refreshRows(const QModelIndex &first, const QModelIndex &last)
{
    if (!m_refresh)
        return;
    // Rows without a widget need nothing here: update() refreshes theirs when it makes them.
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.widget && entry.index.isValid() && entry.index.row() >= first.row()
            && entry.index.row() <= last.row())
            m_refresh(entry.widget, entry.index);
    }
}

void RowWidgets::followInTabOrder()
{
    const QModelIndex current = m_view->currentIndex();
    QWidget *widget = current.isValid() ? widgetAt(current.row()) : nullptr;
    // With the current row out of view or unset, the Tab order stays as it was.
    if (!widget)
        return;
    // Each control of the row in turn, as moving the row's widget alone leaves them behind.
    QList<QWidget *> controls{widget};
    controls += widget->findChildren<QWidget *>();
    // Builds a chain: the list, then the row's first focusable control, then the next after that
    // one. Controls that Tab does not reach are skipped and do not break the chain.
    QWidget *previous = m_view;
    for (QWidget *control : std::as_const(controls)) {
        if (!(control->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace vantora
