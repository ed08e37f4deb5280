#include "core/backend/document_store.h"

#include <algorithm>

namespace vantora {

QList<Document> DocumentStore::getAll(const QString &collectionPath, const QStringList &ids)
{
    QStringList wanted = ids;
    wanted.sort();
    wanted.removeDuplicates();
    QList<Document> found;
    for (const QString &id : std::as_const(wanted)) {
        // Such a text names no document of this collection; as a path it would name another.
        if (id.isEmpty() || id.contains(QLatin1Char('/')))
            continue;
        if (std::optional<Document> document = get(collectionPath + QLatin1Char('/') + id))
            found.append(std::move(*document));
    }
    return found;
}

QList<Document> DocumentStore::page(const QString &collectionPath, const QString &afterId, int limit)
{
    if (limit <= 0)
        return {};
    const QList<Document> all = query(Query{collectionPath, {}});
    const auto first = std::upper_bound(all.cbegin(), all.cend(), afterId,
                                        [](const QString &id, const Document &document) { return id < document.id; });
    return QList<Document>(first, first + std::min<qsizetype>(limit, all.cend() - first));
}

} // namespace vantora
