#include "core/services/firebase_connect.h"

#include "core/backend/backend_error.h"

#include <QSet>

namespace vantora {

QFuture<QList<ParentLookup>> FirebaseConnect::getParents(const QStringList &ids)
{
    return m_app->run([ids](BackendApp &app) {
        QList<ParentLookup> lookups;
        QSet<QString> seen;
        for (const QString &id : ids) {
            if (seen.contains(id))
                continue;
            seen.insert(id);
            ParentLookup lookup{id, std::nullopt, {}};
            // Stored identifiers come from other documents: one that is not a plain
            // identifier names no parent, rather than some other document.
            const bool plainId = !id.isEmpty() && !id.contains(QLatin1Char('/'));
            const std::optional<Document> document =
                plainId ? app.store().get(ParentModel::collection() + QLatin1Char('/') + id) : std::nullopt;
            if (document) {
                try {
                    lookup.parent = ParentModel::fromJson(document->data, document->id);
                } catch (const BackendError &error) {
                    lookup.failure = error.message();
                }
            }
            lookups.append(lookup);
        }
        return lookups;
    });
}

} // namespace vantora
