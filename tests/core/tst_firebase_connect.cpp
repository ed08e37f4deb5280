/*
 * Tests FirebaseConnect against a TempBackend that init() replaces before each test function and
 * data row. Most tests put documents straight into the backend with set(), call the service and
 * then compare the result or the stored state. Results are unwrapped with await(), while
 * failureOf() yields the error text of a call that is expected to fail. A FirebaseConnect built
 * without arguments works on the same data as m_backend, which is why many tests use a temporary
 * one for a single call. The helpers at the top build documents with the field names that the
 * service reads.
 */
#include "core/clock.h"
#include "core/services/firebase_connect.h"
#include "support/temp_backend.h"

#include <QSignalSpy>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

// Lets QVariant carry the enum, as the "account" column of deleteTeacherOfSignedInAccount_data()
// needs. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(vantora::TeacherDeletion::Account)

namespace {
// Wraps the path as a DocumentReference, so that the field holds a reference and not plain text.
QVariant ref(const QString &path)
{
    return QVariant::fromValue(DocumentReference{path});
}

// For example, student("s0", "g1", "p0") gets the name "s0-name" and a reference to Parent/p0. An
// empty parentId leaves the "parent" field out entirely, which the broken-parent test relies on.
// The "group" key is inserted even when its value is an invalid QVariant.
DocumentData student(const QString &id, const QVariant &group, const QString &parentId,
                     const QVariant &oldGroups = {})
{
    DocumentData data{{QStringLiteral("id"), id}, {QStringLiteral("name"), QString(id + QStringLiteral("-name"))},
                      {QStringLiteral("familyName"), QStringLiteral("Family")}, {QStringLiteral("group"), group}};
    if (!parentId.isEmpty())
        data.insert(QStringLiteral("parent"), ref(QStringLiteral("Parent/") + parentId));
    if (oldGroups.isValid())
        data.insert(QStringLiteral("oldGroups"), oldGroups);
    return data;
}

// Without an address the "email" key is absent rather than empty; the "no address" row of
// addParentFailuresWriteNothing() depends on this.
DocumentData parentDoc(const QString &id, const QString &email = {})
{
    DocumentData data{{QStringLiteral("id"), id}, {QStringLiteral("name"), QString(id + QStringLiteral("-mother"))},
                      {QStringLiteral("familyName"), QString(id + QStringLiteral("-father"))}};
    if (!email.isEmpty())
        data.insert(QStringLiteral("email"), email);
    return data;
}

DocumentData teacherDoc(const QString &id, const QString &email)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), QString(id + QStringLiteral("-name"))},
            {QStringLiteral("email"), email}};
}

DocumentData session(const QString &id, bool current)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("startDate"), QStringLiteral("2024-01-05")},
            {QStringLiteral("endDate"), QStringLiteral("2024-06-30")}, {QStringLiteral("isCurrent"), current}};
}

// Session, level and sublevel are parameters because group lookups select by them; the teacher
// stays empty.
DocumentData group(const QString &id, const QString &sessionId, const QString &level, const QString &sublevel,
                   const QString &name = QStringLiteral("Group 1"))
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("sessionId"), sessionId},
            {QStringLiteral("level"), level}, {QStringLiteral("sublevel"), sublevel},
            {QStringLiteral("teacher"), QString()}};
}

// A student without an id appears as "?", so the list comparison fails with a readable difference
// instead of reading an empty optional.
QStringList idsOf(const QList<StudentModel> &students)
{
    QStringList ids;
    for (const StudentModel &s : students)
        ids.append(s.id.value_or(QStringLiteral("?")));
    return ids;
}
} // namespace

class FirebaseConnectTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_backend = std::make_unique<TempBackend>(); }
    void cleanup() { m_backend.reset(); }

    void singleReadsOfMissingDocuments();
    void missingParentNeverShowsAnotherFamily();
    void currentSessionChoosesFirstOrFails();
    void currentUserNeedsSignInAndTeacherRecord();
    void groupsOfTheCurrentSessionOnly();
    void specificStudentsPairsParents_data();
    void specificStudentsPairsParents();
    void specificStudentsFailsOnBrokenParent_data();
    void specificStudentsFailsOnBrokenParent();
    void addParentCreatesAccountThenDocument();
    void addParentFailuresWriteNothing_data();
    void addParentFailuresWriteNothing();
    void deleteTeacherRemovesItsOwnAccount_data();
    void deleteTeacherRemovesItsOwnAccount();
    void deleteTeacherNeverTakesAnotherRecordsAccount();
    void deleteTeacherOfSignedInAccount_data();
    void deleteTeacherOfSignedInAccount();
    void deleteTeacherWithoutEmailKeepsDocument();
    void updatesFailOnMissingDocuments();
    void eventsAreStoredUnderTheirId();
    void listsFilterByTheirField();
    void uploadPictureNamesObjectByTime();
    void studentsStreamDeliversAtOnceAndAfterChanges();
    void streamReportsUnreadableDocument();

