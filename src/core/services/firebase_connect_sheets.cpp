/*
 * Carries the school's data to and from sheets: previewing, committing and undoing an import of
 * students, and building the student and payment lists for export. Import work is handed to the
 * import classes, with these methods fixing the order of steps and who is named as acting. The
 * exports read the main list first, collect the distinct identifiers it refers to, fetch those
 * records in bulk and let ListSheets lay out the rows.
 */
#include "core/services/firebase_connect.h"

#include "core/model/receipt_model.h"
#include "core/services/firebase_connect_store.h"
#include "core/services/import_dry_run.h"
#include "core/services/import_report.h"
#include "core/services/import_undo.h"
#include "core/services/list_sheets.h"
#include "core/services/school_import.h"
#include "core/services/term_rollover.h"
#include "core/sheets/sheet_file.h"

namespace vantora {

using namespace firebase_connect_store;

QFuture<ImportPreview> FirebaseConnect::previewImport(const ImportRequest &request,
                                                      std::shared_ptr<WorkProgress> progress)
{
    // The shared pointer is captured by value, so the progress object outlives the caller's
    // interest in it until the job is done; the import code gets only a raw pointer.
    return m_app->run([request, progress](BackendApp &app) {
        return ImportDryRun::run(app.store(), app.accounts(), request, progress.get());
    });
}

QFuture<ImportOutcome> FirebaseConnect::importStudents(const ImportRequest &request, const QString &reportPath,
                                                       std::shared_ptr<WorkProgress> progress)
{
    return m_app->run([request, reportPath, progress](BackendApp &app) {
        // Comes before anything is prepared, so a failure here leaves nothing written. The result
        // is passed on as the one who imports.
        const QString by = TermRollover::administrator(app, QStringLiteral("import students"));
        const SchoolImport::Prepared prepared = SchoolImport::prepare(app, request, by, progress.get());
        ImportOutcome outcome = SchoolImport::commit(app, prepared);
        const SheetTable report = ImportReport::table(request.table, outcome.preview);
        // The report is drawn from the committed outcome, so it must follow `commit`. No file is
        // made without a path or without rows, and `reportPath` is set here only after the write
        // has returned.
        if (!reportPath.isEmpty() && !report.rows.isEmpty()) {
            SheetFile::write(report, reportPath, SheetFormat::Csv);
            outcome.reportPath = reportPath;
        }
        return outcome;
    });
}

QFuture<ImportUndoOffer> FirebaseConnect::getImportUndoOffer()
{
    return m_app->run([](BackendApp &app) { return ImportUndo::offer(app); });
}

QFuture<void> FirebaseConnect::undoImport(const QString &importId)
{
    return m_app->run([importId](BackendApp &app) {
        // The administrator is settled while the arguments are evaluated, so if that throws, the
        // undo does not start.
        ImportUndo::undo(app, importId, TermRollover::administrator(app, QStringLiteral("undo an import")));
    });
}

QFuture<SheetTable> FirebaseConnect::getStudentsSheet()
{
    return m_app->run([](BackendApp &app) {
        DocumentStore &store = app.store();
        const QList<StudentModel> students = identifiedRecordsOf<StudentModel>(store.queryStored(Query{kStudent, {}}));
        // Sets, so that a parent shared by siblings or a group shared by a class is requested
        // once. Students with parents P1, P1 and none give P1 and an empty text, which is removed
        // below.
        QSet<QString> parentIds;
        QSet<QString> groupIds;
        for (const StudentModel &student : students) {
            parentIds.insert(student.parentId().value_or(QString()));
            groupIds.insert(student.group.value_or(QString()));
        }
        // Empty text stands for "no parent" or "no group" and names no document, so it must not
        // reach the bulk reads.
        parentIds.remove(QString());
        groupIds.remove(QString());
        const QHash<QString, ParentModel> parents =
            readByIds<ParentModel>(store, kParent, QStringList(parentIds.cbegin(), parentIds.cend()));
        const QHash<QString, GroupModel> groups =
            readByIds<GroupModel>(store, kGroup, QStringList(groupIds.cbegin(), groupIds.cend()));
        return ListSheets::students(students, parents, groups);
    });
}

QFuture<SheetTable> FirebaseConnect::getPaymentsSheet()
{
    return m_app->run([](BackendApp &app) {
        DocumentStore &store = app.store();
        const QList<PaymentModel> payments = identifiedRecordsOf<PaymentModel>(store.queryStored(Query{kPayment, {}}));
        QSet<QString> studentIds;
        QSet<QString> receiptIds;
        for (const PaymentModel &payment : payments) {
            studentIds.insert(payment.student.value_or(QString()));
            receiptIds.insert(payment.receipt.value_or(QString()));
        }
        studentIds.remove(QString());
        receiptIds.remove(QString());
        const QHash<QString, StudentModel> students =
            readByIds<StudentModel>(store, kStudent, QStringList(studentIds.cbegin(), studentIds.cend()));
        // Only the number of each receipt is needed, so the plain documents are read and no
        // receipt records are built. A receipt without that field gives an empty text, and one
        // that is not returned has no entry.
        QHash<QString, QString> numbers;
        for (const Document &receipt :
             store.getAll(ReceiptModel::collection(), QStringList(receiptIds.cbegin(), receiptIds.cend())))
            numbers.insert(receipt.id, receipt.data.value(ReceiptModel::Key::number).toString());
        return ListSheets::payments(payments, students, numbers, app.settings().money());
    });
}

} // namespace vantora
