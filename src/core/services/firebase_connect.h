#pragma once

#include "core/backend/backend_app.h"
#include "core/model/event_model.h"
#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/pre_registration_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"
#include "core/model/fee_model.h"
#include "core/model/receipt_model.h"
#include "core/services/collection_changes.h"
#include "core/services/desk_payment.h"
#include "core/services/document_changes.h"
#include "core/services/family_account.h"
#include "core/services/fee_schedule.h"
#include "core/services/import_preview.h"
#include "core/services/import_undo.h"
#include "core/services/next_term_preview.h"
#include "core/services/outstanding.h"
#include "core/services/payments_page.h"
#include "core/services/parent_lookup.h"
#include "core/services/pending_pre_registration.h"
#include "core/services/record_stream.h"
#include "core/services/report_card.h"
#include "core/services/school_identity.h"
#include "core/services/school_overview.h"
#include "core/services/term_money.h"
#include "core/services/search_results.h"
#include "core/services/teacher_deletion.h"
#include "core/sheets/sheet_table.h"
#include "core/sheets/work_progress.h"

#include <QFuture>
#include <QHash>
#include <QSet>

#include <memory>

namespace vantora {

// A group's students, and at the same positions the parent each student refers to.
struct StudentsWithParents
{
    QList<StudentModel> students;
    QList<ParentModel> parents;
};

// A family: the parents' record and the students whose parent it is.
struct Family
{
    // Every field absent when the record is not stored.
    ParentModel parent;
    // By name, then family name.
    QList<StudentModel> children;
};

// A student of a past group with the parent record read for it (every field absent
// when the student has no stored parent).
struct ArchiveStudent
{
    StudentModel student;
    ParentModel parent;
};

// What a group's roster shows, read in one operation: the students with their parents,
// who of them has paid in the term, and the group with its teacher.
struct Roster
{
    StudentsWithParents students;
    GroupModel group;
    // Absent when the group names no teacher or the teacher cannot be read.
    std::optional<TeacherModel> teacher;
    // Absent, with the reason, when the payments cannot be read: the students still show.
    std::optional<QSet<QString>> paidStudents;
    QString paymentsError;
};

// The gateway through which screens read and write the school's data and accounts.
// Every operation runs on the backend's worker thread and reports its result, or its
// failure as a BackendError, through the returned QFuture. An object holds nothing
// between calls: create one wherever needed.
//
// One user action is one operation. The school's jobs that read and write (record a
// payment, register a family, add a teacher or an administrator, place a student in a
// group, open or end a term, admit a pre-registration, add a group or a mark) each run
// whole on the worker in one atomic write, with what they depend on checked inside it.
//
// Where the operations live, by subject:
//   firebase_connect.cpp                  accounts, identifiers, pictures
//   firebase_connect_reads.cpp            single documents and whole lists
//   firebase_connect_families.cpp         registerFamily, students and parents, placeStudentInGroup
//   firebase_connect_staff.cpp            addTeacher, deleteTeacher, addAdministrator
//   firebase_connect_payments.cpp         recordPayment, payment reads and pages, getPaidStudents
//   firebase_connect_roster.cpp           getRoster, getSpecificStudents
//   firebase_connect_terms.cpp            openSession, endCurrentSession, groups and sessions
//   firebase_connect_next_term.cpp        the next term's preview, its rollover and the undo
//   firebase_connect_marks.cpp            recordMark, addGrade
//   firebase_connect_archive.cpp          past terms' groups and students
//   firebase_connect_pre_registration.cpp the pre-registrations and their admission
//   firebase_connect_parent_lookup.cpp    parents by identifier, for message lists
//   firebase_connect_batches.cpp          long lists a part at a time
//   firebase_connect_writes.cpp           events and other single writes
//   firebase_connect_search.cpp           search (school_search.h)
//   firebase_connect_desk.cpp             fees, family accounts, receipts, who still owes
//   firebase_connect_desk_jobs.cpp        setFee, copyPreviousFees, takeDeskPayment, cancelReceipt
//   firebase_connect_reports.cpp          report cards
//   firebase_connect_overview.cpp         the school at a glance, counted by the store
//   firebase_connect_money.cpp            the term's money at a glance
//   firebase_connect_sheets.cpp           importing a file and its undo, lists read whole for export
class FirebaseConnect
{
public:
    explicit FirebaseConnect(BackendApp &app = BackendApp::defaultApp()) : m_app(&app) {}

