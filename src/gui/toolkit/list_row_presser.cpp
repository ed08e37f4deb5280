/*
 * Funnels mouse clicks, keys and accessible actions on an item view into one pressed() signal. The
 * constructor parents the presser to the view, installs the accessible factory and listens to both
 * the view and its viewport, because keys reach the former and mouse releases the latter. A click
 * takes two steps: eventFilter() notes where the button was released, then clicked() tests that
 * point against the click area. An accessible press goes through press() and skips the area test.
 */
#include "toolkit/list_row_presser.h"

#include "toolkit/enter_key.h"
#include "toolkit/item_rows_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace vantora {

namespace {
// Looks among direct children alone, which is where the constructor puts the presser, so one
// belonging to a nested view is not picked up.
ListRowPresser *presserOf(QObject *object)
{
    auto *view = qobject_cast<QAbstractItemView *>(object);
    return view ? view->findChild<ListRowPresser *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QAccessibleInterface *pressedRowsAccessible(const QString &, QObject *object)
{
    ListRowPresser *presser = presserOf(object);
    if (!presser)
        return nullptr;
    // The presser is held through a QPointer, so a press that comes after its deletion does
    // nothing.
    return new ItemRowsAccessible(static_cast<QAbstractItemView *>(object),
                                  {[presser = QPointer<ListRowPresser>(presser)](const QModelIndex &index) {
                                      if (presser)
                                          presser->press(index);
                                  }});
}
} // namespace

ListRowPresser::ListRowPresser(QAbstractItemView *view) : QObject(view), m_view(view)
{
    // The static initialiser runs once per process, so all lists share one factory; it returns
    // null for objects without a presser.
    static const bool installed = [] {
        QAccessible::installFactory(pressedRowsAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // An interface made for the view before it had a presser would stay in use without
    // rows that can be pressed: it is dropped, and the next one asked for is ours.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(view);
    if (made && !dynamic_cast<ItemRowsAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view, &QAbstractItemView::clicked, this, &ListRowPresser::clicked);
}

void ListRowPresser::setClickArea(std::function<bool(const QModelIndex &, const QPoint &)> area)
{
    m_clickArea = std::move(area);
}

void ListRowPresser::press(const QModelIndex &index)
{
    // An index kept from a model the view has since replaced is dropped.
    if (index.isValid() && index.model() == m_view->model())
        Q_EMIT pressed(index);
}

void ListRowPresser::clicked(const QModelIndex &index)
{
    if (!m_clickArea || m_clickArea(index, m_lastRelease))
        Q_EMIT pressed(index);
}

bool ListRowPresser::eventFilter(QObject *watched, QEvent *event)
{
    // The view reports a click from its release, which the viewport sees first.
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease)
        m_lastRelease = static_cast<QMouseEvent *>(event)->position().toPoint();
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isEnterKey(key) || (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier)) {
            const QModelIndex current = m_view->currentIndex();
            if (current.isValid())
                Q_EMIT pressed(current);
            // The key is consumed even with no current row, so the view does not act on it as
            // well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantora
