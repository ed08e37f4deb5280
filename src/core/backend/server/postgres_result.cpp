/*
 * Owns a libpq result and decodes its cells on request. Rows and columns count from 0, and the
 * accessors expect cells in binary form. A null cell has length 0, so callers that must tell null
 * from empty ask isNull() first.
 */
#include "core/backend/server/postgres_result.h"

#include "core/backend/backend_error.h"

#include <QtEndian>

#include <libpq-fe.h>

namespace vantora {

void PostgresResult::Clear::operator()(pg_result *result) const
{
    PQclear(result);
}

PostgresResult::PostgresResult(pg_result *result) : m_result(result) {}
PostgresResult::~PostgresResult() = default;
PostgresResult::PostgresResult(PostgresResult &&) noexcept = default;
PostgresResult &PostgresResult::operator=(PostgresResult &&) noexcept = default;

int PostgresResult::rows() const
{
    return PQntuples(m_result.get());
}

qint64 PostgresResult::affectedRows() const
{
    // libpq gives this count as text, which is empty for commands that affect no rows; that
    // converts to 0.
    return QByteArray(PQcmdTuples(m_result.get())).toLongLong();
}

bool PostgresResult::isNull(int row, int column) const
{
    return PQgetisnull(m_result.get(), row, column) != 0;
}

QString PostgresResult::text(int row, int column) const
{
    return QString::fromUtf8(PQgetvalue(m_result.get(), row, column),
                             PQgetlength(m_result.get(), row, column));
}

QByteArray PostgresResult::bytes(int row, int column) const
{
    // The explicit length keeps zero bytes inside the content, where a plain C string would end.
    return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

QByteArray PostgresResult::bytesView(int row, int column) const
{
    return QByteArray::fromRawData(PQgetvalue(m_result.get(), row, column),
                                   PQgetlength(m_result.get(), row, column));
}

qint64 PostgresResult::integer(int row, int column) const
{
    const char *value = PQgetvalue(m_result.get(), row, column);
    // The cell's length selects the width, and the signed types keep the sign: FF FE in two bytes
    // gives -2. A null cell has length 0 and so ends in the exception.
    switch (PQgetlength(m_result.get(), row, column)) {
    case 2: return qFromBigEndian<qint16>(value);
    case 4: return qFromBigEndian<qint32>(value);
    case 8: return qFromBigEndian<qint64>(value);
    default: break;
    }
    throw BackendError(QStringLiteral("The school's server sent a number in an unexpected form."));
}

bool PostgresResult::boolean(int row, int column) const
{
    // A null cell fails the length test and reads as false.
    return PQgetlength(m_result.get(), row, column) == 1 && *PQgetvalue(m_result.get(), row, column) != 0;
}

} // namespace vantora
