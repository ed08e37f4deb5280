/*
 * Answers the smaller reads with fixed SQL statements over the documents, field_index and accounts
 * tables. Each public method encodes its arguments as UTF-8, starts one of the member queries and
 * passes the data blobs to the hand decoders. Three private templates carry the common shapes: one
 * document, a whole collection, and a set of identifiers. The query objects are reused from call
 * to call, so a read that stops after one row calls finish() before it returns its result.
 */
#include "hand_document_reads.h"

#include "hand_decoder.h"
#include "hand_sql.h"

#include "core/model/level_names.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vantora::bench {

namespace {

// The identifiers come as one JSON array.
constexpr const char *ByIdsSql =
    "SELECT id, data FROM documents WHERE collection = ?1"
    " AND id IN (SELECT value FROM json_each(?2)) ORDER BY id";
// Pages continue from the last identifier instead of an offset. The comparison is strict, so that
// row is not repeated: with p1, p2 and p3 stored and a limit of 2, an empty start gives p1 and p2,
// and starting after p2 gives p3.
constexpr const char *PageSql =
    "SELECT data FROM documents WHERE collection = 'Payment' AND id > ?1 ORDER BY id LIMIT ?2";
// Index kind 1 is a truth value.
constexpr const char *PastSessionsSql =
    "SELECT d.data FROM field_index f"
    " JOIN documents d ON d.collection = 'Session' AND d.id = f.id"
    " WHERE f.collection = 'Session' AND f.field = 'isCurrent' AND f.element = 0 AND f.kind = 1"
    "  AND f.value = 0"
    " ORDER BY f.id";
// The level under every name it is stored with, as one JSON array, drives (the fewest
// rows); the session and sub-level are looked up by their full key. Kind 4 is text.
constexpr const char *GroupsOfSessionSql =
    "SELECT d.data FROM field_index l"
    " CROSS JOIN field_index s ON s.collection = 'Group' AND s.field = 'sessionId' AND s.element = 0"
    "  AND s.kind = 4 AND s.value = ?1 AND s.id = l.id"
    " CROSS JOIN field_index u ON u.collection = 'Group' AND u.field = 'sublevel' AND u.element = 0"
    "  AND u.kind = 4 AND u.value = ?3 AND u.id = l.id"
    " CROSS JOIN documents d ON d.collection = 'Group' AND d.id = l.id"
    " WHERE l.collection = 'Group' AND l.field = 'level' AND l.element = 0 AND l.kind = 4"
    "  AND l.value IN (SELECT value FROM json_each(?2))"
    " ORDER BY l.id";
// Each pending entry goes by its document's identifier.
constexpr const char *PreRegistrationsSql =
    "SELECT id, data FROM documents WHERE collection = 'PreRegistered' ORDER BY id";
// Messages are filed under the account's uid, not its address, so messagesOf needs this lookup
// first.
constexpr const char *AccountUidSql = "SELECT uid FROM accounts WHERE email = ?1";

// One JSON text can be bound as a single parameter, so the same statement serves lists of any
// length. JSON escaping keeps quotes inside an identifier intact, and an empty list becomes [],
// for which json_each yields no rows.
QByteArray jsonArray(const QStringList &texts)
{
    return QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact);
}

} // namespace

// The database member is declared first, so it is constructed before the queries that refer to it
// and destroyed after them. Keep that order in the class.
HandDocumentReads::HandDocumentReads(const QString &databasePath)
    : m_db(databasePath),
      m_document(m_db, hand_sql::DocumentSql),
      m_collection(m_db, hand_sql::CollectionSql),
      m_byIds(m_db, ByIdsSql),
      m_page(m_db, PageSql),
      m_pastSessions(m_db, PastSessionsSql),
      m_groupsOfSession(m_db, GroupsOfSessionSql),
      m_accountUid(m_db, AccountUidSql),
      m_preRegistrations(m_db, PreRegistrationsSql)
{
}

// The return type is deduced from the body, so this definition has to stay above the calls that
// use it.
template<class Decode>
auto HandDocumentReads::document(const char *collection, const QString &id, Decode decode)
{
    const QByteArray utf8 = id.toUtf8();
    m_document.start({collection, utf8});
    // Without a row the result is a default-constructed value of whatever type decode returns.
    if (!m_document.next())
        return decltype(decode(QByteArrayView())){};
    // Decoding comes before finish(), while the query still stands on the row that the blob
    // belongs to.
    auto record = decode(m_document.blob(0));
    m_document.finish();
    return record;
}

template<class Decode>
auto HandDocumentReads::wholeCollection(QByteArrayView collection, Decode decode)
{
    return m_collection.start({collection}).records(0, decode);
}

template<class Take>
void HandDocumentReads::byIds(const char *collection, const QStringList &ids, Take take)
{
    // Rows follow identifier order, not the order of the list. A repeated identifier gives one row
    // and an unknown one gives none, so results cannot be paired with the list by position.
    const QByteArray idList = jsonArray(ids);
    m_byIds.start({collection, idList});
    while (m_byIds.next())
        take(m_byIds.text(0), m_byIds.blob(1));
}

