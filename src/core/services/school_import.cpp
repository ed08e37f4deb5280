/*
 * Turns an import request into one write and commits it. prepare repeats the dry run against the
 * store, then walks the importable rows, collecting documents in a batch, sign-in accounts beside
 * it, and a copy of both in an import record. commit hands the accounts and the batch over in a
 * single call and builds its answer from the prepared data, so it has to be given what prepare
 * returned.
 */
#include "core/services/school_import.h"

#include "core/backend/account_token.h"
#include "core/backend/backend_error.h"
#include "core/backend/document_id.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/document_path.h"
#include "core/services/import_dry_run.h"
#include "core/services/record_accounts.h"

namespace vantora {

namespace {

// An empty setting becomes an absent field rather than an empty text.
OptionalText textOrAbsent(const QString &text)
{
    return text.isEmpty() ? OptionalText() : OptionalText(text);
}

} // namespace

SchoolImport::Prepared SchoolImport::prepare(BackendApp &app, const ImportRequest &request, const QString &by,
                                             WorkProgress *progress)
{
    Prepared prepared;
    prepared.preview = ImportDryRun::run(app.store(), app.accounts(), request, progress);
    if (prepared.preview.studentsToCreate == 0)
        throw BackendError(QStringLiteral("No row of the file can be imported; nothing was written."));

    // Every account the import makes starts with the same initial password: it is hashed
    // once, since hashing is the slow part and the accounts share the password anyway
    // until each parent sets a new one.
    QByteArray passwordHash;
    // A file whose rows only join stored families makes no accounts, so it skips the slow hash.
    if (prepared.preview.familiesToCreate > 0)
        passwordHash = record_accounts::initialPasswordHash(app);
    const QString picture = app.settings().defaultPictureUrl;
    // Taken once, so that all students of one import get the same date even if midnight passes
    // during the loop.
    const QString joined = date_text::yMEd(Clock::today());

    ImportRecord &record = prepared.record;
    record.id = newDocumentId();
    record.at = Clock::now();
    record.by = by;
    record.fileName = request.fileName;
    // Maps the file row that opened a family to its new id. If row 5 opens a family and row 9
    // joins it, row 9 has familyRow 5 and finds the id here. The opening row must come first,
    // since a failed lookup gives an empty id.
    QHash<int, QString> parentOfFamily;
    for (const ImportRowOutcome &row : std::as_const(prepared.preview.rows)) {
        if (!row.imported())
            continue;
        QString parentId;
        if (row.status == ImportRowOutcome::Status::NewFamily) {
            parentId = newDocumentId();
            ParentModel parent = row.row.parent;
            parent.id = parentId;
            parent.image = textOrAbsent(picture);
            const QString path = documentPath(ParentModel::collection(), parentId);
            // Serialized once, so the batch and the import record hold the same content.
            const DocumentData data = parent.toJson();
            prepared.batch.create(path, data);
            record.created.append({path, data});
            const QString email = parent.email.value_or(QString());
            NewAccount account{{newAccountUid(), email}, passwordHash, path};
            prepared.accounts.created.append(account);
            // The record keeps the account's uid, email and document path, but not its password
            // hash.
            record.accounts.append({account.user.uid, email, path});
            parentOfFamily.insert(row.row.row, parentId);
        } else if (row.status == ImportRowOutcome::Status::FamilyInFile) {
            parentId = parentOfFamily.value(row.familyRow);
        } else {
            parentId = row.parentId;
            const QString path = documentPath(ParentModel::collection(), parentId);
            prepared.batch.require(path, {},
                                   QStringLiteral("The family %1 of row %2 is no longer stored; nothing was imported.")
                                       .arg(parentId)
                                       .arg(row.row.row));
        }
        StudentModel student = row.row.student;
        const QString studentId = newDocumentId();
        student.id = studentId;
        student.parent = DocumentReference{documentPath(ParentModel::collection(), parentId)};
        student.image = textOrAbsent(picture);
        student.joinDate = joined;
        const QString path = documentPath(StudentModel::collection(), studentId);
        const DocumentData data = student.toJson();
        prepared.batch.create(path, data);
        record.created.append({path, data});
    }
    // Added after the loop, because only then does the record list every document and account. It
    // does not list itself.
    prepared.batch.create(documentPath(ImportRecord::collection(), record.id), record.toDocument());
    return prepared;
}

ImportOutcome SchoolImport::commit(BackendApp &app, const Prepared &prepared)
{
    app.accountsAndDocuments().commit(prepared.accounts, prepared.batch);
    ImportOutcome outcome;
    outcome.importId = prepared.record.id;
    outcome.preview = prepared.preview;
    outcome.parentsCreated = prepared.record.parentsCreated();
    outcome.studentsCreated = prepared.record.studentsCreated();
    outcome.accountsCreated = int(prepared.accounts.created.size());
    return outcome;
}

} // namespace vantora
