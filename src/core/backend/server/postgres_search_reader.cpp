/*
 * Looks up search_tokens by exact token, by prefix or in descending pages, and search_variants for
 * the words behind a variant. A prefix becomes a range from the prefix up to its upper bound,
 * which follows the primary key's order. tokens() runs one statement for the exact tokens and one
 * per prefix, then merges the answers itself.
 */
#include "core/backend/server/postgres_search_reader.h"

#include "core/backend/search_text.h"
#include "core/backend/server/postgres_connection.h"
#include "core/backend/store_paths.h"

#include <algorithm>
#include <limits>

namespace vantora {

namespace {

constexpr const char tokensSql[] =
    "SELECT id, token FROM search_tokens WHERE collection = $1 AND token = ANY($2::text[])"
    " ORDER BY token, id LIMIT $3";
constexpr const char tokensAmongSql[] =
    "SELECT id, token FROM search_tokens WHERE collection = $1 AND token = ANY($2::text[])"
    " AND id = ANY($4::text[]) ORDER BY token, id LIMIT $3";
constexpr const char prefixSql[] =
    "SELECT id, token FROM search_tokens WHERE collection = $1 AND token >= $2 AND token < $3"
    " ORDER BY token, id LIMIT $4";
constexpr const char prefixAmongSql[] =
    "SELECT id, token FROM search_tokens WHERE collection = $1 AND token >= $2 AND token < $3"
    " AND id = ANY($5::text[]) ORDER BY token, id LIMIT $4";
// The pair comparison continues strictly below the last hit seen: after token "m" with id "b", the
// row ("m", "a") still comes, but ("m", "b") does not.
constexpr const char descendingSql[] =
    "SELECT id, token FROM search_tokens WHERE collection = $1 AND token >= $2 AND token < $3"
    " AND (token, id) < ($4, $5) ORDER BY token DESC, id DESC LIMIT $6";
constexpr const char nameWordsSql[] =
    "SELECT DISTINCT word FROM search_variants WHERE variant = ANY($1::text[]) ORDER BY word";

// Adds the limit before the identifiers, the order in which the statements number them. Without
// identifiers nothing more is added, which fits the shorter statement; a limit of 0 or less
// becomes the largest bigint, in effect no limit.
void addLimitAndIds(PostgresParams &params, const SearchTokenQuery &query)
{
    params.int64(query.limit > 0 ? query.limit : std::numeric_limits<qint64>::max());
    if (!query.amongIds.isEmpty())
        params.textArray(query.amongIds);
}

void appendHits(const PostgresResult &result, QList<SearchTokenHit> &hits)
{
    for (int row = 0; row < result.rows(); ++row)
        hits.append({result.text(row, 0), result.text(row, 1)});
}

} // namespace

// The limit holds for each statement, not for the merged list: with limit 10, exact tokens and two
// prefixes can return up to 30 hits.
QList<SearchTokenHit> PostgresSearchReader::tokens(const SearchTokenQuery &query)
{
    checkedCollectionPath(query.collection);
    return m_connection.read([&] {
        QList<SearchTokenHit> hits;
        if (!query.tokens.isEmpty()) {
            PostgresParams params = PostgresParams().text(query.collection).textArray(query.tokens);
            addLimitAndIds(params, query);
            appendHits(m_connection.exec(query.amongIds.isEmpty() ? tokensSql : tokensAmongSql, params), hits);
        }
        for (const QString &prefix : query.prefixes) {
            PostgresParams params = PostgresParams().text(query.collection).text(prefix).text(prefixUpperBound(prefix));
            addLimitAndIds(params, query);
            appendHits(m_connection.exec(query.amongIds.isEmpty() ? prefixSql : prefixAmongSql, params), hits);
        }
        // Each statement's rows arrive sorted, but joined together they are not, and unique()
        // drops only neighbours. The prefixes "an" and "ann" both find "anna", which must be kept
        // once per document.
        std::sort(hits.begin(), hits.end(), [](const SearchTokenHit &a, const SearchTokenHit &b) {
            return a.token != b.token ? a.token < b.token : a.id < b.id;
        });
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
        return hits;
    });
}

QList<SearchTokenHit> PostgresSearchReader::descending(const QString &collection, const QString &from,
                                                       const QString &to, const SearchTokenHit &before, int limit)
{
    checkedCollectionPath(collection);
    // An empty token in before asks for the first page: every token in the range is already below
    // to, so the pair comparison excludes nothing. Unlike in tokens(), a limit of 0 returns no
    // rows here.
    const QString beforeToken = before.token.isEmpty() ? to : before.token;
    return m_connection.read([&] {
        QList<SearchTokenHit> hits;
        appendHits(m_connection.exec(descendingSql, PostgresParams()
                                                        .text(collection)
                                                        .text(from)
                                                        .text(to)
                                                        .text(beforeToken)
                                                        .text(before.id)
                                                        .int64(limit)),
                   hits);
        return hits;
    });
}

QStringList PostgresSearchReader::nameWords(const QStringList &variants)
{
    // No variant can match an empty list, so the server is not asked. Otherwise a word reached
    // through several variants comes back once, as the statement selects distinct words.
    if (variants.isEmpty())
        return {};
    return m_connection.read([&] {
        const PostgresResult result = m_connection.exec(nameWordsSql, PostgresParams().textArray(variants));
        QStringList words;
        for (int row = 0; row < result.rows(); ++row)
            words.append(result.text(row, 0));
        return words;
    });
}

} // namespace vantora
