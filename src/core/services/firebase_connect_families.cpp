/*
 * Registers families, reads them back and moves students between groups, each operation packed as
 * a job for m_app that answers through a QFuture. Jobs capture their arguments by value, so they
 * do not depend on the caller's references still being alive when they run. Where a write rests on
 * something read or assumed earlier, the batch carries a require condition beside it, so both go
 * to the store in one commit. The plain student writes and updateParent pass the caller's id and
 * map on without checking them here.
 */
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"
#include "core/services/record_accounts.h"

#include <algorithm>

namespace vantora {

using namespace firebase_connect_store;

QFuture<void> FirebaseConnect::registerFamily(const ParentModel &parent, bool parentIsNew, const StudentModel &student)
{
    return m_app->run([parent, parentIsNew, student](BackendApp &app) {
        const QString parentId = parent.id.value_or(QString());
        const QString studentId = student.id.value_or(QString());
        // An absent id and an empty one are treated alike. Both ids are checked before anything is
        // written, since each becomes part of a document path.
        if (parentId.isEmpty())
            throw BackendError(QStringLiteral("The parent record has no identifier, so the student cannot refer to it."));
        if (studentId.isEmpty())
            throw BackendError(QStringLiteral("The student has no identifier, so it cannot be stored."));
        const WriteBatch studentWrite = WriteBatch().create(pathOf(kStudent, studentId), student.toJson());
        if (parentIsNew) {
            // The student's write travels with the new parent's, so there is no separate commit
            // for it. Without the return below, the student would be committed a second time.
            record_accounts::addWithAccount(app, kParent, parentId, parent.toJson(), studentWrite);
            return;
        }
        // The empty field list names no values to compare, so this condition concerns the parent
        // document itself and not its contents.
        app.store().commit(WriteBatch()
                               .require(pathOf(kParent, parentId), {},
                                        QStringLiteral("The parent %1 is no longer stored, so the student was not "
                                                       "registered.").arg(parentId))
                               .append(studentWrite));
    });
}

// A parent that is not stored gives a default ParentModel and no error; the children are queried
// all the same.
QFuture<Family> FirebaseConnect::getFamily(const QString &parentId)
{
    return m_app->run([parentId](BackendApp &app) {
        Family family;
        family.parent = readOne<ParentModel>(app.store(), kParent, parentId).value_or(ParentModel{});
        // Students hold their parent as a document reference, so the query compares with a
        // reference to the parent's path and not with the bare id.
        const Query children = Query{kStudent, {}}.where(
            StudentModel::Key::parent, QVariant::fromValue(DocumentReference{pathOf(kParent, parentId)}));
        family.children = identifiedRecordsOf<StudentModel>(app.store().queryStored(children));
        // Family names decide only between equal names: Ana Ruiz, Ana Soto, Ben Abad. An absent
        // name is compared as empty text.
        std::sort(family.children.begin(), family.children.end(), [](const StudentModel &a, const StudentModel &b) {
            const int byName = QString::localeAwareCompare(a.name.value_or(QString()), b.name.value_or(QString()));
            return byName != 0 ? byName < 0
                               : QString::localeAwareCompare(a.familyName.value_or(QString()),
                                                             b.familyName.value_or(QString())) < 0;
        });
        return family;
    });
}

QFuture<void> FirebaseConnect::placeStudentInGroup(const QString &studentId, const QString &groupId)
{
    return m_app->run([studentId, groupId](BackendApp &app) {
        // The record as stored now, not as listed: its history may have grown since.
        const std::optional<Document> document = app.store().get(pathOf(kStudent, studentId));
        if (!document)
            throw BackendError(QStringLiteral("The student %1 does not exist.").arg(studentId));
        const StudentModel stored = StudentModel::fromJson(document->data, studentId);
        // With old groups A and B, current group C and target D, the history becomes A, B, C and
        // the group becomes D.
        TextList history = stored.oldGroups.value_or(TextList());
        // Kept as it is: empty, null, or even the target group itself.
        history.append(stored.group);
        // Written only while the group is still the one read (or still absent), so a move
        // made meanwhile elsewhere is not lost from the history.
        DocumentData unchanged;
        // Taken from the raw document and not from the decoded model, so the condition compares
        // with exactly the value that was read.
        if (document->data.contains(StudentModel::Key::group))
            unchanged.insert(StudentModel::Key::group, document->data.value(StudentModel::Key::group));
        app.store().commit(WriteBatch()
                               .require(pathOf(kStudent, studentId), unchanged,
                                        QStringLiteral("The student %1 was moved meanwhile; choose again.").arg(studentId))
                               .update(pathOf(kStudent, studentId), {{StudentModel::Key::oldGroups, textListValue(history)},
                                                                     {StudentModel::Key::group, groupId}}));
    });
}

QFuture<void> FirebaseConnect::addStudent(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return setter(kStudent, id, map); });
}

QFuture<void> FirebaseConnect::updateStudent(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kStudent, id, map); });
}

QFuture<void> FirebaseConnect::deleteStudent(const QString &id)
{
    return runWrite(*m_app, [=] { return remover(kStudent, id); });
}

QFuture<void> FirebaseConnect::addParent(const QString &id, const DocumentData &map)
{
    // Goes through record_accounts as a new parent in registerFamily does, here without a further
    // batch to commit along with it.
    return m_app->run([id, map](BackendApp &app) { record_accounts::addWithAccount(app, kParent, id, map); });
}

QFuture<void> FirebaseConnect::updateParent(const QString &id, const DocumentData &map)
{
    return runWrite(*m_app, [=] { return updater(kParent, id, map); });
}

} // namespace vantora
