// Setting up a school's server and moving a school between backends with vantora-admin.

#include "core/backend/deployment_settings.h"
#include "core/backend/server/postgres_connection.h"
#include "core/services/firebase_connect.h"
#include "support/admin_tool.h"
#include "support/school_server.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Whether the role signs in to the database with the password, through the server's
// password check (the test server asks every role but the superuser for one).
bool signsIn(const ServerSettings &server)
{
    // Connecting and querying sit in the same try block, so false can also mean that the role may
    // not read the documents table or that the server is away. Expect false only where the same
    // server has been shown to accept another sign-in.
    try {
        PostgresConnection connection(server);
        connection.exec("SELECT count(*) FROM documents");
        return true;
    } catch (const BackendError &) {
        return false;
    }
}

// Whether the server has gathered the planner's figures of the documents table: a table
// never analysed (nor vacuumed) has none, and its first reads are planned on guesses.
bool documentStatisticsGathered(const QString &settingsFile)
{
    // The comparison with zero also answers false for an analysed table without rows, so call this
    // only once documents have been stored.
    PostgresConnection connection(DeploymentSettings::load(settingsFile).server);
    return connection.exec("SELECT reltuples > 0 FROM pg_class WHERE oid = 'documents'::regclass").boolean(0, 0);
}

} // namespace

// Each test drives the admin tool as a command, then checks its exit code, its output, the
// settings files it wrote and what a client can do with them. The server is not set up in init();
// tests that need it call setup() themselves, because the first run is often the thing under test.
class SchoolServerAdminTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void setupIsRepeatableAndItsSettingsWork();
    void setupKeepsAnUnknownPasswordAndSaysWhy();
    void setupTakesOverAnEarlierSetUp();
    void setupRefusesUnsafeNames_data();
    void setupRefusesUnsafeNames();
    void schoolMovesToTheServerAndBack();
    void copyRefusesATargetThatHoldsASchool();
    void serverSchoolIsBackedUpAndRestored();

private:
    // Runs the set-up for this test's own database and roles; extra options such as --new-password
    // are passed on.
    AdminOutcome setup(const QStringList &extra = {}) { return m_school->setup(extra); }
    QString settingsFile(const QString &name) const { return m_backend->path() + u'/' + name; }
    DeploymentSettings writeSettingsFor(const QString &file, const ServerSettings &server) const;

    // Declared before m_school, which works in this backend's directory. Members are destroyed in
    // reverse order, so the directory's owner goes last here too.
    std::unique_ptr<TempBackend> m_backend;
    std::unique_ptr<SchoolServer> m_school;
};

// The backend comes first because the school server is given its path.
void SchoolServerAdminTest::init()
{
    VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>();
    m_school = std::make_unique<SchoolServer>(m_backend->path());
}

void SchoolServerAdminTest::cleanup()
{
    // Released before the backend, since its settings files lie under the backend's path.
    m_school.reset();
    m_backend.reset();
}

DeploymentSettings SchoolServerAdminTest::writeSettingsFor(const QString &file, const ServerSettings &server) const
{
    // The file's base name picks its own directory, so server.json gets the directory "server"
    // beside it and two settings files do not share one.
    DeploymentSettings settings = settingsIn(m_backend->path() + s("/") + QFileInfo(file).baseName());
    settings.backend = BackendKind::Server;
    settings.server = server;
    settings.save(file);
    // Reads the file back, so the caller works with what was really saved and not with the values
    // in memory.
    return DeploymentSettings::load(file);
}

