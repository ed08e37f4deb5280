// The school's jobs that read and write, each one data-service operation and one atomic
// write, on both backends: what they store, what they refuse, and that a failure in the
// middle leaves nothing behind.

#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/firebase_connect.h"
#include "core/services/record_accounts.h"
#include "support/small_school.h"
#include "support/store_faults.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// Exercises single operations of FirebaseConnect against a store that starts without records: a
// test builds the little it needs, calls the operation, then reads the documents and accounts
// back. init() makes the backend for the current data row and fixes the date, and cleanup() undoes
// both. The helpers below build matching parents, students and teacher fields. Failure cases
// either hand over bad input or make one collection refuse writes, and then check that neither
// documents nor accounts were left. Setup writes to a collection have to come before
// refuseWritesTo() closes it.
const QString kRefused = kRefusedByStore;

// Only the identifier and the address vary, since those are what the tests look up afterwards. The
// identifier must be the one given to newStudent() as its parent.
ParentModel newParent(const QString &id, const QString &email)
{
    ParentModel parent;
    parent.id = id;
    parent.name = u"Amel"_s;
    parent.familyName = u"Benali"_s;
    parent.email = email;
    parent.phoneNumber = u"0555 526 589"_s;
    return parent;
}

// The parent is held as a reference, so "p1" becomes the path "Parent/p1". No group is set.
StudentModel newStudent(const QString &id, const QString &parentId)
{
    StudentModel student;
    student.id = id;
    student.name = u"Lea"_s;
    student.familyName = u"Benali"_s;
    student.parent = DocumentReference{u"Parent/"_s + parentId};
    return student;
}

// Returns plain fields because addTeacher() takes them in that form. The identifier appears inside
// the data as well as being passed beside it.
DocumentData teacherFields(const QString &id, const QString &email)
{
    return {{u"id"_s, id}, {u"name"_s, u"Nadia"_s}, {u"familyName"_s, u"Haddad"_s}, {u"email"_s, email}};
}

} // namespace

class SchoolJobsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test repeats the test slots for each backend row added here; init() picks up the current
    // one.
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup();

    void recordPaymentStoresOnTheCurrentTerm();
    void recordPaymentRefusals_data();
    void recordPaymentRefusals();
    void registerFamilyWithANewParent();
    void registerFamilyReusesAStoredParent();
    void registerFamilyLeavesNothingWhenAWriteFails_data();
    void registerFamilyLeavesNothingWhenAWriteFails();
    void addTeacherLeavesNoAccountWhenTheRecordFails();
    void addAdministratorCreatesOrReusesTheAccount();
    void addAdministratorRefusals_data();
    void addAdministratorRefusals();
    void placeStudentInGroupKeepsTheHistory();
    void addGroupToCurrentTermNumbersItsGroups();
    void recordMarkFillsTeacherAndTerm();
    void rosterReadsEverythingAtOnce();
    void rejectingRemovesAPreRegistrationOnce();

private:
    // Valid only between init() and cleanup(), as the pointer is dereferenced unchecked.
    TempBackend &backend() { return *m_backend; }
    QList<Document> all(const QString &collection) { return m_backend->all(collection); }

    std::unique_ptr<TempBackend> m_backend;
};

// Unlike a test with a shared seed, nothing is stored here: several tests count whole collections
// and rely on starting from none.
void SchoolJobsTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
    // Payments are dated from this clock, so the date a test expects does not depend on the day it
    // runs.
    Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC));
}

void SchoolJobsTest::cleanup()
{
    // The fixed time is set through a static call and would outlast this test, so it is given back
    // here.
    Clock::setFixed(std::nullopt);
    m_backend.reset();
}