private:
    std::unique_ptr<TempBackend> m_backend;
};

// Missing records are not treated alike. An unknown student gives a model without an id, whereas
// an unknown teacher or group is an error that names the id. With an empty id it is the other way
// round: the teacher read gives an empty model and the student read fails.
void FirebaseConnectTest::singleReadsOfMissingDocuments()
{
    FirebaseConnect service;
    QVERIFY(!await(service.getStudent(QStringLiteral("nope"))).id.has_value());
    QVERIFY(!await(service.getTeacher(QString())).id.has_value());
    QVERIFY(failureOf(service.getTeacher(QStringLiteral("nope"))).contains(QStringLiteral("nope")));
    QVERIFY(failureOf(service.getGroup(QStringLiteral("nope"))).contains(QStringLiteral("nope")));
    QVERIFY(!failureOf(service.getStudent(QString())).isEmpty());
}

void FirebaseConnectTest::missingParentNeverShowsAnotherFamily()
{
    // One real family is stored so that a lookup falling back to some other document would be
    // noticed when "gone" is requested.
    m_backend->set(QStringLiteral("Parent/p1"), parentDoc(QStringLiteral("p1")));
    FirebaseConnect service;
    QCOMPARE(await(service.getParent(QStringLiteral("p1"))).id, OptionalText(QStringLiteral("p1")));
    const ParentModel missing = await(service.getParent(QStringLiteral("gone")));
    QVERIFY(!missing.id.has_value());
    QVERIFY(!missing.name.has_value());
}

void FirebaseConnectTest::currentSessionChoosesFirstOrFails()
{
    FirebaseConnect service;
    QVERIFY(failureOf(service.getCurrentSession()).contains(QStringLiteral("No session is current")));
    // Two sessions are current, and "b" is stored before "a", so the answer "a" follows the id and
    // not the order of writing. Session "0" would sort before both but is not current, which shows
    // that the flag is applied before the first one is picked.
    m_backend->set(QStringLiteral("Session/b"), session(QStringLiteral("b"), true));
    m_backend->set(QStringLiteral("Session/a"), session(QStringLiteral("a"), true));
    m_backend->set(QStringLiteral("Session/0"), session(QStringLiteral("0"), false));
    QCOMPARE(await(service.getCurrentSession()), QStringLiteral("a"));
    // Only "0" counts as old, since "a" and "b" are both flagged as current.
    QCOMPARE(await(service.getOldSessions()).size(), 1);
    QCOMPARE(await(service.getSessions()).size(), 3);
}

// Goes through the states in order: nobody signed in, signed in without a teacher record, then
// signed in with one. The record is found by its e-mail address, as nothing else in Teacher/t1
// ties it to the account.
void FirebaseConnectTest::currentUserNeedsSignInAndTeacherRecord()
{
    FirebaseConnect service;
    QVERIFY(failureOf(service.getCurrentUser()).contains(QStringLiteral("Nobody is signed in")));
    m_backend->createAccount(QStringLiteral("ann@school.test"));
    m_backend->signIn(QStringLiteral("ann@school.test"));
    QVERIFY(failureOf(service.getCurrentUser()).contains(QStringLiteral("no teacher record")));
    m_backend->set(QStringLiteral("Teacher/t1"), {{QStringLiteral("id"), QStringLiteral("t1")},
                                                  {QStringLiteral("name"), QStringLiteral("Ann")},
                                                  {QStringLiteral("email"), QStringLiteral("ann@school.test")}});
    QCOMPARE(await(service.getCurrentUser()).name, OptionalText(QStringLiteral("Ann")));
}

