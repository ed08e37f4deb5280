/*
 * Drives the administration tool through its command line against a temporary store and checks
 * exit code, printed text and what the store holds afterwards. For each test row init() builds a
 * new backend of the kind that the global row names, and cleanup() drops it, so rows do not see
 * each other's documents. Tests seed documents straight through the backend, run a command through
 * admin(), then read the result back through the backend or through FirebaseConnect. Refusal tests
 * also check that the store is unchanged. Exit code 0 stands for success, 1 for a refused or
 * fruitless command and 2 for wrong usage.
 */
#include "core/date_text.h"
#include "core/services/firebase_connect.h"
#include "support/admin_tool.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "core/date_text.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;

using Outcome = AdminOutcome;

class AdminToolTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every command works the same on the embedded store and on a server.
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    // QtTest calls this before each data row, not just once per test function, so a row can rely
    // on starting from a new store.
    void init();
    void cleanup() { m_backend.reset(); }

    void administratorsAddListRemove();
    // QtTest finds the rows by the _data suffix; renaming one function of such a pair without the
    // other leaves the test without its columns, and QFETCH then fails.
    void administratorRefusals_data();
    void administratorRefusals();
    void intakeStoresPreRegistrationsWithParents();
    void intakeRefusesBadInputAndWritesNothing_data();
    void intakeRefusesBadInputAndWritesNothing();
    void exportReadsBackTyped();
    void findPrintsWhatTheSearchFinds();
    void backupIsWrittenAndAnythingElseIsNotRestored();
    void copyOntoTheSameStoreNamedAnotherWayRemovesNothing();
    void demoSchoolCanBeSignedInto();

private:
    Outcome admin(const QStringList &args, const QByteArray &input = {});
    QString writeFile(const QString &name, const QByteArray &content);
    // Owned for one test row: built in init() and released in cleanup(). The helpers dereference
    // it without a check, so they may be called only between the two.
    std::unique_ptr<TempBackend> m_backend;
};

void AdminToolTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    // For the server kind this check comes before the backend is built; the embedded kind needs no
    // server and goes straight on.
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
}

// The input bytes stand for what a user would type or pipe in, which is how a password reaches the
// tool without being an argument.
Outcome AdminToolTest::admin(const QStringList &args, const QByteArray &input)
{
    return runAdmin(*m_backend, args, input);
}

// Puts the file in the temporary backend's own folder and replaces one of the same name. The QFile
// is closed when it goes out of scope, so the content is on disk before a command opens the
// returned path.
QString AdminToolTest::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_backend->path() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

void AdminToolTest::administratorsAddListRemove()
{
    // The password goes in as input, ended by a newline. The sign-in further down uses it without
    // the newline, so the tool must strip the line ending before it stores the password.
    const Outcome added = admin({QStringLiteral("admin"), QStringLiteral("add"), QStringLiteral("head@school.test")},
                                "a-long-secret\n");
    QCOMPARE(added.exitCode, 0);
    // Output can end up in a terminal log, so the password must not be echoed even when the
    // command succeeds.
    QVERIFY(!added.out.contains(QStringLiteral("a-long-secret")));
    QCOMPARE(admin({QStringLiteral("admin"), QStringLiteral("list")}).out, QStringLiteral("head@school.test\n"));
    // The list is read a second time through the service the application uses, which shows that
    // the tool wrote to the place where the service looks and did not merely print its own record.
    QCOMPARE(await(FirebaseConnect().getAdminEmails()), QStringList{QStringLiteral("head@school.test")});
    await(FirebaseConnect().signIn(QStringLiteral("head@school.test"), QStringLiteral("a-long-secret")));

    QCOMPARE(admin({QStringLiteral("admin"), QStringLiteral("remove"), QStringLiteral("head@school.test")}).exitCode, 0);
    QVERIFY(await(FirebaseConnect().getAdminEmails()).isEmpty());
}