void SchoolJobsTest::recordPaymentStoresOnTheCurrentTerm()
{
    // Two terms are stored and one is current, so the payment can get "now" only by looking at
    // that flag.
    SmallSchool(backend()).session(u"old"_s, false).session(u"now"_s, true);
    const PaymentModel paid = await(FirebaseConnect().recordPayment(u"st1"_s, u"4500"_s));
    const QList<Document> stored = all(u"Payment"_s);
    QCOMPARE(stored.size(), 1);
    // A payment returned without an identifier becomes an empty string here and fails the
    // comparison instead of throwing.
    QCOMPARE(stored.first().id, paid.id.value_or(QString()));
    // The returned model must be exactly what was stored, so a caller can show it without reading
    // it again.
    QCOMPARE(stored.first().data, paid.toJson());
    QCOMPARE(paid.sessionId, OptionalText(u"now"_s));
    QCOMPARE(paid.student, OptionalText(u"st1"_s));
    QCOMPARE(paid.amount, OptionalText(u"4500"_s));
    // The expected text comes from the same kind of formatter the school uses for dates, so this
    // checks which day was stored, not how it is spelled.
    QCOMPARE(paid.date, OptionalText(date_text::yMEd(QDate(2026, 12, 15))));
}

void SchoolJobsTest::recordPaymentRefusals_data()
{
    QTest::addColumn<bool>("termIsCurrent");
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("refusedCollection");
    QTest::addColumn<QString>("failure");
    // Each row departs from a valid payment in one respect, so the failure text can be traced to a
    // single cause.
    QTest::newRow("no current term") << false << u"st1"_s << u"4500"_s << QString() << u"No session is current"_s;
    QTest::newRow("no amount") << true << u"st1"_s << QString() << QString() << u"Please fill all the fields"_s;
    // Spaces and a tab count as no amount, so the check has to trim before it tests for empty.
    QTest::newRow("blank amount") << true << u"st1"_s << u" \t "_s << QString() << u"Please fill all the fields"_s;
    QTest::newRow("no student") << true << QString() << u"4500"_s << QString() << u"no identifier"_s;
    QTest::newRow("store refuses the write") << true << u"st1"_s << u"4500"_s << u"Payment"_s << kRefused;
}

void SchoolJobsTest::recordPaymentRefusals()
{
    QFETCH(bool, termIsCurrent);
    QFETCH(QString, student);
    QFETCH(QString, amount);
    QFETCH(QString, refusedCollection);
    QFETCH(QString, failure);
    // The term is stored in every case and only its flag differs. In the first row a term exists
    // but is not current, and it must not be taken as a substitute.
    SmallSchool(backend()).session(u"term"_s, termIsCurrent);
    if (!refusedCollection.isEmpty())
        QVERIFY(refuseWritesTo(backend(), refusedCollection));
    const QString message = failureOf(FirebaseConnect().recordPayment(student, amount));
    QVERIFY2(message.contains(failure), qPrintable(message));
    // Holds for bad input and for a refusing store alike: no payment may remain.
    QVERIFY(all(u"Payment"_s).isEmpty());
}

void SchoolJobsTest::registerFamilyWithANewParent()
{
    const ParentModel parent = newParent(u"p1"_s, u"amel@family.test"_s);
    // True asks for a new parent, so three things are made together: the parent, the student and
    // the parent's sign-in account.
    await(FirebaseConnect().registerFamily(parent, true, newStudent(u"s1"_s, u"p1"_s)));
    QCOMPARE(backend().get(u"Parent/p1"_s)->data, parent.toJson());
    QCOMPARE(backend().get(u"Student/s1"_s)->data, newStudent(u"s1"_s, u"p1"_s).toJson());
    // The account signs in with the initial password and belongs to the parent's record.
    const std::optional<AuthUser> account = backend().findAccount(u"amel@family.test"_s);
    QVERIFY(account);
    // Looks the account up from the record's side, while the line above found it by address. The
    // two must be the same account, which proves the tie between them.
    const std::optional<AuthUser> tied = await(backend().app().run(
        [](BackendApp &app) { return app.accounts().findByRecord(u"Parent/p1"_s); }));
    QCOMPARE(tied, account);
    backend().signIn(u"amel@family.test"_s);
    QCOMPARE(backend().currentUser(), account);
}

