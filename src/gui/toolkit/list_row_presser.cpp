#include "toolkit/list_row_presser.h"

#include "toolkit/enter_key.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace vantora {

ListRowPresser::ListRowPresser(QAbstractItemView *view) : QObject(view), m_view(view)
{
    view->installEventFilter(this);
    connect(view, &QAbstractItemView::clicked, this, &ListRowPresser::pressed);
}

bool ListRowPresser::eventFilter(QObject *watched, QEvent *event)
{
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
