#include "core/services/record_accounts.h"

#include "core/backend/account_email.h"
#include "core/backend/backend_error.h"
#include "core/backend/document_id.h"
#include "core/backend/new_account.h"
#include "core/backend/password_hash.h"
#include "core/model/teacher_model.h"
#include "core/services/firebase_connect_store.h"

namespace vantora::record_accounts {

using namespace firebase_connect_store;

namespace {

// The account made for the teacher's document. Accounts made before accounts were tied
// to their documents are found by the document's address, unless that account is tied
// to another document.
std::optional<AuthUser> accountOfTeacher(Accounts &accounts, const QString &path, const TeacherModel &teacher)
{
    if (std::optional<AuthUser> tied = accounts.findByRecord(path))
        return tied;
    if (!teacher.email)
        throw BackendError(QStringLiteral("The teacher %1 has no e-mail address, so the account cannot be found.")
                               .arg(teacher.id.value_or(QString())));
    const std::optional<AuthUser> byAddress = accounts.findByEmail(*teacher.email);
    if (byAddress && !accounts.recordOf(byAddress->uid))
        return byAddress;
    return std::nullopt;
}

// Sign-in compares the typed address with the list exactly and finds the account
// whatever the letter case, so an account is an administrator's when its address matches
// an entry in any case.
bool isAdministrator(DocumentStore &store, const QString &email)
{
    const QString key = AccountEmail::lookupKey(email);
    const QStringList admins = adminEmails(store);
    return std::any_of(admins.cbegin(), admins.cend(),
                       [&key](const QString &admin) { return AccountEmail::lookupKey(admin) == key; });
}

} // namespace

QString initialPassword(const BackendApp &app)
{
    const QString &password = app.settings().initialAccountPassword;
    if (password.isEmpty())
        throw BackendError(QStringLiteral("The initial account password is not set in the deployment "
                                          "settings, so no account can be created."));
    return password;
}

NewAccount initialAccount(const BackendApp &app, const QString &email, const QString &path)
{
    if (app.settings().backend == BackendKind::Server && app.settings().initialAccountPassword.isEmpty())
        return prepareServerInitialAccount(email, path);
    return prepareNewAccount(email, initialPassword(app), path);
}

QByteArray initialPasswordHash(const BackendApp &app)
{
    if (app.settings().backend == BackendKind::Server && app.settings().initialAccountPassword.isEmpty())
        return {};
    return PasswordHash::hash(initialPassword(app));
}

QStringList adminEmails(DocumentStore &store)
{
    QStringList emails;
    for (const Document &document : store.query(Query{kAdmin, {}})) {
        const QVariant email = document.data.value(QStringLiteral("email"));
        if (valueKind(email) == ValueKind::Text)
            emails.append(email.toString());
    }
    return emails;
}

void addWithAccount(BackendApp &app, const QString &collection, const QString &id, const DocumentData &map,
                    const WriteBatch &more)
{
    const QString path = pathOf(collection, id);
    // Hashed before the write: the slow part holds no lock.
    const NewAccount account = initialAccount(app, emailOf(map), path);
    app.accountsAndDocuments().commit({account}, WriteBatch().create(path, map).append(more));
}

bool addAdministrator(BackendApp &app, const QString &email, const QString &password)
{
    if (password.size() < 8)
        throw BackendError(QStringLiteral("The password must have at least 8 characters."));
    const QList<Document> listed =
        app.store().query(Query{kAdmin, {}}.where(QStringLiteral("email"), email));
    if (!listed.isEmpty())
        throw BackendError(QStringLiteral("%1 is already an administrator.").arg(email));
    // An existing account (a teacher's or a parent's, say) may still have the shared
    // initial password: the administrator must get in with the password typed only.
    AccountWrites accounts;
    const std::optional<AuthUser> existing = app.accounts().findByEmail(email);
    if (existing)
        accounts.newPasswords.append(preparePasswordChange(existing->uid, password));
    else
        accounts.created.append(prepareNewAccount(email, password));
    const WriteBatch entry = WriteBatch().create(pathOf(kAdmin, newDocumentId()), {{QStringLiteral("email"), email}});
    app.accountsAndDocuments().commit(accounts, entry);
    return existing.has_value();
}

TeacherDeletion deleteTeacher(BackendApp &app, const QString &id)
{
    const QString path = pathOf(kTeacher, id);
    const std::optional<TeacherModel> teacher = readOne<TeacherModel>(app.store(), kTeacher, id);
    if (!teacher)
        throw BackendError(QStringLiteral("The teacher %1 does not exist.").arg(id));

    // The account goes first: should the document's removal fail, deleting again
    // removes the document, whereas the other order could leave a valid account behind.
    TeacherDeletion outcome;
    if (const std::optional<AuthUser> account = accountOfTeacher(app.accounts(), path, *teacher)) {
        if (isAdministrator(app.store(), account->email)) {
            outcome.account = TeacherDeletion::Account::KeptForAdministrator;
        } else {
            const std::optional<AuthUser> current = app.accounts().currentUser();
            app.accounts().deleteAccount(account->uid);
            outcome.account = TeacherDeletion::Account::Deleted;
            outcome.signedOut = current && current->uid == account->uid;
        }
    }
    app.store().remove(path);
    return outcome;
}

} // namespace vantora::record_accounts