void FirebaseConnectTest::groupsOfTheCurrentSessionOnly()
{
    FirebaseConnect service;
    // No session exists yet, and without a current one the lookup fails instead of returning an
    // empty list.
    QVERIFY(!failureOf(service.getGroups(QStringLiteral("KET"), QStringLiteral("1"))).isEmpty());
    m_backend->set(QStringLiteral("Session/old"), session(QStringLiteral("old"), false));
    m_backend->set(QStringLiteral("Session/now"), session(QStringLiteral("now"), true));
    // Only g1 matches on all counts. The other three each differ in one field: g2 in the session,
    // g3 in the sublevel and g4 in the level, where "Flyers" is not "Flayers". The level must
    // match exactly, so neither spelling may be normalized.
    m_backend->set(QStringLiteral("Group/g1"), group(QStringLiteral("g1"), QStringLiteral("now"), QStringLiteral("Flayers"), QStringLiteral("2")));
    m_backend->set(QStringLiteral("Group/g2"), group(QStringLiteral("g2"), QStringLiteral("old"), QStringLiteral("Flayers"), QStringLiteral("2")));
    m_backend->set(QStringLiteral("Group/g3"), group(QStringLiteral("g3"), QStringLiteral("now"), QStringLiteral("Flayers"), QStringLiteral("3")));
    m_backend->set(QStringLiteral("Group/g4"), group(QStringLiteral("g4"), QStringLiteral("now"), QStringLiteral("Flyers"), QStringLiteral("2")));
    const QList<GroupModel> groups = await(service.getGroups(QStringLiteral("Flayers"), QStringLiteral("2")));
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first().id, OptionalText(QStringLiteral("g1")));
    // With the session given explicitly, g2 is found although its session is not current.
    QCOMPARE(await(service.getGroupsBySession(QStringLiteral("old"), QStringLiteral("Flayers"), QStringLiteral("2"))).size(), 1);
}

void FirebaseConnectTest::specificStudentsPairsParents_data()
{
    QTest::addColumn<int>("students");
    QTest::newRow("empty group") << 0;
    QTest::newRow("three students") << 3;
}

// The two result lists run in parallel: parents[i] belongs to students[i]. With three students, s0
// to s2 must come back with p0 to p2 in that order.
void FirebaseConnectTest::specificStudentsPairsParents()
{
    QFETCH(int, students);
    for (int i = 0; i < students; ++i) {
        const QString n = QString::number(i);
        m_backend->set(QStringLiteral("Parent/p") + n, parentDoc(QStringLiteral("p") + n));
        m_backend->set(QStringLiteral("Student/s") + n, student(QStringLiteral("s") + n, QStringLiteral("g1"), QStringLiteral("p") + n));
    }
    // This student is in another group and must not be counted. In the empty-group row Parent/p0
    // was never stored, so the call also has to succeed without resolving the parent of a student
    // outside the group.
    m_backend->set(QStringLiteral("Student/other"), student(QStringLiteral("other"), QStringLiteral("g2"), QStringLiteral("p0")));
    const StudentsWithParents result = await(FirebaseConnect().getSpecificStudents(QStringLiteral("g1")));
    QCOMPARE(result.students.size(), students);
    QCOMPARE(result.parents.size(), students);
    for (int i = 0; i < students; ++i)
        QCOMPARE(result.parents[i].id, OptionalText(QStringLiteral("p") + QString::number(i)));
}

// The first row makes student() omit the reference; the second makes it point to Parent/ghost,
// which is not stored. Each must give its own message.
void FirebaseConnectTest::specificStudentsFailsOnBrokenParent_data()
{
    QTest::addColumn<QString>("parentId");
    QTest::addColumn<QString>("message");
    QTest::newRow("no parent reference") << QString() << QStringLiteral("has no parent");
    QTest::newRow("parent document missing") << QStringLiteral("ghost") << QStringLiteral("does not exist");
}

// One broken parent fails the whole call. This differs from getParent(), which answers a missing
// document with an empty model; here a gap would break the pairing of students and parents.
void FirebaseConnectTest::specificStudentsFailsOnBrokenParent()
{
    QFETCH(QString, parentId);
    QFETCH(QString, message);
    m_backend->set(QStringLiteral("Student/s1"), student(QStringLiteral("s1"), QStringLiteral("g1"), parentId));
    const QString failure = failureOf(FirebaseConnect().getSpecificStudents(QStringLiteral("g1")));
    QVERIFY2(failure.contains(message), qPrintable(failure));
}

