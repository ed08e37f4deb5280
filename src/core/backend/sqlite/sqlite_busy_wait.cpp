/*
 * Decides how long a blocked SQLite call goes on trying. The limit and the notice are shared by
 * the whole process, while the start time and the noticed flag belong to the object installed on
 * one connection. SQLite calls onBusy repeatedly during a wait; once the limit has passed it
 * answers 0, SQLite gives up with SQLITE_BUSY, and callers word that error with gaveUpMessage.
 */
#include "core/backend/sqlite/sqlite_busy_wait.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace vantora {

namespace {

constexpr std::chrono::milliseconds NoticeAfter{1000};

std::atomic<qint64> limitMs{60000};

std::mutex &noticeMutex()
{
    static std::mutex mutex;
    return mutex;
}

SqliteBusyWait::Notice &currentNotice()
{
    static SqliteBusyWait::Notice notice;
    return notice;
}

} // namespace

void SqliteBusyWait::setLimit(std::chrono::milliseconds limit)
{
    limitMs = limit.count();
}

std::chrono::milliseconds SqliteBusyWait::limit()
{
    return std::chrono::milliseconds(limitMs.load());
}

void SqliteBusyWait::setNotice(Notice notice)
{
    const std::lock_guard lock(noticeMutex());
    currentNotice() = std::move(notice);
}

void SqliteBusyWait::notify(const QString &message)
{
    // Copied under the lock but called after it is released, so a slow notice holds up no other
    // thread and a notice may itself call setNotice without deadlock.
    Notice notice;
    {
        const std::lock_guard lock(noticeMutex());
        notice = currentNotice();
    }
    if (notice)
        notice(message);
}

void SqliteBusyWait::install(sqlite3 *db, const QString &databasePath)
{
    m_path = databasePath;
    // SQLite stores this address and passes it back to onBusy, so the object must not be moved
    // once installed.
    sqlite3_busy_handler(db, &SqliteBusyWait::onBusy, this);
}

QString SqliteBusyWait::gaveUpMessage(const QString &databasePath)
{
    return QStringLiteral("The store %1 is busy: another program has been writing to it for more than"
                          " %2 seconds. Nothing was changed; try again once it has finished.")
        .arg(databasePath)
        .arg(limit().count() / 1000);
}

// SQLite calls this each time a lock it needs is held elsewhere; a non-zero answer makes
// it try again.
int SqliteBusyWait::onBusy(void *self, int attempt)
{
    // attempt restarts at 0 for each new wait, which is what resets the clock and the flag. The
    // sleeps last 1, 3, 5 ms and so on, and stay at 50 ms from attempt 25.
    auto *wait = static_cast<SqliteBusyWait *>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) {
        wait->m_started = now;
        wait->m_noticed = false;
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - wait->m_started);
    if (waited >= limit())
        return 0;
    if (waited >= NoticeAfter && !wait->m_noticed) {
        wait->m_noticed = true;
        notify(QStringLiteral("Waiting for another program to finish writing to the store %1…").arg(wait->m_path));
    }
    // Short sleeps first, so that the common brief lock costs little.
    sqlite3_sleep(std::min(1 + attempt * 2, 50));
    return 1;
}

} // namespace vantora
