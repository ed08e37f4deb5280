// FirebaseConnect's operations on terms and on the groups of past terms.
#include "core/services/firebase_connect.h"

#include "core/model/level_names.h"
#include "core/services/firebase_connect_store.h"

#include <QMap>

namespace vantora {

using namespace firebase_connect_store;

namespace {

// The documents of several queries, each once, in identifier order.
QList<Document> unionOf(DocumentStore &store, const QList<Query> &queries)
{
    QMap<QString, Document> byId;
    for (const Query &query : queries) {
        for (const Document &document : store.query(query))
            byId.insert(document.id, document);
    }
    return byId.values();
}
} // namespace

QFuture<QList<GroupModel>> FirebaseConnect::getGroupsBySession(const QString &sessionId, const QString &level,
                                                               const QString &sublevel)
{
    return m_app->run([sessionId, level, sublevel](BackendApp &app) {
        QList<Query> queries;
        for (const QString &storedLevel : storedLevelNames(level))
            queries.append(Query{kGroup, {}}
                               .where(GroupModel::Key::level, storedLevel)
                               .where(GroupModel::Key::sessionId, sessionId)
                               .where(GroupModel::Key::sublevel, sublevel));
        return recordsOf<GroupModel>(unionOf(app.store(), queries));
    });
}

QFuture<QList<ArchiveStudent>> FirebaseConnect::getArchiveStudents(const QString &groupId)
{
    return m_app->run([groupId](BackendApp &app) {
        if (groupId.isEmpty())
            throw BackendError(QStringLiteral("No group was chosen."));
        const QString students = kStudent;
        const QList<Document> documents =
            unionOf(app.store(), {Query{students, {}}.whereArrayContains(StudentModel::Key::oldGroups, groupId),
                                  Query{students, {}}.where(StudentModel::Key::group, groupId)});
        QList<ArchiveStudent> result;
        result.reserve(documents.size());
        for (const StudentModel &student : recordsOf<StudentModel>(documents)) {
            std::optional<ParentModel> parent;
            if (const OptionalText parentId = student.parentId(); parentId && !parentId->isEmpty())
                parent = readOne<ParentModel>(app.store(), kParent, *parentId);
            result.append({student, parent.value_or(ParentModel{})});
        }
        return result;
    });
}

QFuture<void> FirebaseConnect::openSession(const QString &id, const DocumentData &map)
{
    // The sessions are read inside the batch's transaction, which runs alone on the
    // collection: two machines opening a term at once leave exactly one current.
    return m_app->run([id, map](BackendApp &app) {
        WriteBatch batch;
        batch.updateMatching(Query{kSession, {}}, {{SessionModel::Key::isCurrent, false}});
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
        if (!batch.isEmpty())
            app.store().commit(batch);
        return int(current.size());
    });
}

} // namespace vantora
