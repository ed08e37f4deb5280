#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

#include <QSet>

namespace vantora {

using namespace firebase_connect_store;

QList<ParentLookup> firebase_connect_store::lookUpParents(DocumentStore &store, const QStringList &ids)
{
    QList<ParentLookup> lookups;
    QStringList readable;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (seen.contains(id))
            continue;
        seen.insert(id);
        lookups.append({id, std::nullopt, {}});
        // Stored identifiers come from other documents: one that is not a plain
        // identifier names no parent, rather than some other document.
        if (!id.isEmpty() && !id.contains(QLatin1Char('/')))
            readable.append(id);
    }
    // One read for them all: on a school's server a read per parent costs a round trip.
    QHash<QString, StoredDocument> stored;
    QString readFailure;
    try {
        for (const StoredDocument &document : store.getAllStored(kParent, readable))
            stored.insert(document.id, document);
    } catch (const BackendError &error) {
        readFailure = error.message();
    }
    for (ParentLookup &lookup : lookups) {
        if (!readable.contains(lookup.id))
            continue;
        if (!readFailure.isEmpty()) {
            lookup.failure = readFailure;
            continue;
        }
        const auto found = stored.constFind(lookup.id);
        if (found == stored.cend())
            continue;
        // A parent that cannot be decoded says so, and hides no other.
        try {
            lookup.parent = ParentModel::fromStored(StoredFields(found->bytes), found->id);
        } catch (const BackendError &error) {
            lookup.failure = error.message();
        }
    }
    return lookups;
}

QFuture<QList<ParentLookup>> FirebaseConnect::getParentLookups(const QStringList &ids)
{
    return m_app->run([ids](BackendApp &app) { return lookUpParents(app.store(), ids); });
}

} // namespace vantora
