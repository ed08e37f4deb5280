/*
 * Runs the SQLite store against real files in a temporary folder and checks locking, refusals,
 * permissions, journal settings and a full disk. init() gives each test an empty QTemporaryDir,
 * and most tests then call createStore(), which leaves a closed database holding the single
 * document Student/a. The test reopens that path, sometimes while a second process holds the write
 * lock or a special VFS reports no space, and compares bytes, modes or values with those from
 * before. Refusals are recognised by fragments of the exception's message, so rewording a backend
 * message can fail a test here.
 */
#include "core/backend/backend_error.h"
#include "core/backend/local_file_storage.h"
#include "core/backend/sqlite/sqlite_accounts.h"
#include "core/backend/sqlite/sqlite_busy_error.h"
#include "core/backend/sqlite/sqlite_busy_wait.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_store.h"
#include "core/backend/sqlite/sqlite_file_identity.h"
#include "core/backend/sqlite/sqlite_opening.h"
#include "core/backend/sqlite/sqlite_schema.h"
#include "support/busy_limit.h"
#include "support/full_disk_vfs.h"
#include "support/helper_process.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Gives only the permission bits, so a regular file with st_mode 0100600 yields 0600. A failed
// stat() yields -1, which equals none of the modes expected below.
int modeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

// An unreadable file gives an empty array, which differs from the 32-byte digest that even an
// empty file has.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Reads the first column of the first row, or an empty string when there is no row. The value is
// taken before reset(), since the row is gone afterwards, and the reset ends the read that the
// statement would otherwise keep open.
QString textOf(SqliteConnection &connection, const char *sql)
{
    SqliteStatement &stmt = connection.prepare(sql);
    const QString value = stmt.step() ? stmt.text(0) : QString();
    stmt.reset();
    return value;
}

} // namespace

class StoreFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // Runs after the test's own stores and connections are destroyed, and deletes the whole
    // temporary tree.
    void cleanup() { m_dir.reset(); }

    void openingAnUpToDateStoreTakesNoWriteLock();
    void writeWaitingOnAnotherWriterSaysSoThenGivesUpClearly();
    void foreignFilesAreRefusedUntouched_data();
    void foreignFilesAreRefusedUntouched();
    void storeWithoutApplicationIdIsAdopted();
    void storeRunsInWalWithFullSynchronous();
    void newStoreFilesAreOwnerOnly();
    void existingFilesBecomeOwnerOnlyOnOpen();
    void sharedFoldersAreRefusedUntouched_data();
    void sharedFoldersAreRefusedUntouched();
    void readOnlyStoreIsRefusedUnchanged();
    void fullDiskIsReportedAsFullNotAsDamage_data();
    void fullDiskIsReportedAsFullNotAsDamage();

private:
    // This folder does not exist when a test starts: either the store makes it while opening or
    // the test makes it itself.
    QString folder() const { return m_dir->filePath(s("data")); }
    QString database() const { return folder() + s("/vantora.sqlite3"); }
    QString profile() const { return m_dir->filePath(s("profile")); }
    QString pictures() const { return folder() + s("/storage/pictures"); }
    // Mixes two kinds of folder: data and profile are chosen by the user, while storage and
    // pictures belong to the program. New ones are all expected to be private, but existing ones
    // are treated differently by kind.
    QStringList folders() const { return {folder(), profile(), folder() + s("/storage"), pictures()}; }
    void createStore();

    std::unique_ptr<QTemporaryDir> m_dir;
};

void StoreFileTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Both objects are destroyed on return, which closes the database. SQLite removes the -wal and
// -shm files when the last connection closes, and the full-disk test depends on that.
void StoreFileTest::createStore()
{
    SqliteDocumentStore store(database());
    SqliteAccounts accounts(database(), profile());
    store.set(s("Student/a"), {{s("name"), s("Ann")}});
}

