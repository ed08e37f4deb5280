#pragma once

#include "core/backend/document_store.h"
#include "core/backend/store_query_filters.h"

#include <QStringList>

namespace vantora {

class SqliteConnection;

// Answers queries through the field index, never by reading a whole collection:
// equality filters are joined on the document identifier, starting from the filter with
// the fewest matches so that a selective filter keeps the work small; an In filter
// drives, one range of the index per value.
class SqliteQueryRunner
{
public:
    static constexpr int MaxEqualityFilters = vantora::MaxEqualityFilters;

    explicit SqliteQueryRunner(SqliteConnection &connection) : m_connection(connection) {}

    // Throws BackendError for a query shape the store does not answer. Row is Document
    // or StoredDocument.
    template<class Row = Document>
    QList<Row> run(const Query &query);
    // The SQLite query plan (one line per step) used for the query.
    QStringList plan(const Query &query);

private:
    template<class Row>
    QList<Row> runIn(const QString &collection, const InFilter &in, const QList<IndexFilter> &filters);

    SqliteConnection &m_connection;
};

} // namespace vantora
