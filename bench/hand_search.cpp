/*
 * Turns a typed search into ranked document paths by querying the token index. find() parses the
 * text into terms, gives eligible words the indexed words one edit away, and runs one ranking
 * statement per collection through ranked(). Terms travel as JSON arrays, so the same prepared
 * statement serves any number of them. The limit applies to each collection separately, and groups
 * are searched only when a session id is given.
 */
#include "hand_search.h"

#include "core/backend/search_index_fields.h"
#include "core/backend/search_text.h"
#include "core/services/search_terms.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vantora::bench {

namespace {

constexpr const char *VariantsSql =
    "SELECT DISTINCT word FROM search_variants WHERE variant IN (SELECT value FROM json_each(?1))";

// terms: [n, from, before, exactOnly] (a phone number is two ranges of one term);
// closes: [n, word]. A document must match every term; its best match per term counts.
constexpr const char *RankedSql =
    "WITH terms(n, word, upper, exact) AS ("
    "  SELECT value ->> 0, value ->> 1, value ->> 2, value ->> 3 FROM json_each(?1)),"
    " closes(n, word) AS (SELECT value ->> 0, value ->> 1 FROM json_each(?2)),"
    " hits(n, id, token, m) AS ("
    "  SELECT t.n, s.id, s.token, CASE WHEN s.token = t.word THEN 3 ELSE 2 END"
    "   FROM terms t JOIN search_tokens s ON s.collection = ?3 AND s.token >= t.word AND s.token < t.upper"
    "   WHERE t.exact = 0 OR s.token = t.word"
    "  UNION ALL"
    "  SELECT c.n, s.id, s.token, 1 FROM closes c JOIN search_tokens s ON s.collection = ?3 AND s.token = c.word),"
    " best(n, id, m) AS (SELECT n, id, max(m) FROM hits GROUP BY n, id),"
    " first(id, token) AS (SELECT h.id, min(h.token) FROM hits h"
    "  JOIN best b ON b.n = h.n AND b.id = h.id AND b.m = h.m WHERE h.n = 0 GROUP BY h.id)"
    " SELECT b.id FROM best b JOIN first f ON f.id = b.id GROUP BY b.id HAVING count(*) = ?4"
    " ORDER BY min(b.m) DESC, sum(b.m) DESC, min(f.token), b.id LIMIT ?5";

QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace

HandSearch::HandSearch(const QString &databasePath)
    : m_db(databasePath), m_variants(m_db, VariantsSql), m_ranked(m_db, RankedSql)
{
}

QStringList HandSearch::find(const QString &text, const QString &currentSessionId, int limit)
{
    QList<SearchTerm> words = SearchTerm::parse(text);
    if (words.isEmpty())
        return {};
    for (SearchTerm &term : words) {
        if (term.kind != SearchTerm::Kind::Word || !SearchIndexFields::hasVariants(term.text))
            continue;
        const QByteArray variants = json(QJsonArray::fromStringList(deletionVariants(term.text)));
        m_variants.start({variants});
        while (m_variants.next()) {
            const QString word = QString::fromUtf8(m_variants.text(0));
            // A shared variant only makes a word a candidate; withinOneEdit confirms it. Words
            // that begin with the term are left out because the prefix range already finds them
            // with a higher score.
            if (!word.startsWith(term.text) && withinOneEdit(term.text, word))
                term.close.append(word);
        }
    }
    // terms is taken by value because each call sorts its own copy. The position after sorting
    // becomes n, and the statement takes its tie-breaking token from n = 0.
    const auto rankedOf = [&](const char *collection, QList<SearchTerm> terms) {
        // The first term breaks ties, as the program's lookup has it: tags and phone
        // numbers, then the longest word.
        std::stable_sort(terms.begin(), terms.end(), [](const SearchTerm &a, const SearchTerm &b) {
            const auto weight = [](const SearchTerm &t) { return t.kind == SearchTerm::Kind::Word ? int(t.text.size()) : 1000; };
            return weight(a) > weight(b);
        });
        QJsonArray rows;
        QJsonArray closes;
        for (qsizetype n = 0; n < terms.size(); ++n) {
            const SearchTerm &term = terms.at(n);
            QStringList froms{term.text};
            // Both rows carry the same n, and the statement groups by n and id, so a number
            // matching both ways counts as one term. That is why terms.size(), not rows.size(), is
            // passed as the count.
            if (term.kind == SearchTerm::Kind::Phone)
                froms.append(SearchIndexFields::phoneEndingToken(term.text));
            for (const QString &from : froms)
                rows.append(QJsonArray{n, from, prefixUpperBound(from), term.kind == SearchTerm::Kind::Tag ? 1 : 0});
            for (const QString &word : term.close)
                closes.append(QJsonArray{n, word});
        }
        QStringList paths;
        for (const QString &id : ranked(collection, json(rows), json(closes), int(terms.size()), limit))
            paths.append(QLatin1String(collection) + QLatin1Char('/') + id);
        return paths;
    };
    QStringList found = rankedOf("Student", words) + rankedOf("Parent", words) + rankedOf("Teacher", words);
    if (!currentSessionId.isEmpty()) {
        // The sort is stable and a tag weighs 1000, so the session tag stays ahead of typed tags
        // and phone numbers. It matches exactly, so the tie-breaking token is equal for all groups
        // and remaining ties fall to the id.
        const SearchTerm tag{SearchTerm::Kind::Tag, SearchIndexFields::sessionTag(currentSessionId), {}};
        found += rankedOf("Group", QList<SearchTerm>{tag} + words);
    }
    return found;
}

// An exact token scores 3, a longer token with that prefix 2 and a close word 1. Documents are
// ordered by their weakest term, then by the sum: with two terms, scores 2 and 2 come before 3 and
// 1, although both add up to 4.
QStringList HandSearch::ranked(const char *collection, const QByteArray &terms, const QByteArray &closes,
                               int termCount, int limit)
{
    m_ranked.start({terms, closes, collection}).bindInt(4, termCount).bindInt(5, limit);
    QStringList ids;
    while (m_ranked.next())
        ids.append(QString::fromUtf8(m_ranked.text(0)));
    return ids;
}

} // namespace vantora::bench