void FirebaseConnectTest::addParentCreatesAccountThenDocument()
{
    await(FirebaseConnect().addParent(QStringLiteral("p1"), parentDoc(QStringLiteral("p1"), QStringLiteral("fam@x.test"))));
    QVERIFY(m_backend->get(QStringLiteral("Parent/p1")).has_value());
    QVERIFY(m_backend->findAccount(QStringLiteral("fam@x.test")).has_value());
    // Signing in proves that the new account really has the initial password, which finding the
    // account alone would not show.
    m_backend->signIn(QStringLiteral("fam@x.test"), kInitialPassword);
    QCOMPARE(m_backend->currentUser()->email, QStringLiteral("fam@x.test"));
}

void FirebaseConnectTest::addParentFailuresWriteNothing_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("passwordSet");
    QTest::addColumn<QString>("message");
    QTest::newRow("address in use") << QStringLiteral("taken@x.test") << true << QStringLiteral("already in use");
    QTest::newRow("no address") << QString() << true << QStringLiteral("no e-mail address");
    QTest::newRow("initial password unset") << QStringLiteral("new@x.test") << false
                                            << QStringLiteral("initial account password is not set");
}

void FirebaseConnectTest::addParentFailuresWriteNothing()
{
    QFETCH(QString, email);
    QFETCH(bool, passwordSet);
    QFETCH(QString, message);
    // Needed for the "address in use" row only; the other rows fail for their own reason before or
    // without touching this account.
    m_backend->createAccount(QStringLiteral("taken@x.test"));
    // The settings are changed on a copy, and the service under test gets its own BackendApp made
    // from it. The checks further down still read through m_backend.
    DeploymentSettings settings = m_backend->settings();
    if (!passwordSet)
        settings.initialAccountPassword.clear();
    BackendApp app(settings);
    const QString failure = failureOf(FirebaseConnect(app).addParent(QStringLiteral("p1"), parentDoc(QStringLiteral("p1"), email)));
    QVERIFY2(failure.contains(message), qPrintable(failure));
    // Error text may reach users or logs, so it must not contain the initial password.
    QVERIFY(!failure.contains(kInitialPassword));
    // The parent document must not exist after a failure, since a family stored without an account
    // could not sign in.
    QVERIFY(!m_backend->get(QStringLiteral("Parent/p1")).has_value());
}

// In the first three rows the account is made by addTeacher(), so deletion must find it whatever
// address the record holds by then. In the last row account and record are made separately, and
// the address is all that connects them.
void FirebaseConnectTest::deleteTeacherRemovesItsOwnAccount_data()
{
    QTest::addColumn<bool>("madeHere");
    QTest::addColumn<QString>("emailWhenDeleted");
    QTest::newRow("made here") << true << u"t@x.test"_s;
    QTest::newRow("made here, address edited") << true << u"edited@x.test"_s;
    QTest::newRow("made here, address of another teacher") << true << u"other@x.test"_s;
    QTest::newRow("made before accounts were tied") << false << u"t@x.test"_s;
}

void FirebaseConnectTest::deleteTeacherRemovesItsOwnAccount()
{
    QFETCH(bool, madeHere);
    QFETCH(QString, emailWhenDeleted);
    await(FirebaseConnect().addTeacher(u"t2"_s, teacherDoc(u"t2"_s, u"other@x.test"_s)));
    if (madeHere) {
        await(FirebaseConnect().addTeacher(u"t1"_s, teacherDoc(u"t1"_s, u"t@x.test"_s)));
    } else {
        m_backend->createAccount(u"t@x.test"_s);
        m_backend->set(u"Teacher/t1"_s, teacherDoc(u"t1"_s, u"t@x.test"_s));
    }
    await(FirebaseConnect().updateTeacher(u"t1"_s, {{u"email"_s, emailWhenDeleted}}));

    const TeacherDeletion outcome = await(FirebaseConnect().deleteTeacher(u"t1"_s));

    QCOMPARE(outcome.account, TeacherDeletion::Account::Deleted);
    // Nobody is signed in during this test, so the deletion has no session to end.
    QVERIFY(!outcome.signedOut);
    QVERIFY(!m_backend->get(u"Teacher/t1"_s).has_value());
    QVERIFY(!m_backend->findAccount(u"t@x.test"_s).has_value());
    QVERIFY(!failureOf(FirebaseConnect().signIn(u"t@x.test"_s, kInitialPassword)).isEmpty());
    // The other teacher keeps record and sign-in.
    QVERIFY(m_backend->get(u"Teacher/t2"_s).has_value());
    QVERIFY(m_backend->findAccount(u"other@x.test"_s).has_value());
}

