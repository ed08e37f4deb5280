/*
 * Opens one watch per collection and passes its callbacks through postedTo, which turns them into
 * signals of this object. Repeated calls add watches, and the handles are kept as long as the
 * object.
 */
#include "core/services/collection_changes.h"

#include "core/backend/backend_error.h"
#include "core/services/posted_to.h"

namespace vantora {

void CollectionChanges::watch(BackendApp &app, const QStringList &collections)
{
    const auto post = postedTo(app, this);
    for (const QString &collection : collections) {
        // Caught per collection, so one that fails does not keep the rest from being watched.
        try {
            std::unique_ptr<WatchHandle> handle = app.watchChanges(
                collection, [post] { post([](CollectionChanges &c) { Q_EMIT c.changed(); }); },
                [post](const QString &message) { post([message](CollectionChanges &c) { Q_EMIT c.failed(message); }); });
            // Locked just for the list, not while the app sets up a watch.
            const std::lock_guard<std::mutex> lock(m_watchesMutex);
            m_watches.push_back(std::move(handle));
        } catch (const BackendError &error) {
            post([message = error.message()](CollectionChanges &c) { Q_EMIT c.failed(message); });
        }
    }
}

} // namespace vantora
