#include "core/backend/document_store.h"

#include "core/backend/identifier_order.h"
#include "core/backend/store_paths.h"
#include "core/backend/value_codec.h"

#include <algorithm>
#include <utility>

namespace vantora {

namespace {

StoredDocument storedOf(const Document &document)
{
    return {document.id, encodeDocument(document.data)};
}

QList<StoredDocument> storedOf(const QList<Document> &documents)
{
    QList<StoredDocument> stored;
    stored.reserve(documents.size());
    for (const Document &document : documents)
        stored.append(storedOf(document));
    return stored;
}

} // namespace

QList<Document> DocumentStore::getAll(const QString &collectionPath, const QStringList &ids)
{
    // Refused as the stores refuse it, before any identifier is looked at.
    const QString collection = checkedCollectionPath(collectionPath);
    QStringList wanted = ids;
    std::sort(wanted.begin(), wanted.end(), [](const QString &a, const QString &b) { return identifierLess(a, b); });
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    QList<Document> found;
    for (const QString &id : std::as_const(wanted)) {
        // Such a text names no document of this collection; as a path it would name another.
        if (id.isEmpty() || id.contains(QLatin1Char('/')))
            continue;
        if (std::optional<Document> document = get(collection + QLatin1Char('/') + id))
            found.append(std::move(*document));
    }
    return found;
}

QList<Document> DocumentStore::page(const QString &collectionPath, const QString &afterId, int limit)
{
    if (limit <= 0)
        return {};
    const QList<Document> all = query(Query{collectionPath, {}});
    // The query answers in identifier order; the identifier after which to go on may
    // have been deleted since, so it is compared, not looked for.
    const auto first = std::find_if(all.cbegin(), all.cend(),
                                    [&afterId](const Document &document) { return identifierLess(afterId, document.id); });
    return QList<Document>(first, first + std::min<qsizetype>(limit, all.cend() - first));
}

std::optional<StoredDocument> DocumentStore::getStored(const QString &path)
{
    const std::optional<Document> document = get(path);
    if (!document)
        return std::nullopt;
    return storedOf(*document);
}

QList<StoredDocument> DocumentStore::queryStored(const Query &query)
{
    return storedOf(this->query(query));
}

QList<StoredDocument> DocumentStore::getAllStored(const QString &collectionPath, const QStringList &ids)
{
    return storedOf(getAll(collectionPath, ids));
}

QList<StoredDocument> DocumentStore::pageStored(const QString &collectionPath, const QString &afterId, int limit)
{
    return storedOf(page(collectionPath, afterId, limit));
}

std::unique_ptr<WatchHandle> DocumentStore::watchStored(const QString &collectionPath,
                                                        std::function<void(const QList<StoredDocument> &)> onChange,
                                                        std::function<void(const QString &)> onError)
{
    auto encodeEach = [onChange = std::move(onChange)](const QList<Document> &documents) {
        onChange(storedOf(documents));
    };
    return watch(collectionPath, std::move(encodeEach), std::move(onError));
}

std::unique_ptr<WatchHandle> DocumentStore::watchChanges(const QString &collectionPath,
                                                         std::function<void()> onChange,
                                                         std::function<void(const QString &)> onError)
{
    auto first = std::make_shared<bool>(true);
    auto afterFirst = [first, onChange = std::move(onChange)](const QList<StoredDocument> &) {
        if (!std::exchange(*first, false))
            onChange();
    };
    return watchStored(collectionPath, std::move(afterFirst), std::move(onError));
}

} // namespace vantora