void SchoolJobsTest::registerFamilyReusesAStoredParent()
{
    SmallSchool(backend()).parent(u"p1"_s, u"Amel"_s, u"Benali"_s, u"0555"_s);
    // Kept so that the stored parent can be compared after the call: with false, registerFamily()
    // may refer to the parent but must not rewrite it.
    const DocumentData parentBefore = backend().get(u"Parent/p1"_s)->data;
    // The identifier is passed separately so that the model has one whatever the stored fields
    // contain.
    const ParentModel parent = ParentModel::fromJson(parentBefore, u"p1"_s);
    await(FirebaseConnect().registerFamily(parent, false, newStudent(u"s2"_s, u"p1"_s)));
    QCOMPARE(backend().get(u"Parent/p1"_s)->data, parentBefore);
    QVERIFY(backend().get(u"Student/s2"_s));

    // A parent removed meanwhile by another machine is not referred to.
    backend().remove(u"Parent/p1"_s);
    // The caller still holds the model read earlier, so the operation must look at the store again
    // rather than rely on what it is given.
    const QString message = failureOf(FirebaseConnect().registerFamily(parent, false, newStudent(u"s3"_s, u"p1"_s)));
    QVERIFY2(message.contains(u"no longer stored"_s), qPrintable(message));
    QVERIFY(!backend().get(u"Student/s3"_s));
}

void SchoolJobsTest::registerFamilyLeavesNothingWhenAWriteFails_data()
{
    QTest::addColumn<QString>("refusedCollection");
    QTest::addColumn<QString>("takenStudent");
    QTest::addColumn<QString>("failure");
    // In the last row nothing is refused by the store; the student's identifier is already in use.
    // Registration must create, never overwrite.
    QTest::newRow("parent refused") << u"Parent"_s << QString() << kRefused;
    QTest::newRow("student refused") << u"Student"_s << QString() << kRefused;
    QTest::newRow("student already stored") << QString() << u"s1"_s << u"already exists"_s;
}

void SchoolJobsTest::registerFamilyLeavesNothingWhenAWriteFails()
{
    QFETCH(QString, refusedCollection);
    QFETCH(QString, takenStudent);
    QFETCH(QString, failure);
    if (!takenStudent.isEmpty())
        backend().set(u"Student/"_s + takenStudent, {{u"name"_s, u"Other"_s}});
    // Taken after the other student is stored, so it is 1 in the "already stored" row and 0 in the
    // others, and must be the same after the failure.
    const int studentsBefore = int(all(u"Student"_s).size());
    if (!refusedCollection.isEmpty())
        QVERIFY(refuseWritesTo(backend(), refusedCollection));

    const QString message = failureOf(FirebaseConnect().registerFamily(newParent(u"p1"_s, u"amel@family.test"_s), true,
                                                                       newStudent(u"s1"_s, u"p1"_s)));
    QVERIFY2(message.contains(failure), qPrintable(message));
    // The parent must be missing even when the student was the cause of the failure, and the
    // account as well, or a second attempt would find the address in use.
    QVERIFY(!backend().get(u"Parent/p1"_s));
    QCOMPARE(all(u"Student"_s).size(), studentsBefore);
    QVERIFY(!backend().findAccount(u"amel@family.test"_s));
}

void SchoolJobsTest::addTeacherLeavesNoAccountWhenTheRecordFails()
{
    // A success first, both to show the normal result and to occupy t1 for the next attempt.
    await(FirebaseConnect().addTeacher(u"t1"_s, teacherFields(u"t1"_s, u"nadia@school.test"_s)));
    QVERIFY(backend().get(u"Teacher/t1"_s));
    QVERIFY(backend().findAccount(u"nadia@school.test"_s));

    // A record already stored under the identifier, then a store that refuses the record.
    const QString taken = failureOf(FirebaseConnect().addTeacher(u"t1"_s, teacherFields(u"t1"_s, u"karim@school.test"_s)));
    QVERIFY2(taken.contains(u"already exists"_s), qPrintable(taken));
    QVERIFY(!backend().findAccount(u"karim@school.test"_s));
    // Switched on only now, because the first call had to be able to store t1. The address is the
    // same as in the attempt before, which left it free.
    QVERIFY(refuseWritesTo(backend(), u"Teacher"_s));
    const QString refused = failureOf(FirebaseConnect().addTeacher(u"t2"_s, teacherFields(u"t2"_s, u"karim@school.test"_s)));
    QVERIFY2(refused.contains(kRefused), qPrintable(refused));
    QVERIFY(!backend().findAccount(u"karim@school.test"_s));
    QVERIFY(!backend().get(u"Teacher/t2"_s));
}

