/*
 * Handles sign-in, accounts, new document identifiers and the pictures kept in the backend's
 * storage. Work that needs the accounts, the store or the storage is passed to m_app->run as a
 * lambda; it captures its arguments by value, because it runs on the worker thread when the
 * caller's references may be gone. uploadPicture turns a local file into an object path and then a
 * URL, and downloadPicture goes the other way, from a URL to the object's bytes.
 */
#include "core/services/firebase_connect.h"

#include "core/backend/document_id.h"
#include "core/backend/server/postgres_file_storage.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/firebase_connect_store.h"
#include "core/services/record_accounts.h"

#include <QFileInfo>

namespace vantora {

using namespace firebase_connect_store;

// ---- Accounts ----

QFuture<void> FirebaseConnect::signIn(const QString &email, const QString &password)
{
    return m_app->run([email, password](BackendApp &app) { app.accounts().signIn(email, password); });
}

QFuture<void> FirebaseConnect::signOut()
{
    return m_app->run([](BackendApp &app) { app.accounts().signOut(); });
}

QFuture<std::optional<AuthUser>> FirebaseConnect::currentUser()
{
    return m_app->run([](BackendApp &app) { return app.accounts().currentUser(); });
}

QFuture<void> FirebaseConnect::createAccount(const QString &email)
{
    return m_app->run([email](BackendApp &app) {
        // The empty WriteBatch means that the account is committed with no document beside it.
        app.accountsAndDocuments().commit(QList<NewAccount>{record_accounts::initialAccount(app, email)}, WriteBatch());
    });
}

QFuture<void> FirebaseConnect::deleteUser(const QString &email)
{
    return m_app->run([email](BackendApp &app) { deleteAccountOf(app.accounts(), email); });
}

QFuture<QStringList> FirebaseConnect::getAdminEmails()
{
    return m_app->run([](BackendApp &app) { return record_accounts::adminEmails(app.store()); });
}

// ---- Identifiers and pictures ----

QString FirebaseConnect::newDocumentId()
{
    return vantora::newDocumentId();
}

QString FirebaseConnect::defaultPictureUrl() const
{
    return m_app->settings().defaultPictureUrl;
}

QString FirebaseConnect::placeholderPictureUrl() const
{
    return m_app->settings().placeholderPictureUrl;
}

QFuture<QString> FirebaseConnect::uploadPicture(const QString &localFile)
{
    // The path is built before the work is queued, so the time in it is that of the call, not of
    // the moment the worker gets to it.
    const QString objectPath = date_text::pictureObjectPath(Clock::nowMicroseconds(), localFile);
    return m_app->run([objectPath, localFile](BackendApp &app) {
        const QString name = QFileInfo(localFile).fileName();
        // Checked before the upload, so a refused name leaves nothing in the storage.
        if (name.contains(u'\\'))
            throw BackendError(QStringLiteral("The picture \"%1\" cannot be stored: its file name holds a backslash"
                                              " (\\). Rename the file and choose it again.")
                                   .arg(name));
        app.storage().upload(objectPath, localFile);
        return app.storage().downloadUrl(objectPath);
    });
}

QFuture<QByteArray> FirebaseConnect::downloadPicture(const QString &url)
{
    return m_app->run([url](BackendApp &app) {
        const std::optional<QString> objectPath = app.storage().objectPathOfUrl(url);
        // A URL that names no object of this backend ends as a failure, so the caller cannot
        // mistake it for an empty picture.
        if (!objectPath)
            throw BackendError(QStringLiteral("The picture %1 is not kept by the school's backend.").arg(url));
        return app.storage().read(*objectPath);
    });
}

bool FirebaseConnect::isBackendPictureUrl(const QString &url)
{
    return PostgresFileStorage::isServerUrl(url);
}

} // namespace vantora
