/*
 * Sets up the office account and fills the store with the planned messages in its name. The
 * account comes first, because its uid is part of every message's path and content. The writes
 * then go out in batches, and the time covers the account as well as the messages.
 */
#include "staff_messages.h"

#include "school_builder.h"
#include "school_plan.h"

#include "core/backend/account_token.h"
#include "core/backend/sqlite/sqlite_accounts.h"

#include <QElapsedTimer>

#include <cstdio>

namespace vantora::bench {

double StaffMessages::build(const DeploymentSettings &settings, DocumentStore &store)
{
    QElapsedTimer timer;
    timer.start();
    SqliteAccounts accounts(settings.databasePath(), settings.profileDirectory);
    const QString password = QString::fromLatin1(SignInToken::generate().toBase64());
    const AuthUser staff = accounts.createAccount(email(), password);
    accounts.signIn(email(), password);
    WriteBatch batch;
    // The office is also the school's administrator, so its shell is the fullest one.
    batch.set(QStringLiteral("admin/office"), {{QStringLiteral("email"), staff.email}});
    for (int i = 0; i < SchoolPlan::Messages; ++i) {
        batch.set(SchoolPlan::messagePath(i, staff.uid), SchoolPlan::message(i, staff.uid, staff.email).toJson());
        // Commits each full batch and starts a new one, so memory stays bounded; the "admin" entry
        // travels in the first.
        if (batch.operations().size() == SchoolBuilder::BatchSize) {
            store.commit(batch);
            batch = WriteBatch();
        }
    }
    // Writes what is left after the last full batch.
    store.commit(batch);
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("  %-8s %7d documents in %6.1f s\n", "messages", SchoolPlan::Messages, seconds);
    std::fflush(stdout);
    return seconds;
}

} // namespace vantora::bench
