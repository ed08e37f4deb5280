/*
 * Reads, sends and watches the messages of the signed-in user. Each operation first finds that
 * user on the worker, since the collection's path is built from the uid, and fails when there is
 * none.
 */
#include "core/services/firebase_messages.h"

#include "core/backend/backend_error.h"
#include "core/clock.h"
#include "core/services/firebase_connect_store.h"

namespace vantora {

namespace {
AuthUser signedInUser(BackendApp &app)
{
    const std::optional<AuthUser> user = app.accounts().currentUser();
    if (!user)
        throw BackendError(QStringLiteral("Nobody is signed in."));
    return *user;
}

QString messagesOf(const AuthUser &user)
{
    // A uid of "u1" gives "messages/u1/message", so each sender has a separate collection.
    return QStringLiteral("messages/") + user.uid + QStringLiteral("/message");
}
} // namespace

QFuture<QList<MessageModel>> FirebaseMessages::getMessages()
{
    return m_app->run([](BackendApp &app) {
        return firebase_connect_store::recordsOf<MessageModel>(
            app.store().queryStored(Query{messagesOf(signedInUser(app)), {}}));
    });
}

QFuture<void> FirebaseMessages::sendMessage(const QString &message, const QString &receiverId)
{
    // Taken at the call, so waiting for the worker does not shift the time of sending.
    const QDateTime time = Clock::now();
    return m_app->run([message, receiverId, time](BackendApp &app) {
        const AuthUser user = signedInUser(app);
        if (user.email.isEmpty())
            throw BackendError(QStringLiteral("The signed-in account has no e-mail address."));
        const MessageModel record{user.uid, receiverId, message, user.email, time};
        app.store().add(messagesOf(user), record.toJson());
    });
}

CollectionChanges *FirebaseMessages::watchMessages(QObject *owner)
{
    // Returned to the caller possibly before the watch exists, so a missing sign-in is reported
    // later through failed() and not by an exception here.
    auto *changes = new CollectionChanges(owner);
    // The collection is the signed-in account's, known on the worker; the watch is added
    // back on the owner's thread, and not at all once the object is gone.
    m_app->run([](BackendApp &app) { return messagesOf(signedInUser(app)); })
        .then(changes, [changes, app = m_app](const QString &collection) { changes->watch(*app, {collection}); })
        .onFailed(changes, [changes](const BackendError &error) { Q_EMIT changes->failed(error.message()); });
    return changes;
}

} // namespace vantora
