/*
 * Runs a text search as a queued job, with a fresh SchoolSearch over the store for each call.
 */
#include "core/services/firebase_connect.h"

#include "core/services/school_search.h"

namespace vantora {

QFuture<SearchResults> FirebaseConnect::search(const QString &text, int perKind)
{
    return m_app->run([text, perKind](BackendApp &app) { return SchoolSearch(app.store()).find(text, perKind); });
}

} // namespace vantora
