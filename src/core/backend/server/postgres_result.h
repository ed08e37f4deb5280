#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct pg_result;

namespace vantora {

// The rows of one statement's answer, in PostgreSQL's binary format.
class PostgresResult
{
public:
    explicit PostgresResult(pg_result *result);
    ~PostgresResult();
    PostgresResult(PostgresResult &&) noexcept;
    PostgresResult &operator=(PostgresResult &&) noexcept;

    int rows() const;
    // Rows inserted, updated or deleted by the statement.
    qint64 affectedRows() const;

    bool isNull(int row, int column) const;
    QString text(int row, int column) const;
    QByteArray bytes(int row, int column) const;
    // The bytes without a copy; valid while this result lives.
    QByteArray bytesView(int row, int column) const;
    // A smallint, integer or bigint column.
    qint64 integer(int row, int column) const;
    bool boolean(int row, int column) const;

private:
    struct Clear
    {
        void operator()(pg_result *result) const;
    };
    std::unique_ptr<pg_result, Clear> m_result;
};

} // namespace vantora
