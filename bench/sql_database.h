#pragma once

#include <QString>

struct sqlite3;

namespace vantora::bench {

// A plain read-only SQLite connection to a store file, with the same page cache and
// memory map the store gives its own connection, so that both read under equal terms.
class SqlDatabase
{
public:
    explicit SqlDatabase(const QString &path);
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase &) = delete;
    SqlDatabase &operator=(const SqlDatabase &) = delete;

    sqlite3 *handle() const { return m_db; }
    void exec(const char *sql);
    // Throws BackendError with SQLite's message.
    [[noreturn]] void fail(const char *what) const;

private:
    sqlite3 *m_db = nullptr;
};

} // namespace vantora::bench
