#pragma once

#include "core/backend/document_store.h"
#include "core/backend/search_index_fields.h"
#include "core/backend/store_index_entries.h"
#include "core/backend/store_paths.h"

#include <functional>

namespace vantora {

// A write whose path is checked and whose data is normalised, ready to apply. A whole
// document (set, create) also comes encoded, with its index rows and search tokens, so
// that a large batch spends its time inside the transaction on writing alone.
struct PreparedWrite
{
    WriteOperation::Kind kind = WriteOperation::Kind::Set;
    DocumentKey key;
    DocumentData data;
    Query query; // UpdateMatching only
    QByteArray encoded;
    QList<IndexEntry> entries;
    QList<SearchToken> searchTokens;
    QString refusal; // Require only
};

// Checks, normalises and encodes every write before a transaction starts, so that bad
// input never holds up other writers. Throws BackendError for a malformed path or query, or a
// value the store cannot hold.
QList<PreparedWrite> prepareWrites(const QList<WriteOperation> &operations);

bool hasMatchingUpdates(const QList<PreparedWrite> &writes);

// The rules of a batch, which every store's writer applies to each document as the
// batch finds it (nullopt, or false, when it does not exist there). Set replaces and
// Delete of a missing document changes nothing; the others are below.

// Throws the Require write's refusal unless `current` holds every value the write names.
void checkRequirement(const PreparedWrite &require, const std::optional<DocumentData> &current);
// Create refuses a document that exists.
void checkCreate(const DocumentKey &key, bool exists);
// Update refuses a missing document, and changes only the fields it names: returns the
// document as the update leaves it.
DocumentData updatedDocument(const DocumentKey &key, std::optional<DocumentData> current, const DocumentData &fields);

// Replaces each UpdateMatching write by one Update per document its query finds; run
// inside the write transaction, before any write of the batch is applied.
QList<PreparedWrite> expandMatchingUpdates(const QList<PreparedWrite> &writes,
                                           const std::function<QList<Document>(const Query &)> &query);

} // namespace vantora
