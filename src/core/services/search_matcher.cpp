/*
 * Finds the documents of a collection that match every search term, and ranks them. The
 * constructor widens word terms with stored words one edit away; find then looks the terms up one
 * by one, each lookup restricted to the documents that survived the one before, and sorts the
 * survivors by match quality. The terms do not change after construction, so one matcher can serve
 * several collections.
 */
#include "core/services/search_matcher.h"

#include "core/backend/search_index_fields.h"
#include "core/backend/search_text.h"

#include <QHash>

#include <algorithm>

namespace vantora {

namespace {

struct Progress
{
    int matched = 0; // terms matched so far
    // Starts at Exact and is lowered by std::min as terms match.
    int worst = int(SearchMatch::Exact);
    int total = 0;
    QString token;
};

// Longer words find fewer documents; tags and phone numbers fewest of all.
int selectivity(const SearchTerm &term)
{
    return term.kind == SearchTerm::Kind::Word ? int(term.text.size()) : 1000;
}

} // namespace

SearchMatcher::SearchMatcher(DocumentStore &store, QList<SearchTerm> terms) : m_store(store), m_terms(std::move(terms))
{
    for (SearchTerm &term : m_terms) {
        if (term.kind != SearchTerm::Kind::Word || !SearchIndexFields::hasVariants(term.text))
            continue;
        // Sharing a deletion variant is not enough, hence the check below: "cart" and "coat" both
        // shrink to "cat" but are two edits apart.
        for (const QString &word : m_store.searchNameWords(deletionVariants(term.text))) {
            // Words that begin with the term are found by its prefix already.
            if (!word.startsWith(term.text) && withinOneEdit(term.text, word))
                term.close.append(word);
        }
    }
}

QList<SearchRanked> SearchMatcher::find(const QString &collection, const QList<SearchTerm> &required, int limit)
{
    if (m_terms.isEmpty() || limit <= 0)
        return {};
    QList<SearchTerm> terms = required + m_terms;
    // The most selective term goes first, which keeps the id list for the later lookups short.
    std::stable_sort(terms.begin(), terms.end(),
                     [](const SearchTerm &a, const SearchTerm &b) { return selectivity(a) > selectivity(b); });

    QHash<QString, Progress> found;
    QStringList ids;
    for (qsizetype index = 0; index < terms.size(); ++index) {
        const SearchTerm &term = terms.at(index);
        SearchTokenQuery lookup = term.query(collection);
        if (index == 0) {
            // Documents beyond this limit are not considered, even if they match the other terms.
            lookup.limit = FirstLookupLimit;
        } else {
            if (ids.isEmpty())
                return {};
            lookup.amongIds = ids;
        }
        // Several tokens of one document can match the same term; only the best counts, so repeats
        // do not raise the total.
        QHash<QString, int> best; // this term's best match per document
        QHash<QString, QString> bestToken;
        for (const SearchTokenHit &hit : m_store.searchTokens(lookup)) {
            const int match = int(term.classify(hit.token));
            auto at = best.find(hit.id);
            if (at == best.end()) {
                best.insert(hit.id, match);
                bestToken.insert(hit.id, hit.token);
            } else if (match > *at) {
                *at = match;
                bestToken.insert(hit.id, hit.token);
            }
        }
        QStringList kept;
        for (auto it = best.cbegin(); it != best.cend(); ++it) {
            Progress &progress = found[it.key()];
            // At index 2 a document must already have matched two terms.
            if (progress.matched != index)
                continue; // missed an earlier term
            ++progress.matched;
            progress.worst = std::min(progress.worst, it.value());
            progress.total += it.value();
            // The token of the first, most selective term breaks ties in the sort.
            if (index == 0)
                progress.token = bestToken.value(it.key());
            kept.append(it.key());
        }
        ids = kept;
    }

    QList<SearchRanked> ranked;
    for (const QString &id : std::as_const(ids)) {
        const Progress &progress = found[id];
        ranked.append({id, SearchMatch(progress.worst), progress.total, progress.token});
    }
    std::sort(ranked.begin(), ranked.end(), [](const SearchRanked &a, const SearchRanked &b) {
        if (a.worst != b.worst)
            return a.worst > b.worst;
        if (a.total != b.total)
            return a.total > b.total;
        if (a.token != b.token)
            return a.token < b.token;
        // Ids settle the last ties, so the cut to the limit keeps the same documents each time.
        return a.id < b.id;
    });
    if (ranked.size() > limit)
        ranked.resize(limit);
    return ranked;
}

} // namespace vantora
