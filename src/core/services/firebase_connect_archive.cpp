// FirebaseConnect's operations on terms and on the groups of past terms.
#include "core/services/firebase_connect.h"

#include "core/backend/identifier_order.h"
#include "core/model/level_names.h"
#include "core/services/firebase_connect_store.h"

#include <QSet>

#include <algorithm>

namespace vantora {

using namespace firebase_connect_store;

namespace {

// The documents of several queries, each once, in identifier order.
QList<StoredDocument> unionOf(DocumentStore &store, const QList<Query> &queries)
{
    // Results are appended query by query, so a document matched twice keeps the copy from the
    // earlier query. If the first query gives b, a and the second a, c, the list is b, a, c before
    // sorting.
    QList<StoredDocument> all;
    QSet<QString> seen;
    for (const Query &query : queries) {
        for (const StoredDocument &document : store.queryStored(query)) {
            if (!seen.contains(document.id)) {
                seen.insert(document.id);
                all.append(document);
            }
        }
    }
    // Joining the results of several queries leaves no overall order, so the order is set here,
    // after the last query.
    std::sort(all.begin(), all.end(),
              [](const StoredDocument &a, const StoredDocument &b) { return identifierLess(a.id, b.id); });
    return all;
}
} // namespace

// Runs one query for each name that storedLevelNames gives for the level and merges the results,
// so groups of one term are found under any of those names. Session and sublevel must match in
// each query.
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
    // Looks for the group both in the students' history and in their present group, because a
    // student still in the group need not have it in oldGroups. One who has it in both places is
    // listed once, thanks to unionOf.
    return m_app->run([groupId](BackendApp &app) {
        if (groupId.isEmpty())
            throw BackendError(QStringLiteral("No group was chosen."));
        const QList<StudentModel> students = recordsOf<StudentModel>(
            unionOf(app.store(), {Query{kStudent, {}}.whereArrayContains(StudentModel::Key::oldGroups, groupId),
                                  Query{kStudent, {}}.where(StudentModel::Key::group, groupId)}));
        QStringList parentIds;
        for (const StudentModel &student : students)
            parentIds.append(student.parentId().value_or(QString()));
        // The parents are read together, so brothers and sisters share one entry in the hash.
        // Below, a parent that is not in the hash gives a default-constructed ParentModel, and the
        // student stays in the result.
        const QHash<QString, ParentModel> parents = readByIds<ParentModel>(app.store(), kParent, parentIds);
        QList<ArchiveStudent> result;
        result.reserve(students.size());
        for (const StudentModel &student : students)
            result.append({student, parents.value(student.parentId().value_or(QString()))});
        return result;
    });
}

} // namespace vantora