void SchoolJobsTest::addAdministratorCreatesOrReusesTheAccount()
{
    const QString password = u"Office-password-1"_s;
    // False means that a new account was made; true, further down, that the address already had
    // one and it was reused.
    QCOMPARE(await(FirebaseConnect().addAdministrator(u"office@school.test"_s, password)), false);
    backend().signIn(u"office@school.test"_s, password);
    QVERIFY(backend().currentUser());

    // A teacher's account keeps its identity and now opens with the typed password only.
    const AuthUser teacher = backend().createAccount(u"nadia@school.test"_s);
    QCOMPARE(await(FirebaseConnect().addAdministrator(u"nadia@school.test"_s, password)), true);
    // Equality with the account from before shows that it was changed in place and not deleted and
    // made again, so whatever is tied to it stays tied.
    QCOMPARE(backend().findAccount(u"nadia@school.test"_s), std::optional<AuthUser>(teacher));
    // Signing in without a password argument uses the initial one. A message, and so a failure, is
    // expected here because the typed password replaced it.
    QVERIFY(!messageOf([&] { backend().signIn(u"nadia@school.test"_s); }).isEmpty());
    backend().signIn(u"nadia@school.test"_s, password);
    QStringList admins = await(FirebaseConnect().getAdminEmails());
    // Sorted so that the comparison does not depend on the order in which the entries are listed.
    admins.sort();
    QCOMPARE(admins, (QStringList{u"nadia@school.test"_s, u"office@school.test"_s}));
}

void SchoolJobsTest::addAdministratorRefusals_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("refuseEntries");
    QTest::addColumn<QString>("failure");
    // The first three rows are refused for their input: a listed address, a password of 5
    // characters where 8 are needed, and a malformed address. The last two pass those checks and
    // fail at the write.
    QTest::newRow("listed already") << u"office@school.test"_s << u"Long-enough-1"_s << false << u"already an administrator"_s;
    QTest::newRow("short password") << u"new@school.test"_s << u"short"_s << false << u"at least 8 characters"_s;
    QTest::newRow("bad address") << u"not an address"_s << u"Long-enough-1"_s << false << u"badly formatted"_s;
    QTest::newRow("entry refused, new account") << u"new@school.test"_s << u"Long-enough-1"_s << true << kRefused;
    QTest::newRow("entry refused, teacher's account") << u"nadia@school.test"_s << u"Long-enough-1"_s << true << kRefused;
}

void SchoolJobsTest::addAdministratorRefusals()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, refuseEntries);
    QFETCH(QString, failure);
    // The one administrator is added before the admin collection is closed, so the list has a
    // known entry to compare with.
    await(FirebaseConnect().addAdministrator(u"office@school.test"_s, u"Office-password-1"_s));
    backend().createAccount(u"nadia@school.test"_s);
    if (refuseEntries)
        QVERIFY(refuseWritesTo(backend(), u"admin"_s));
    // True for the office and the teacher, false for the new and the malformed address. The
    // refusal may neither leave an account behind nor take one away, so the same value is expected
    // afterwards.
    const bool hadAccount = backend().findAccount(email).has_value();

    const QString message = failureOf(FirebaseConnect().addAdministrator(email, password));
    QVERIFY2(message.contains(failure), qPrintable(message));
    // The list is unchanged in each case, the repeated address included: it must not be entered
    // twice.
    QCOMPARE(await(FirebaseConnect().getAdminEmails()), QStringList{u"office@school.test"_s});
    QCOMPARE(backend().findAccount(email).has_value(), hadAccount);
    // A refused write leaves an existing account's password as it was.
    if (email == u"nadia@school.test"_s)
        backend().signIn(email);
}

