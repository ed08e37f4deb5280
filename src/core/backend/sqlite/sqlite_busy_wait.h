#pragma once

#include <QString>

#include <chrono>
#include <functional>

struct sqlite3;

namespace vantora {

// How a store connection waits while another connection or program holds the lock it
// needs. It keeps waiting up to a limit (one minute unless a program sets another), and
// once a wait has lasted a second it says so through the notice, once per wait.
class SqliteBusyWait
{
public:
    using Notice = std::function<void(const QString &message)>;

    // Process-wide; a tool that should wait for as long as it takes sets a long limit.
    static void setLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds limit();
    // Called on the waiting thread; an empty notice says nothing.
    static void setNotice(Notice notice);
    // Passes a message to the notice, if one is set.
    static void notify(const QString &message);

    // Installs the waiting on one connection; the state lives as long as the object.
    void install(sqlite3 *db, const QString &databasePath);

    // The message of a wait that reached the limit.
    static QString gaveUpMessage(const QString &databasePath);

private:
    static int onBusy(void *self, int attempt);

    QString m_path;
    std::chrono::steady_clock::time_point m_started;
    bool m_noticed = false;
};

} // namespace vantora
