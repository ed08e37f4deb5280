/*
 * Opens and ends sessions, called terms in the messages, and writes the groups that belong to
 * them. The isCurrent flag links the operations: openSession and endCurrentSession clear it on
 * stored sessions, and addGroupToCurrentTerm needs a session that has it. The plain add and update
 * methods store the caller's map without looking at the flag on other sessions.
 */
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<GroupModel> FirebaseConnect::addGroupToCurrentTerm(const QString &level, const QString &sublevel)
{
    const QString id = newDocumentId();
    return m_app->run([id, level, sublevel](BackendApp &app) {
        // Throws when no session is current, which fails the future before anything is written.
        const QString sessionId = currentSessionId(app.store());
        const QList<Document> existing = app.store().query(Query{kGroup, {}}
                                                               .where(GroupModel::Key::sessionId, sessionId)
                                                               .where(GroupModel::Key::level, level)
                                                               .where(GroupModel::Key::sublevel, sublevel));
        GroupModel group;
        group.id = id;
        // Numbered by counting the groups of the same session, level and sublevel: with two
        // stored, the new one is "Group 3".
        group.name = QStringLiteral("Group ") + QString::number(existing.size() + 1);
        group.sessionId = sessionId;
        group.level = level;
        group.sublevel = sublevel;
        group.teacher = QString();
        // The session was read outside this batch, so the batch requires it to be current still;
        // otherwise the group could land in a term that has ended.
        app.store().commit(whileTermIsCurrent(sessionId, QStringLiteral("no group was added"))
                               .create(pathOf(kGroup, id), group.toJson()));
        return group;
    });
}

QFuture<void> FirebaseConnect::openSession(const QString &id, const DocumentData &map)
{
    // The sessions are read inside the batch's transaction, which runs alone on the
    // collection: two machines opening a term at once leave exactly one current.
    return m_app->run([id, map](BackendApp &app) {
        WriteBatch batch;
        batch.updateMatching(Query{kSession, {}}, {{SessionModel::Key::isCurrent, false}});
        // The map must carry isCurrent itself, as nothing here sets it on the new session.
        batch.create(pathOf(kSession, id), map);
        app.store().commit(batch);
    });
}

QFuture<int> FirebaseConnect::endCurrentSession()
{
    return m_app->run([](BackendApp &app) {
        const QList<Document> current =
            app.store().query(Query{kSession, {}}.where(SessionModel::Key::isCurrent, true));
        WriteBatch batch;
        for (const Document &session : current)
            batch.update(session.path, {{SessionModel::Key::isCurrent, false}});
        // With no current session there is nothing to commit, and the caller gets 0.
        if (!batch.isEmpty())
            app.store().commit(batch);
        return int(current.size());
    });
}

QFuture<void> FirebaseConnect::addGroup(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return setter(kGroup, id, map); });
}

QFuture<void> FirebaseConnect::updateGroup(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kGroup, id, map); });
}

QFuture<void> FirebaseConnect::addSession(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return setter(kSession, id, map); });
}

QFuture<void> FirebaseConnect::updateSession(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kSession, id, map); });
}

} // namespace vantora