void SchoolJobsTest::placeStudentInGroupKeepsTheHistory()
{
    SmallSchool(backend()).student(u"s1"_s, u"p1"_s, SmallSchool::studentFields(u"Lea"_s, u"g1"_s, {u"g0"_s}));
    // The student is in g1 with g0 behind her. Moving to g2 appends the group she leaves, so the
    // history becomes g0, g1, oldest first.
    await(FirebaseConnect().placeStudentInGroup(u"s1"_s, u"g2"_s));
    const DocumentData stored = backend().get(u"Student/s1"_s)->data;
    QCOMPARE(stored.value(u"group"_s), QVariant(u"g2"_s));
    QCOMPARE(stored.value(u"oldGroups"_s), QVariant(QVariantList{u"g0"_s, u"g1"_s}));

    // A student stored without any group field is placed too, its history gaining a null.
    backend().set(u"Student/s2"_s, {{u"name"_s, u"Sami"_s}});
    await(FirebaseConnect().placeStudentInGroup(u"s2"_s, u"g2"_s));
    QCOMPARE(backend().get(u"Student/s2"_s)->data.value(u"group"_s), QVariant(u"g2"_s));
    QCOMPARE(backend().get(u"Student/s2"_s)->data.value(u"oldGroups"_s), QVariant(QVariantList{QVariant()}));

    // Placing must update a student who exists. Without the check that follows, a write that
    // creates the document on the fly would go unnoticed.
    const QString missing = failureOf(FirebaseConnect().placeStudentInGroup(u"gone"_s, u"g2"_s));
    QVERIFY2(missing.contains(u"does not exist"_s), qPrintable(missing));
    QVERIFY(!backend().get(u"Student/gone"_s));
}

void SchoolJobsTest::addGroupToCurrentTermNumbersItsGroups()
{
    // Tried before any session is stored, when there is no term to attach a group to; nothing may
    // be written.
    QVERIFY(failureOf(FirebaseConnect().addGroupToCurrentTerm(u"Starters"_s, u"1"_s)).contains(u"No session is current"_s));
    QVERIFY(all(u"Group"_s).isEmpty());
    // Of the three groups only "a" shares the term, the level and its number with the new one: "b"
    // is in the old term and "c" differs in the last value. One match gives "Group 2", where
    // counting all three would give "Group 4".
    SmallSchool(backend())
        .session(u"old"_s, false)
        .session(u"now"_s, true)
        .group(u"a"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"1"_s)
        .group(u"b"_s, u"Group 1"_s, u"old"_s, u"Starters"_s, u"1"_s)
        .group(u"c"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"2"_s);
    const GroupModel added = await(FirebaseConnect().addGroupToCurrentTerm(u"Starters"_s, u"1"_s));
    QCOMPARE(added.name, OptionalText(u"Group 2"_s));
    QCOMPARE(added.sessionId, OptionalText(u"now"_s));
    // The identifier is chosen by the operation, so the document is found through the returned
    // model, and must hold the same fields.
    QCOMPARE(backend().get(u"Group/"_s + added.id.value_or(QString()))->data, added.toJson());
}

void SchoolJobsTest::recordMarkFillsTeacherAndTerm()
{
    // The term is stored first, so the failure below can only come from nobody being signed in.
    SmallSchool(backend()).session(u"now"_s, true);
    // Student, teacher and session are left unset on purpose: recordMark() has to fill them from
    // its argument, the signed-in teacher and the current term.
    GradeModel marks;
    marks.reading = u"15"_s;
    marks.observation = u"Good work"_s;
    QVERIFY(failureOf(FirebaseConnect().recordMark(u"s1"_s, marks)).contains(u"Nobody is signed in"_s));
    // The record and the account share nothing but the address, so the teacher's name can be found
    // only by matching the two.
    backend().set(u"Teacher/t1"_s, teacherFields(u"t1"_s, u"nadia@school.test"_s));
    backend().createAccount(u"nadia@school.test"_s);
    backend().signIn(u"nadia@school.test"_s);

    const GradeModel grade = await(FirebaseConnect().recordMark(u"s1"_s, marks));
    // The mark carries the teacher's name, not the identifier t1.
    QCOMPARE(grade.teacher, OptionalText(u"Nadia"_s));
    QCOMPARE(grade.session, OptionalText(u"now"_s));
    QCOMPARE(grade.student, OptionalText(u"s1"_s));
    QCOMPARE(grade.reading, OptionalText(u"15"_s));
    QCOMPARE(all(u"Grade"_s).size(), 1);
    QCOMPARE(all(u"Grade"_s).first().data, grade.toJson());
}

