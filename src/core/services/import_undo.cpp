/*
 * Finds the newest import that can still be undone, lists what stands in its way, and undoes it.
 * The Import record drives all of this: changesSince() compares each document and account it names
 * with what is stored now and looks for later data that depends on them. undo() runs that
 * comparison again, then builds one batch whose conditions repeat the document checks at commit,
 * and hands it over together with the account removals.
 */
#include "core/services/import_undo.h"

#include "core/backend/backend_error.h"
#include "core/backend/value_codec.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/model/grade_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/student_model.h"
#include "core/services/document_path.h"
#include "core/services/rollover_documents.h"

#include <QSet>

namespace vantora {

using namespace rollover_documents;

namespace {

// Starts with a space because it is appended straight after the description of a change.
const QString kSince = QStringLiteral(" since the import.");
// Lines named in a refusal; the rest are counted.
constexpr int kShownChanges = 20;

QString collectionOf(const QString &path)
{
    return path.section(u'/', 0, -2);
}

QString idOf(const QString &path)
{
    return path.section(u'/', -1);
}

QList<StoredDocument> storedByIds(DocumentStore &store, const QString &collection, const QStringList &ids)
{
    return store.getAllStored(collection, ids);
}

// Documents whose `field` refers to one of the paths, Query::MaxInValues at a time.
QList<StoredDocument> referringTo(DocumentStore &store, const QString &collection, const QString &field,
                                  const QStringList &paths)
{
    // The paths are wrapped as DocumentReference values because the field holds references, not
    // text. An empty list of paths runs no query and gives an empty result.
    QList<StoredDocument> found;
    for (qsizetype at = 0; at < paths.size(); at += Query::MaxInValues) {
        QVariantList values;
        for (const QString &path : paths.mid(at, Query::MaxInValues))
            values.append(QVariant::fromValue(DocumentReference{path}));
        found.append(store.queryStored(Query{collection, {}}.whereIn(field, values)));
    }
    return found;
}

} // namespace

std::optional<ImportRecord> ImportUndo::latest(DocumentStore &store)
{
    std::optional<ImportRecord> newest;
    for (const Document &document :
         store.query(Query{ImportRecord::collection(), {}}.where(ImportRecord::Key::undone, false))) {
        ImportRecord record = ImportRecord::fromDocument(document.data, document.id);
        // Picked by the time of the import, not by the order the store returns. A record that
        // cannot be read throws from fromDocument() and ends the search.
        if (!newest || record.at > newest->at)
            newest = std::move(record);
    }
    return newest;
}

ImportUndoOffer ImportUndo::offer(BackendApp &app)
{
    ImportUndoOffer offer;
    offer.record = latest(app.store());
    // Without a record `changes` is empty too, so a caller must look at `record` before taking an
    // empty list to mean that an undo is possible.
    if (offer.record)
        offer.changes = changesSince(app, *offer.record);
    return offer;
}

QStringList ImportUndo::changesSince(BackendApp &app, const ImportRecord &record)
{
    DocumentStore &store = app.store();
    QStringList lines;
    // Grouped so that each collection is read with one call instead of one per document.
    QHash<QString, QStringList> idsByCollection;
    for (const ImportRecord::Created &created : record.created)
        idsByCollection[collectionOf(created.path)].append(idOf(created.path));
    QHash<QString, QByteArray> storedNow;
    for (auto it = idsByCollection.cbegin(); it != idsByCollection.cend(); ++it) {
        // The full path is rebuilt as the key because created.path is what the loop below looks
        // up.
        for (const StoredDocument &document : storedByIds(store, it.key(), it.value()))
            storedNow.insert(documentPath(it.key(), document.id), document.bytes);
    }
    QStringList students;
    QStringList studentPaths;
    QStringList parentPaths;
    for (const ImportRecord::Created &created : record.created) {
        const auto found = storedNow.constFind(created.path);
        // A deleted document is described from the data the import wrote, as nothing else is left
        // of it; a changed one is described as it stands now. Equal bytes settle the common case
        // without decoding, and sameFields() then accepts the same content encoded differently.
        if (found == storedNow.cend())
            lines.append(describePath(created.path, created.data) + QStringLiteral(" was deleted") + kSince);
        else if (*found != encodeDocument(created.data) && !sameFields(decodeDocument(*found), created.data))
            lines.append(describePath(created.path, decodeDocument(*found)) + QStringLiteral(" was changed") + kSince);
        // Deleted students and parents are collected as well, so payments, marks and siblings that
        // still refer to them are found.
        if (collectionOf(created.path) == StudentModel::collection()) {
            students.append(idOf(created.path));
            studentPaths.append(created.path);
        } else if (collectionOf(created.path) == ParentModel::collection()) {
            parentPaths.append(created.path);
        }
    }
    for (const ImportRecord::Account &account : record.accounts) {
        // An account that is gone gives no record, which also differs from the expected path, so
        // one test covers both deletion and reassignment.
        if (app.accounts().recordOf(account.uid) != std::optional<QString>(account.record))
            lines.append(QStringLiteral("The sign-in account of %1 was deleted or given to another record")
                             .arg(account.email)
                         + kSince);
    }
    // The imported students refer to the imported parents themselves; without this set each of
    // them would be reported as a sibling registered later.
    const QSet<QString> imported(studentPaths.cbegin(), studentPaths.cend());
    for (const StoredDocument &student :
         referringTo(store, StudentModel::collection(), StudentModel::Key::parent, parentPaths)) {
        if (!imported.contains(documentPath(StudentModel::collection(), student.id)))
            lines.append(describe(StudentModel::collection(), student.id, decodeDocument(student.bytes))
                         + QStringLiteral(" was registered with an imported family") + kSince);
    }
    // Payments and marks are looked up by the students' identifiers, while the sibling search
    // above uses paths. They are reported as a count, not one line each.
    const qsizetype payments =
        storedWhereIn(store, PaymentModel::collection(), PaymentModel::Key::student, students).size();
    if (payments > 0)
        lines.append(QStringLiteral("%1 payment(s) of imported students were recorded").arg(payments) + kSince);
    const qsizetype marks = storedWhereIn(store, GradeModel::collection(), GradeModel::Key::student, students).size();
    if (marks > 0)
        lines.append(QStringLiteral("%1 mark(s) of imported students were recorded").arg(marks) + kSince);
    return lines;
}

void ImportUndo::undo(BackendApp &app, const QString &importId, const QString &by)
{
    const QString recordPath = documentPath(ImportRecord::collection(), importId);
    const std::optional<Document> document = app.store().get(recordPath);
    if (!document)
        throw BackendError(QStringLiteral("The import %1 is not stored.").arg(importId));
    const ImportRecord record = ImportRecord::fromDocument(document->data, importId);
    if (record.undone)
        throw BackendError(QStringLiteral("The import of %1 was undone already.").arg(record.fileName));
    // Worked out afresh rather than taken from an earlier offer(), which may be out of date by the
    // time staff confirm.
    const QStringList changes = changesSince(app, record);
    if (!changes.isEmpty())
        throw BackendError(QStringLiteral("The import of %1 cannot be undone: %2")
                               .arg(record.fileName, shortened(changes, kShownChanges).join(u' ')));
    WriteBatch batch;
    // Guards against two undos of the same import: the one that commits second no longer finds
    // `undone` false and fails with this message.
    batch.require(recordPath, {{ImportRecord::Key::undone, false}},
                  QStringLiteral("The import of %1 was undone meanwhile.").arg(record.fileName));
    for (const ImportRecord::Created &created : record.created) {
        // The check above ran before the commit, so each document is also required to hold what
        // the import wrote when the batch is applied. A single mismatch stops the whole batch,
        // hence "Nothing was undone."
        batch.require(created.path, created.data,
                      describePath(created.path, created.data) + QStringLiteral(" was changed") + kSince
                          + QStringLiteral(" Nothing was undone."));
        batch.remove(created.path);
    }
    // The record is kept and marked, not deleted, so latest() passes over it and a repeated undo
    // can say that it was done already.
    batch.update(recordPath, {{ImportRecord::Key::undone, true},
                              {ImportRecord::Key::undoneAt, Clock::now().toUTC()},
                              {ImportRecord::Key::undoneBy, by}});
    AccountWrites accounts;
    // The record's path goes along with the uid so that an account is removed only while it still
    // belongs to that record.
    for (const ImportRecord::Account &account : record.accounts)
        accounts.removed.append({account.uid, account.record});
    // Accounts and documents go in one commit, so that no account is left signing in for a deleted
    // record.
    app.accountsAndDocuments().commit(accounts, batch);
}

} // namespace vantora
