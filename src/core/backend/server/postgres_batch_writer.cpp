/*
 * Works out a batch in memory and then writes only the end result of each document. apply first
 * expands the matching updates into writes of single documents, then reads and locks the stored
 * rows that the batch depends on, replays the writes in order on one State per path, and finally
 * sends the outcome as array statements. The steps share m_states and m_order and must run in that
 * order, inside a transaction the caller has opened. An exception at any step relies on that
 * transaction to undo the statements already sent.
 */
#include "core/backend/server/postgres_batch_writer.h"

#include "core/backend/backend_error.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_document_reader.h"
#include "core/backend/server/postgres_index_key.h"
#include "core/backend/server/postgres_search_index.h"
#include "core/backend/store_index_entries.h"
#include "core/backend/value_codec.h"

#include <algorithm>

namespace vantora {

namespace {

// Advisory locks take a 64-bit key, so the name is hashed; two names with the same hash would
// merely wait for each other.
constexpr const char lockCollectionSql[] = "SELECT pg_advisory_xact_lock(hashtextextended($1, 0))";
// Keys with no stored document return no row, which is how absence is noticed. Sorting before
// locking makes overlapping batches take their row locks in the same order, so they wait for each
// other instead of deadlocking.
constexpr const char readForUpdateSql[] =
    "SELECT d.collection, d.id, d.data FROM documents d"
    " JOIN unnest($1::text[], $2::text[]) AS k (collection, id) ON d.collection = k.collection AND d.id = k.id"
    " ORDER BY d.collection, d.id FOR UPDATE OF d";
constexpr const char removeIndexSql[] =
    "DELETE FROM field_index f USING unnest($1::text[], $2::text[]) AS k (collection, id)"
    " WHERE f.collection = k.collection AND f.id = k.id";
constexpr const char removeDocumentsSql[] =
    "DELETE FROM documents d USING unnest($1::text[], $2::text[]) AS k (collection, id)"
    " WHERE d.collection = k.collection AND d.id = k.id RETURNING d.collection";
// PostgreSQL refuses an upsert that meets the same row twice in one statement. The single State
// per path guarantees that each key appears once.
constexpr const char upsertDocumentsSql[] =
    "INSERT INTO documents (collection, id, data) SELECT * FROM unnest($1::text[], $2::text[], $3::bytea[])"
    " ON CONFLICT (collection, id) DO UPDATE SET data = excluded.data";
// RETURNING lists only the rows really inserted, so a key missing from the result was already
// stored.
constexpr const char insertNewDocumentsSql[] =
    "INSERT INTO documents (collection, id, data) SELECT * FROM unnest($1::text[], $2::text[], $3::bytea[])"
    " ON CONFLICT (collection, id) DO NOTHING RETURNING collection, id";
// A list may hold the same element twice: one row is enough.
constexpr const char insertIndexSql[] =
    "INSERT INTO field_index (collection, field, element, kind, value, id)"
    " SELECT * FROM unnest($1::text[], $2::text[], $3::boolean[], $4::smallint[], $5::bytea[], $6::text[])"
    " ON CONFLICT DO NOTHING";

// Column arrays of documents or index rows, for statements that take them all at once.
struct KeyColumns
{
    QStringList collections;
    QStringList ids;

    void append(const DocumentKey &key)
    {
        collections.append(key.collection);
        ids.append(key.id);
    }
    PostgresParams params() const { return PostgresParams().textArray(collections).textArray(ids); }
};

struct DocumentColumns
{
    // Keys and data are appended separately by the caller, and entry i of both must describe the
    // same document.
    KeyColumns keys;
    QList<QByteArray> data;

    bool isEmpty() const { return data.isEmpty(); }
    PostgresParams params() const { return keys.params().bytesArray(data); }
};

struct IndexColumns
{
    // The lists run in parallel: entry i of all six forms one row. unnest would fill a shorter
    // list with NULLs, so append must add to every list each time.
    QStringList collections, fields, ids;
    QList<bool> elements;
    QList<qint16> kinds;
    QList<QByteArray> values;

