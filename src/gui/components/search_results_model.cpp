/*
 * Serves search results as a flat list, with a heading text on the row where a new kind begins.
 * Rows are read straight from the stored results, so setResults() swaps them inside a model reset,
 * which makes attached views drop their old indexes.
 */
#include "components/search_results_model.h"

namespace vantora {

namespace {

QString singular(SearchResult::Kind kind)
{
    switch (kind) {
    case SearchResult::Kind::Student: return QStringLiteral("Student");
    case SearchResult::Kind::Family: return QStringLiteral("Family");
    case SearchResult::Kind::Teacher: return QStringLiteral("Teacher");
    case SearchResult::Kind::Group: return QStringLiteral("Group");
    }
    return {};
}

} // namespace

void SearchResultsModel::setResults(const SearchResults &results)
{
    beginResetModel();
    m_results = results;
    endResetModel();
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_results.results.size());
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.results.size())
        return {};
    const SearchResult &result = m_results.results.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return result.title;
    case Qt::AccessibleTextRole:
        return accessibleText(result);
    case DetailRole:
        return result.detail;
    case SectionRole: {
        // Only the row above is compared, so the results must come grouped: Student, Student,
        // Teacher gives headings on rows 0 and 2, but a kind that returned later would get its
        // heading twice.
        const bool first = index.row() == 0 || m_results.results.at(index.row() - 1).kind != result.kind;
        return first ? SearchResult::kindName(result.kind) : QString();
    }
    default:
        return {};
    }
}

QString SearchResultsModel::accessibleText(const SearchResult &result)
{
    QString text = singular(result.kind) + QStringLiteral(": ") + result.title;
    if (!result.detail.isEmpty())
        text += QStringLiteral(", ") + result.detail;
    return text;
}

} // namespace vantora
