#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

#include <QSet>

namespace vantora {

using namespace firebase_connect_store;

QList<ParentLookup> firebase_connect_store::lookUpParents(DocumentStore &store, const QStringList &ids)
{
    QList<ParentLookup> lookups;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (seen.contains(id))
            continue;
        seen.insert(id);
        ParentLookup lookup{id, std::nullopt, {}};
        // Stored identifiers come from other documents: one that is not a plain
        // identifier names no parent, rather than some other document.
        if (!id.isEmpty() && !id.contains(QLatin1Char('/'))) {
            try {
                lookup.parent = readOne<ParentModel>(store, kParent, id);
            } catch (const BackendError &error) {
                lookup.failure = error.message();
            }
        }
        lookups.append(lookup);
    }
    return lookups;
}

QFuture<QList<ParentLookup>> FirebaseConnect::getParentLookups(const QStringList &ids)
{
    return m_app->run([ids](BackendApp &app) { return lookUpParents(app.store(), ids); });
}

} // namespace vantora
