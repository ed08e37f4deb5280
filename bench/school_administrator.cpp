/*
 * Prepares the administrator in three steps on one database: the "admin" entry, the account, then
 * the sign-in that uses the same password. The password exists only inside the function and is
 * neither returned nor printed.
 */
#include "school_administrator.h"

#include "school_plan.h"

#include "core/backend/sqlite_accounts.h"
#include "core/backend/sqlite_document_store.h"

#include <QRandomGenerator>

namespace vantora::bench {

namespace {

QString randomPassword()
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    // The array's size includes the terminating zero, so 63 - 1 = 62 is the exclusive bound and
    // the index runs from 0 to 61.
    for (int i = 0; i < 32; ++i)
        password.append(QLatin1Char(Alphabet[QRandomGenerator::system()->bounded(int(sizeof Alphabet) - 1)]));
    return password;
}

} // namespace

void addSchoolAdministrator(const DeploymentSettings &settings)
{
    const QString email = SchoolPlan::administratorEmail();
    // The store is a temporary, destroyed at the end of this statement, before the accounts object
    // is given the same database path.
    SqliteDocumentStore(settings.databasePath()).set(QStringLiteral("admin/head"), {{QStringLiteral("email"), email}});
    SqliteAccounts accounts(settings.databasePath(), settings.profileDirectory);
    const QString password = randomPassword();
    accounts.createAccount(email, password);
    accounts.signIn(email, password);
}

} // namespace vantora::bench
