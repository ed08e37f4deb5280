/*
 * Finds the newest rollover not yet undone, lists what has changed since, and reverses it in one
 * commit. Both offer() and prepare() rely on changesSince(), where an empty list means the undo
 * may go ahead; offer() only shows the list, while prepare() refuses on any entry. prepare() then
 * builds a batch of conditions followed by writes, and undo() commits it. The rollover's record is
 * the shared reference: it holds the created documents as written and the students' two fields
 * before and after.
 */
#include "core/services/rollover_undo.h"

#include "core/backend/stored_fields.h"
#include "core/backend/value_codec.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/model/grade_model.h"
#include "core/model/payment_model.h"
#include "core/services/document_path.h"
#include "core/services/rollover_backup.h"
#include "core/services/rollover_documents.h"
#include "core/services/term_rollover.h"

#include <QSet>

namespace vantora {

using namespace rollover_documents;

namespace {

const QString kStudent = StudentModel::collection();
const QString kGroup = GroupModel::collection();
const QString kSession = SessionModel::collection();
const QString kSince = QStringLiteral(" since the rollover.");

QString collectionOf(const QString &path)
{
    return path.section(u'/', 0, -2);
}

QString idOf(const QString &path)
{
    return path.section(u'/', -1);
}

QStringList studentIdsOf(const RolloverRecord &record)
{
    QStringList ids;
    for (const RolloverStudentChange &change : record.students)
        ids.append(change.studentId);
    return ids;
}

// The created documents as stored now, by path.
QHash<QString, DocumentData> createdNow(DocumentStore &store, const RolloverRecord &record)
{
    // Grouping by collection costs one read for each collection instead of one for each created
    // document.
    QHash<QString, QStringList> idsByCollection;
    for (const RolloverCreated &created : record.created)
        idsByCollection[collectionOf(created.path)].append(idOf(created.path));
    QHash<QString, DocumentData> found;
    for (auto it = idsByCollection.cbegin(); it != idsByCollection.cend(); ++it) {
        const QHash<QString, DocumentData> documents = byIds(store, it.key(), it.value());
        // The results are keyed by full path, since documents of two collections may have the same
        // identifier.
        for (auto document = documents.cbegin(); document != documents.cend(); ++document)
            found.insert(documentPath(it.key(), document.key()), document.value());
    }
    return found;
}

// Whether a stored value is that text, or null; what the rollover writes holds nothing else.
std::optional<bool> sameTextOrNull(const StoredFields &fields, const StoredFields::Value &stored, const QVariant &written)
{
    // No value means that this quick comparison cannot decide, because the written value is
    // neither null nor text; the caller then decodes the student. A stored null against a written
    // "g1" is a plain false.
    switch (valueKind(written)) {
    case ValueKind::Null: return stored.kind == ValueKind::Null;
    case ValueKind::Text: return stored.kind == ValueKind::Text && fields.text(stored) == written.toString();
    default: return std::nullopt;
    }
}

// Read from the stored bytes: for the many students of a large school, decoding each
// whole costs several times as much.
std::optional<bool> asTheRolloverLeftIt(const StoredDocument &student, const RolloverStudentChange &change)
{
    const StoredFields fields(student.bytes);
    const std::optional<bool> group =
        sameTextOrNull(fields, fields.value(StudentModel::Key::group), change.after.value(StudentModel::Key::group));
    // Returns early both for a group that differs and for one that cannot be judged here; only an
    // equal group makes the history worth reading.
    if (!group || !*group)
        return group;
    const StoredFields::Value history = fields.value(StudentModel::Key::oldGroups);
    const QVariantList written = change.after.value(StudentModel::Key::oldGroups).toList();
    if (history.kind != ValueKind::List)
        return false;
    const auto items = fields.items(history);
    // The sizes must match before the loop indexes both lists together. Order counts as well: a
    // history of g1, g2 is not the same as g2, g1.
    if (items.size() != written.size())
        return false;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const std::optional<bool> same = sameTextOrNull(fields, items[i], written.at(i));
        if (!same || !*same)
            return same;
    }
    return true;
}

// The decoded counterpart, used when the stored bytes could not settle it. It looks at the same
// two fields only, so a student whose name or address was edited still counts as the rollover left
// it.
bool asTheRolloverLeftIt(const DocumentData &student, const RolloverStudentChange &change)
{
    return sameField(student, change.after, StudentModel::Key::group)
        && sameField(student, change.after, StudentModel::Key::oldGroups);
}

// What was written since that refers to the new term or its groups.
QStringList dependents(DocumentStore &store, const RolloverRecord &record)
{
    QStringList lines;
    // The groups the rollover created serve twice: students are searched by them, and they are
    // what the new term is expected to contain.
    QStringList createdGroups;
    for (const RolloverCreated &created : record.created) {
        if (collectionOf(created.path) == kGroup)
            createdGroups.append(idOf(created.path));
    }
    // Students the rollover moved are expected in these groups, and changesSince() has already
    // compared them one by one, so they are passed over here.
    const QStringList movedIds = studentIdsOf(record);
    const QSet<QString> moved(movedIds.cbegin(), movedIds.cend());
    // Only those the rollover did not write are decoded, to be named.
    for (const StoredDocument &student : storedWhereIn(store, kStudent, StudentModel::Key::group, createdGroups)) {
        if (!moved.contains(student.id))
            lines.append(describe(kStudent, student.id, decodeDocument(student.bytes))
                         + QStringLiteral(" was placed in a group of the new term") + kSince);
    }
    const QSet<QString> created(createdGroups.cbegin(), createdGroups.cend());
    // A group of the new term that is missing from the record was added by someone afterwards, and
    // would be left pointing to a removed term.
    for (const StoredDocument &group :
         store.queryStored(Query{kGroup, {}}.where(GroupModel::Key::sessionId, record.sessionId))) {
        if (!created.contains(group.id))
            lines.append(describe(kGroup, group.id, decodeDocument(group.bytes))
                         + QStringLiteral(" was added to the new term") + kSince);
    }
    // Payments, like the marks below, are only counted: a single line gives the number, and one
    // payment is enough to stop the undo.
    const qsizetype payments =
        store.query(Query{PaymentModel::collection(), {}}.where(PaymentModel::Key::sessionId, record.sessionId)).size();
    if (payments > 0)
        lines.append(QStringLiteral("%1 payment(s) were recorded on the new term").arg(payments) + kSince);
    const qsizetype marks =
        store.query(Query{GradeModel::collection(), {}}.where(GradeModel::Key::session, record.sessionId)).size();
    if (marks > 0)
        lines.append(QStringLiteral("%1 mark(s) were recorded on the new term").arg(marks) + kSince);
    return lines;
}

} // namespace

