#pragma once

#include "core/backend/prepared_write.h"

#include <QHash>
#include <QSet>

namespace vantora {

class PostgresConnection;

// Applies one batch on the server inside the caller's transaction, in a few statements
// whatever its size: the documents that updates and creates depend on are read and
// locked first, the batch is worked out in order here, and the final state of every
// document it touched is written at once with its index rows.
class PostgresBatchWriter
{
public:
    explicit PostgresBatchWriter(PostgresConnection &connection) : m_connection(connection) {}

    // Throws BackendError for an update of a missing document and a create of an existing
    // one, naming its path. Returns the collections whose documents changed.
    QSet<QString> apply(QList<PreparedWrite> writes);

private:
    struct State
    {
        DocumentKey key;
        std::optional<QByteArray> encoded;   // as read from the server, not yet decoded
        std::optional<DocumentData> data;    // the document as the batch leaves it
        const PreparedWrite *whole = nullptr; // the set or create that gave data, if no update followed
        bool present = false;
        bool untouched = true;               // no write of the batch applied yet
        bool mustBeNew = false;              // created where the server had nothing
    };

    QList<PreparedWrite> expandMatching(const QList<PreparedWrite> &writes);
    void readInitialStates(const QList<PreparedWrite> &writes);
    State &stateOf(const DocumentKey &key);
    static std::optional<DocumentData> currentData(const State &state);
    void applyInOrder(const QList<PreparedWrite> &writes);
    QSet<QString> writeFinalStates();

    PostgresConnection &m_connection;
    QHash<QString, State> m_states; // by path
    QStringList m_order;            // paths, first touched first
};

} // namespace vantora