void SchoolServerAdminTest::setupIsRepeatableAndItsSettingsWork()
{
    const AdminOutcome first = setup();
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    // These copies from the first run are kept to the end: later steps compare the passwords with
    // them and, after the renewal, try them again.
    const DeploymentSettings owner = DeploymentSettings::load(m_school->ownerFile());
    const DeploymentSettings staff = DeploymentSettings::load(m_school->staffFile());
    QCOMPARE(owner.backend, BackendKind::Server);
    QCOMPARE(staff.backend, BackendKind::Server);
    QCOMPARE(owner.server.user, m_school->ownerRole());
    QCOMPARE(staff.server.user, m_school->staffRole());
    QCOMPARE(staff.server.database, m_school->database());
    QVERIFY(staff.server.password.size() >= 24 && owner.server.password.size() >= 24);
    QVERIFY(staff.server.password != owner.server.password);
    // The initial account password stays on the server machine.
    QVERIFY(owner.initialAccountPassword.size() >= 16);
    QVERIFY(staff.initialAccountPassword.isEmpty());
    // The tool's output may be copied or logged, so none of the three secrets may appear in it, on
    // either stream.
    for (const QString &secret : {staff.server.password, owner.server.password, owner.initialAccountPassword})
        QVERIFY(!first.out.contains(secret) && !first.err.contains(secret));
    QVERIFY(first.out.contains(m_school->database()) && first.out.contains(s("\"backend\": \"server\"")));
    QVERIFY2(first.out.contains(s("Checked: the staff settings sign in")), qPrintable(first.out));
    // Masks the two read bits and expects nothing left, so a file readable by the group or by
    // others fails.
    for (const QString &file : {m_school->ownerFile(), m_school->staffFile()})
        QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // A staff machine with these settings works with the school, and the accounts it
    // creates start with the initial password only the server machine's file holds.
    {
        // The block closes this machine's backend before the set-up runs again.
        BackendApp machine(staff);
        FirebaseConnect service(machine);
        await(service.addEvent({{s("id"), s("e1")}, {s("name"), s("Open day")}}));
        // No password is given here. The account takes the initial one, which the sign-in below
        // reads from the owner's settings because the staff settings leave it empty.
        await(service.createAccount(s("sara@school.test")));
        await(service.signIn(s("sara@school.test"), owner.initialAccountPassword));
        QCOMPARE(await(service.currentUser())->email, s("sara@school.test"));
    }
    // A repeated set-up must keep the passwords, or staff computers already holding the settings
    // would be locked out.
    const AdminOutcome again = setup();
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QCOMPARE(DeploymentSettings::load(m_school->staffFile()).server.password, staff.server.password);
    QCOMPARE(DeploymentSettings::load(m_school->ownerFile()).server.password, owner.server.password);
    {
        BackendApp machine(DeploymentSettings::load(m_school->staffFile()));
        // The event added before the second run is still there, so repeating the set-up keeps the
        // data.
        QCOMPARE(await(FirebaseConnect(machine).getEvents()).size(), 1);
    }

    // A wrong password is told apart from a server that is away, and never shown.
    DeploymentSettings wrong = staff;
    wrong.server.password = s("not-the-password");
    {
        BackendApp machine(wrong);
        const QString failure = failureOf(FirebaseConnect(machine).getEvents());
        QVERIFY2(failure.startsWith(s("The school's server refused the connection: password authentication failed")),
                 qPrintable(failure));
        QVERIFY(!failure.contains(wrong.server.password));
    }

    // After a staff computer was stolen: new passwords, and the old ones get nobody in.
    const AdminOutcome renewed = setup({s("--new-password")});
    QVERIFY2(renewed.exitCode == 0, qPrintable(renewed.err));
    // Only the files hold the new passwords; staff and owner still hold the old ones, which makes
    // the three sign-ins below a before-and-after comparison.
    const ServerSettings fresh = DeploymentSettings::load(m_school->staffFile()).server;
    QVERIFY(fresh.password != staff.server.password);
    QVERIFY(signsIn(fresh));
    QVERIFY(!signsIn(staff.server));
    QVERIFY(!signsIn(owner.server));
}

// The staff role exists on the server, but its password was kept only in the deleted file. The
// set-up can't read it back, and must stop instead of replacing it unasked, since other computers
// may still use it.
void SchoolServerAdminTest::setupKeepsAnUnknownPasswordAndSaysWhy()
{
    QCOMPARE(setup().exitCode, 0);
    // Read before the file is removed, because afterwards nothing else here holds the password.
    const ServerSettings working = DeploymentSettings::load(m_school->staffFile()).server;
    QVERIFY(QFile::remove(m_school->staffFile()));

    const AdminOutcome outcome = setup();

    QCOMPARE(outcome.exitCode, 1);
    // The message has to name both the role concerned and the option that solves it.
    QVERIFY2(outcome.err.contains(s("--new-password")), qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(m_school->staffRole()), qPrintable(outcome.err));
    // The refusal left the role's password as it was, and the next check makes sure no staff file
    // with a useless password was written.
    QVERIFY(signsIn(working));
    QVERIFY(!QFile::exists(m_school->staffFile()));
}