void FirebaseConnectTest::deleteTeacherNeverTakesAnotherRecordsAccount()
{
    // A record without an account of its own whose address is another teacher's.
    await(FirebaseConnect().addTeacher(u"t2"_s, teacherDoc(u"t2"_s, u"other@x.test"_s)));
    // Written directly to the backend, because addTeacher() would also try to make an account for
    // an address already in use.
    m_backend->set(u"Teacher/t1"_s, teacherDoc(u"t1"_s, u"other@x.test"_s));

    const TeacherDeletion outcome = await(FirebaseConnect().deleteTeacher(u"t1"_s));

    // NotFound is an outcome and not an error: the record is removed all the same, and the account
    // of t2 survives.
    QCOMPARE(outcome.account, TeacherDeletion::Account::NotFound);
    QVERIFY(!m_backend->get(u"Teacher/t1"_s).has_value());
    QVERIFY(m_backend->findAccount(u"other@x.test"_s).has_value());
    // The account must also remain usable with its password, not merely be present.
    await(FirebaseConnect().signIn(u"other@x.test"_s, kInitialPassword));
}

void FirebaseConnectTest::deleteTeacherOfSignedInAccount_data()
{
    QTest::addColumn<QString>("listedAddress");
    QTest::addColumn<TeacherDeletion::Account>("account");
    QTest::addColumn<bool>("stillSignedIn");
    QTest::newRow("administrator") << u"T@X.test"_s << TeacherDeletion::Account::KeptForAdministrator << true;
    QTest::newRow("not an administrator") << QString() << TeacherDeletion::Account::Deleted << false;
}

// Deletes the teacher whose account is the one signed in. For an administrator the account and the
// sign-in stay; otherwise both go and the outcome reports signedOut. The teacher record is removed
// in both rows.
void FirebaseConnectTest::deleteTeacherOfSignedInAccount()
{
    QFETCH(QString, listedAddress);
    QFETCH(TeacherDeletion::Account, account);
    QFETCH(bool, stillSignedIn);
    if (!listedAddress.isEmpty())
        m_backend->set(u"admin/a1"_s, {{u"email"_s, listedAddress}});
    await(FirebaseConnect().addTeacher(u"t1"_s, teacherDoc(u"t1"_s, u"t@x.test"_s)));
    await(FirebaseConnect().updateTeacher(u"t1"_s, {{u"email"_s, u"edited@x.test"_s}}));
    m_backend->signIn(u"t@x.test"_s);

    const TeacherDeletion outcome = await(FirebaseConnect().deleteTeacher(u"t1"_s));

    QCOMPARE(outcome.account, account);
    QCOMPARE(outcome.signedOut, !stillSignedIn);
    QVERIFY(!m_backend->get(u"Teacher/t1"_s).has_value());
    QCOMPARE(m_backend->currentUser().has_value(), stillSignedIn);
    QCOMPARE(m_backend->findAccount(u"t@x.test"_s).has_value(), stillSignedIn);
}

// With neither a tied account nor an address there is no way to tell which account belongs to the
// record. The deletion must then fail before the document is removed.
void FirebaseConnectTest::deleteTeacherWithoutEmailKeepsDocument()
{
    m_backend->set(QStringLiteral("Teacher/t1"), {{QStringLiteral("id"), QStringLiteral("t1")}});
    QVERIFY(!failureOf(FirebaseConnect().deleteTeacher(QStringLiteral("t1"))).isEmpty());
    QVERIFY(m_backend->get(QStringLiteral("Teacher/t1")).has_value());
}

void FirebaseConnectTest::updatesFailOnMissingDocuments()
{
    FirebaseConnect service;
    const DocumentData change{{QStringLiteral("name"), QStringLiteral("x")}};
    QVERIFY(!failureOf(service.updateStudent(QStringLiteral("nope"), change)).isEmpty());
    QVERIFY(!failureOf(service.updateGroup(QStringLiteral("nope"), change)).isEmpty());
    QVERIFY(!failureOf(service.updateStudent(QString(), change)).isEmpty());
    // An update must not create the document it failed to find.
    QVERIFY(m_backend->all(QStringLiteral("Student")).isEmpty());
}

