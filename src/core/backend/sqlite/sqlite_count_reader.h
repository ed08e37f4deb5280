#pragma once

#include "core/backend/document_store.h"

#include <QStringList>

namespace vantora {

class SqliteConnection;

// The store's aggregates, counted over the field index by SQLite (GROUP BY) without
// reading a document. countBy() walks the index rows of the counted field and looks each
// document up in every filter's rows by its full key.
class SqliteCountReader
{
public:
    explicit SqliteCountReader(SqliteConnection &connection) : m_connection(connection) {}

    qint64 count(const Query &where);
    QList<ValueCount> countBy(const Query &where, const QString &groupField);
    // SQLite's plan for countBy(), one line per step.
    QStringList countByPlan(const Query &where, const QString &groupField);

private:
    SqliteConnection &m_connection;
};

} // namespace vantora
