/*
 * Turns the backend's change callbacks into Qt signals. Each watched collection gets its own
 * handle, kept for the object's lifetime, and both callbacks queue their signal through the app's
 * event loop.
 */
#include "core/services/collection_changes.h"

#include "core/backend/backend_app.h"
#include "core/backend/backend_error.h"

#include <QPointer>

namespace vantora {

void CollectionChanges::watch(BackendApp &app, const QStringList &collections)
{
    QPointer<CollectionChanges> guard(this);
    BackendApp *owner = &app;
    // Signals reach the object on the app's thread, and only while it lives.
    const auto post = [owner, guard](auto emitOne) {
        QMetaObject::invokeMethod(owner, [guard, emitOne] {
            if (guard)
                emitOne(*guard);
        }, Qt::QueuedConnection);
    };
    for (const QString &collection : collections) {
        // The try sits inside the loop so that one collection's failure is reported and the rest
        // are still watched.
        try {
            std::unique_ptr<WatchHandle> handle = app.watchChanges(
                collection, [post] { post([](CollectionChanges &c) { Q_EMIT c.changed(); }); },
                [post](const QString &message) { post([message](CollectionChanges &c) { Q_EMIT c.failed(message); }); });
            // Several threads may call watch(), so the list is locked, but only after the handle
            // has been created.
            const std::lock_guard<std::mutex> lock(m_watchesMutex);
            m_watches.push_back(std::move(handle));
        } catch (const BackendError &error) {
            post([message = error.message()](CollectionChanges &c) { Q_EMIT c.failed(message); });
        }
    }
}

} // namespace vantora
