/*
 * Looks up rows of the search tables and returns them as hits of document id and token, or as
 * plain words. tokens() collects exact matches and prefix matches in one list, then sorts it and
 * drops duplicates. descending() reads a token range backwards, one page for each call, and
 * nameWords() goes from variants to words. The lookups share one pattern: prepare, guard, bind,
 * then step until no row is left.
 */
#include "core/backend/sqlite/sqlite_search_reader.h"

#include "core/backend/search_text.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/store_paths.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace vantora {

namespace {

// Lists travel as one JSON array bound as a value, never as SQL text.
QString jsonList(const QStringList &values)
{
    // The SQL text stays the same whatever the list's length, so one prepared statement serves
    // them all; json_each() turns ["ab","c"] back into two rows.
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

// SQLite's LIMIT -1 is no limit.
qint64 limitOf(const SearchTokenQuery &query)
{
    // Zero and negative limits both become -1, while 50 stays 50.
    return query.limit > 0 ? query.limit : -1;
}

bool hitLess(const SearchTokenHit &a, const SearchTokenHit &b)
{
    return a.token != b.token ? a.token < b.token : a.id < b.id;
}

} // namespace

// The limit holds for each read, not for the merged list: with limit 50, some tokens and two
// prefixes, up to 150 hits can be gathered.
QList<SearchTokenHit> SqliteSearchReader::tokens(const SearchTokenQuery &query)
{
    checkedCollectionPath(query.collection);
    QList<SearchTokenHit> hits;
    if (!query.tokens.isEmpty())
        readTokens(query, hits);
    for (const QString &prefix : query.prefixes)
        readPrefix(query, prefix, hits);
    // The token "cat" and the prefix "ca" both find the same row. Sorting by token and id makes
    // such doubles neighbours, and std::unique removes only neighbours.
    std::sort(hits.begin(), hits.end(), hitLess);
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

void SqliteSearchReader::readTokens(const SearchTokenQuery &query, QList<SearchTokenHit> &hits)
{
    // An empty amongIds means no restriction, whereas IN over an empty array would match nothing;
    // hence two statements. The ids take the last parameter number, so the other bindings are the
    // same for both.
    SqliteStatement &stmt = query.amongIds.isEmpty()
        ? m_connection.prepare("SELECT id, token FROM search_tokens"
                               " WHERE collection = ?1 AND token IN (SELECT value FROM json_each(?2))"
                               " ORDER BY token, id LIMIT ?3")
        : m_connection.prepare("SELECT id, token FROM search_tokens"
                               " WHERE collection = ?1 AND token IN (SELECT value FROM json_each(?2))"
                               " AND id IN (SELECT value FROM json_each(?4))"
                               " ORDER BY token, id LIMIT ?3");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, query.collection).bind(2, jsonList(query.tokens)).bind(3, limitOf(query));
    if (!query.amongIds.isEmpty())
        stmt.bind(4, jsonList(query.amongIds));
    while (stmt.step())
        hits.append({stmt.text(0), stmt.text(1)});
}

// A prefix is read as a half-open range, which follows the key's order. With "cb" as the upper
// bound, "ca" finds "ca" and "cat" but not "cb".
void SqliteSearchReader::readPrefix(const SearchTokenQuery &query, const QString &prefix,
                                    QList<SearchTokenHit> &hits)
{
    SqliteStatement &stmt = query.amongIds.isEmpty()
        ? m_connection.prepare("SELECT id, token FROM search_tokens"
                               " WHERE collection = ?1 AND token >= ?2 AND token < ?3"
                               " ORDER BY token, id LIMIT ?4")
        : m_connection.prepare("SELECT id, token FROM search_tokens"
                               " WHERE collection = ?1 AND token >= ?2 AND token < ?3"
                               " AND id IN (SELECT value FROM json_each(?5))"
                               " ORDER BY token, id LIMIT ?4");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, query.collection).bind(2, prefix).bind(3, prefixUpperBound(prefix)).bind(4, limitOf(query));
    if (!query.amongIds.isEmpty())
        stmt.bind(5, jsonList(query.amongIds));
    while (stmt.step())
        hits.append({stmt.text(0), stmt.text(1)});
}

// To go on, pass the last hit as `before`. For rows (a,1), (b,1), (b,2), (c,1), the range a to d
// and limit 2, the first call gives (c,1), (b,2), and the next, before (b,2), gives (b,1), (a,1).
// The limit is bound as it is, so 0 returns nothing here.
QList<SearchTokenHit> SqliteSearchReader::descending(const QString &collection, const QString &from, const QString &to,
                                                     const SearchTokenHit &before, int limit)
{
    checkedCollectionPath(collection);
    // Without a row to go on before, the first row before the range's end.
    const QString beforeToken = before.token.isEmpty() ? to : before.token;
    // Comparing token and id as a pair lets a page end between two documents with the same token
    // without losing or repeating one.
    SqliteStatement &stmt = m_connection.prepare(
        "SELECT id, token FROM search_tokens WHERE collection = ?1 AND token >= ?2 AND token < ?3"
        " AND (token, id) < (?4, ?5) ORDER BY token DESC, id DESC LIMIT ?6");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, collection).bind(2, from).bind(3, to).bind(4, beforeToken).bind(5, before.id).bind(6, qint64(limit));
    QList<SearchTokenHit> hits;
    while (stmt.step())
        hits.append({stmt.text(0), stmt.text(1)});
    return hits;
}

QStringList SqliteSearchReader::nameWords(const QStringList &variants)
{
    if (variants.isEmpty())
        return {};
    // Several variants may lead to the same word; DISTINCT returns it once.
    SqliteStatement &stmt = m_connection.prepare(
        "SELECT DISTINCT word FROM search_variants"
        " WHERE variant IN (SELECT value FROM json_each(?1)) ORDER BY word");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, jsonList(variants));
    QStringList words;
    while (stmt.step())
        words.append(stmt.text(0));
    return words;
}

} // namespace vantora