// A server set up by the earlier version, whose one role owned the tables: that role
// becomes the staff role and the tables go to the owner.
void SchoolServerAdminTest::setupTakesOverAnEarlierSetUp()
{
    // Builds the earlier state by hand: one role that signs in, owns the database and, through the
    // connection below, owns a table.
    const QString staffRole = m_school->staffRole();
    TestServer::exec(s("postgres"), s("CREATE ROLE %1 LOGIN PASSWORD 'Earlier-Password-1'").arg(staffRole));
    TestServer::exec(s("postgres"), s("CREATE DATABASE %1 OWNER %2").arg(m_school->database(), staffRole));
    // Takes the host and the other connection details from the superuser's settings, then swaps in
    // the role under test.
    ServerSettings earlier = TestServer::superuserSettings(m_school->database());
    earlier.user = staffRole;
    earlier.password = s("Earlier-Password-1");
    {
        // Signing in as the role matters: PostgreSQL makes the role that creates a table its
        // owner. Created by the superuser, the table would not show the change of owner.
        PostgresConnection connection(earlier);
        connection.execScript("CREATE TABLE meta (key text PRIMARY KEY, value text NOT NULL)");
    }
    // The set-up learns the existing password from this file. Without it the run would end as in
    // setupKeepsAnUnknownPasswordAndSaysWhy().
    writeSettingsFor(m_school->staffFile(), earlier);

    const AdminOutcome outcome = setup();

    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
    QVERIFY2(outcome.out.contains(s("and its tables from %1 to %2").arg(staffRole, m_school->ownerRole())),
             qPrintable(outcome.out));
    // Signing in with the earlier settings already shows that the role and its password still work
    // after the take-over.
    PostgresConnection connection(earlier);
    // One row with two columns: the owner of the database, then the owner of the meta table. Both
    // must have moved, as the owner of a database does not automatically own its tables.
    const PostgresResult owners = connection.exec(
        "SELECT (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()),"
        " (SELECT tableowner::text FROM pg_tables WHERE tablename = 'meta')");
    QCOMPARE(owners.text(0, 0), m_school->ownerRole());
    QCOMPARE(owners.text(0, 1), m_school->ownerRole());
    // The password is kept, so computers set up earlier go on working.
    QCOMPARE(DeploymentSettings::load(m_school->staffFile()).server.password, earlier.password);
}

void SchoolServerAdminTest::setupRefusesUnsafeNames_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    // Role and database names are identifiers, which PostgreSQL cannot take as bound parameters,
    // so they must be checked before they become part of a statement. This one would close the
    // quoted name and start a second statement.
    QTest::newRow("quote in a role") << s("--role") << s("x\"; DROP ROLE postgres; --");
    // PostgreSQL folds unquoted names to lower case, so "School" and "school" could mean the same
    // database or two, depending on quoting.
    QTest::newRow("upper case") << s("--database") << s("School");
    QTest::newRow("leading digit") << s("--role") << s("1staff");
    QTest::newRow("blank") << s("--database") << s("my school");
    // In a regular expression "$" also matches just before a final line break, so a check that
    // ends that way would accept this name.
    QTest::newRow("line break at the end") << s("--role") << s("staff\n");
    QTest::newRow("quote in the owner") << s("--owner-role") << s("o'wner");
}

void SchoolServerAdminTest::setupRefusesUnsafeNames()
{
    QFETCH(QString, option);
    QFETCH(QString, name);
    // Calls the tool directly and not through setup(), so the option under test is given once and
    // the others keep their defaults.
    const AdminOutcome outcome = runAdmin({s("--settings"), m_school->ownerFile(), s("server-setup"), s("--host"),
                                   TestServer::socketDirectory(), option, name});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains(s("lower-case letters")), qPrintable(outcome.err));
    // The refusal comes before any settings are written.
    QVERIFY(!QFile::exists(m_school->ownerFile()));
}

