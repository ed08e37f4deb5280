/*
 * Builds the decoded reads and the default reads of a document store on the few raw reads each
 * store supplies. get(), query(), getAll(), page() and watch() fetch stored bytes and decode them
 * here. The defaults for lists, pages and counts work from getStored() and queryStored(), and the
 * change watches go through watchStored(), watchDocuments() by way of watchChanges().
 */
#include "core/backend/document_store.h"

#include "core/backend/backend_error.h"
#include "core/backend/identifier_order.h"
#include "core/backend/store_paths.h"
#include "core/backend/store_value_counts.h"
#include "core/backend/value_codec.h"

#include <algorithm>
#include <utility>

namespace vantora {

namespace {

// The documents of one collection, decoded with one decoder so that they share its strings.
QList<Document> decoded(const QString &collection, const QList<StoredDocument> &stored)
{
    DocumentDecoder decoder;
    QList<Document> documents;
    documents.reserve(stored.size());
    for (const StoredDocument &document : stored)
        documents.append({document.id, collection + QLatin1Char('/') + document.id, decoder.decode(document.bytes)});
    return documents;
}

} // namespace

std::optional<Document> DocumentStore::get(const QString &path)
{
    const std::optional<StoredDocument> stored = getStored(path);
    if (!stored)
        return std::nullopt;
    return Document{stored->id, path, DocumentDecoder().decode(stored->bytes)};
}

QList<Document> DocumentStore::query(const Query &query)
{
    return decoded(query.collection, queryStored(query));
}

QList<Document> DocumentStore::getAll(const QString &collectionPath, const QStringList &ids)
{
    return decoded(collectionPath, getAllStored(collectionPath, ids));
}

QList<Document> DocumentStore::page(const QString &collectionPath, const QString &afterId, int limit)
{
    return decoded(collectionPath, pageStored(collectionPath, afterId, limit));
}

std::unique_ptr<WatchHandle> DocumentStore::watch(const QString &collectionPath,
                                                  std::function<void(const QList<Document> &)> onChange,
                                                  std::function<void(const QString &)> onError)
{
    // A document that can't be decoded fails this delivery, not the poll: the next
    // change delivers again.
    auto decodeEach = [collectionPath, onChange = std::move(onChange), onError](const QList<StoredDocument> &stored) {
        QList<Document> documents;
        try {
            documents = decoded(collectionPath, stored);
        } catch (const BackendError &error) {
            if (onError)
                onError(error.message());
            return;
        }
        // Called outside the try, so that a BackendError thrown by the receiver isn't reported as
        // a document that failed to decode.
        onChange(documents);
    };
    // onError may be moved only here: decodeEach above has already taken its own copy.
    return watchStored(collectionPath, std::move(decodeEach), std::move(onError));
}

QList<StoredDocument> DocumentStore::getAllStored(const QString &collectionPath, const QStringList &ids)
{
    // Refused as the stores refuse it, before any identifier is looked at.
    const QString collection = checkedCollectionPath(collectionPath);
    QStringList wanted = ids;
    // Sorting puts the answer in identifier order and brings duplicates together for std::unique:
    // "b", "a", "b" is looked up as "a", "b".
    std::sort(wanted.begin(), wanted.end(), [](const QString &a, const QString &b) { return identifierLess(a, b); });
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    QList<StoredDocument> found;
    for (const QString &id : std::as_const(wanted)) {
        // Such a text names no document of this collection; as a path it would name another.
        if (id.isEmpty() || id.contains(QLatin1Char('/')))
            continue;
        if (std::optional<StoredDocument> document = getStored(collection + QLatin1Char('/') + id))
            found.append(std::move(*document));
    }
    return found;
}

QList<StoredDocument> DocumentStore::pageStored(const QString &collectionPath, const QString &afterId, int limit)
{
    if (limit <= 0)
        return {};
    const QList<StoredDocument> all = queryStored(Query{collectionPath, {}});
    // The query answers in identifier order; the identifier after which to go on may
    // have been deleted since, so it is compared, not looked for.
    const auto first = std::find_if(all.cbegin(), all.cend(), [&afterId](const StoredDocument &document) {
        // With a, b and d left and c deleted since the last page, going on after c starts at d.
        return identifierLess(afterId, document.id);
    });
    // The limit is cut to what is left, so that the end iterator stays inside the list: a limit of
    // 10 with 3 documents left takes 3, and none left gives an empty page.
    return QList<StoredDocument>(first, first + std::min<qsizetype>(limit, all.cend() - first));
}

// Fetches the matching documents to count them, but decodes none.
qint64 DocumentStore::count(const Query &where)
{
    return queryStored(where).size();
}

QList<ValueCount> DocumentStore::countBy(const Query &where, const QString &groupField)
{
    checkCountField(where, groupField);
    // Compared by their index keys, as the stores compare them (0.0 and -0.0 alike).
    QList<IndexedValue> keys;
    // Runs parallel to keys: the entry at one index holds the count for the key at that index, so
    // the two are appended to together.
    QList<ValueCount> counts;
    for (const Document &document : query(where)) {
        const auto field = document.data.constFind(groupField);
        if (field == document.data.cend())
            continue;
        // A value that has no index key isn't counted.
        const std::optional<IndexedValue> key = indexedValue(*field);
        if (!key)
            continue;
        const auto same = std::find_if(keys.cbegin(), keys.cend(), [&key](const IndexedValue &known) {
            return known.kind == key->kind && known.key == key->key;
        });
        if (same != keys.cend()) {
            ++counts[same - keys.cbegin()].count;
        } else {
            keys.append(*key);
            // The value is rebuilt from the key, so it is the same whichever document of the group
            // came first.
            counts.append({valueOfIndexed(*key), 1});
        }
    }
    sortValueCounts(counts);
    return counts;
}

std::unique_ptr<WatchHandle> DocumentStore::watchChanges(const QString &collectionPath,
                                                         std::function<void()> onChange,
                                                         std::function<void(const QString &)> onError)
{
    // Shared, because std::function may copy the callback and the copies must agree on whether the
    // first delivery has passed.
    auto first = std::make_shared<bool>(true);
    auto afterFirst = [first, onChange = std::move(onChange)](const QList<StoredDocument> &) {
        // The first delivery is the state at registration, which isn't a change. exchange()
        // returns true that once and leaves false behind, so later deliveries call onChange.
        if (!std::exchange(*first, false))
            onChange();
    };
    return watchStored(collectionPath, std::move(afterFirst), std::move(onError));
}

std::unique_ptr<WatchHandle> DocumentStore::watchDocuments(const QString &collectionPath,
                                                           std::function<void(const ChangedDocuments &)> onChange,
                                                           std::function<void(const QString &)> onError)
{
    // No identifiers are known here, so the flag tells the page to read everything again.
    return watchChanges(collectionPath, [onChange = std::move(onChange)] { onChange({{}, true}); },
                        std::move(onError));
}

} // namespace vantora