    void append(const DocumentKey &key, const QList<IndexEntry> &entries)
    {
        // The key is repeated for each entry: a document with three index entries adds three
        // elements to every list, and one with none adds nothing.
        for (const IndexEntry &entry : entries) {
            collections.append(key.collection);
            fields.append(entry.field);
            elements.append(entry.element);
            kinds.append(qint16(entry.value.kind));
            values.append(postgresIndexKey(entry.value));
            ids.append(key.id);
        }
    }
    PostgresParams params() const
    {
        return PostgresParams().textArray(collections).textArray(fields).booleanArray(elements)
            .int16Array(kinds).bytesArray(values).textArray(ids);
    }
};

} // namespace

QSet<QString> PostgresBatchWriter::apply(QList<PreparedWrite> writes)
{
    // Clearing first lets the same object apply several batches; states left from an earlier one
    // would pass for documents already read.
    m_states.clear();
    m_order.clear();
    if (hasMatchingUpdates(writes))
        writes = expandMatching(writes);
    // From here on the list must stay unchanged: State::whole will point at its elements until
    // writeFinalStates has used them.
    readInitialStates(writes);
    applyInOrder(writes);
    return writeFinalStates();
}

// The collection stays locked until the transaction ends, so a second batch of this
// kind reads what the first one wrote.
QList<PreparedWrite> PostgresBatchWriter::expandMatching(const QList<PreparedWrite> &writes)
{
    QSet<QString> locked;
    for (const PreparedWrite &write : writes) {
        if (write.kind != WriteOperation::Kind::UpdateMatching || locked.contains(write.key.collection))
            continue;
        m_connection.exec(lockCollectionSql, PostgresParams().text(QStringLiteral("vantora:") + write.key.collection));
        locked.insert(write.key.collection);
    }
    // Queries run only after all the collections concerned are locked, so the matches cannot be
    // changed by another batch that takes the same locks.
    PostgresDocumentReader reader(m_connection);
    return expandMatchingUpdates(writes, [&reader](const Query &query) { return reader.query(query); });
}

// Only documents whose first write in the batch depends on what is stored are read.
void PostgresBatchWriter::readInitialStates(const QList<PreparedWrite> &writes)
{
    KeyColumns toRead;
    for (const PreparedWrite &write : writes) {
        const QString path = write.key.path();
        // Only the first write of a path decides. With a Set followed by an Update of the same
        // document, the Update builds on the Set's data, so the stored version is not needed.
        if (m_states.contains(path))
            continue;
        stateOf(write.key);
        // Read for update: a requirement holds until the batch ends.
        if (write.kind == WriteOperation::Kind::Update || write.kind == WriteOperation::Kind::Create
            || write.kind == WriteOperation::Kind::Require)
            toRead.append(write.key);
    }
    if (toRead.ids.isEmpty())
        return;
    const PostgresResult result = m_connection.exec(readForUpdateSql, toRead.params());
    for (int row = 0; row < result.rows(); ++row) {
        // The loop above has registered this path already, so stateOf finds the entry and adds
        // nothing to the order. Documents without a row keep present at false.
        State &state = stateOf({result.text(row, 0), result.text(row, 1)});
        state.encoded = result.bytes(row, 2);
        state.present = true;
    }
}

// The document as the batch has it so far; nullopt when it does not exist.
std::optional<DocumentData> PostgresBatchWriter::currentData(const State &state)
{
    if (!state.present)
        return std::nullopt;
    // Data worked out by the batch takes precedence over the stored bytes, which are decoded only
    // when an update or requirement asks for them. Whenever present is true, one of the two must
    // be set.
    return state.data ? *state.data : decodeDocument(*state.encoded);
}

PostgresBatchWriter::State &PostgresBatchWriter::stateOf(const DocumentKey &key)
{
    const QString path = key.path();
    auto found = m_states.find(path);
    if (found == m_states.end()) {
        // A new state counts as absent and untouched until a read or a write says otherwise.
        found = m_states.insert(path, State{key, std::nullopt, std::nullopt, nullptr, false, true, false});
        m_order.append(path);
    }
    // The reference points into the hash and may become invalid when another path is inserted, so
    // it must not be kept across a stateOf call for a new key.
    return *found;
}

void PostgresBatchWriter::applyInOrder(const QList<PreparedWrite> &writes)
{
    for (const PreparedWrite &write : writes) {
        State &state = stateOf(write.key);
        switch (write.kind) {
        case WriteOperation::Kind::Set:
            state.data = write.data;
            state.whole = &write;
            state.present = true;
            break;
        case WriteOperation::Kind::Create:
            // Judged by the batch's own state, so a Create after a Delete of the same document
            // passes. That Delete has cleared untouched, so mustBeNew becomes false and the
            // document is upserted over the stored row; a Create with no earlier write must insert
            // a new one.
            checkCreate(write.key, state.present);
            // Absent because nothing is stored: another machine may store it first.
            state.mustBeNew = state.untouched;
            state.data = write.data;
            state.whole = &write;
            state.present = true;
            break;
        case WriteOperation::Kind::Update:
            // The prepared encoding and index entries of an earlier Set or Create no longer fit
            // the merged data, so whole is dropped and they are derived again at the end.
            // mustBeNew stays, because a created document is still new after an update.
            state.data = updatedDocument(write.key, currentData(state), write.data);
            state.whole = nullptr;
            break;
        case WriteOperation::Kind::Delete:
            // Both copies go, so that a later Update or Require in the batch sees the document as
            // missing and not in its stored form.
            state.data.reset();
            state.encoded.reset();
            state.whole = nullptr;
            state.present = false;
            state.mustBeNew = false;
            break;
        case WriteOperation::Kind::Require:
            checkRequirement(write, currentData(state));
            continue; // writes nothing
        case WriteOperation::Kind::UpdateMatching:
            break; // expanded before
        }
        state.untouched = false;
    }
}

QSet<QString> PostgresBatchWriter::writeFinalStates()
{
    // A sorted copy serves for the writing; the replay has already respected the order of the
    // batch.
    QStringList paths = m_order;
    std::sort(paths.begin(), paths.end()); // one lock order for every machine
    KeyColumns touched;
    KeyColumns removed;
    DocumentColumns upserts;
    DocumentColumns creates;
    IndexColumns index;
    PostgresSearchIndex search(m_connection);
    QSet<QString> changed;
    for (const QString &path : std::as_const(paths)) {
        const State &state = m_states[path];
        if (state.untouched)
            continue; // only required, never written
        touched.append(state.key);
        if (!state.present) {
            removed.append(state.key);
            search.replace(state.key, {});
            continue;
        }
        // Each present document here was set, created or updated, so its data is filled in.
        // Creates are kept apart because an upsert would silently overwrite a document that
        // another machine stored in the meantime.
        DocumentColumns &target = state.mustBeNew ? creates : upserts;
        target.keys.append(state.key);
        // A document the batch set whole comes encoded and indexed from before the transaction.
        target.data.append(state.whole ? state.whole->encoded : encodeDocument(*state.data));
        index.append(state.key, state.whole ? state.whole->entries : indexEntriesOf(*state.data));
        search.replace(state.key, state.whole ? state.whole->searchTokens
                                              : SearchIndexFields::tokensOf(state.key.collection, *state.data));
        changed.insert(state.key.collection);
    }
    // Old index rows go for every touched document, not just the removed ones, since an update may
    // have changed or dropped an indexed value. This must come before the new rows are inserted
    // below, or it would delete them too.
    m_connection.exec(removeIndexSql, touched.params());
    // A collection counts as changed only if a row was really deleted: a document created and
    // deleted within the batch returns nothing here.
    if (!removed.ids.isEmpty()) {
        const PostgresResult gone = m_connection.exec(removeDocumentsSql, removed.params());
        for (int row = 0; row < gone.rows(); ++row)
            changed.insert(gone.text(row, 0));
    }
    if (!upserts.isEmpty())
        m_connection.exec(upsertDocumentsSql, upserts.params());
    if (!creates.isEmpty()) {
        const PostgresResult inserted = m_connection.exec(insertNewDocumentsSql, creates.params());
        // Fewer rows than creates means another machine stored one first. If a/1 and a/2 were sent
        // and only a/1 came back, the loop passes a/1 and calls checkCreate for a/2 as existing,
        // which throws with its path.
        if (inserted.rows() != creates.data.size()) {
            QSet<QString> stored;
            for (int row = 0; row < inserted.rows(); ++row)
                stored.insert(DocumentKey{inserted.text(row, 0), inserted.text(row, 1)}.path());
            for (qsizetype i = 0; i < creates.keys.ids.size(); ++i) {
                const DocumentKey key{creates.keys.collections[i], creates.keys.ids[i]};
                checkCreate(key, !stored.contains(key.path()));
            }
        }
    }
    // Tests the rows and not the documents, since a batch may hold only deletions or documents
    // without index entries.
    if (!index.ids.isEmpty())
        m_connection.exec(insertIndexSql, index.params());
    search.write();
    return changed;
}

} // namespace vantora