void StoreFileTest::openingAnUpToDateStoreTakesNoWriteLock()
{
    createStore();
    const auto writer = HelperProcess::helper({s("hold"), database(), s("8000")});
    // Without this wait the store could open before the other process has its lock, and the test
    // would pass without proving anything.
    QVERIFY(writer->waitForLine(s("holding")));
    const BusyLimit limit(200); // a wait for the write lock would fail within 0.2 s
    QElapsedTimer opening;
    opening.start();
    SqliteDocumentStore store(database());
    SqliteAccounts accounts(database(), profile());
    // The bound is far above the 200 ms limit to allow for a slow machine, yet still shows that
    // opening did not sit out the writer's hold.
    QVERIFY2(opening.elapsed() < 4000, "opening waited for the writer");
    // In WAL mode readers go on beside a writer, so these reads must succeed while the lock is
    // held.
    QCOMPARE(store.get(s("Student/a"))->data.value(s("name")).toString(), s("Ann"));
    QCOMPARE(store.query(Query{s("Student"), {}}).size(), 1);
    QVERIFY(!accounts.currentUser());
    QVERIFY(!accounts.findByEmail(s("nobody@school.test")));
    // Had the helper ended early, the opening and the reads above would have met no lock at all.
    QVERIFY2(writer->isRunning(), "the writer still holds the lock");
    writer->kill();
}

void StoreFileTest::writeWaitingOnAnotherWriterSaysSoThenGivesUpClearly()
{
    createStore();
    // Opened before the helper takes the lock, so that the write below is the only step that has
    // to wait.
    SqliteDocumentStore store(database());
    const auto writer = HelperProcess::helper({s("hold"), database(), s("4000")});
    QVERIFY(writer->waitForLine(s("holding")));
    // Shorter than the helper's 4000, so the write reaches its limit while the lock is still held.
    const BusyLimit limit(1500);
    QStringList notices;
    SqliteBusyWait::setNotice([&notices](const QString &message) { notices.append(message); });
    try {
        store.set(s("Student/b"), {{s("name"), s("Bob")}});
        QFAIL("the write should have given up");
    } catch (const SqliteBusyError &error) {
        QVERIFY2(error.message().contains(s("busy")) && error.message().contains(s("try again")),
                 qPrintable(error.message()));
        // SQLite's own wording for this case is "database is locked"; it must not reach the user.
        QVERIFY(!error.message().contains(s("locked")));
    }
    // One wait gives one notice, however long it lasts.
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(s("Waiting for another program")), qPrintable(notices.first()));
    QVERIFY(writer->finish());
    // The same store object repeats the same write once the helper is done, which shows that
    // giving up left the connection usable.
    store.set(s("Student/b"), {{s("name"), s("Bob")}});
    QVERIFY(store.get(s("Student/b")));
}

// A row with statements builds a real SQLite file from them; a row without any writes plainContent
// as the file's bytes.
void StoreFileTest::foreignFilesAreRefusedUntouched_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QByteArray>("plainContent");
    // The table name alone must not make a file pass for a store.
    QTest::newRow("database with a table named documents")
        << QStringList{s("CREATE TABLE documents (x)"), s("INSERT INTO documents VALUES (1)")} << QByteArray();
    QTest::newRow("database of another application")
        << QStringList{s("PRAGMA application_id = 42"), s("CREATE TABLE notes (x)")} << QByteArray();
    // There is no table here to judge by, so the application id has to be enough for a refusal.
    QTest::newRow("empty database marked by another application")
        << QStringList{s("PRAGMA application_id = 42"), s("VACUUM")} << QByteArray();
    // SQLite reads a file's header only on first use, not on opening, so this case fails at a
    // later step than one might expect but must end in the same message.
    QTest::newRow("not a database") << QStringList() << QByteArray("name,phone\nAnn,0555\n");
}

void StoreFileTest::foreignFilesAreRefusedUntouched()
{
    QFETCH(QStringList, statements);
    QFETCH(QByteArray, plainContent);
    QDir().mkpath(folder());
    if (statements.isEmpty()) {
        QFile file(database());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(plainContent);
    } else {
        SqliteConnection raw(database());
        for (const QString &statement : std::as_const(statements))
            raw.exec(statement.toUtf8().constData());
    }
    // Both branches have closed their file by now, so the digest covers everything they wrote.
    const QByteArray before = digestOf(database());
    try {
        SqliteDocumentStore store(database());
        QFAIL("a foreign file was opened as a store");
    } catch (const BackendError &error) {
        QVERIFY2(error.message().contains(s("is not a Vantora store")), qPrintable(error.message()));
    }
    QCOMPARE(digestOf(database()), before);
    // A -wal file would show that the store had begun to switch the journal mode before it refused
    // the file.
    QVERIFY(!QFile::exists(database() + s("-wal")));
    if (!statements.isEmpty()) {
        SqliteConnection raw(database(), SqliteConnection::Access::ReadOnly);
        QCOMPARE(textOf(raw, "PRAGMA journal_mode"), s("delete"));
    }
}