    // Accounts
    QFuture<void> signIn(const QString &email, const QString &password);
    QFuture<void> signOut();
    QFuture<std::optional<AuthUser>> currentUser();
    // Creates an account with the deployment's initial account password.
    QFuture<void> createAccount(const QString &email);
    // Deletes the account of that address, if there is one.
    QFuture<void> deleteUser(const QString &email);
    // The addresses listed in "admin" (documents without a text "email" are left out).
    QFuture<QStringList> getAdminEmails();

    // Identifiers and pictures
    static QString newDocumentId();
    // The deployment's pictures for a record without one of its own (the default) and
    // for a record whose picture is not known (the placeholder).
    QString defaultPictureUrl() const;
    QString placeholderPictureUrl() const;
    // The school's name, address and logo for the documents it prints.
    SchoolIdentity schoolIdentity() const;
    // Uploads the local file under "pictures/<date-time><file name without blanks>" and
    // returns its download URL.
    QFuture<QString> uploadPicture(const QString &localFile);
    // The bytes of a picture whose download URL names an object of the school's
    // backend, for URLs that only the backend can resolve (isBackendPictureUrl).
    QFuture<QByteArray> downloadPicture(const QString &url);
    static bool isBackendPictureUrl(const QString &url);

    // Single documents
    QFuture<ParentModel> getParent(const QString &id);
    // The parent's record and its children, in one operation.
    QFuture<Family> getFamily(const QString &parentId);
    // The parents of these identifiers in one backend call: one answer per distinct
    // identifier, in the order given, also for those that name no parent or cannot be read.
    QFuture<QList<ParentLookup>> getParentLookups(const QStringList &ids);
    QFuture<StudentModel> getStudent(const QString &id);
    QFuture<TeacherModel> getTeacher(const QString &id);
    QFuture<GroupModel> getGroup(const QString &id);
    QFuture<QString> getCurrentSession();
    QFuture<TeacherModel> getCurrentUser();

    // Lists
    QFuture<QList<SessionModel>> getSessions();
    QFuture<QList<SessionModel>> getOldSessions();
    QFuture<QList<GradeModel>> getStudentGrades(const StudentModel &student);
    QFuture<QList<PaymentModel>> getPayments();
    QFuture<QList<PaymentModel>> getSessionPayments(const QString &sessionId);
    // The students among `studentIds` that have at least one payment in the session: one
    // indexed read for a group's students (Query::MaxInValues at a time).
    QFuture<QSet<QString>> getPaidStudents(const QString &sessionId, const QStringList &studentIds);
    QFuture<QList<TeacherModel>> getTeachers();
    QFuture<QList<EventModel>> getEvents();
    QFuture<QList<ParentModel>> getAllParents();
    QFuture<QList<GroupModel>> getGroups(const QString &level, const QString &sublevel);
    // The groups of that session, level and sub-level; a level is looked up under every
    // name its groups may be stored with (storedLevelNames()). In identifier order.
    QFuture<QList<GroupModel>> getGroupsBySession(const QString &sessionId, const QString &level,
                                                  const QString &sublevel);
    QFuture<StudentsWithParents> getSpecificStudents(const QString &groupId);
    // The students who were in that group: those who have moved on (it is in their
    // oldGroups) and those still in it, once each, in identifier order.
    QFuture<QList<ArchiveStudent>> getArchiveStudents(const QString &groupId);
    // The stored parents of those identifiers, by identifier; missing ones are left out.
    QFuture<QHash<QString, ParentModel>> getParents(const QStringList &ids);
    // A long list a part at a time: up to `limit` payments after the one whose identifier
    // is `afterId` (from the first when it is empty), in the order of getPayments(). Each
    // payment's id is its document identifier, whatever its stored `id` field says.
    QFuture<QList<PaymentModel>> getPaymentsPage(const QString &afterId, int limit);
    // The stored payments among those identifiers, in identifier order, each with its
    // document identifier as id; identifiers that name no payment are left out.
    QFuture<QList<PaymentModel>> getPaymentsByIds(const QStringList &ids);
    // Up to `limit` payments newest first (payments_page.h), from the first when `cursor`
    // is empty or after the page whose `next` it is; with a filter, only the payments it
    // lets through (a page may then hold fewer, while `next` says there is more). Each
    // payment's id is its document identifier.
    QFuture<PaymentsPage> getPaymentsNewestFirst(const QString &cursor, int limit, const PaymentFilter &filter = {});
    // The first `limit` parents in identifier order (the order of getAllParents()).
    QFuture<QList<ParentModel>> getFirstParents(int limit);
    // The students of those identifiers that exist, in one read; the others are left out.
    // Each student's id is its document identifier, whatever its stored `id` field says.
    QFuture<QList<StudentModel>> getStudentsByIds(const QStringList &ids);

