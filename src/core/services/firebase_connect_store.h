#pragma once

#include "core/backend/backend_error.h"
#include "core/backend/stored_fields.h"
#include "core/services/document_path.h"
#include "core/services/firebase_connect.h"
#include "core/services/posted_to.h"

// What the data services' operations share on the worker thread: the collections,
// document paths and typed reads. Only the data services' own files include this.
namespace vantora::firebase_connect_store {

inline const QString kStudent = StudentModel::collection();
inline const QString kParent = ParentModel::collection();
inline const QString kTeacher = TeacherModel::collection();
inline const QString kGroup = GroupModel::collection();
inline const QString kSession = SessionModel::collection();
inline const QString kGrade = GradeModel::collection();
inline const QString kPayment = PaymentModel::collection();
inline const QString kEvent = EventModel::collection();
inline const QString kPreRegistered = PreRegistered::collection();
inline const QString kAdmin = QStringLiteral("admin");

inline QString pathOf(const QString &collection, const QString &id)
{
    return documentPath(collection, id);
}

template<class Record>
QList<Record> recordsOf(const QList<Document> &documents)
{
    QList<Record> records;
    records.reserve(documents.size());
    for (const Document &document : documents)
        records.append(Record::fromJson(document.data, document.id));
    return records;
}

// Records straight from the stored bytes. Lists a screen keeps for long (the students'
// live list) share their short texts through a DocumentDecoder instead; for one answer
// the hashing costs more than it saves.
template<class Record>
QList<Record> recordsOf(const QList<StoredDocument> &documents)
{
    QList<Record> records;
    records.reserve(documents.size());
    for (const StoredDocument &document : documents)
        records.append(Record::fromStored(StoredFields(document.bytes), document.id));
    return records;
}

// The same, each record's id being its document's identifier whatever the stored `id`
// field says (or when it has none): for lists that page or match by identifier.
template<class Record>
QList<Record> identifiedRecordsOf(const QList<StoredDocument> &documents)
{
    QList<Record> records = recordsOf<Record>(documents);
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i].id = documents.at(i).id;
    return records;
}

template<class Record>
QList<Record> readAll(DocumentStore &store, const Query &query)
{
    return recordsOf<Record>(store.queryStored(query));
}

template<class Record>
std::optional<Record> readOne(DocumentStore &store, const QString &collection, const QString &id)
{
    const std::optional<StoredDocument> document = store.getStored(pathOf(collection, id));
    if (!document)
        return std::nullopt;
    return Record::fromStored(StoredFields(document->bytes), document->id);
}

// The records among these identifiers, by identifier, in one read; identifiers that
// name no document are left out.
template<class Record>
QHash<QString, Record> readByIds(DocumentStore &store, const QString &collection, const QStringList &ids)
{
    QHash<QString, Record> byId;
    const QList<StoredDocument> documents = store.getAllStored(collection, ids);
    const QList<Record> records = recordsOf<Record>(documents);
    for (qsizetype i = 0; i < documents.size(); ++i)
        byId.insert(documents[i].id, records[i]);
    return byId;
}

inline QString currentSessionId(DocumentStore &store)
{
    const QList<Document> current = store.query(Query{kSession, {}}.where(SessionModel::Key::isCurrent, true));
    if (current.isEmpty())
        throw BackendError(QStringLiteral("No session is current. Open a new session first."));
    return current.first().id;
}

// The start of a batch that is written only while the term is still current: the term
// is read before the batch, and another machine may end it meanwhile. `what` says what
// was not done ("the payment was not recorded").
inline WriteBatch whileTermIsCurrent(const QString &sessionId, const QString &what)
{
    return WriteBatch().require(pathOf(kSession, sessionId), {{SessionModel::Key::isCurrent, true}},
                                QStringLiteral("The term ended meanwhile, so %1. Open a new session first.").arg(what));
}

inline QString emailOf(const DocumentData &map)
{
    const QVariant email = map.value(QStringLiteral("email"));
    if (valueKind(email) != ValueKind::Text)
        throw BackendError(QStringLiteral("The record has no e-mail address, so no account can be made for it."));
    return email.toString();
}

inline void deleteAccountOf(Accounts &accounts, const QString &email)
{
    if (const std::optional<AuthUser> user = accounts.findByEmail(email))
        accounts.deleteAccount(user->uid);
}

// A live list of one collection, owned by `owner`. decode(documents) turns every delivery
// of the stored documents into the stream's records on the worker thread; a BackendError it throws fails the
// delivery. Deliveries reach the stream on the app's thread, and only while it lives.
template<class Record, class Decode>
RecordStream<Record> *openStream(BackendApp &app, const QString &collection, QObject *owner, Decode decode)
{
    auto *stream = new RecordStream<Record>(owner);
    const auto post = postedTo(app, stream);
    auto onChange = [post, decode](const QList<StoredDocument> &documents) {
        try {
            const QList<Record> records = decode(documents);
            post([records](RecordStream<Record> &s) { s.deliver(records); });
        } catch (const BackendError &error) {
            post([message = error.message()](RecordStream<Record> &s) { s.fail(message); });
        }
    };
    auto onError = [post](const QString &message) {
        post([message](RecordStream<Record> &s) { s.fail(message); });
    };
    try {
        stream->setWatch(app.watchStored(collection, onChange, onError));
    } catch (const BackendError &error) {
        post([message = error.message()](RecordStream<Record> &s) { s.fail(message); });
    }
    return stream;
}

// Single writes whose path is built from caller input: runWrite(app, [=] { return
// setter(...); }) makes a bad identifier fail the future rather than throw at the caller.
inline auto setter(const QString &collection, const QString &id, const DocumentData &map)
{
    return [path = pathOf(collection, id), map](BackendApp &app) { app.store().set(path, map); };
}
inline auto updater(const QString &collection, const QString &id, const DocumentData &map)
{
    return [path = pathOf(collection, id), map](BackendApp &app) { app.store().update(path, map); };
}
inline auto remover(const QString &collection, const QString &id)
{
    return [path = pathOf(collection, id)](BackendApp &app) { app.store().remove(path); };
}
template<class MakeWork>
QFuture<void> runWrite(BackendApp &app, MakeWork makeWork)
{
    return app.run([makeWork](BackendApp &a) { makeWork()(a); });
}

// The students among `studentIds` with a payment in the session (firebase_connect_payments.cpp).
QSet<QString> paidStudentsOf(DocumentStore &store, const QString &sessionId, const QStringList &studentIds);
// The teacher record of the signed-in account; throws when nobody is signed in or the
// account has none (firebase_connect_reads.cpp).
TeacherModel signedInTeacher(BackendApp &app);

// The parents of these identifiers, one answer per distinct identifier in the order
// given; on the worker thread (firebase_connect_parent_lookup.cpp).
QList<ParentLookup> lookUpParents(DocumentStore &store, const QStringList &ids);

} // namespace vantora::firebase_connect_store
