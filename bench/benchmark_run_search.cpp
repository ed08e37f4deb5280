// The search's lookups beside the same lookups written by hand, and the whole answer
// the shell's field shows, for each kind of text staff type.
#include "benchmark_run.h"

#include "read_comparison.h"
#include "search_queries.h"

namespace vantora::bench {

namespace {
// Results of each kind the shell's field asks for.
constexpr int PerKind = 6;
} // namespace

void BenchmarkRun::measureSearch(const Add &add)
{
    auto settle = [this] { m_service.settle(); };
    const QString session = m_fixture.currentSessionId;
    for (const SearchQuery &query : searchQueries(m_fixture)) {
        const QString text = query.text;
        add(compareReads(QStringLiteral("search lookup, %1 \"%2\"").arg(query.label, text), Runs, false,
                         [&] { return m_service.searchLookup(text, PerKind); },
                         [&] { return m_handSearch.find(text, session, PerKind); }, settle));
        add(timeOperation(QStringLiteral("search, whole answer, %1").arg(query.label), Runs,
                          [&] { return m_service.search(text, PerKind).results.size(); }));
    }
}

} // namespace vantora::bench