    // Search: the students, families, teachers and groups of the current term that match
    // every word of the text (letter case, accents, word order and one mistake aside; a
    // phone number whatever its spacing, or its last digits), at most `perKind` of each.
    QFuture<SearchResults> search(const QString &text, int perKind);

    // The front desk. Amounts are in the currency's minor units (money()).
    Money money() const;
    // The fees of the term (the current one when empty).
    QFuture<QList<FeeModel>> getFees(const QString &sessionId = {});
    // What the fees page shows: the current term, its fees and its groups.
    QFuture<FeeSchedule> getFeeSchedule();
    // A family's account for the term (the current one when empty): its children, their
    // fees, payments and balances, the terms that can be looked at, and its receipts.
    QFuture<FamilyAccount> getFamilyAccount(const QString &parentId, const QString &sessionId = {});
    QFuture<ReceiptModel> getReceipt(const QString &receiptId);
    // Every child of the current term who still owes, with the term's totals.
    QFuture<Outstanding> getOutstanding();

    // Report cards. The terms a report card can be made for: the current term first,
    // then the earlier terms the student has marks in, newest first.
    QFuture<QList<SessionModel>> getReportCardTerms(const QString &studentId);
    // The student's report card for the term; refused when the student is not stored.
    QFuture<ReportCard> getReportCard(const QString &studentId, const QString &sessionId);
    // A report card for each student of the group, for the group's term, in the
    // roster's order; refused when the group is not stored.
    QFuture<QList<ReportCard>> getGroupReportCards(const QString &groupId);

    // The current term at a glance: students per level and sub-level, the groups without
    // a responsible teacher, the pre-registrations waiting. The store counts; no
    // student is read.
    QFuture<SchoolOverview> getSchoolOverview();
    // The current term's payments per week beside the term before, and the totals of
    // getOutstanding(); empty when no term is current.
    QFuture<TermMoney> getTermMoney();

    // Live lists, owned by `owner`; they deliver at once and after every change.
    RecordStream<StudentModel> *getStudentsStream(QObject *owner);
    // Signals every change to these collections (Student, Payment, ...), owned by `owner`:
    // for pages that read again what they show.
    CollectionChanges *watchChanges(QObject *owner, const QStringList &collections);
    // Tells which documents of the collection changed, owned by `owner`: for a long list
    // that reads again only those.
    DocumentChanges *watchDocuments(QObject *owner, const QString &collection);
    // Every pending pre-registration, one entry per document: one that cannot be read
    // is delivered with its problem instead of failing the whole list.
    RecordStream<PendingPreRegistration> *getPreRegisteredStream(QObject *owner);

    // School jobs, each one atomic write.
    // Records the student's payment on the current term, dated today; refused, with
    // nothing stored, when no term is current (also when it ended meanwhile) or the
    // amount is empty or blank. Returns the stored payment.
    QFuture<PaymentModel> recordPayment(const QString &studentId, const QString &amount);
    // Stores the student, and with it the parent and the parent's sign-in account when
    // `parentIsNew`; an existing parent is reused and must still be stored. All or nothing.
    QFuture<void> registerFamily(const ParentModel &parent, bool parentIsNew, const StudentModel &student);
    // Moves the student, as stored now, into the group: its group so far is appended to
    // its oldGroups (as it is, even empty or null).
    QFuture<void> placeStudentInGroup(const QString &studentId, const QString &groupId);
    // A new group of the current term at that level and sub-level, named "Group N" after
    // the groups the term has there; refused when no term is current. Returns it.
    QFuture<GroupModel> addGroupToCurrentTerm(const QString &level, const QString &sublevel);
    // The signed-in teacher's mark for the student on the current term; the grade's
    // teacher, session and date are filled in here. Returns the stored grade.
    QFuture<GradeModel> recordMark(const QString &studentId, const GradeModel &marks);
    // An administrator of that address with that password: the account is created, or an
    // existing one (a teacher's, a parent's) gets the password, with the "admin" entry in
    // the same write. Refused when the address is listed already or the password is
    // shorter than 8 characters. Returns whether an existing account was given the password.
    QFuture<bool> addAdministrator(const QString &email, const QString &password);
    // The current term's fees, each for a level or for one group (a group's fee wins
    // over its level's), in one write; a change without an amount removes the fee.
    // Refused when no term is current or a group is not of it.
    QFuture<void> setFees(const QList<FeeChange> &changes);
    // Gives the current term the fees of the term before it, where it has none of its
    // own yet; returns how many were copied.
    QFuture<int> copyPreviousFees();
    // One payment at the front desk for one or more children of the family: a Payment
    // per child (as "Pay Session" writes them, with the desk's fields) and a Receipt
    // numbered in its school year, all or nothing. Refused when no term is current, a
    // line is not the family's child or has no amount, the method is not known, or a
    // reference is missing for a cheque, a transfer or a card.
    QFuture<ReceiptModel> takeDeskPayment(const DeskPayment &payment);
    // Marks the receipt cancelled with the reason, and removes its payments, in one write.
    QFuture<ReceiptModel> cancelReceipt(const QString &receiptId, const QString &reason);
    // The group's roster: independent reads done in one operation.
    QFuture<Roster> getRoster(const QString &groupId, const QString &sessionId);

