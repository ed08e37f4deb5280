#pragma once

#include "core/backend/document_store.h"

namespace vantora {

class SqliteConnection;

// Reads several documents of one collection in one statement: by a list of identifiers,
// or a page in identifier order. Both walk the documents' primary key only.
class SqliteBatchReader
{
public:
    explicit SqliteBatchReader(SqliteConnection &connection) : m_connection(connection) {}

    // Row is Document or StoredDocument.
    template<class Row = Document>
    QList<Row> byIds(const QString &collectionPath, const QStringList &ids);
    template<class Row = Document>
    QList<Row> page(const QString &collectionPath, const QString &afterId, int limit);

private:
    SqliteConnection &m_connection;
};

} // namespace vantora