void AdminToolTest::administratorRefusals_data()
{
    // Each row holds the arguments, the input, the exit code and a piece of the error text. A
    // command line of the wrong form gives 2 and the usage text; a well-formed command with an
    // unacceptable value gives 1 and a reason.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("password on the command line") << QStringList{QStringLiteral("admin"), QStringLiteral("add"), QStringLiteral("a@b.test"), QStringLiteral("pw")} << QByteArray() << 2 << QStringLiteral("Usage");
    // "short" has five characters once the newline is gone, below the eight that the message asks
    // for.
    QTest::newRow("short password") << QStringList{QStringLiteral("admin"), QStringLiteral("add"), QStringLiteral("a@b.test")} << QByteArray("short\n") << 1 << QStringLiteral("at least 8");
    QTest::newRow("malformed address") << QStringList{QStringLiteral("admin"), QStringLiteral("add"), QStringLiteral("not-an-address")} << QByteArray("long-enough-pw\n") << 1 << QStringLiteral("badly formatted");
    QTest::newRow("remove unknown") << QStringList{QStringLiteral("admin"), QStringLiteral("remove"), QStringLiteral("x@y.test")} << QByteArray() << 1 << QStringLiteral("not an administrator");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("launch")} << QByteArray() << 2 << QStringLiteral("Usage");
}

void AdminToolTest::administratorRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Outcome outcome = admin(args, input);
    QCOMPARE(outcome.exitCode, exitCode);
    // Matches a fragment, so the wording around it may change; the whole error text is shown when
    // the match fails.
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    // A refused add must leave no half-made administrator behind. The store starts without one, so
    // the list has to be empty for the remove and usage rows too.
    QVERIFY(await(FirebaseConnect().getAdminEmails()).isEmpty());
}

void AdminToolTest::intakeStoresPreRegistrationsWithParents()
{
    // Stored before the intake because the second entry names this parent by parentId; an
    // identifier that is not in the store is refused.
    m_backend->set(QStringLiteral("Parent/known"), {{QStringLiteral("id"), QStringLiteral("known")}});
    // The two entries cover both ways to give a parent: Zoe brings a new one inline, Tom points to
    // a stored one. Tom also leaves out id, level and joinDate.
    const QString file = writeFile(QStringLiteral("in.json"), R"({"preRegistrations": [
        {"id": "pre1", "name": "Zoe", "familyName": "Lee", "level": "Flayers", "joinDate": "Mon, 9/14/2026",
         "parent": {"id": "par1", "name": "Ann", "familyName": "Bob Lee", "phoneNumber": "0555", "email": "lee@x.test"}},
        {"name": "Tom", "familyName": "Kay", "parentId": "known"}]})");
    const Outcome outcome = admin({QStringLiteral("intake"), file});
    QCOMPARE(outcome.exitCode, 0);
    const QList<Document> stored = m_backend->all(QStringLiteral("PreRegistered"));
    QCOMPARE(stored.size(), 2);
    // An identifier given in the file becomes the document's name, so Zoe is found directly under
    // pre1.
    const PreRegistered zoe = PreRegistered::fromJson(m_backend->get(QStringLiteral("PreRegistered/pre1"))->data);
    QCOMPARE(zoe.id, OptionalText(QStringLiteral("pre1")));
    QCOMPARE(zoe.level, OptionalText(QStringLiteral("Flayers")));
    // The inline parent becomes a document of its own, and the pre-registration refers to it by
    // the identifier from the file.
    QCOMPARE(zoe.parentId(), OptionalText(QStringLiteral("par1")));
    QCOMPARE(ParentModel::fromJson(m_backend->get(QStringLiteral("Parent/par1"))->data).email,
             OptionalText(QStringLiteral("lee@x.test")));
    // A join date as given, or the day of intake; the tool runs on this machine's clock.
    QCOMPARE(zoe.joinDate, OptionalText(QStringLiteral("Mon, 9/14/2026")));
    // Tom's identifier is not known here, so he is picked as the other of the two documents: if
    // the first one is pre1 the index is 1, otherwise 0.
    const QString dayOfIntake =
        PreRegistered::fromJson(stored.at(stored.first().id == QStringLiteral("pre1") ? 1 : 0).data).joinDate.value_or(QString());
    // Yesterday is accepted as well, because midnight may pass between the intake and this
    // comparison.
    QVERIFY2(dayOfIntake == date_text::yMEd(QDate::currentDate()) || dayOfIntake == date_text::yMEd(QDate::currentDate().addDays(-1)),
             qPrintable(dayOfIntake));
}

void AdminToolTest::intakeRefusesBadInputAndWritesNothing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    // A valid entry that several rows put in front of the bad one. An intake that stored entries
    // as it read them would leave this one behind, and the emptiness checks would catch it.
    const QByteArray good = R"({"name": "Ok", "familyName": "Fine", "parent": {"name": "A", "familyName": "B", "phoneNumber": "1", "email": "o@k.test"}})";
    QTest::newRow("not json") << QByteArray("{oops") << QStringLiteral("not valid JSON");
    QTest::newRow("no list") << QByteArray(R"({"students": []})") << QStringLiteral("preRegistrations");
    QTest::newRow("number as name") << QByteArray("{\"preRegistrations\": [" + good + R"(, {"name": 3, "familyName": "X", "parent": {"name": "A", "familyName": "B", "phoneNumber": "1", "email": "n@x.test"}}]})") << QStringLiteral("must be text");
    // Levels are matched by their exact stored spelling: "Flayers" is taken in the intake test
    // above, while "Flyers" is refused here.
    QTest::newRow("unknown level") << QByteArray("{\"preRegistrations\": [" + good + R"(, {"name": "N", "familyName": "X", "level": "Flyers", "parent": {"name": "A", "familyName": "B", "phoneNumber": "1", "email": "e@x.test"}}]})") << QStringLiteral("level");
    QTest::newRow("missing parent e-mail") << QByteArray(R"({"preRegistrations": [{"name": "N", "familyName": "X", "parent": {"name": "A", "familyName": "B", "phoneNumber": "1"}}]})") << QStringLiteral("email");
    QTest::newRow("unknown parent id") << QByteArray("{\"preRegistrations\": [" + good + R"(, {"name": "N", "familyName": "X", "parentId": "nobody"}]})") << QStringLiteral("nobody");
    // An identifier becomes part of a document path, so one with slashes could point into another
    // collection. The expected text includes the quotes, to match the field name and not a stray
    // "id" inside a word.
    QTest::newRow("path in an id") << QByteArray(R"({"preRegistrations": [{"id": "../Student/x", "name": "N", "familyName": "X", "parentId": "p"}]})") << QStringLiteral("\"id\"");
    QTest::newRow("unknown field") << QByteArray(R"({"preRegistrations": [{"name": "N", "familyName": "X", "oldGroups": "g", "parent": {"name": "A", "familyName": "B", "phoneNumber": "1", "email": "n@x.test"}}]})") << QStringLiteral("oldGroups");
}

void AdminToolTest::intakeRefusesBadInputAndWritesNothing()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    const Outcome outcome = admin({QStringLiteral("intake"), writeFile(QStringLiteral("bad.json"), json)});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    // Both collections are checked, since the valid entry brings its own parent and either
    // document could be left over.
    QVERIFY(m_backend->all(QStringLiteral("PreRegistered")).isEmpty());
    QVERIFY(m_backend->all(QStringLiteral("Parent")).isEmpty());
}

