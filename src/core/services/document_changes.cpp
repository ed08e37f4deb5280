/*
 * Follows a single collection and forwards its change sets as signals through postedTo. Unlike
 * CollectionChanges it holds one handle, so a later successful watch() replaces the earlier one.
 */
#include "core/services/document_changes.h"

#include "core/backend/backend_error.h"
#include "core/services/posted_to.h"

namespace vantora {

void DocumentChanges::watch(BackendApp &app, const QString &collection)
{
    const auto post = postedTo(app, this);
    try {
        std::unique_ptr<WatchHandle> handle = app.watchDocuments(
            collection,
            [post](const ChangedDocuments &changes) {
                // Copies the changes into the posted call, which may run after the reference has
                // ended.
                post([changes](DocumentChanges &c) { Q_EMIT c.changed(changes); });
            },
            [post](const QString &message) { post([message](DocumentChanges &c) { Q_EMIT c.failed(message); }); });
        const std::lock_guard<std::mutex> lock(m_watchMutex);
        // Not reached when watching fails, so an earlier watch then stays in place.
        m_watch = std::move(handle);
    } catch (const BackendError &error) {
        post([message = error.message()](DocumentChanges &c) { Q_EMIT c.failed(message); });
    }
}

} // namespace vantora