void SchoolServerAdminTest::schoolMovesToTheServerAndBack()
{
    const QString local = m_backend->path() + s("/photo.png");
    QFile photo(local);
    QVERIFY(photo.open(QIODevice::WriteOnly));
    // 15 is the length in bytes: \x89 counts as one and "PNG not really" as 14. The same bytes are
    // expected after each copy.
    photo.write(QByteArray("\x89PNG not really", 15));
    photo.close();
    const QString embeddedUrl = await(FirebaseConnect().uploadPicture(local));
    const AuthUser head = m_backend->createAccount(s("head@school.test"), s("Head-Password-1"));
    await(m_backend->app().run([head](BackendApp &a) { a.accounts().linkRecord(head.uid, s("Teacher/t1")); }));
    // The picture's address is stored twice, as a field and inside a map in a list, because a copy
    // has to rewrite it at any depth. The number and the document reference stand for values that
    // are more than plain text.
    m_backend->set(s("Student/s1"), {{s("name"), s("Sami")}, {s("image"), embeddedUrl}, {s("age"), qint64(9)},
                                     {s("parent"), QVariant::fromValue(DocumentReference{s("Parent/p1")})},
                                     {s("notes"), QVariantList{QVariantMap{{s("picture"), embeddedUrl}}}}});
    // A document nested below another one, which a copy limited to top-level collections would
    // miss.
    m_backend->set(s("messages/u1/message/m1"), {{s("text"), s("hello")}});

    // As the README says: set up the server, copy with the owner's settings, work from
    // a staff computer.
    QCOMPARE(setup().exitCode, 0);
    const QString serverFile = m_school->ownerFile();
    // The copy runs with the owner's settings, while the checks that follow use the staff
    // settings, so they also show that the staff role can read what the owner wrote.
    const AdminOutcome there = runAdmin({s("copy"), m_backend->settingsFile(), serverFile});
    QVERIFY2(there.exitCode == 0, qPrintable(there.err));
    // The student and the message make 2 documents. The picture counts once although two fields
    // refer to it.
    QVERIFY2(there.out.contains(s("both hold the same 2 documents, 1 accounts and 1 pictures")), qPrintable(there.out));
    // Checked here because the copy fills the tables in bulk, and the first reads should not have
    // to wait for the server's own analysis.
    QVERIFY(documentStatisticsGathered(serverFile));

    {
        BackendApp onServer(DeploymentSettings::load(m_school->staffFile()));
        FirebaseConnect service(onServer);
        const StudentModel student = await(service.getStudent(s("s1")));
        QVERIFY(FirebaseConnect::isBackendPictureUrl(*student.image));
        QCOMPARE(await(service.downloadPicture(*student.image)), QByteArray("\x89PNG not really", 15));
        // Signing in with the old password shows that accounts move with their credentials and
        // need no reset.
        await(service.signIn(s("head@school.test"), s("Head-Password-1")));
        QCOMPARE(await(onServer.run([](BackendApp &a) { return a.accounts().findByRecord(s("Teacher/t1")); })),
                 std::optional<AuthUser>(head));
    }

    const QString backFile = settingsFile(s("back.json"));
    // A new directory, not the one the school came from, so what is found there can only have come
    // from the server.
    const DeploymentSettings back = settingsIn(m_backend->path() + s("/back"));
    back.save(backFile);
    const AdminOutcome home = runAdmin({s("copy"), serverFile, backFile});
    QVERIFY2(home.exitCode == 0, qPrintable(home.err));
    BackendApp returned(DeploymentSettings::load(backFile));
    const std::optional<Document> student =
        await(returned.run([](BackendApp &a) { return a.store().get(s("Student/s1")); }));
    QVERIFY(student);
    const QUrl url(student->data.value(s("image")).toString());
    QVERIFY(url.isLocalFile());
    // The address must point into the new school's storage; one that still led to the first
    // directory would open as well here, and hide a missing rewrite.
    QVERIFY(url.toLocalFile().startsWith(back.storageDirectory()));
    QFile copied(url.toLocalFile());
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("\x89PNG not really", 15));
    // The nested address was rewritten to the same file as the field.
    QCOMPARE(student->data.value(s("notes")).toList().first().toMap().value(s("picture")), student->data.value(s("image")));
    QCOMPARE(student->data.value(s("age")), QVariant(qint64(9)));
}

void SchoolServerAdminTest::copyRefusesATargetThatHoldsASchool()
{
    m_backend->set(s("Student/new"), {{s("name"), s("Nour")}});
    // A database of its own, used without the set-up: this test needs only a target that already
    // holds a document.
    TestDatabase server;
    const QString serverFile = settingsFile(s("server.json"));
    const DeploymentSettings serverSettings = writeSettingsFor(serverFile, server.settings());
    {
        // Fills the target and closes its connection before the tool runs.
        BackendApp onServer(serverSettings);
        await(onServer.run([](BackendApp &a) { a.store().set(s("Student/old"), {{s("name"), s("Omar")}}); }));
    }

    const AdminOutcome refused = runAdmin({s("copy"), m_backend->settingsFile(), serverFile});
    QCOMPARE(refused.exitCode, 1);
    // The count tells the user what a replacement would discard.
    QVERIFY2(refused.err.contains(s("already holds a school (1 documents")), qPrintable(refused.err));
    QVERIFY2(refused.err.contains(s("--replace")), qPrintable(refused.err));

    const AdminOutcome replaced = runAdmin({s("copy"), m_backend->settingsFile(), serverFile, s("--replace")});
    QVERIFY2(replaced.exitCode == 0, qPrintable(replaced.err));
    BackendApp onServer(serverSettings);
    const QList<Document> students =
        await(onServer.run([](BackendApp &a) { return a.store().query(Query{s("Student"), {}}); }));
    // Exactly one student, the copied one: --replace empties the target and does not merge "old"
    // with "new".
    QCOMPARE(students.size(), 1);
    QCOMPARE(students.first().id, s("new"));
}