std::optional<RolloverRecord> RolloverUndo::latest(DocumentStore &store)
{
    std::optional<RolloverRecord> newest;
    for (const Document &document :
         store.query(Query{RolloverRecord::collection(), {}}.where(RolloverRecord::Key::undone, false))) {
        RolloverRecord record = RolloverRecord::fromDocument(document.data, document.id);
        // On equal moments the first one read stays. Once the newest rollover is marked undone it
        // drops out of the query, so the next call finds the one before it.
        if (!newest || newest->at < record.at)
            newest = std::move(record);
    }
    return newest;
}

QStringList RolloverUndo::changesSince(DocumentStore &store, const RolloverRecord &record)
{
    QStringList lines;
    const QHash<QString, DocumentData> created = createdNow(store, record);
    for (const RolloverCreated &item : record.created) {
        const auto now = created.constFind(item.path);
        // A deleted document can only be named from what the rollover wrote, while a changed one
        // is named as it is now: a renamed group appears under its new name.
        if (now == created.cend())
            lines.append(describePath(item.path, item.data) + QStringLiteral(" was deleted") + kSince);
        else if (!sameFields(*now, item.data))
            lines.append(describePath(item.path, *now) + QStringLiteral(" was changed") + kSince);
    }
    const QHash<QString, DocumentData> sessions = byIds(store, kSession, record.previousSessionIds);
    for (const QString &id : record.previousSessionIds) {
        const auto now = sessions.constFind(id);
        // Only `isCurrent` is compared, as it is the only field the undo writes on these terms.
        // New dates on an earlier term do not block the undo, but making that term current again
        // does.
        if (now == sessions.cend())
            lines.append(QStringLiteral("Session %1 was deleted").arg(id) + kSince);
        else if (!valuesEqual(now->value(SessionModel::Key::isCurrent), false))
            lines.append(describe(kSession, id, *now) + QStringLiteral(" was changed") + kSince);
    }
    QHash<QString, StoredDocument> students;
    // A rollover that changed no student skips the read, so the store is not asked for an empty
    // list.
    const QStringList studentIds = studentIdsOf(record);
    for (const StoredDocument &student : studentIds.isEmpty() ? QList<StoredDocument>()
                                                               : store.getAllStored(kStudent, studentIds))
        students.insert(student.id, student);
    for (const RolloverStudentChange &change : record.students) {
        const auto now = students.constFind(change.studentId);
        if (now == students.cend()) {
            lines.append(QStringLiteral("Student %1 was deleted").arg(change.studentId) + kSince);
            continue;
        }
        std::optional<bool> same = asTheRolloverLeftIt(*now, change);
        // Decoding is put off until it is needed: an unchanged student is never decoded, a changed
        // one is decoded for its name, and an undecided one to be compared again. After that
        // second comparison `same` holds a value, which the test below relies on.
        const DocumentData data = !same || !*same ? decodeDocument(now->bytes) : DocumentData();
        if (!same)
            same = asTheRolloverLeftIt(data, change);
        if (!*same)
            lines.append(describe(kStudent, change.studentId, data) + QStringLiteral(" was changed") + kSince);
    }
    return lines + dependents(store, record);
}

