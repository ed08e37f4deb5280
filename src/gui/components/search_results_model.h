#pragma once

#include "core/services/search_results.h"

#include <QAbstractListModel>

namespace vantora {

// The results of the shell's search, one row each, kind by kind. A row names its kind
// and everything it shows, for screen readers.
class SearchResultsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        DetailRole = Qt::UserRole + 1,
        // The kind's name ("Students") on the first row of each kind, else empty.
        SectionRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setResults(const SearchResults &results);
    const SearchResults &results() const { return m_results; }
    const SearchResult &resultAt(int row) const { return m_results.results.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // "Student: Lea Benaïssa, Starters 2 – Group 1 · Starters".
    static QString accessibleText(const SearchResult &result);

private:
    SearchResults m_results;
};

} // namespace vantora