void FirebaseConnectTest::eventsAreStoredUnderTheirId()
{
    FirebaseConnect service;
    // addEvent() takes no separate id; the document name comes from the "id" field, so the same
    // call without that field fails at the end of this test.
    await(service.addEvent({{QStringLiteral("id"), QStringLiteral("e1")}, {QStringLiteral("title"), QStringLiteral("Fair")}}));
    await(service.updateEvent(QStringLiteral("e1"), {{QStringLiteral("title"), QStringLiteral("Spring fair")}}));
    const QList<EventModel> events = await(service.getEvents());
    // Still one event after the update, so the title was changed in place and no second document
    // was added.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().title, OptionalText(QStringLiteral("Spring fair")));
    QVERIFY(!failureOf(service.addEvent({{QStringLiteral("title"), QStringLiteral("No id")}})).isEmpty());
}

void FirebaseConnectTest::listsFilterByTheirField()
{
    auto payment = [](const QString &id, const QString &studentId, const QString &sessionId) {
        return DocumentData{{QStringLiteral("id"), id}, {QStringLiteral("student"), studentId},
                            {QStringLiteral("sessionId"), sessionId}, {QStringLiteral("amount"), QStringLiteral("100")}};
    };
    m_backend->set(QStringLiteral("Payment/1"), payment(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("s1")));
    m_backend->set(QStringLiteral("Payment/2"), payment(QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("s2")));
    m_backend->set(QStringLiteral("Grade/1"), {{QStringLiteral("student"), QStringLiteral("a")}});
    m_backend->set(QStringLiteral("Grade/2"), {{QStringLiteral("student"), QStringLiteral("b")}});
    FirebaseConnect service;
    QCOMPARE(await(service.getSessionPayments(QStringLiteral("s1"))).size(), 1);
    QCOMPARE(await(service.getPayments()).size(), 2);
    // Only the id is filled in, as the grades are selected by comparing it with their "student"
    // field.
    StudentModel a;
    a.id = QStringLiteral("a");
    QCOMPARE(await(service.getStudentGrades(a)).size(), 1);
}

// Traces one name: the clock gives 13:45:12.123, the extra 456 supplies the last three digits, and
// the blank in "my photo.png" is dropped. The object becomes "2024-01-05
// 13:45:12.123456myphoto.png" in the pictures folder.
void FirebaseConnectTest::uploadPictureNamesObjectByTime()
{
    const QString file = m_backend->path() + QStringLiteral("/my photo.png");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("picture bytes");
    // Closing flushes the buffered bytes, so the upload reads the complete file.
    out.close();
    Clock::setFixed(QDateTime(QDate(2024, 1, 5), QTime(13, 45, 12, 123)), 456);
    const QString url = await(FirebaseConnect().uploadPicture(file));
    // Released before the check, because a failing QVERIFY2 returns at once and would leave the
    // fixed time in place for later tests.
    Clock::setFixed(std::nullopt);
    QVERIFY2(QUrl(url).toLocalFile().endsWith(QStringLiteral("pictures/2024-01-05 13:45:12.123456myphoto.png")),
             qPrintable(url));
}

// The first list must arrive without any change after subscribing, and the second set() must lead
// to a new list. Delivery goes through the event loop, so the QTRY macros keep processing events
// until the condition holds or time runs out.
void FirebaseConnectTest::studentsStreamDeliversAtOnceAndAfterChanges()
{
    m_backend->set(QStringLiteral("Student/a"), student(QStringLiteral("a"), QVariant(), QStringLiteral("p")));
    QObject owner;
    // The FirebaseConnect is a temporary that is gone after this statement, so the stream must
    // keep working without it.
    RecordStream<StudentModel> *stream = FirebaseConnect().getStudentsStream(&owner);
    QTRY_VERIFY(stream->hasData());
    QCOMPARE(idsOf(stream->latest()), QStringList{QStringLiteral("a")});
    m_backend->set(QStringLiteral("Student/b"), student(QStringLiteral("b"), QVariant(), QStringLiteral("p")));
    QTRY_COMPARE(idsOf(stream->latest()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

void FirebaseConnectTest::streamReportsUnreadableDocument()
{
    // The name is stored as a number where text is expected, which makes the document unreadable
    // as a student.
    m_backend->set(QStringLiteral("Student/a"), {{QStringLiteral("name"), qint64(7)}});
    QObject owner;
    RecordStream<StudentModel> *stream = FirebaseConnect().getStudentsStream(&owner);
    QTRY_VERIFY(!stream->error().isEmpty());
    // The error has to name the document's path, so that the bad record can be found among many.
    QVERIFY(stream->error().contains(QStringLiteral("Student/a")));
}

QTEST_GUILESS_MAIN(FirebaseConnectTest)
#include "tst_firebase_connect.moc"
