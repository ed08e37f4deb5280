/*
 * Runs the "admin" command by matching the action and argument count, then handing over to add,
 * remove or list. Each of them reaches the store through runNow, with lambdas that capture their
 * values by copy and results that are printed only once the store work has returned. Adding and
 * removing both look the address up first, so that a pointless request ends in a CommandError
 * before anything is written.
 */
#include "administrators.h"

#include "core/services/record_accounts.h"
#include "password_prompt.h"

namespace vantora::admin {

namespace {
const QString kAdmin = QStringLiteral("admin");

// Gives a list because the lookup does not assume one entry per address: add refuses on one match
// or more, and remove deletes them all.
QList<Document> adminDocumentsOf(BackendApp &app, const QString &email)
{
    return runNow(app, [email](BackendApp &a) {
        return a.store().query(Query{kAdmin, {}}.where(QStringLiteral("email"), email));
    });
}

void add(CommandContext &context, const QString &email)
{
    // Looked up before the prompt, so nobody types a password for an address that is already
    // listed.
    if (!adminDocumentsOf(context.app, email).isEmpty())
        throw CommandError{QStringLiteral("%1 is already an administrator.").arg(email)};
    const QString password = readPassword(QStringLiteral("Password for %1: ").arg(email));
    if (password.size() < 8)
        throw CommandError{QStringLiteral("The password must have at least 8 characters.")};
    // The account and the administrator's entry are one write: the program's own job.
    const bool changedPassword = runNow(context.app, [email, password](BackendApp &a) {
        return record_accounts::addAdministrator(a, email, password);
    });
    context.out << "Added administrator " << email << "\n";
    if (changedPassword)
        context.out << "The existing account " << email
                    << " now has the password typed; its earlier sign-ins were ended.\n";
}

void remove(CommandContext &context, const QString &email)
{
    const QList<Document> documents = adminDocumentsOf(context.app, email);
    if (documents.isEmpty())
        throw CommandError{QStringLiteral("%1 is not an administrator.").arg(email)};
    runNow(context.app, [documents](BackendApp &a) {
        // One batch for all matches, so that several entries with the same address go in a single
        // commit.
        WriteBatch batch;
        for (const Document &document : documents)
            batch.remove(document.path);
        a.store().commit(batch);
    });
    context.out << "Removed administrator " << email << " (the sign-in account is kept)\n";
}

void list(CommandContext &context)
{
    const QList<Document> documents = runNow(context.app, [](BackendApp &a) {
        return a.store().query(Query{kAdmin, {}});
    });
    for (const Document &document : documents) {
        // Documents are untyped, so an entry whose email is missing or not text is passed over
        // instead of printed as an empty line.
        const QVariant email = document.data.value(QStringLiteral("email"));
        if (valueKind(email) == ValueKind::Text)
            context.out << email.toString() << "\n";
    }
}
} // namespace

void runAdministrators(CommandContext &context)
{
    const QStringList &args = context.arguments;
    // value(0) gives an empty string when there are no arguments, which matches no action and ends
    // in the usage error. Surplus arguments end there too: "list x" has size 2.
    const QString action = args.value(0);
    if (action == QLatin1String("list") && args.size() == 1)
        return list(context);
    if (action == QLatin1String("add") && args.size() == 2)
        return add(context, args.at(1));
    if (action == QLatin1String("remove") && args.size() == 2)
        return remove(context, args.at(1));
    throw CommandError{QStringLiteral("Usage: vantora-admin admin add EMAIL | admin remove EMAIL | admin list"), 2};
}

} // namespace vantora::admin