void StoreFileTest::storeWithoutApplicationIdIsAdopted()
{
    createStore();
    {
        // As stores were written before they carried an application id.
        SqliteConnection raw(database());
        // Zero is what SQLite reports for a file that never had an application id. With the schema
        // version also set back to 1, the next opening has to both mark the file and bring its
        // schema up to date.
        raw.exec("PRAGMA application_id = 0");
        raw.exec("UPDATE meta SET value = 1 WHERE key = 'schema_version'");
    }
    SqliteDocumentStore store(database());
    QCOMPARE(store.get(s("Student/a"))->data.value(s("name")).toString(), s("Ann"));
    SqliteConnection raw(database());
    // Read through a separate connection, so the values come from the file and not from the state
    // of the open store.
    QCOMPARE(SqliteFileIdentity::applicationId(raw), SqliteFileIdentity::ApplicationId);
    QCOMPARE(SqliteSchema::version(raw), SqliteSchema::CurrentVersion);
}

void StoreFileTest::storeRunsInWalWithFullSynchronous()
{
    // The synchronous setting belongs to a connection and is not stored in the file, so it must be
    // read on the very connection that the store code opens.
    const auto connection = openSqliteStoreConnection(database());
    QCOMPARE(textOf(*connection, "PRAGMA journal_mode"), s("wal"));
    QCOMPARE(textOf(*connection, "PRAGMA synchronous"), s("2")); // FULL
}

