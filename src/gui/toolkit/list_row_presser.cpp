#include "toolkit/list_row_presser.h"

#include "toolkit/enter_key.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vantora {

ListRowPresser::ListRowPresser(QAbstractItemView *view) : QObject(view), m_view(view)
{
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view, &QAbstractItemView::clicked, this, &ListRowPresser::clicked);
}

void ListRowPresser::setClickArea(std::function<bool(const QModelIndex &, const QPoint &)> area)
{
    m_clickArea = std::move(area);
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
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantora
