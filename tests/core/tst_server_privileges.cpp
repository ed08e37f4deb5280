// A stolen staff computer is not the whole school: with the staff role's password from
// its settings file, libpq gets the documents and pictures the program works with, and
// nothing of the accounts, the schema, the server or another school.

#include "core/backend/account_email.h"
#include "core/backend/accounts_base.h"
#include "core/backend/deployment_settings.h"
#include "core/backend/server/postgres_connection.h"
#include "core/services/firebase_connect.h"
#include "core/sheets/csv_reader.h"
#include "support/school_server.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString kHead = s("head@school.test");
// The password at the start. staffComputerDoesItsWork() replaces it, and a test that signs in
// after that would need the new one.
const QString kHeadPassword = s("Head-Password-1");
const QString kParent = s("parent@family.test");

// What the server answers the statement, or empty when it ran.
QString refusalOf(const ServerSettings &server, const QString &statement)
{
    // The connection is opened inside the try block, so a refused login comes back as text just
    // like a refused statement. anotherSchoolIsClosed() relies on that. Exceptions of other types
    // are not caught here.
    try {
        PostgresConnection connection(server);
        connection.execScript(statement.toUtf8().constData());
        return {};
    } catch (const BackendError &error) {
        return error.message();
    }
}

// Needs the owner's settings, because the staff role may not read the accounts table. The address
// is turned into its lookup key first, the form in which the table holds it.
QString hashOf(const ServerSettings &owner, const QString &email)
{
    PostgresConnection connection(owner);
    return connection
        .exec("SELECT password_hash FROM accounts WHERE email_key = $1", PostgresParams().text(AccountEmail::lookupKey(email)))
        .text(0, 0);
}

} // namespace

// All tests share one school, made once and costly to repeat, and QTest runs them in the order of
// declaration. What one test changes is there for the next.
class ServerPrivilegesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void staffRoleIsRefused_data();
    void staffRoleIsRefused();
    void signInNeverHandsOutTheHash();
    void anotherSchoolIsClosed();
    // Before the work that changes the administrator's password.
    void staffComputerImportsAndUndoesIt();
    void staffComputerDoesItsWork();

private:
    // Gives the directory in which the school's files, the picture and the second profiles are
    // placed, so it has to outlive the school.
    std::unique_ptr<TempBackend> m_folder;
    std::unique_ptr<SchoolServer> m_school;
    // The same school seen through two settings files. The owner's is used to prepare and to
    // check, the staff's for what is being tested.
    DeploymentSettings m_owner;
    DeploymentSettings m_staff;
};

void ServerPrivilegesTest::initTestCase()
{
    VANTORA_NEED_TEST_SERVER();
    m_folder = std::make_unique<TempBackend>();
    m_school = std::make_unique<SchoolServer>(m_folder->path());
    const AdminOutcome setup = m_school->setup();
    // Leaves the method when the setup fails, and QTest then runs none of the tests, which would
    // all fail for the same reason.
    QVERIFY2(setup.exitCode == 0, qPrintable(setup.err));
    m_owner = DeploymentSettings::load(m_school->ownerFile());
    m_staff = DeploymentSettings::load(m_school->staffFile());

    // The administrator is added on the server machine, as the README says.
    const AdminOutcome admin = runAdmin({s("--settings"), m_school->ownerFile(), s("admin"), s("add"), kHead},
                                        kHeadPassword.toUtf8() + "\n");
    QVERIFY2(admin.exitCode == 0, qPrintable(admin.err));
    // Added as the owner, with an e-mail address, so the parent gets an account. The rows that tie
    // or delete a parent's account need it to exist.
    BackendApp owner(m_owner);
    await(FirebaseConnect(owner).addParent(s("p1"), {{s("id"), s("p1")}, {s("name"), s("Lina")}, {s("email"), kParent}}));
}

void ServerPrivilegesTest::cleanupTestCase()
{
    // The school goes first, since its files lie in the folder. Both pointers are empty when the
    // tests were skipped, and reset() then does nothing.
    m_school.reset();
    m_folder.reset();
}

void ServerPrivilegesTest::staffRoleIsRefused_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("refusal");
    // The staff role may call this function, and the rows built on it depend on that: otherwise
    // the refusal would name this function and not the rule the row is about.
    const QString head = s("(SELECT account_uid FROM vantora_find_account('head@school.test'))");
    const QString parent = s("(SELECT account_uid FROM vantora_find_account('parent@family.test'))");
    // The expected text is a part of the server's message. For tables, roles and schema these are
    // PostgreSQL's own words in English, so a server set to another language would fail the rows.
    QTest::newRow("reading a hash") << s("SELECT password_hash FROM accounts") << s("permission denied for table accounts");
    QTest::newRow("reading sign-ins") << s("SELECT token_hash FROM sign_in_tokens")
                                      << s("permission denied for table sign_in_tokens");
    QTest::newRow("reading the initial password") << s("SELECT password_hash FROM initial_password")
                                                  << s("permission denied for table initial_password");
    QTest::newRow("reading ties") << s("SELECT * FROM account_records") << s("permission denied for table account_records");
    QTest::newRow("changing a hash") << s("UPDATE accounts SET password_hash = 'x'") << s("permission denied for table accounts");
    // NULL stands for no sign-in. Even the right account id is not enough without one.
    QTest::newRow("changing another account's password")
        << s("SELECT vantora_change_password(%1, 'x', NULL)").arg(head) << s("Only its own user may change the password");
    // The doubled backslash leaves one for SQL, where it begins a bytea value written in hex. A
    // digest that belongs to no sign-in is refused like none at all.
    QTest::newRow("changing it with a made-up sign-in")
        << s("SELECT vantora_change_password(%1, 'x', '\\x00'::bytea)").arg(head) << s("Only its own user may change");
    QTest::newRow("removing an account unsigned") << s("SELECT vantora_remove_account(%1, NULL)").arg(head)
                                                  << s("Only a signed-in user may remove an account");
    QTest::newRow("tying an account unsigned") << s("SELECT vantora_tie_account(%1, 'Teacher/x', NULL)").arg(parent)
                                               << s("Only a signed-in user may tie");
    QTest::newRow("the owner's own check") << s("SELECT vantora_is_owner()") << s("permission denied for function");
    // Dropping and altering are reserved to the owner of a table and cannot be granted, hence
    // "must be owner". Truncating is a privilege of its own and is answered with "permission
    // denied".
    QTest::newRow("dropping a table") << s("DROP TABLE documents") << s("must be owner of table documents");
    QTest::newRow("truncating a table") << s("TRUNCATE documents") << s("permission denied for table documents");
    QTest::newRow("changing a table") << s("ALTER TABLE objects ADD COLUMN x int") << s("must be owner of table objects");
    QTest::newRow("changing the schema version") << s("UPDATE meta SET value = '1'") << s("permission denied for table meta");
    QTest::newRow("creating a role") << s("CREATE ROLE intruder LOGIN") << s("permission denied to create role");
    QTest::newRow("creating a table") << s("CREATE TABLE intruder (a int)") << s("permission denied for schema public");
    // A right on the database, apart from the right to create in the schema public, so it has to
    // be withheld separately.
    QTest::newRow("creating a temporary table") << s("CREATE TEMP TABLE intruder (a int)")
                                                << s("permission denied to create temporary tables");
    // The right to create in the schema is checked before the ownership of the function, so the
    // message names the schema.
    QTest::newRow("replacing a function")
        << s("CREATE OR REPLACE FUNCTION vantora_sign_out(p_token bytea) RETURNS void LANGUAGE sql AS 'SELECT'")
        << s("permission denied for schema public");
    QTest::newRow("reading the server's files") << s("SELECT pg_read_file('postgresql.conf')")
                                                << s("permission denied for function pg_read_file");
}

void ServerPrivilegesTest::staffRoleIsRefused()
{
    QFETCH(QString, statement);
    QFETCH(QString, refusal);
    // Read before the statement so that the comparison below shows the hash untouched, which the
    // refusal alone would not prove.
    const QString hashBefore = hashOf(m_owner.server, kHead);

    const QString answer = refusalOf(m_staff.server, statement);

    // An empty answer means that the statement was accepted. It is spelled out, since a failure
    // with an empty text would explain nothing.
    QVERIFY2(answer.contains(refusal), qPrintable(answer.isEmpty() ? s("it ran") : answer));
    QCOMPARE(hashOf(m_owner.server, kHead), hashBefore);
    // The same role can still connect and read the documents, so the refusal above came from the
    // rule and not from a login that does not work.
    QVERIFY(refusalOf(m_staff.server, s("SELECT count(*) FROM documents")).isEmpty());
}

// Becoming the owner needs the owner's password, which no staff computer holds.
void ServerPrivilegesTest::anotherSchoolIsClosed()
{
    SchoolServer other(m_folder->path() + s("/other"));
    QCOMPARE(other.setup().exitCode, 0);

    // Only the database is changed. User and password remain valid on this server, so the login
    // itself succeeds and it is the other database that refuses.
    ServerSettings intruder = m_staff.server;
    intruder.database = other.database();
    const QString answer = refusalOf(intruder, s("SELECT count(*) FROM documents"));
    QVERIFY2(answer.contains(s("permission denied for database")), qPrintable(answer));

    // Membership in the owner's role would bring all its rights, so the staff role must not be
    // able to grant it to itself.
    const QString grant = refusalOf(m_staff.server, s("GRANT %1 TO %2").arg(m_school->ownerRole(), m_school->staffRole()));
    QVERIFY2(grant.contains(s("must have admin option on role")), qPrintable(grant));
    // The owner's name with the staff's password. The wording depends on how the server checks
    // logins, so any refusal counts.
    ServerSettings asOwner = m_staff.server;
    asOwner.user = m_school->ownerRole();
    QVERIFY(!refusalOf(asOwner, s("SELECT 1")).isEmpty());
}

// The staff role learns the hash's salt and costs, which the client needs to compute the
// same hash, and never the hash itself; an unknown address gets a salt all the same.
void ServerPrivilegesTest::signInNeverHandsOutTheHash()
{
    const QString stored = hashOf(m_owner.server, kHead);
    PostgresConnection staff(m_staff.server);
    const QString settings = staff.exec("SELECT vantora_password_settings($1)", PostgresParams().text(kHead)).text(0, 0);
    // The stored value is these settings, a dollar sign and the hash. Checking the beginning shows
    // that the client gets exactly what it needs to compute the same value.
    QVERIFY2(stored.startsWith(settings + u'$'), qPrintable(settings));
    // The last field is the hash itself, and it must not appear anywhere in the answer.
    QVERIFY(!settings.contains(stored.section(u'$', -1)));
    const QString unknown =
        staff.exec("SELECT vantora_password_settings($1)", PostgresParams().text(s("nobody@school.test"))).text(0, 0);
    // The first four fields are the same for both, so the form of the answer does not tell whether
    // an address has an account. The remainder must differ.
    QCOMPARE(unknown.section(u'$', 0, 3), settings.section(u'$', 0, 3));
    QVERIFY(unknown != settings);

    // A wrong hash signs nobody in, and a made-up token digest finds nobody.
    const PostgresResult wrong = staff.exec("SELECT * FROM vantora_sign_in($1, $2, $3, NULL, 0)",
                                            PostgresParams().text(kHead).text(settings + s("$AAAA")).bytes("token"));
    // A wrong hash is answered with no row and not with an error. It was built from the right
    // settings, so only the hash can be the reason.
    QCOMPARE(wrong.rows(), 0);
    // These are the bytes given to the refused call above, so the check also shows that the failed
    // attempt did not leave a sign-in behind.
    QCOMPARE(staff.exec("SELECT * FROM vantora_signed_in($1)", PostgresParams().bytes("token")).rows(), 0);
}

// Everything a staff computer does for the school goes through.
void ServerPrivilegesTest::staffComputerDoesItsWork()
{
    BackendApp machine(m_staff);
    FirebaseConnect service(machine);
    // Comes before the rest because removing the teacher's account later needs a signed-in user.
    await(service.signIn(kHead, kHeadPassword));
    QCOMPARE(await(service.currentUser())->email, kHead);

    await(service.addTeacher(s("t1"), {{s("id"), s("t1")}, {s("name"), s("Sara")}, {s("familyName"), s("Benali")},
                                       {s("email"), s("sara@school.test")}}));
    await(service.addStudent(s("s1"), {{s("id"), s("s1")}, {s("name"), s("Sami")}, {s("familyName"), s("Benali")},
                                       {s("parent"), QVariant::fromValue(DocumentReference{s("Parent/p1")})}}));
    QVERIFY(!await(service.search(s("Benali"), 5)).results.isEmpty());
    const QString local = m_folder->path() + s("/photo.png");
    QFile photo(local);
    QVERIFY(photo.open(QIODevice::WriteOnly));
    photo.write("picture");
    // Closed before the upload, so that the bytes are in the file and not still in the buffer of
    // QFile.
    photo.close();
    // What the upload returns is what the download takes. The bytes make the whole way to the
    // server and back under the staff role.
    QCOMPARE(await(service.downloadPicture(await(service.uploadPicture(local)))), QByteArray("picture"));

    // The teacher's account starts with the initial password the server keeps (checked
    // on another staff computer, with a profile of its own).
    {
        DeploymentSettings elsewhere = m_staff;
        // A profile of its own keeps this sign-in apart from the administrator's, which the steps
        // after this block still need.
        elsewhere.profileDirectory = m_folder->path() + s("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere.profileDirectory));
        BackendApp other(elsewhere);
        await(FirebaseConnect(other).signIn(s("sara@school.test"), m_owner.initialAccountPassword));
    }
    const TeacherDeletion deleted = await(service.deleteTeacher(s("t1")));
    QCOMPARE(deleted.account, TeacherDeletion::Account::Deleted);
    // Looked up again and not only taken from the result: deleting the teacher must remove the
    // account as well.
    QVERIFY(!await(machine.run([](BackendApp &a) { return a.accounts().findByEmail(s("sara@school.test")); })));

    // A parent's account stays, even for a signed-in user.
    const QString parentRefusal = failureOf(machine.run([](BackendApp &a) {
        a.accounts().deleteAccount(a.accounts().findByEmail(kParent)->uid);
    }));
    QVERIFY2(parentRefusal.contains(s("Only a teacher's account")), qPrintable(parentRefusal));

    // Its own password, and only while signed in.
    await(machine.run([](BackendApp &a) {
        a.accounts().setPassword(a.accounts().currentUser()->uid, s("New-Head-Password-2"));
    }));
    QVERIFY(!await(service.currentUser()));
    await(service.signIn(kHead, s("New-Head-Password-2")));
    await(service.signOut());
    // Nobody is signed in now, so the account is looked up by its address. The refusal is the one
    // the server gives in staffRoleIsRefused(), here reached through the program's own call.
    const QString refused = failureOf(machine.run([](BackendApp &a) {
        a.accounts().setPassword(a.accounts().findByEmail(kHead)->uid, s("Intruder-Password-3"));
    }));
    QVERIFY2(refused.contains(s("Only its own user may change the password")), qPrintable(refused));
}

// The undo of an import removes the parents' accounts it made, which a staff computer may
// do only with their records in the same write, never on their own.
void ServerPrivilegesTest::staffComputerImportsAndUndoesIt()
{
    BackendApp machine(m_staff);
    FirebaseConnect service(machine);
    await(service.signIn(kHead, kHeadPassword));
    ImportRequest request;
    // The accented letters are written as UTF-8 bytes. A hex escape takes in every hex digit that
    // follows, so a letter from a to f or a digit directly after one would need the string to be
    // split there.
    request.table = CsvReader::read("Nom;Pr\xc3\xa9nom;Date de naissance;Niveau;Nom du p\xc3\xa8re;T\xc3\xa9l\xc3\xa9phone;E-mail\n"
                                    "Haddad;Sami;14/02/2016;Starters;Nadir;0661 11 22 33;haddad@family.test\n");
    // The first record is the header row, and the columns are recognised by its titles.
    request.mapping = ImportMapping::guessed(request.table.records.first());
    request.fileName = s("pupils.csv");
    const ImportOutcome outcome = await(service.importStudents(request));
    // One pupil with one new parent address makes one account, the one the undo has to remove.
    QCOMPARE(outcome.accountsCreated, 1);
    // The account starts with the initial password the server keeps.
    {
        DeploymentSettings elsewhere = m_staff;
        elsewhere.profileDirectory = m_folder->path() + s("/import-elsewhere");
        QVERIFY(QDir().mkpath(elsewhere.profileDirectory));
        BackendApp other(elsewhere);
        await(FirebaseConnect(other).signIn(s("haddad@family.test"), m_owner.initialAccountPassword));
    }

    const QString uid = await(machine.run([](BackendApp &a) { return a.accounts().findByEmail(s("haddad@family.test")); }))->uid;
    // The empty text stands for an account without a record and fails the check on the next line.
    const QString record = await(machine.run([uid](BackendApp &a) { return a.accounts().recordOf(uid); })).value_or(QString());
    QVERIFY(record.startsWith(s("Parent/")));
    // First of three steps: without a sign-in the function refuses, even with the right account
    // and record.
    const QString alone = refusalOf(m_staff.server, s("SELECT vantora_remove_tied_account('%1', '%2', NULL)").arg(uid, record));
    QVERIFY2(alone.contains(s("Only a signed-in user")), qPrintable(alone));
    const QByteArray digest = await(machine.run([](BackendApp &a) {
        // The cast to a reference throws when the accounts object is of another class, so it
        // cannot go on with a wrong one.
        return dynamic_cast<AccountsBase &>(a.accounts()).signInDigest();
    }));
    // With an empty digest the next statement would be refused for lack of a sign-in, and the rule
    // about the record would not be reached.
    QVERIFY(!digest.isEmpty());
    // The sign-in is now genuine, though sent over a new connection: the digest identifies it.
    // What is still lacking is the removal of the record in the same write.
    const QString withRecord =
        refusalOf(m_staff.server, s("SELECT vantora_remove_tied_account('%1', '%2', decode('%3', 'hex'))")
                                      .arg(uid, record, QString::fromLatin1(digest.toHex())));
    QVERIFY2(withRecord.contains(s("only with its record")), qPrintable(withRecord));

    // Third step: the undo removes record and account together, and the same role is allowed to do
    // it.
    await(service.undoImport(outcome.importId));
    QVERIFY(!await(machine.run([](BackendApp &a) { return a.accounts().findByEmail(s("haddad@family.test")); })));
    // An import can be undone once. Afterwards nothing is offered any more.
    QVERIFY(await(service.getImportUndoOffer()).record == std::nullopt);
    // The next test uses the same staff settings and profile, and starts with a sign-in of its
    // own.
    await(service.signOut());
}

QTEST_GUILESS_MAIN(ServerPrivilegesTest)
#include "tst_server_privileges.moc"