StudentModel HandDocumentReads::student(const QString &id) { return document("Student", id, hand::student); }
ParentModel HandDocumentReads::parent(const QString &id) { return document("Parent", id, hand::parent); }
GroupModel HandDocumentReads::group(const QString &id) { return document("Group", id, hand::group); }
TeacherModel HandDocumentReads::teacher(const QString &id) { return document("Teacher", id, hand::teacher); }
QList<TeacherModel> HandDocumentReads::teachers() { return wholeCollection("Teacher", hand::teacher); }
QList<EventModel> HandDocumentReads::events() { return wholeCollection("Event", hand::event); }

QStringList HandDocumentReads::adminEmails()
{
    QStringList emails;
    // Only the email field is decoded, not a full record. Documents without a text email are
    // dropped, so the list can be shorter than the collection.
    for (const OptionalText &email : wholeCollection("admin", [](QByteArrayView blob) {
             return hand::textField(blob, "email");
         })) {
        if (email)
            emails.append(*email);
    }
    return emails;
}

QList<SessionModel> HandDocumentReads::pastSessions()
{
    // The statement requires an indexed isCurrent of false, so a session without that index entry
    // is not returned.
    return m_pastSessions.start({}).records(0, hand::session);
}

QList<GroupModel> HandDocumentReads::groupsBySession(const QString &sessionId, const QString &level,
                                                     const QString &sublevel)
{
    const QByteArray session = sessionId.toUtf8();
    // A level can be stored under several names, and a group matches if it has any of them. In
    // SQLite, CROSS JOIN also fixes the join order, so the level rows are visited first, as the
    // statement intends.
    const QByteArray levels = jsonArray(storedLevelNames(level));
    const QByteArray sublevelUtf8 = sublevel.toUtf8();
    return m_groupsOfSession.start({session, levels, sublevelUtf8}).records(0, hand::group);
}

QList<MessageModel> HandDocumentReads::messagesOf(const QString &email)
{
    const QByteArray emailUtf8 = email.toUtf8();
    m_accountUid.start({emailUtf8});
    if (!m_accountUid.next())
        return {};
    // The path is built before finish() because it copies the uid out of the current row. An
    // account with uid u1 has its messages in messages/u1/message.
    const QByteArray collection = "messages/" + m_accountUid.text(0).toByteArray() + "/message";
    m_accountUid.finish();
    return wholeCollection(collection, hand::message);
}

QList<ParentLookup> HandDocumentReads::parentLookups(const QStringList &ids)
{
    // One read for all, then one answer per distinct identifier in the order given.
    const QHash<QString, ParentModel> found = parents(ids);
    QStringList distinct = ids;
    distinct.removeDuplicates();
    QList<ParentLookup> lookups;
    lookups.reserve(distinct.size());
    for (const QString &id : std::as_const(distinct)) {
        const auto parent = found.constFind(id);
        // An identifier without a document still gets an entry, with no record in it. For the list
        // b, a, b with only a stored, the result is b without a record, then a with its record.
        lookups.append({id, parent == found.cend() ? std::nullopt : std::optional(*parent), {}});
    }
    return lookups;
}

QList<PaymentModel> HandDocumentReads::paymentsPage(const QString &afterId, int limit)
{
    // From the first: an empty text, which a null view would bind as SQL NULL.
    const QByteArray after = afterId.isEmpty() ? QByteArray("") : afterId.toUtf8();
    // The two binding calls fill ?1 and then ?2. The first compares with the document identifier,
    // so that is what a caller passes to continue.
    return m_page.start({QByteArrayView(after.constData(), after.size())})
        .bindInt(2, limit)
        .records(0, hand::payment);
}

QList<StudentModel> HandDocumentReads::studentsByIds(const QStringList &ids)
{
    QList<StudentModel> students;
    byIds("Student", ids, [&students](QByteArrayView, QByteArrayView data) { students.append(hand::student(data)); });
    return students;
}

QHash<QString, ParentModel> HandDocumentReads::parents(const QStringList &ids)
{
    QHash<QString, ParentModel> parents;
    byIds("Parent", ids, [&parents](QByteArrayView id, QByteArrayView data) {
        // The key is the identifier column of the row, not the id field inside the blob, so
        // lookups by the requested identifier work whatever the record holds.
        parents.insert(QString::fromUtf8(id), hand::parent(data));
    });
    return parents;
}

QList<PendingPreRegistration> HandDocumentReads::preRegistrations()
{
    // One without a parent cannot be admitted.
    QList<PendingPreRegistration> pending;
    m_preRegistrations.start({});
    while (m_preRegistrations.next()) {
        PendingPreRegistration entry;
        entry.documentId = QString::fromUtf8(m_preRegistrations.text(0));
        entry.record = hand::preRegistration(m_preRegistrations.blob(1));
        const std::optional<DocumentReference> &parent = entry.record->parent;
        // The reference must name the parent collection and carry an identifier. Only its form is
        // checked here; the parent document is not read. An entry that fails is still listed, with
        // its record and the problem set.
        if (!parent || parent->collection() != ParentModel::collection() || parent->id().isEmpty())
            entry.problem = QStringLiteral("no parent");
        // The parent variable refers into entry.record, so it must not be used after this move.
        pending.append(std::move(entry));
    }
    return pending;
}

} // namespace vantora::bench