void AdminToolTest::exportReadsBackTyped()
{
    // One document with the kinds of value that plain JSON would blur: a 64-bit integer, a
    // reference to another document and a list that holds a null.
    m_backend->set(QStringLiteral("Student/s1"),
                   {{QStringLiteral("name"), QStringLiteral("Sam")}, {QStringLiteral("age"), qint64(9)},
                    {QStringLiteral("parent"), QVariant::fromValue(DocumentReference{QStringLiteral("Parent/p1")})},
                    {QStringLiteral("oldGroups"), QVariantList{QVariant()}}});
    const Outcome outcome = admin({QStringLiteral("export")});
    QCOMPARE(outcome.exitCode, 0);
    // The export is printed as one JSON object, so the whole output must parse; any extra line in
    // it would make the documents list come out empty.
    const QJsonArray documents = QJsonDocument::fromJson(outcome.out.toUtf8()).object().value(QStringLiteral("documents")).toArray();
    QCOMPARE(documents.size(), 1);
    const QJsonObject student = documents.first().toObject();
    QCOMPARE(student.value(QStringLiteral("path")).toString(), QStringLiteral("Student/s1"));
    const QJsonObject data = student.value(QStringLiteral("data")).toObject();
    QCOMPARE(data.value(QStringLiteral("name")).toString(), QStringLiteral("Sam"));
    // Text stays a plain JSON string, while the reference and the integer are wrapped in objects,
    // so that a reader can tell them from text and from other numbers.
    QVERIFY(data.value(QStringLiteral("parent")).isObject());
    QVERIFY(data.value(QStringLiteral("age")).isObject());
    // A null inside a list has to keep its place; dropping it would shift the items after it.
    QVERIFY(data.value(QStringLiteral("oldGroups")).toArray().first().isNull());
}

void AdminToolTest::findPrintsWhatTheSearchFinds()
{
    m_backend->set(QStringLiteral("Parent/p1"), {{QStringLiteral("familyName"), QStringLiteral("Karim Benaïssa")},
                                                 {QStringLiteral("name"), QStringLiteral("Sara")},
                                                 {QStringLiteral("phoneNumber"), QStringLiteral("0555 526 589")}});
    // The tab in the name is deliberate: tabs separate the printed columns, so it must come out as
    // a space or the line would gain a column.
    m_backend->set(QStringLiteral("Student/s1"),
                   {{QStringLiteral("name"), QStringLiteral("Lea\tMay")}, {QStringLiteral("familyName"), QStringLiteral("Benaïssa")},
                    {QStringLiteral("parent"), QVariant::fromValue(DocumentReference{QStringLiteral("Parent/p1")})}});
    // Typed without the diaeresis, yet it must find "Benaïssa" in both the student and the family.
    const Outcome found = admin({QStringLiteral("find"), QStringLiteral("benaissa")});
    QCOMPARE(found.exitCode, 0);
    QCOMPARE(found.out, QStringLiteral("student\tLea May Benaïssa\tNo group\tStudent/s1\n"
                                       "family\tKarim Benaïssa & Sara\t0555 526 589 · Children: Lea May Benaïssa\tParent/p1\n"));
    // Two arguments form one search, and together they match the middle and the end of "0555 526
    // 589".
    const Outcome byPhone = admin({QStringLiteral("find"), QStringLiteral("526"), QStringLiteral("589")});
    // The path is the last column, so the text after the last tab is "Parent/p1" and a newline,
    // which trimmed() removes.
    QCOMPARE(byPhone.out.section(QLatin1Char('\t'), -1).trimmed(), QStringLiteral("Parent/p1"));
    const Outcome nothing = admin({QStringLiteral("find"), QStringLiteral("nobody")});
    // Finding nothing gives 1, so a script can tell it from a hit; a search without words is a
    // usage error and gives 2.
    QCOMPARE(nothing.exitCode, 1);
    QVERIFY2(nothing.err.contains(QStringLiteral("Nothing found")), qPrintable(nothing.err));
    QCOMPARE(admin({QStringLiteral("find")}).exitCode, 2);
}