void SchoolServerAdminTest::serverSchoolIsBackedUpAndRestored()
{
    QCOMPARE(setup().exitCode, 0);
    const QString owner = m_school->ownerFile();
    const DeploymentSettings staff = DeploymentSettings::load(m_school->staffFile());
    // Opens a staff machine for each call and closes it on return. A machine kept open would make
    // the later restores fail, as they refuse to run while other connections use the database.
    const auto events = [&staff] {
        BackendApp machine(staff);
        QStringList ids;
        for (const EventModel &event : await(FirebaseConnect(machine).getEvents()))
            ids.append(event.id.value_or(QString()));
        return ids;
    };
    const QString password = s("Head-Password-1");
    // The password is passed apart from the argument list, ending in a line break as if typed.
    QCOMPARE(runAdmin({s("--settings"), owner, s("admin"), s("add"), s("head@school.test")}, password.toUtf8() + "\n")
                 .exitCode,
             0);
    {
        BackendApp machine(staff);
        await(FirebaseConnect(machine).addEvent({{s("id"), s("e1")}, {s("name"), s("Open day")}}));
    }
    const QString file = m_backend->path() + s("/school.dump");

    const AdminOutcome backup = runAdmin({s("--settings"), owner, s("backup"), file});
    QVERIFY2(backup.exitCode == 0, qPrintable(backup.err));
    QVERIFY2(backup.out.contains(s("Backed up 2 documents, 1 accounts and 0 pictures")), qPrintable(backup.out));
    QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    {
        BackendApp machine(staff);
        FirebaseConnect service(machine);
        // From here the live school and the backup differ: the school holds only e2, the backup
        // only e1. Each later check of events() thus tells which of the two is in place.
        await(service.addEvent({{s("id"), s("e2")}, {s("name"), s("Exams")}}));
        await(machine.run([](BackendApp &a) { a.store().remove(s("Event/e1")); }));
        // Not while a staff computer is connected.
        QCOMPARE(await(service.getEvents()).size(), 1);
        const AdminOutcome busy = runAdmin({s("--settings"), owner, s("restore"), file});
        QCOMPARE(busy.exitCode, 1);
        QVERIFY2(busy.err.contains(s("other connections use the school's database")), qPrintable(busy.err));
    }
    // The refused restore changed nothing, and neither does the next one, which is given a
    // settings file in place of a backup.
    QCOMPARE(events(), QStringList{s("e2")});
    const AdminOutcome wrongFile = runAdmin({s("--settings"), owner, s("restore"), m_school->staffFile()});
    QCOMPARE(wrongFile.exitCode, 1);
    QCOMPARE(events(), QStringList{s("e2")});

    // Succeeds now that the block above has closed its machine and events() has closed its own.
    const AdminOutcome restore = runAdmin({s("--settings"), owner, s("restore"), file});
    QVERIFY2(restore.exitCode == 0, qPrintable(restore.err));
    QVERIFY2(restore.out.contains(s("Restored 2 documents, 1 accounts and 0 pictures")), qPrintable(restore.out));
    // A restore loads the tables afresh, so their statistics have to be gathered again.
    QVERIFY(documentStatisticsGathered(owner));
    QCOMPARE(events(), QStringList{s("e1")});
    // The staff role works as before, sign-in included.
    {
        // Uses the settings read before the restore, so the role's password and its rights on the
        // restored tables must both have survived.
        BackendApp machine(staff);
        await(FirebaseConnect(machine).signIn(s("head@school.test"), password));
    }

    // What it replaced is kept, and restores too.
    const QString replaced = restore.out.section(s("The replaced school is kept in "), 1).trimmed();
    QVERIFY2(QFileInfo(replaced).isFile(), qPrintable(restore.out));
    QCOMPARE(QFile::permissions(replaced) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // The kept file holds the school as it was just before the restore, so restoring it brings
    // back e2 and drops e1.
    QCOMPARE(runAdmin({s("--settings"), owner, s("restore"), replaced}).exitCode, 0);
    QCOMPARE(events(), QStringList{s("e2")});
}

QTEST_GUILESS_MAIN(SchoolServerAdminTest)
#include "tst_school_server_admin.moc"
