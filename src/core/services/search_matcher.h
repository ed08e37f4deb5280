#pragma once

#include "core/services/search_terms.h"

namespace vantora {

// A document that matched every term, and how well.
struct SearchRanked
{
    QString id;
    SearchMatch worst = SearchMatch::Exact; // the weakest of its terms' best matches
    int total = 0;                          // the sum of its terms' best matches
    QString token;                          // the first token it matched the first term by
};

// Finds the documents of a collection whose index rows match every term, best first:
// exact before prefix before close, by their weakest term and then by all of them. The
// term that finds the fewest documents is looked up alone; the others only among
// what it found.
class SearchMatcher
{
public:
    // Documents the first lookup reads at most per prefix: a one-letter search of a
    // large school ranks the first of them.
    static constexpr int FirstLookupLimit = 2000;

    // Looks up the close words of the terms once, for every collection searched.
    SearchMatcher(DocumentStore &store, QList<SearchTerm> terms);

    // At most `limit` documents, with `required` terms matched too (tags).
    QList<SearchRanked> find(const QString &collection, const QList<SearchTerm> &required, int limit);

private:
    DocumentStore &m_store;
    QList<SearchTerm> m_terms;
};

} // namespace vantora