void AdminToolTest::demoSchoolCanBeSignedInto()
{
    const Outcome outcome = admin({QStringLiteral("demo")});
    QCOMPARE(outcome.exitCode, 0);
    // The first section() keeps what follows the label, the second cuts it at the end of that
    // line. The labels, with their spaces, must match the tool's output exactly.
    const QString email = outcome.out.section(QStringLiteral("Sign in as: "), 1).section(QLatin1Char('\n'), 0, 0);
    const QString password = outcome.out.section(QStringLiteral("Password:   "), 1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY(!email.isEmpty() && password.size() >= 12);
    FirebaseConnect service;
    QVERIFY(await(service.getAdminEmails()).contains(email));
    // The printed credentials are used as they stand, which proves that the account exists and not
    // just that a text was shown.
    await(service.signIn(email, password));
    QCOMPARE(await(service.getCurrentUser()).email, OptionalText(email));
    QVERIFY(!await(service.getCurrentSession()).isEmpty());
    QStringList levels;
    for (const Document &group : m_backend->all(QStringLiteral("Group")))
        levels.append(group.data.value(QStringLiteral("level")).toString());
    QVERIFY(levels.contains(QStringLiteral("Flayers")));
    // Several groups may share a level, so the list goes through a set: eight different levels
    // must be present.
    QCOMPARE(QSet<QString>(levels.begin(), levels.end()).size(), 8);
    QVERIFY(!m_backend->all(QStringLiteral("PreRegistered")).isEmpty());
    QVERIFY(!m_backend->all(QStringLiteral("Grade")).isEmpty());
    QVERIFY(!m_backend->all(QStringLiteral("Payment")).isEmpty());
    // The store now holds a school, and a second run must refuse instead of mixing demo data into
    // it.
    QCOMPARE(admin({QStringLiteral("demo")}).exitCode, 1);
}

// A school on a server is backed up with PostgreSQL's tools; the tool says so and writes
// nothing rather than copying an empty embedded store.
// On a server the backup is pg_dump's (restored as the school's owner: see
// tst_school_server_admin); on either, a file that is no backup changes nothing.
void AdminToolTest::backupIsWrittenAndAnythingElseIsNotRestored()
{
    // A single document, so that the count in the backup message is known to be 1.
    m_backend->set(QStringLiteral("Student/a"), {{QStringLiteral("name"), QStringLiteral("Zoe")}});
    const QString file = m_backend->path() + QStringLiteral("/school.backup");

    const Outcome backup = admin({QStringLiteral("backup"), file});
    QCOMPARE(backup.exitCode, 0);
    QVERIFY2(backup.out.contains(QStringLiteral("Backed up 1 documents")), qPrintable(backup.out));
    // The backup holds the school's personal data. The mask keeps the read bits for group and
    // others, and both must be off.
    QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    const QString other = writeFile(QStringLiteral("other.backup"), "not a backup");
    const Outcome restore = admin({QStringLiteral("restore"), other});
    QCOMPARE(restore.exitCode, 1);
    QVERIFY2(!restore.err.isEmpty(), "the refusal says why");
    // The refused restore must leave the stored student in place, so the file has to be rejected
    // before anything is removed.
    QCOMPARE(m_backend->all(QStringLiteral("Student")).size(), 1);
}

void AdminToolTest::copyOntoTheSameStoreNamedAnotherWayRemovesNothing()
{
    // The second settings file reaches the same store through a link: to the data folder,
    // or to the server's socket folder.
    QFETCH_GLOBAL(BackendKind, backend);
    m_backend->set(QStringLiteral("Student/a"), {{QStringLiteral("name"), QStringLiteral("Zoe")}});
    // A copy of the current settings in which one field is changed below, so both settings files
    // lead to the same data under different names.
    DeploymentSettings other = m_backend->settings();
    const QString link = m_backend->path() + QStringLiteral("/another-name");
    const QString linked = backend == BackendKind::Server ? other.server.host : other.dataDirectory;
    // The first argument is the existing target and the second the new link; creating it must
    // succeed, or the copy would fail for another reason than the one tested.
    QVERIFY(QFile::link(linked, link));
    if (backend == BackendKind::Server)
        other.server.host = link;
    else
        other.dataDirectory = link;
    const QString otherFile = m_backend->path() + QStringLiteral("/other.json");
    other.save(otherFile);

    // With --replace the target's documents give way to the source's. If source and target are one
    // store, that could remove the very documents to be copied, so comparing the written names is
    // not enough.
    const Outcome copied = admin({QStringLiteral("copy"), m_backend->settingsFile(), otherFile, QStringLiteral("--replace")});
    QCOMPARE(copied.exitCode, 1);
    QVERIFY2(copied.err.contains(QStringLiteral("the same store")), qPrintable(copied.err));
    QCOMPARE(m_backend->all(QStringLiteral("Student")).size(), 1);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included after it because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(AdminToolTest)
#include "tst_admin_tool.moc"