void StoreFileTest::newStoreFilesAreOwnerOnly()
{
    createStore();
    // Stays open until the checks are done, because closing the last connection would delete the
    // -wal and -shm files whose modes are compared below.
    SqliteAccounts accounts(database(), profile());
    accounts.createAccount(s("ann@school.test"), s("a-long-password"));
    accounts.signIn(s("ann@school.test"), s("a-long-password"));
    QFile picture(m_dir->filePath(s("photo.png")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("picture bytes");
    picture.close();
    LocalFileStorage storage(folder() + s("/storage"));
    storage.upload(s("pictures/photo.png"), picture.fileName());

    for (const QString &path : folders())
        QCOMPARE(modeOf(path), 0700);
    for (const QString &path : QStringList{database(), database() + s("-wal"), database() + s("-shm"),
                                           database() + s(".lock"), profile() + s("/session-token"),
                                           pictures() + s("/photo.png")})
        QCOMPARE(modeOf(path), 0600);
}

void StoreFileTest::existingFilesBecomeOwnerOnlyOnOpen()
{
    // The program's own files and folders become private; the folders the user chose
    // for data and profile, and anything else in them, are left as they are.
    createStore();
    // createStore() uploads nothing, so the folders that chmod() needs are made here; mkpath()
    // also succeeds for one that already exists.
    QDir().mkpath(pictures());
    QDir().mkpath(profile());
    QFile picture(pictures() + s("/old.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.close();
    const QString script = profile() + s("/backup.sh");
    QFile scriptFile(script);
    QVERIFY(scriptFile.open(QIODevice::WriteOnly));
    scriptFile.close();
    const QStringList files{database(), picture.fileName()};
    for (const QString &path : folders())
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
    for (const QString &path : files)
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    QVERIFY(::chmod(QFile::encodeName(script).constData(), 0755) == 0);

    // Opening alone must tighten the modes: nothing is written, uploaded or signed in between here
    // and the checks.
    SqliteDocumentStore store(database());
    SqliteAccounts accounts(database(), profile());
    LocalFileStorage storage(folder() + s("/storage"));
    for (const QString &path : QStringList{folder() + s("/storage"), pictures()})
        QCOMPARE(modeOf(path), 0700);
    for (const QString &path : files)
        QCOMPARE(modeOf(path), 0600);
    // The script keeps its execute bits although it lies in the profile folder, because the
    // program did not put it there.
    for (const QString &path : QStringList{folder(), profile(), script})
        QCOMPARE(modeOf(path), 0755);
}

void StoreFileTest::sharedFoldersAreRefusedUntouched_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("asProfile");
    QTest::newRow("the root as profile") << s("/") << true;
    QTest::newRow("the home folder as profile") << QDir::homePath() << true;
    QTest::newRow("a system folder as profile") << s("/etc") << true;
    QTest::newRow("the root as data folder") << s("/") << false;
    // The trailing slash yields "/usr//vantora.sqlite3", so the refusal must also work for a path
    // that is not in its simplest form.
    QTest::newRow("a system folder as data folder") << s("/usr/") << false;
}

void StoreFileTest::sharedFoldersAreRefusedUntouched()
{
    QFETCH(QString, chosen);
    QFETCH(bool, asProfile);
    // These are real folders of the machine running the test, so their mode is read first instead
    // of assumed.
    const int before = modeOf(chosen);
    const QString what = asProfile ? s("profile folder") : s("data folder");
    try {
        if (asProfile)
            SqliteAccounts(database(), chosen);
        else
            SqliteDocumentStore(chosen + s("/vantora.sqlite3"));
        QFAIL("the folder was accepted");
    } catch (const BackendError &error) {
        QVERIFY2(error.message().contains(what) && error.message().contains(s("not a folder of Vantora's own")),
                 qPrintable(error.message()));
    }
    QCOMPARE(modeOf(chosen), before);
    QVERIFY(!QFileInfo::exists(chosen + s("/vantora.sqlite3")));
}

void StoreFileTest::readOnlyStoreIsRefusedUnchanged()
{
    // Its owner made it read-only: it stays so, unwritten, and the refusal says why.
    createStore();
    QVERIFY(::chmod(QFile::encodeName(database()).constData(), 0444) == 0);
    const QByteArray before = [this] {
        QFile file(database());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Either the opening or the write may throw; both lie in the block, and the message must name
    // the cause and the file in either case.
    try {
        SqliteDocumentStore store(database());
        store.set(s("Student/b"), {{s("name"), s("Bo")}});
        QFAIL("the read-only store was written");
    } catch (const BackendError &error) {
        QVERIFY2(error.message().contains(s("read-only")) && error.message().contains(database()),
                 qPrintable(error.message()));
    }
    // Unlike other existing files, which become 0600 on opening, this one keeps the mode its owner
    // gave it.
    QCOMPARE(modeOf(database()), 0444);
    QFile file(database());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void StoreFileTest::fullDiskIsReportedAsFullNotAsDamage_data()
{
    QTest::addColumn<bool>("openBefore");
    // Opening a store whose -shm must be made again writes to it.
    QTest::newRow("opening the store") << false;
    QTest::newRow("writing to the open store") << true;
}

void StoreFileTest::fullDiskIsReportedAsFullNotAsDamage()
{
    QFETCH(bool, openBefore);
    createStore();
    // Guards the premise of the first row: with -shm left over, opening would not have to make it
    // again.
    QVERIFY(!QFile::exists(database() + s("-shm")));
    const QByteArray before = digestOf(database());
    QString message;
    {
        // Declared before the store, so that the store is destroyed first and still has its VFS
        // while closing.
        FullDiskVfs disk;
        std::unique_ptr<SqliteDocumentStore> store;
        if (openBefore)
            store = std::make_unique<SqliteDocumentStore>(database());
        disk.setFull(true);
        try {
            if (!store)
                store = std::make_unique<SqliteDocumentStore>(database());
            store->set(s("Student/b"), {{s("name"), s("Bo")}});
            QFAIL("a write to a full disk succeeded");
        } catch (const BackendError &error) {
            message = error.message();
        }
    }
    QVERIFY2(message.startsWith(s("No space left on the disk that holds %1.").arg(database())), qPrintable(message));
    // A failed write could also pass for a foreign file or a general I/O error, and either would
    // mislead the user about what to do.
    QVERIFY2(!message.contains(s("not a Vantora store")) && !message.contains(s("I/O")), qPrintable(message));

    // With room again, the store is whole and holds what it held.
    if (!openBefore)
        QCOMPARE(digestOf(database()), before);
    // The full-disk VFS ended with the block above, so this opening has room again.
    SqliteDocumentStore store(database());
    QCOMPARE(store.get(s("Student/a"))->data.value(s("name")).toString(), s("Ann"));
    QVERIFY(!store.get(s("Student/b")));
    SqliteConnection raw(database());
    QCOMPARE(textOf(raw, "PRAGMA integrity_check"), s("ok"));
}

QTEST_GUILESS_MAIN(StoreFileTest)
#include "tst_store_file.moc"
