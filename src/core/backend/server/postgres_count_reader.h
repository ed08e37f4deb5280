#pragma once

#include "core/backend/document_store.h"

#include <QStringList>

namespace vantora {

class PostgresConnection;

// The store's aggregates on the server, counted over the field index (GROUP BY on the
// index key, decoded back into values) without reading a document. Filters are
// intersected as identifiers first, as the document reader does.
class PostgresCountReader
{
public:
    explicit PostgresCountReader(PostgresConnection &connection) : m_connection(connection) {}

    qint64 count(const Query &where);
    QList<ValueCount> countBy(const Query &where, const QString &groupField);
    // The server's plan for countBy() with sequential scans disabled, one line per step.
    QStringList countByPlan(const Query &where, const QString &groupField);

private:
    PostgresConnection &m_connection;
};

} // namespace vantora