void SchoolJobsTest::rosterReadsEverythingAtOnce()
{
    // Both groups are in the current term, but g2 names a teacher who has no record. Student b
    // paid for this term and a for another one, so the two differ only in the payment's session.
    SmallSchool(backend())
        .session(u"now"_s, true)
        .teacher(u"t1"_s, u"Nadia"_s, u"Haddad"_s)
        .group(u"g1"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"1"_s, u"t1"_s)
        .group(u"g2"_s, u"Group 2"_s, u"now"_s, u"Starters"_s, u"1"_s, u"gone"_s)
        .parent(u"p1"_s, u"Amel"_s, u"Benali"_s, u"0555"_s)
        .student(u"a"_s, u"p1"_s, SmallSchool::studentFields(u"A"_s, u"g1"_s))
        .student(u"b"_s, u"p1"_s, SmallSchool::studentFields(u"B"_s, u"g1"_s))
        .student(u"c"_s, u"p1"_s, SmallSchool::studentFields(u"C"_s, u"g2"_s))
        .payment(u"pay1"_s, u"b"_s, u"now"_s)
        .payment(u"pay2"_s, u"a"_s, u"old"_s);

    const Roster roster = await(FirebaseConnect().getRoster(u"g1"_s, u"now"_s));
    QCOMPARE(roster.students.students.size(), 2);
    // Two parents for two students although one is stored: there is an entry for each student, so
    // siblings repeat their parent.
    QCOMPARE(roster.students.parents.size(), 2);
    QCOMPARE(roster.students.parents.first().name, OptionalText(u"Amel"_s));
    // The set is optional, so it must be present as well as hold b alone. The payment of a counts
    // for "old" and is left out.
    QCOMPARE(roster.paidStudents, std::optional<QSet<QString>>(QSet<QString>{u"b"_s}));
    QCOMPARE(roster.group.name, OptionalText(u"Group 1"_s));
    QVERIFY(roster.teacher);
    QCOMPARE(roster.teacher->name, OptionalText(u"Nadia"_s));

    // A teacher who is gone leaves the roster without one, students still listed.
    const Roster withoutTeacher = await(FirebaseConnect().getRoster(u"g2"_s, u"now"_s));
    QCOMPARE(withoutTeacher.students.students.size(), 1);
    QVERIFY(!withoutTeacher.teacher);
    QCOMPARE(withoutTeacher.group.name, OptionalText(u"Group 2"_s));
}

void SchoolJobsTest::rejectingRemovesAPreRegistrationOnce()
{
    backend().set(u"PreRegistered/pr1"_s, {{u"name"_s, u"Lea"_s}});
    await(FirebaseConnect().deletePreRegistered(u"pr1"_s));
    QVERIFY(all(u"PreRegistered"_s).isEmpty());

    // Gone already, as when another machine took it first: both say so.
    const QString rejected = failureOf(FirebaseConnect().deletePreRegistered(u"pr1"_s));
    QVERIFY2(rejected.contains(u"no longer pending"_s), qPrintable(rejected));
    const QString admitted = failureOf(FirebaseConnect().admitPreRegistered(u"pr1"_s));
    QVERIFY2(admitted.contains(u"no longer pending"_s), qPrintable(admitted));
    // Admitting is what would make a student, so this shows that the refused admission stored
    // nothing.
    QVERIFY(all(u"Student"_s).isEmpty());
}

// The .moc include that follows supplies the meta-object code for SchoolJobsTest, which is
// declared in this .cpp and not in a header.
QTEST_MAIN(SchoolJobsTest)
#include "tst_school_jobs.moc"
