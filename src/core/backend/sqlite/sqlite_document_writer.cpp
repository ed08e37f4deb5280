/*
 * Each write brings the document row, its index rows and its search tokens to the same state
 * inside the caller's transaction. Control enters through applyAll() or apply(), which picks a
 * handler by the write's kind. Handlers that replace or remove a document read its old data first,
 * because the old index rows and tokens are worked out from that data. Changed collections gather
 * in m_changedCollections until publishChanges() turns them into counter bumps.
 */
#include "core/backend/sqlite/sqlite_document_writer.h"

#include "core/backend/backend_error.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_reader.h"
#include "core/backend/sqlite/sqlite_query_runner.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/value_codec.h"

namespace vantora {

void SqliteDocumentWriter::set(const PreparedWrite &write)
{
    // Must come before storeData(), which overwrites the old data. No value means a new document,
    // with no index rows to remove.
    const std::optional<DocumentData> previous = previousData(write.key);
    if (previous)
        m_index.removeDocument(write.key, *previous);
    storeData(write.key, write.encoded);
    m_index.addEntries(write.key, write.entries);
    m_search.replace(write.key, searchTokensOf(write.key, previous), write.searchTokens);
    markChanged(write.key.collection);
}

void SqliteDocumentWriter::create(const PreparedWrite &write)
{
    // Existence is checked first because storeData() would silently overwrite a row already there,
    // and create() removes no old index rows.
    checkCreate(write.key, exists(write.key));
    storeData(write.key, write.encoded);
    m_index.addEntries(write.key, write.entries);
    m_search.replace(write.key, {}, write.searchTokens);
    markChanged(write.key.collection);
}

bool SqliteDocumentWriter::exists(const DocumentKey &key)
{
    SqliteStatement &stmt = m_connection.prepare("SELECT 1 FROM documents WHERE collection = ?1 AND id = ?2");
    SqliteStatementGuard guard(stmt);
    return stmt.bind(1, key.collection).bind(2, key.id).step();
}

void SqliteDocumentWriter::update(const DocumentKey &key, const DocumentData &fields)
{
    const std::optional<DocumentData> current = SqliteDocumentReader(m_connection).data(key);
    // The loop dereferences current unchecked, so a missing document has to end here with an
    // exception.
    const DocumentData updated = updatedDocument(key, current, fields);
    // Only the fields named change, in the index too.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // With {a: 1, b: 2} stored and fields {b: 3, c: 4}, the entries of b=2 go, those of b=3
        // and c=4 are added, and a is left alone.
        const auto previous = current->constFind(it.key());
        if (previous != current->cend())
            m_index.removeField(key, it.key(), previous.value());
        m_index.addField(key, it.key(), it.value());
    }
    storeData(key, encodeDocument(updated));
    if (SearchIndexFields::covers(key.collection))
        m_search.replace(key, searchTokensOf(key, current), SearchIndexFields::tokensOf(key.collection, updated));
    markChanged(key.collection);
}

void SqliteDocumentWriter::remove(const DocumentKey &key)
{
    const std::optional<DocumentData> previous = previousData(key);
    if (!previous)
        return; // nothing was there: watchers need no new delivery
    m_connection.prepare("DELETE FROM documents WHERE collection = ?1 AND id = ?2")
        .bind(1, key.collection)
        .bind(2, key.id)
        .run();
    m_index.removeDocument(key, *previous);
    m_search.replace(key, searchTokensOf(key, previous), {});
    markChanged(key.collection);
}

void SqliteDocumentWriter::applyAll(const QList<PreparedWrite> &writes)
{
    // The queries run before the first write, so a matching update does not pick up a document
    // that an earlier write of the same batch creates.
    const QList<PreparedWrite> expanded = hasMatchingUpdates(writes)
        ? expandMatchingUpdates(writes, [this](const Query &query) { return SqliteQueryRunner(m_connection).run(query); })
        : writes;
    for (const PreparedWrite &write : expanded)
        apply(write);
    publishChanges();
}

void SqliteDocumentWriter::apply(const PreparedWrite &write)
{
    switch (write.kind) {
    case WriteOperation::Kind::Set: set(write); return;
    case WriteOperation::Kind::Update: update(write.key, write.data); return;
    case WriteOperation::Kind::Delete: remove(write.key); return;
    case WriteOperation::Kind::Create: create(write); return;
    // Checks the document as earlier writes of the batch left it, and marks no collection as
    // changed.
    case WriteOperation::Kind::Require:
        checkRequirement(write, SqliteDocumentReader(m_connection).data(write.key));
        return;
    case WriteOperation::Kind::UpdateMatching: break; // expanded before writes are applied
    }
    throw BackendError(QStringLiteral("Cannot write to %1: the batch was not expanded").arg(write.key.collection));
}

// A document whose data cannot be decoded may still be replaced or removed: its index
// rows are then found the slow way, by reading the collection's part of the index.
std::optional<DocumentData> SqliteDocumentWriter::previousData(const DocumentKey &key)
{
    const std::optional<QByteArray> encoded = SqliteDocumentReader(m_connection).encodedData(key);
    if (!encoded)
        return std::nullopt;
    try {
        return decodeDocument(*encoded);
    } catch (const BackendError &) {
        m_index.removeEveryEntry(key);
        if (SearchIndexFields::covers(key.collection))
            m_search.removeEveryToken(key);
        // Not nullopt: the document exists, so remove() must still delete its row. Its index rows
        // are already gone, and empty data names no more of them.
        return DocumentData();
    }
}

QList<SearchToken> SqliteDocumentWriter::searchTokensOf(const DocumentKey &key,
                                                        const std::optional<DocumentData> &data)
{
    return data ? SearchIndexFields::tokensOf(key.collection, *data) : QList<SearchToken>();
}

void SqliteDocumentWriter::storeData(const DocumentKey &key, const QByteArray &encoded)
{
    // One statement serves both new and existing documents; the conflict clause relies on
    // (collection, id) being unique.
    m_connection.prepare("INSERT INTO documents (collection, id, data) VALUES (?1, ?2, ?3)"
                         " ON CONFLICT (collection, id) DO UPDATE SET data = excluded.data")
        .bind(1, key.collection)
        .bind(2, key.id)
        .bindBlob(3, encoded)
        .run();
}

void SqliteDocumentWriter::markChanged(const QString &collection)
{
    m_changedCollections.insert(collection);
}

void SqliteDocumentWriter::publishChanges()
{
    for (const QString &collection : std::as_const(m_changedCollections)) {
        // The first change stores 1, later ones add 1: three writes to one collection in a batch
        // take its counter from 7 to 8, since the set holds the name once.
        m_connection.prepare("INSERT INTO collection_changes (collection, counter) VALUES (?1, 1)"
                             " ON CONFLICT (collection) DO UPDATE SET counter = counter + 1")
            .bind(1, collection)
            .run();
    }
    m_changedCollections.clear();
}

} // namespace vantora