    // Writes
    QFuture<void> addStudent(const QString &id, const DocumentData &map);
    QFuture<void> updateStudent(const QString &id, const DocumentData &map);
    QFuture<void> deleteStudent(const QString &id);
    QFuture<void> addParent(const QString &id, const DocumentData &map);
    QFuture<void> updateParent(const QString &id, const DocumentData &map);
    QFuture<void> addTeacher(const QString &id, const DocumentData &map);
    QFuture<void> updateTeacher(const QString &id, const DocumentData &map);
    // Deletes the teacher's document and the sign-in account made for the teacher, even
    // after the document's e-mail address was changed; an administrator's account is kept.
    QFuture<TeacherDeletion> deleteTeacher(const QString &id);
    QFuture<void> addGroup(const QString &id, const DocumentData &map);
    QFuture<void> updateGroup(const QString &id, const DocumentData &map);
    QFuture<void> addSession(const QString &id, const DocumentData &map);
    QFuture<void> updateSession(const QString &id, const DocumentData &map);
    // Makes every stored session not current and adds the new one, all or nothing.
    QFuture<void> openSession(const QString &id, const DocumentData &map);
    // Makes every current session not current, all or nothing; returns how many were.
    QFuture<int> endCurrentSession();

    // The next term. The current term's groups with their students, and the teachers.
    QFuture<NextTermPreview> getNextTermPreview();
    // Whether a term is current, and the latest rollover with what changed since.
    QFuture<NextTermOffer> getNextTermOffer();
    // The signed-in administrator opens the next term: after a backup of the embedded
    // store, one atomic write makes the new term the only current one, creates its
    // groups, moves each student (the group left is appended to oldGroups; a student
    // who leaves has no group) and records all of it in "Rollover". Refused, with
    // nothing written, when the term or a student changed since the preview.
    QFuture<NextTermOutcome> openNextTerm(const NextTermRequest &request);
    // Puts back exactly what that rollover changed, in one atomic write; refused, naming
    // what changed, when anything it wrote was changed since.
    QFuture<void> undoRollover(const QString &rolloverId);
    QFuture<void> addGrade(const QString &id, const GradeModel &grade);
    QFuture<void> addPayment(const QString &id, const DocumentData &map);
    QFuture<void> addEvent(const DocumentData &map);
    QFuture<void> updateEvent(const QString &id, const DocumentData &map);
    // Refused, with nothing written, when the pre-registration is gone already (another
    // machine admitted or rejected it).
    QFuture<void> deletePreRegistered(const QString &id);
    // Writes the pre-registration stored under that document identifier as the student
    // of the same identifier and deletes it, all or nothing. Refused, with nothing
    // written, when that student already exists, when the pre-registration cannot be
    // read or names no stored parent, or when it is gone.
    QFuture<void> admitPreRegistered(const QString &documentId);

    // Spreadsheets. The dry run of an import: what each row would do, with the likely
    // duplicates; nothing is written.
    QFuture<ImportPreview> previewImport(const ImportRequest &request, std::shared_ptr<WorkProgress> progress = {});
    // The signed-in administrator imports the file: the dry run again, then every row
    // that can be imported in one atomic write with the Import record (SchoolImport).
    // The rows left out are written to `reportPath` as CSV when there are any.
    QFuture<ImportOutcome> importStudents(const ImportRequest &request, const QString &reportPath = {},
                                          std::shared_ptr<WorkProgress> progress = {});
    // The latest import not undone, with what changed since.
    QFuture<ImportUndoOffer> getImportUndoOffer();
    // Removes exactly what that import created, in one atomic write; refused, naming
    // them, when any of it changed since.
    QFuture<void> undoImport(const QString &importId);
    // Every student with parents and group, and every payment with its student, receipt
    // number and method, as tables to export.
    QFuture<SheetTable> getStudentsSheet();
    QFuture<SheetTable> getPaymentsSheet();

private:
    BackendApp *m_app;
};

} // namespace vantora
