// FirebaseConnect's operations on the pre-registrations that another program sends.
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"

namespace vantora {

using namespace firebase_connect_store;

namespace {
QString textOf(const DocumentData &data, const QString &key)
{
    const QVariant value = data.value(key);
    return valueKind(value) == ValueKind::Text ? value.toString() : QString();
}

// "Sami Haddad", or the identifier when the stored student has no readable name.
QString studentLabel(const Document &student)
{
    const QString name = QStringList{textOf(student.data, StudentModel::Key::name),
                                     textOf(student.data, StudentModel::Key::familyName)}
                             .join(QLatin1Char(' '))
                             .trimmed();
    return name.isEmpty() ? student.id : name;
}
} // namespace

RecordStream<PendingPreRegistration> *FirebaseConnect::getPreRegisteredStream(QObject *owner)
{
    return openStream<PendingPreRegistration>(*m_app, kPreRegistered, owner,
                                              &PendingPreRegistration::fromDocuments);
}

QFuture<QHash<QString, ParentModel>> FirebaseConnect::getParents(const QStringList &ids)
{
    return m_app->run([ids](BackendApp &app) {
        QHash<QString, ParentModel> parents;
        // A parent that cannot be read is left out like a missing one: it must not
        // hide the parents of every other pre-registration.
        for (const ParentLookup &lookup : lookUpParents(app.store(), ids)) {
            if (lookup.parent)
                parents.insert(lookup.id, *lookup.parent);
        }
        return parents;
    });
}

namespace {

const QString kNoLongerPending = QStringLiteral("This pre-registration is no longer pending: it has been added or "
                                                "rejected meanwhile.");

} // namespace

QFuture<void> FirebaseConnect::deletePreRegistered(const QString &id)
{
    return runWrite(*m_app, [=] {
        return [path = pathOf(kPreRegistered, id)](BackendApp &app) {
            // Removing what another machine already took would look like success.
            app.store().commit(WriteBatch().require(path, {}, kNoLongerPending).remove(path));
        };
    });
}

QFuture<void> FirebaseConnect::admitPreRegistered(const QString &documentId)
{
    return m_app->run([documentId](BackendApp &app) {
        DocumentStore &store = app.store();
        const QString pendingPath = pathOf(kPreRegistered, documentId);
        const std::optional<StoredDocument> stored = store.getStored(pendingPath);
        if (!stored)
            throw BackendError(kNoLongerPending);
        const PendingPreRegistration pending = PendingPreRegistration::fromDocument(*stored);
        if (!pending.canAdmit())
            throw BackendError(pending.problem);
        PreRegistered record = *pending.record;
        if (!store.get(pathOf(kParent, *record.parentId())))
            throw BackendError(QStringLiteral("The parent %1 of this pre-registration is not stored, so it cannot be "
                                              "added.").arg(*record.parentId()));
        const QString studentPath = pathOf(kStudent, documentId);
        if (const std::optional<Document> existing = store.get(studentPath))
            throw BackendError(QStringLiteral("A student with the identifier %1 already exists (%2). Adding this "
                                              "pre-registration would replace that student's record, so it was not "
                                              "added.").arg(documentId, studentLabel(*existing)));
        // The student is stored under the document's identifier, and says so in "id".
        record.id = documentId;
        // Required still there: another machine may admit or reject it meanwhile.
        WriteBatch batch;
        batch.require(pendingPath, {}, kNoLongerPending);
        batch.create(studentPath, record.toJson());
        batch.remove(pendingPath);
        store.commit(batch);
    });
}

} // namespace vantora
