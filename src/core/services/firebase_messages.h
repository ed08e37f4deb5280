#pragma once

#include "core/backend/backend_app.h"
#include "core/model/message_model.h"
#include "core/services/collection_changes.h"

#include <QFuture>

namespace vantora {

// Messages that the signed-in staff member sends to parents, kept per sender under
// "messages/<sender uid>/message".
class FirebaseMessages
{
public:
    explicit FirebaseMessages(BackendApp &app = BackendApp::defaultApp()) : m_app(&app) {}

    // What the signed-in user has sent; fails when nobody is signed in.
    QFuture<QList<MessageModel>> getMessages();
    // Adds one message to the parent; fails when nobody is signed in or the user has no e-mail.
    QFuture<void> sendMessage(const QString &message, const QString &receiverId);
    // Signals every change to what the signed-in user has sent, from this machine or
    // another; owned by `owner`. Fails (failed()) when nobody is signed in.
    CollectionChanges *watchMessages(QObject *owner);

private:
    BackendApp *m_app;
};

} // namespace vantora