RolloverUndoOffer RolloverUndo::offer(BackendApp &app)
{
    RolloverUndoOffer offer;
    // Set before the search, so that an offer without any rollover still tells which kind of store
    // is in use.
    offer.embedded = app.settings().backend == BackendKind::Embedded;
    const std::optional<RolloverRecord> record = latest(app.store());
    if (!record)
        return offer;
    offer.rolloverId = record->id;
    // The milliseconds are multiplied by 1000 to give microseconds, and the text is cut to its
    // first 16 characters.
    offer.madeAt = date_text::dateTime(record->at.toMSecsSinceEpoch() * 1000).left(16);
    offer.madeBy = record->by;
    offer.backupFile = record->backupFile;
    offer.backupAdvice = RolloverBackup::advice(offer.embedded, record->backupFile);
    offer.studentsChanged = int(record->students.size());
    for (const RolloverCreated &created : record->created) {
        if (collectionOf(created.path) == kGroup)
            ++offer.groupsCreated;
        // The term's dates come from what the rollover wrote, so a later edit of them shows among
        // the changes and not in this title.
        if (created.path == documentPath(kSession, record->sessionId))
            offer.newTerm = created.data.value(SessionModel::Key::startDate).toString() + QStringLiteral(" – ")
                + created.data.value(SessionModel::Key::endDate).toString();
    }
    offer.changes = changesSince(app.store(), *record);
    return offer;
}

