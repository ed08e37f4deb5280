/*
 * Keeps the rows of search_tokens and search_variants by writing only what differs between a
 * document's old and new tokens. replace() compares the two lists and hands each difference to
 * addToken() or removeToken(). rebuild() empties both tables and sends each readable document
 * through the same replace() with an empty old list. A version number in the meta table, written
 * last by rebuild() and compared by isCurrent(), ties the rows to the rules that made them.
 */
#include "core/backend/sqlite/sqlite_search_index.h"

#include "core/backend/backend_error.h"
#include "core/backend/search_index_progress.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_statement_guard.h"
#include "core/backend/value_codec.h"

namespace vantora {

namespace {

// Changing this text makes isCurrent() return false for existing stores until rebuild() has stored
// the version under the new key.
constexpr const char *VersionKey = "search_index";

bool holds(const QList<SearchToken> &tokens, const QString &token)
{
    return std::any_of(tokens.cbegin(), tokens.cend(), [&token](const SearchToken &t) { return t.token == token; });
}

} // namespace

// With before {a, b} and after {b, c}, the row of a is deleted, c is inserted and b is left
// untouched. `before` must match the stored rows: a token missing from both lists keeps its row.
void SqliteSearchIndex::replace(const DocumentKey &key, const QList<SearchToken> &before,
                                const QList<SearchToken> &after)
{
    for (const SearchToken &token : before) {
        if (!holds(after, token.token))
            removeToken(key, token.token);
    }
    for (const SearchToken &token : after) {
        if (!holds(before, token.token))
            addToken(key, token.token);
    }
    // Gets the whole new list, since holds() compares the token text alone and would pass over any
    // other difference in a token that stayed.
    addVariants(after);
}

void SqliteSearchIndex::removeEveryToken(const DocumentKey &key)
{
    m_connection.prepare("DELETE FROM search_tokens WHERE collection = ?1 AND id = ?2")
        .bind(1, key.collection)
        .bind(2, key.id)
        .run();
}

// A token listed twice in `after` arrives here twice; OR IGNORE lets the second insert pass
// without an error.
void SqliteSearchIndex::addToken(const DocumentKey &key, const QString &token)
{
    m_connection.prepare("INSERT OR IGNORE INTO search_tokens (collection, token, id) VALUES (?1, ?2, ?3)")
        .bind(1, key.collection)
        .bind(2, token)
        .bind(3, key.id)
        .run();
}

void SqliteSearchIndex::removeToken(const DocumentKey &key, const QString &token)
{
    m_connection.prepare("DELETE FROM search_tokens WHERE collection = ?1 AND token = ?2 AND id = ?3")
        .bind(1, key.collection)
        .bind(2, token)
        .bind(3, key.id)
        .run();
}

void SqliteSearchIndex::addVariants(const QList<SearchToken> &tokens)
{
    for (const auto &[variant, word] : SearchIndexFields::variantRowsOf(tokens)) {
        m_connection.prepare("INSERT OR IGNORE INTO search_variants (variant, word) VALUES (?1, ?2)")
            .bind(1, variant)
            .bind(2, word)
            .run();
    }
}

bool SqliteSearchIndex::isCurrent(SqliteConnection &connection)
{
    // Comes first because SQLite cannot prepare a SELECT on a table that does not exist.
    if (!connection.hasTable(QStringLiteral("meta")))
        return false;
    SqliteStatement &stmt = connection.prepare("SELECT value FROM meta WHERE key = ?1");
    SqliteStatementGuard guard(stmt);
    stmt.bind(1, QString::fromLatin1(VersionKey));
    // A missing row counts as not current, and so does a higher version as well as a lower one.
    return stmt.step() && stmt.integer(0) == SearchIndexFields::Version;
}

void SqliteSearchIndex::rebuild(SqliteConnection &connection)
{
    connection.exec("DELETE FROM search_tokens");
    connection.exec("DELETE FROM search_variants");
    qint64 total = 0;
    for (const QString &collection : SearchIndexFields::collections()) {
        SqliteStatement &count = connection.prepare("SELECT count(*) FROM documents WHERE collection = ?1");
        SqliteStatementGuard guard(count);
        count.bind(1, collection);
        if (count.step())
            total += count.integer(0);
    }
    SearchIndexProgress progress(total);
    SqliteSearchIndex index(connection);
    for (const QString &collection : SearchIndexFields::collections()) {
        // The scan stays open while replace() writes, which works because those writes go to other
        // tables than documents.
        SqliteStatement &rows = connection.prepare("SELECT id, data FROM documents WHERE collection = ?1");
        SqliteStatementGuard guard(rows);
        rows.bind(1, collection);
        while (rows.step()) {
            const DocumentKey key{collection, rows.text(0)};
            try {
                index.replace(key, {}, SearchIndexFields::tokensOf(collection, decodeDocument(rows.blob(1))));
            } catch (const BackendError &) {
                // A document that cannot be read cannot be found either; its readers say why.
            }
            // Outside the try block, so that skipped documents count too and the progress reaches
            // its total.
            progress.advance();
        }
    }
    connection.prepare("INSERT INTO meta (key, value) VALUES (?1, ?2)"
                       " ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .bind(1, QString::fromLatin1(VersionKey))
        .bind(2, qint64(SearchIndexFields::Version))
        .run();
}

} // namespace vantora
