#pragma once

#include "core/services/search_results.h"

namespace vantora {

class DocumentStore;

// The search behind the shell's search field and `vantora-admin find`: the index finds
// the documents, and the records are read for what each result shows, a few reads for
// the whole answer. Runs on the backend's worker thread.
class SchoolSearch
{
public:
    explicit SchoolSearch(DocumentStore &store) : m_store(store) {}

    // At most `perKind` results of each kind. A record that cannot be read is left out.
    SearchResults find(const QString &text, int perKind);

private:
    QList<SearchResult> students(class SearchMatcher &matcher, int limit);
    QList<SearchResult> families(SearchMatcher &matcher, int limit);
    QList<SearchResult> teachers(SearchMatcher &matcher, int limit);
    QList<SearchResult> groups(SearchMatcher &matcher, int limit);

    DocumentStore &m_store;
};

} // namespace vantora