// Only builds the batch; nothing is written until the caller commits it. All refusals known
// beforehand are thrown first, then come the conditions, and the removals and updates last.
WriteBatch RolloverUndo::prepare(DocumentStore &store, const RolloverRecord &record, const QString &by,
                                 const QDateTime &at, bool embedded)
{
    if (record.undone)
        throw BackendError(QStringLiteral("This rollover was undone already."));
    const QStringList changes = changesSince(store, record);
    // At most ten changes are shown, followed by the way back through the backup, which remains
    // open when the undo is refused.
    if (!changes.isEmpty())
        throw BackendError(QStringLiteral("The rollover cannot be undone: what it wrote was changed since, and "
                                          "undoing it would lose those changes. Nothing was written.\n%1\n%2")
                               .arg(shortened(changes, 10).join(u'\n'), RolloverBackup::advice(embedded, record.backupFile)));
    const QString refusal = QStringLiteral(" was changed meanwhile, so nothing was undone.");
    WriteBatch batch;
    // Two computers undoing it at once: the second finds it undone.
    batch.require(documentPath(RolloverRecord::collection(), record.id), {{RolloverRecord::Key::undone, false}},
                  QStringLiteral("This rollover was undone meanwhile."));
    // The whole document is required as the rollover wrote it, because removing it would also lose
    // an edit made to any of its fields.
    for (const RolloverCreated &created : record.created)
        batch.require(created.path, created.data, describePath(created.path, created.data) + refusal);
    for (const QString &id : record.previousSessionIds)
        batch.require(documentPath(kSession, id), {{SessionModel::Key::isCurrent, false}},
                      QStringLiteral("Session %1").arg(id) + refusal);
    // Read whole this time, since the students are written back whole. The condition is the
    // student as just read: a phone number changed before this read is kept, and one changed after
    // it makes the condition fail instead of being overwritten.
    const QHash<QString, DocumentData> students = byIds(store, kStudent, studentIdsOf(record));
    for (const RolloverStudentChange &change : record.students) {
        const DocumentData now = students.value(change.studentId);
        batch.require(documentPath(kStudent, change.studentId), now,
                      describe(kStudent, change.studentId, now) + refusal);
    }
    for (const RolloverCreated &created : record.created)
        batch.remove(created.path);
    // Every term that the rollover made not current becomes current again, not only the one shown
    // in the preview.
    for (const QString &id : record.previousSessionIds)
        batch.update(documentPath(kSession, id), {{SessionModel::Key::isCurrent, true}});
    for (const RolloverStudentChange &change : record.students) {
        // The whole student as it is, with the two fields as they were, absent ones left out.
        DocumentData restored = students.value(change.studentId);
        for (const QString &field : {QString(StudentModel::Key::group), QString(StudentModel::Key::oldGroups)}) {
            // A `before` holding only `oldGroups` puts that list back and removes `group`. A field
            // recorded as null is contained in the map, so it returns as null and is not removed.
            if (change.before.contains(field))
                restored.insert(field, change.before.value(field));
            else
                restored.remove(field);
        }
        batch.set(documentPath(kStudent, change.studentId), restored);
    }
    // The mark belongs to the same batch as the restoring, so the two cannot come apart. It also
    // takes the rollover out of latest() and makes the condition at the top of the batch fail for
    // a second undo.
    batch.update(documentPath(RolloverRecord::collection(), record.id),
                 {{RolloverRecord::Key::undone, true},
                  {RolloverRecord::Key::undoneAt, at.toUTC()},
                  {RolloverRecord::Key::undoneBy, by}});
    return batch;
}

void RolloverUndo::undo(BackendApp &app, const QString &rolloverId)
{
    // The address returned here is what the record keeps as `undoneBy`.
    const QString by = TermRollover::administrator(app, QStringLiteral("undo a rollover"));
    // The record is read again by its identifier, so a rollover undone since the offer was shown
    // is seen as such and refused by prepare().
    const std::optional<Document> document = app.store().get(documentPath(RolloverRecord::collection(), rolloverId));
    if (!document)
        throw BackendError(QStringLiteral("The rollover %1 is not recorded.").arg(rolloverId));
    const RolloverRecord record = RolloverRecord::fromDocument(document->data, document->id);
    app.store().commit(prepare(app.store(), record, by, Clock::now(),
                               app.settings().backend == BackendKind::Embedded));
}

} // namespace vantora
