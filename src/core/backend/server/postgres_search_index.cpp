/*
 * Gathers the search rows of many documents in memory and writes them with at most three
 * statements. replace() fills parallel lists, and write() sends and empties them. rebuild() pages
 * through the stored documents along the same path and then records the rules' version in meta,
 * which isCurrent() compares to decide whether a rebuild is due.
 */
#include "core/backend/server/postgres_search_index.h"

#include "core/backend/backend_error.h"
#include "core/backend/search_index_progress.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/value_codec.h"

namespace vantora {

namespace {

// unnest pairs the arrays by position: {a,b} and {1,2} give (a,1) and (b,2), not four
// combinations, so both lists must grow together.
constexpr const char removeTokensSql[] =
    "DELETE FROM search_tokens s USING unnest($1::text[], $2::text[]) AS k (collection, id)"
    " WHERE s.collection = k.collection AND s.id = k.id";
constexpr const char insertTokensSql[] =
    "INSERT INTO search_tokens (collection, token, id)"
    " SELECT * FROM unnest($1::text[], $2::text[], $3::text[]) ON CONFLICT DO NOTHING";
constexpr const char insertVariantsSql[] =
    "INSERT INTO search_variants (variant, word)"
    " SELECT * FROM unnest($1::text[], $2::text[]) ON CONFLICT DO NOTHING";
constexpr const char versionKey[] = "search_index";

// Rows a rebuild writes at once.
constexpr int RebuildBatch = 2000;

} // namespace

// A document without tokens still enters the touched lists, so that its old rows go. Two tokens
// add one touched entry and two token rows. A second call for the same document before write()
// would add to the first call's tokens, not replace them.
void PostgresSearchIndex::replace(const DocumentKey &key, const QList<SearchToken> &tokens)
{
    if (!SearchIndexFields::covers(key.collection))
        return;
    m_touchedCollections.append(key.collection);
    m_touchedIds.append(key.id);
    for (const SearchToken &token : tokens) {
        m_collections.append(key.collection);
        m_tokens.append(token.token);
        m_ids.append(key.id);
    }
    for (const auto &[variant, word] : SearchIndexFields::variantRowsOf(tokens)) {
        m_variants.append(variant);
        m_words.append(word);
    }
}

void PostgresSearchIndex::write()
{
    // Removal comes first; after the insert it would delete the new tokens too.
    if (!m_touchedIds.isEmpty())
        m_connection.exec(removeTokensSql, PostgresParams().textArray(m_touchedCollections).textArray(m_touchedIds));
    if (!m_ids.isEmpty())
        m_connection.exec(insertTokensSql, PostgresParams().textArray(m_collections).textArray(m_tokens).textArray(m_ids));
    if (!m_words.isEmpty())
        m_connection.exec(insertVariantsSql, PostgresParams().textArray(m_variants).textArray(m_words));
    for (QStringList *list : {&m_touchedCollections, &m_touchedIds, &m_collections, &m_tokens, &m_ids, &m_variants, &m_words})
        list->clear();
}

// A missing row or a different version, even a higher one, counts as outdated. The query fails
// without the meta table, so ensure() asks only once the schema is current.
bool PostgresSearchIndex::isCurrent(PostgresConnection &connection)
{
    const PostgresResult found =
        connection.exec("SELECT value FROM meta WHERE key = $1", PostgresParams().text(QString::fromLatin1(versionKey)));
    return found.rows() == 1 && found.text(0, 0) == QString::number(SearchIndexFields::Version);
}

void PostgresSearchIndex::rebuild(PostgresConnection &connection)
{
    connection.exec("DELETE FROM search_tokens");
    connection.exec("DELETE FROM search_variants");
    const QStringList &collections = SearchIndexFields::collections();
    const PostgresResult count = connection.exec("SELECT count(*)::bigint FROM documents WHERE collection = ANY($1)",
                                                 PostgresParams().textArray(collections));
    SearchIndexProgress progress(count.integer(0, 0));
    PostgresSearchIndex index(connection);
    for (const QString &collection : collections) {
        QString after;
        for (;;) {
            // Each page starts after the last identifier of the one before, which needs the same
            // order in the comparison and the sort. 4500 documents come as 2000, 2000 and 500, and
            // the short page ends the loop; 4000 take a third, empty page.
            const PostgresResult rows = connection.exec(
                "SELECT id, data FROM documents WHERE collection = $1 AND id > $2 ORDER BY id LIMIT $3",
                PostgresParams().text(collection).text(after).int64(RebuildBatch));
            for (int row = 0; row < rows.rows(); ++row) {
                try {
                    index.replace({collection, rows.text(row, 0)},
                                  SearchIndexFields::tokensOf(collection, decodeDocument(rows.bytes(row, 1))));
                } catch (const BackendError &) {
                    // A document that cannot be read cannot be found either; its readers say why.
                }
                progress.advance();
            }
            index.m_touchedCollections.clear(); // the index is empty: nothing to remove
            index.m_touchedIds.clear();
            index.write();
            if (rows.rows() < RebuildBatch)
                break;
            after = rows.text(rows.rows() - 1, 0);
        }
    }
    // Written last and in the caller's transaction, so a rebuild that fails does not leave the
    // index marked as current.
    connection.exec("INSERT INTO meta (key, value) VALUES ($1, $2)"
                    " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                    PostgresParams().text(QString::fromLatin1(versionKey)).text(QString::number(SearchIndexFields::Version)));
}

} // namespace vantora
