/*
 * Stores and updates events, with every failure over an identifier reported through the returned
 * future.
 */
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<void> FirebaseConnect::addEvent(const DocumentData &map)
{
    const QVariant id = map.value(EventModel::Key::id);
    return runWrite(*m_app, [=] {
        // Checked inside the callable, which runWrite calls on the worker; checked outside, it
        // would throw at the caller instead.
        if (valueKind(id) != ValueKind::Text)
            throw BackendError(QStringLiteral("The event has no identifier."));
        return setter(kEvent, id.toString(), map);
    });
}

QFuture<void> FirebaseConnect::updateEvent(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kEvent, id, map); });
}

} // namespace vantora
