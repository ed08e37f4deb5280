/*
 * Turns a batch of write operations into checked, normalised writes, and holds the rules by which
 * they apply to documents. prepareWrites needs no store and runs first. Inside the transaction,
 * expandMatchingUpdates replaces the updates that go by a query with updates by id, using a query
 * function the caller supplies. The three rule functions then judge one document at a time from
 * the state passed to them. They report a refusal by throwing BackendError, and no state is kept
 * between calls.
 */
#include "core/backend/prepared_write.h"

#include "core/backend/backend_error.h"
#include "core/backend/store_query_filters.h"
#include "core/backend/value_codec.h"

#include <algorithm>

namespace vantora {

QList<PreparedWrite> prepareWrites(const QList<WriteOperation> &operations)
{
    QList<PreparedWrite> prepared;
    prepared.reserve(operations.size());
    for (const WriteOperation &operation : operations) {
        if (operation.kind == WriteOperation::Kind::UpdateMatching) {
            checkedCollectionPath(operation.query.collection);
            indexFiltersOf(operation.query); // refuses a shape no store answers
            // The key has a collection but no document id: the ids are known only once
            // expandMatchingUpdates has run the query.
            prepared.append({operation.kind, {operation.query.collection, QString()},
                             normalizedDocument(operation.data), operation.query, {}, {}, {}, {}});
            continue;
        }
        PreparedWrite write{operation.kind, parseDocumentPath(operation.path), normalizedDocument(operation.data),
                            {}, {}, {}, {}, operation.refusal};
        // Only these two kinds carry the whole document. What an Update leaves behind depends on
        // the stored document, so it cannot be encoded here.
        if (write.kind == WriteOperation::Kind::Set || write.kind == WriteOperation::Kind::Create) {
            write.encoded = encodeDocument(write.data);
            write.entries = indexEntriesOf(write.data);
            write.searchTokens = SearchIndexFields::tokensOf(write.key.collection, write.data);
        }
        prepared.append(std::move(write));
    }
    return prepared;
}

void checkRequirement(const PreparedWrite &require, const std::optional<DocumentData> &current)
{
    if (!current)
        throw BackendError(require.refusal);
    // Fields the write does not name are ignored, and a write naming none asks only that the
    // document exists. A named field that is missing fails even when the value asked for is null.
    for (auto it = require.data.cbegin(); it != require.data.cend(); ++it) {
        const auto held = current->constFind(it.key());
        if (held == current->cend() || !valuesEqual(held.value(), it.value()))
            throw BackendError(require.refusal);
    }
}

void checkCreate(const DocumentKey &key, bool exists)
{
    if (exists)
        throw BackendError(QStringLiteral("Cannot create %1: the document already exists").arg(key.path()));
}

DocumentData updatedDocument(const DocumentKey &key, std::optional<DocumentData> current, const DocumentData &fields)
{
    if (!current)
        throw BackendError(QStringLiteral("Cannot update %1: the document does not exist").arg(key.path()));
    // A named field is replaced whole: a nested map is not merged with the one it replaces.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        current->insert(it.key(), it.value());
    return std::move(*current);
}

bool hasMatchingUpdates(const QList<PreparedWrite> &writes)
{
    return std::any_of(writes.cbegin(), writes.cend(), [](const PreparedWrite &write) {
        return write.kind == WriteOperation::Kind::UpdateMatching;
    });
}

QList<PreparedWrite> expandMatchingUpdates(const QList<PreparedWrite> &writes,
                                           const std::function<QList<Document>(const Query &)> &query)
{
    // Every query runs before anything is expanded, one result list per UpdateMatching write in
    // batch order; `next` pairs them up again below.
    QList<QList<Document>> matches;
    for (const PreparedWrite &write : writes)
        if (write.kind == WriteOperation::Kind::UpdateMatching)
            matches.append(query(write.query));
    QList<PreparedWrite> expanded;
    qsizetype next = 0;
    for (const PreparedWrite &write : writes) {
        if (write.kind != WriteOperation::Kind::UpdateMatching) {
            expanded.append(write);
            continue;
        }
        // The updates take the place of the write they come from: Set A, a match on B and C,
        // Delete D becomes A, B, C, D. A query that finds nothing leaves no write.
        for (const Document &document : std::as_const(matches[next]))
            expanded.append({WriteOperation::Kind::Update, {write.key.collection, document.id}, write.data, {}, {}, {}, {}, {}});
        ++next;
    }
    return expanded;
}

} // namespace vantora
