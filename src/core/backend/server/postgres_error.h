#pragma once

#include "core/backend/backend_error.h"

namespace vantora {

// A failure reported by the school's server or its connection. The SQLSTATE lets callers
// tell a refused create or a serialisation conflict from other failures.
class PostgresError : public BackendError
{
public:
    PostgresError(QString message, QByteArray sqlState, bool connectionLost)
        : BackendError(std::move(message)), m_sqlState(std::move(sqlState)), m_connectionLost(connectionLost) {}

    const QByteArray &sqlState() const { return m_sqlState; }
    bool connectionLost() const { return m_connectionLost; }
    void raise() const override { throw *this; }
    PostgresError *clone() const override { return new PostgresError(*this); }

    // The one text a screen shows for a server it cannot reach.
    static QString unreachableMessage() { return QStringLiteral("the school's server cannot be reached"); }
    // The connection broke after COMMIT was sent: the server may have stored the change.
    static QString outcomeUnknownMessage()
    {
        return QStringLiteral("the connection to the school's server was lost while it was storing this change, so"
                              " whether it was stored is not known: look whether it is there (open the page again"
                              " once the server can be reached) before doing it again");
    }

private:
    QByteArray m_sqlState;
    bool m_connectionLost = false;
};

} // namespace vantora
