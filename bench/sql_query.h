#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <initializer_list>

struct sqlite3_stmt;

namespace vantora::bench {

class SqlDatabase;

// One prepared statement, kept for the connection's life and reset before every use.
class SqlQuery
{
public:
    SqlQuery(SqlDatabase &db, const char *sql);
    ~SqlQuery();
    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;

    // Resets the statement and binds texts to ?1, ?2... in order; they must outlive the read.
    SqlQuery &start(std::initializer_list<QByteArrayView> texts);
    SqlQuery &bindInt(int index, qint64 value);
    bool next();
    // decode(blob) of the given column for every remaining row, in order.
    template<class Decode>
    auto records(int column, Decode decode)
    {
        QList<decltype(decode(QByteArrayView()))> found;
        while (next())
            found.append(decode(blob(column)));
        return found;
    }
    // Ends a read before its last row, releasing its snapshot.
    void finish();

    QByteArrayView text(int column) const;
    QByteArrayView blob(int column) const;
    qint64 integer(int column) const;

private:
    SqlDatabase &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace vantora::bench
