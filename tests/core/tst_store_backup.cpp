/*
 * Backs up a small store, changes or damages something, restores, and compares the result with
 * what was there before. The backup and restore commands go through runAdmin(), while the daily
 * backups call DailyBackup directly. snapshot() is the measure: it takes the documents from the
 * running backend, but the accounts and pictures straight from disk. Restore refuses a store that
 * is open, so a test that expects it to succeed calls closeStore() first, and reopenStore() before
 * it uses that store again.
 */
#include "core/backend/sqlite/daily_backup.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/value_json.h"
#include "support/admin_tool.h"
#include "support/temp_backend.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so where a missing file matters the tests check
    // for it separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // WriteOnly empties an existing file first, so the bytes given replace the old content whole.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Everything a restore must bring back, in a comparable form.
struct Snapshot
{
    // The documents as one JSON text that keeps the type of each value, so an integer that came
    // back as a double would show.
    QByteArray documents;
    // One "uid email hash" line for each account; the hash is in it because a restore must carry
    // it over unchanged.
    QStringList accounts;
    // The content by path relative to the storage folder.
    QMap<QString, QByteArray> pictures;
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
};

} // namespace

class StoreBackupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test and each data row, so the damage done in
    // one does not reach the next.
    void init();
    void cleanup() { m_backend.reset(); }

    void restoreGivesBackExactlyWhatWasBackedUp();
    void restoreIsRefusedWhileTheStoreIsOpen();
    void badBackupsAreRefusedWithTheStoreUntouched_data();
    void badBackupsAreRefusedWithTheStoreUntouched();
    void dailyBackupKeepsTheLastSevenAndRunsOncePerDay();
    void backupLeavesOutWhatRestoreWouldRefuseSayingSo();
    void backupRemovesWhatKilledBackupsLeft();
    void dailyBackupsRecoverFromAClockThatWasWrong();
    void restoreElsewhereMovesPictureUrlsWithThePictures();

private:
    QString database() const { return m_backend->settings().databasePath(); }
    QString storage() const { return m_backend->settings().storageDirectory(); }
    void uploadPicture(const QString &objectPath, const QByteArray &bytes);
    Snapshot snapshot();
    // Shuts the default backend down but keeps m_backend, whose settings reopenStore() needs to
    // start it again on the same folders.
    void closeStore() { BackendApp::shutdownDefault(); }
    void reopenStore() { BackendApp::initializeDefault(m_backend->settings()); }
    QString makeBackup();

    std::unique_ptr<TempBackend> m_backend;
};

// Two documents, one account and one picture: the restore messages checked below count on these
// numbers. Between them the documents hold an integer, a reference, a time with milliseconds, a
// double, a list and a null, kinds that plain JSON would blur.
void StoreBackupTest::init()
{
    m_backend = std::make_unique<TempBackend>();
    m_backend->set(s("Student/s1"), {{s("name"), s("Sam")}, {s("age"), qint64(9)},
                                     {s("parent"), QVariant::fromValue(DocumentReference{s("Parent/p1")})},
                                     {s("joined"), QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC)}});
    m_backend->set(s("Parent/p1"), {{s("name"), s("Ann")}, {s("tags"), QVariantList{s("a"), 2.5, QVariant()}}});
    m_backend->createAccount(s("ann@school.test"), s("Ann-Secret-1"));
    uploadPicture(s("pictures/2026-01-01 10:00:00.000sam.png"), "sam's picture");
}

void StoreBackupTest::uploadPicture(const QString &objectPath, const QByteArray &bytes)
{
    // upload() takes a file, so the bytes go through a scratch file first. Later calls use the
    // same one, and await() makes sure the upload is over before it is rewritten.
    const QString local = m_backend->path() + s("/upload.png");
    writeAll(local, bytes);
    await(m_backend->app().run([objectPath, local](BackendApp &a) { a.storage().upload(objectPath, local); }));
}

Snapshot StoreBackupTest::snapshot()
{
    Snapshot taken;
    QJsonArray documents;
    for (const Document &document : await(m_backend->app().run([](BackendApp &a) { return a.store().allDocuments(); })))
        documents.append(QJsonObject{{s("path"), document.path}, {s("data"), documentToTypedJson(document.data)}});
    // Snapshots compare this text byte for byte, so they match only if allDocuments() gives the
    // same order each time. QJsonObject sorts its keys, so the order of the fields does not
    // matter.
    taken.documents = QJsonDocument(documents).toJson(QJsonDocument::Compact);
    // A second connection beside the backend's own, read-only so that taking a snapshot cannot
    // change what it measures. The ORDER BY keeps two lists comparable.
    SqliteConnection raw(database(), SqliteConnection::Access::ReadOnly);
    SqliteStatement &rows = raw.prepare("SELECT uid, email, password_hash FROM accounts ORDER BY uid");
    while (rows.step())
        taken.accounts.append(rows.text(0) + u' ' + rows.text(1) + u' ' + rows.text(2));
    rows.reset();
    QDirIterator it(storage(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        taken.pictures.insert(QDir(storage()).relativeFilePath(file), readAll(file));
    }
    return taken;
}

QString StoreBackupTest::makeBackup()
{
    const QString backup = m_backend->path() + s("/school.backup");
    const AdminOutcome made = runAdmin(*m_backend, {s("backup"), backup});
    // QVERIFY returns without a value and so cannot stand in a function that returns one. A failed
    // backup is only printed here, and the caller's own checks stop the test.
    if (made.exitCode != 0)
        qWarning("backup failed: %s", qPrintable(made.err));
    return backup;
}

void StoreBackupTest::restoreGivesBackExactlyWhatWasBackedUp()
{
    const Snapshot before = snapshot();
    const QString backup = makeBackup(); // while this program has the store open
    QVERIFY(QFile::exists(backup));

    // Additions and overwrites both: the restore has to remove Student/s2, the later account and
    // later.png, and bring back the old Parent/p1 and the old bytes of sam's picture.
    m_backend->set(s("Student/s2"), {{s("name"), s("Tom")}});
    m_backend->set(s("Parent/p1"), {{s("name"), s("Changed")}});
    m_backend->createAccount(s("later@school.test"));
    uploadPicture(s("pictures/later.png"), "a later picture");
    uploadPicture(s("pictures/2026-01-01 10:00:00.000sam.png"), "overwritten");
    const Snapshot changed = snapshot();
    // Without a real difference, a restore that did nothing would pass.
    QVERIFY(!(changed == before));

    closeStore();
    const AdminOutcome restored = runAdmin(*m_backend, {s("restore"), backup});
    QCOMPARE(restored.exitCode, 0);
    // The numbers are those of the backup; the changed store has 3 documents, 2 accounts and 2
    // pictures.
    QVERIFY2(restored.out.contains(s("Restored 2 documents, 1 accounts and 1 pictures")), qPrintable(restored.out));
    reopenStore();
    const Snapshot after = snapshot();
    // Compared field by field, so a failure tells which part did not come back.
    QCOMPARE(after.documents, before.documents);
    QCOMPARE(after.accounts, before.accounts);
    QCOMPARE(after.pictures, before.pictures);
    // Goes one step past equal hashes: the old password has to open the restored account.
    await(m_backend->app().run([](BackendApp &a) { a.accounts().signIn(s("ann@school.test"), s("Ann-Secret-1")); }));

    // The replaced store is kept, later changes and all.
    const QStringList aside = QDir(m_backend->settings().dataDirectory).entryList({s("replaced-*")}, QDir::Dirs);
    QCOMPARE(aside.size(), 1);
    const QString kept = m_backend->settings().dataDirectory + u'/' + aside.first();
    QCOMPARE(readAll(kept + s("/storage/pictures/later.png")), QByteArray("a later picture"));
    // Reads the database that was put aside directly, since Student/s2 is no longer in the
    // restored store.
    SqliteConnection replaced(kept + s("/vantora.sqlite3"));
    SqliteStatement &tom = replaced.prepare("SELECT count(*) FROM documents WHERE collection = 'Student' AND id = 's2'");
    QVERIFY(tom.step());
    QCOMPARE(tom.integer(0), 1);
    // The statement has given its row but was not stepped to its end, so the reset is what ends
    // the read.
    tom.reset();
}

void StoreBackupTest::restoreIsRefusedWhileTheStoreIsOpen()
{
    const QString backup = makeBackup();
    // Written after the backup, so it would be gone if the restore had gone ahead in spite of its
    // refusal.
    m_backend->set(s("Student/s2"), {{s("name"), s("Tom")}});
    const AdminOutcome refused = runAdmin(*m_backend, {s("restore"), backup});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(s("open in another program")), qPrintable(refused.err));
    QVERIFY(m_backend->get(s("Student/s2")));
    // The refusal has to come before anything is moved aside.
    QVERIFY(QDir(m_backend->settings().dataDirectory).entryList({s("replaced-*")}, QDir::Dirs).isEmpty());
}

void StoreBackupTest::badBackupsAreRefusedWithTheStoreUntouched_data()
{
    // A keyword that the test below turns into the damage. One that no branch there knows would
    // leave the backup whole, and the restore would then succeed and fail the row.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("damaged page") << s("page") << s("is damaged");
    // Half a database can fail in more than one way, so only the name of the file is expected in
    // the message.
    QTest::newRow("cut short") << s("truncate") << s("school.backup");
    QTest::newRow("not a database") << s("text") << s("cannot be read as a Vantora backup");
    QTest::newRow("another program's database") << s("foreign") << s("is not a Vantora backup");
    QTest::newRow("newer schema") << s("schema") << s("schema 99");
    QTest::newRow("store copy without pictures") << s("no pictures") << s("no table \"backup_files\"");
    QTest::newRow("picture outside the storage folder") << s("escape") << s("unsafe");
    QTest::newRow("missing file") << s("missing") << s("There is no backup file");
}

void StoreBackupTest::badBackupsAreRefusedWithTheStoreUntouched()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    // The notes alone make 300 × 200 = 60,000 bytes, and the size check below makes sure that the
    // whole file passes 64 KiB.
    for (int i = 0; i < 300; ++i) // pages enough for a damaged one to matter
        m_backend->set(s("Payment/p%1").arg(i), {{s("amount"), s("4500")}, {s("note"), QString(200, u'x')}});
    const QString backup = makeBackup();
    QByteArray bytes = readAll(backup);
    QVERIFY(bytes.size() > 64 * 1024);
    // Overwrites 4096 bytes in the middle. The header at the start stays whole, so the file still
    // looks like a database and the damage has to be found inside it.
    if (damage == u"page")
        bytes.replace(bytes.size() / 2, 4096, QByteArray(4096, '\x5a'));
    else if (damage == u"truncate")
        bytes.truncate(bytes.size() / 2);
    else if (damage == u"text")
        bytes = "name,phone\nAnn,0555\n";
    // For the kinds of damage made by SQL this puts the same bytes back; it has to come before the
    // connection below opens the file.
    writeAll(backup, bytes);
    if (damage == u"missing") {
        QFile::remove(backup);
    } else {
        // Not opened for the missing file, because SQLite can create a file it is asked to open.
        // The connection closes at the end of this block, before the restore reads the backup.
        SqliteConnection raw(backup);
        if (damage == u"foreign")
            raw.exec("PRAGMA application_id = 42");
        else if (damage == u"schema")
            raw.exec("UPDATE meta SET value = 99 WHERE key = 'schema_version'");
        else if (damage == u"no pictures")
            raw.exec("DROP TABLE backup_files");
        else if (damage == u"escape")
            raw.exec("UPDATE backup_files SET path = '../../escaped.png'");
    }

    // Makes the store differ from the backup, so a restore that went through would show in the
    // last comparison.
    m_backend->set(s("Student/s2"), {{s("name"), s("Tom")}});
    const Snapshot before = snapshot();
    closeStore();
    // Read after closeStore(), so that nothing written while closing can pass for a change made by
    // the restore.
    const QByteArray storeBytes = readAll(database());
    const AdminOutcome refused = runAdmin(*m_backend, {s("restore"), backup});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QCOMPARE(readAll(database()), storeBytes);
    // Neither a store put aside nor a half-made new one may be left behind.
    QVERIFY(QDir(m_backend->settings().dataDirectory).entryList({s("replaced-*"), s("*.restoring")}).isEmpty());
    // The name that the "escape" row gives its picture must not turn up outside the storage
    // folder.
    QVERIFY(!QFile::exists(m_backend->path() + s("/escaped.png")));
    reopenStore();
    // The bytes above cover only the database file; this covers the pictures too.
    QVERIFY(snapshot() == before);
}

void StoreBackupTest::dailyBackupKeepsTheLastSevenAndRunsOncePerDay()
{
    DailyBackup daily(database(), storage());
    const QDate first(2026, 3, 1);
    // Nine backups, 1 to 9 March. Seven are kept, so those of 1 and 2 March must go, and the
    // expected names start at day 2, which is 3 March.
    for (int day = 0; day < 9; ++day)
        QVERIFY(daily.makeIfDue(first.addDays(day)));
    const QByteArray lastBackup = readAll(daily.folder() + s("/vantora-2026-03-09.sqlite3"));
    m_backend->set(s("Student/s2"), {{s("name"), s("Tom")}});
    // The store has changed since, but the date alone decides: a second call for 9 March makes
    // nothing and leaves that day's file as it was.
    QVERIFY(!daily.makeIfDue(first.addDays(8))); // once a day only
    QCOMPARE(readAll(daily.folder() + s("/vantora-2026-03-09.sqlite3")), lastBackup);
    QStringList expected;
    for (int day = 2; day < 9; ++day)
        expected.append(s("vantora-%1.sqlite3").arg(first.addDays(day).toString(Qt::ISODate)));
    // Dates written year first sort by name as they do by time, so the sorted listing can be
    // compared directly.
    QCOMPARE(QDir(daily.folder()).entryList(QDir::Files, QDir::Name), expected);
}

void StoreBackupTest::dailyBackupsRecoverFromAClockThatWasWrong()
{
    // A week with the clock at 2099, then the right dates again: each new day's backup
    // stays, and replaces one of 2099.
    DailyBackup daily(database(), storage());
    const QDate wrong(2099, 1, 1);
    // Fills all the places with 1 to 7 January 2099.
    for (int day = 0; day < 7; ++day)
        QVERIFY(daily.makeIfDue(wrong.addDays(day)));
    const QDate right(2026, 12, 20);
    // On the first right day, one genuine backup and six of 2099 remain; on the seventh, seven and
    // none. The eighth day then pushes out the oldest genuine one.
    for (int day = 0; day < 8; ++day) {
        const std::optional<QString> made = daily.makeIfDue(right.addDays(day));
        QVERIFY(made);
        // By name 2026 sorts before 2099, so simply keeping the seven latest names would delete
        // the backup just made.
        QVERIFY2(QFile::exists(*made), qPrintable(*made));
        const QStringList kept = QDir(daily.folder()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(kept.size(), qsizetype(DailyBackup::Kept));
        // The genuine ones so far are all kept, and 2099's fill the rest, newest first.
        const qsizetype genuine = std::min<qsizetype>(day + 1, DailyBackup::Kept);
        QCOMPARE(kept.filter(s("vantora-2099")).size(), DailyBackup::Kept - genuine);
        // The newest of 2099 is the last of them to go, so it is there as long as there is room
        // for any.
        if (genuine < DailyBackup::Kept)
            QVERIFY(kept.contains(s("vantora-2099-01-07.sqlite3")));
    }
}

void StoreBackupTest::backupLeavesOutWhatRestoreWouldRefuseSayingSo()
{
    // Put into the pictures folder by hand: a name restore refuses, and a link.
    writeAll(storage() + s("/pictures/bad\\name.png"), "odd");
    QVERIFY(QFile::link(storage() + s("/pictures/2026-01-01 10:00:00.000sam.png"), storage() + s("/pictures/link.png")));
    // Not makeBackup(), because the output of the command is what is checked. Leaving files out is
    // reported but is no failure: the exit code stays 0.
    const QString backup = m_backend->path() + s("/school.backup");
    const AdminOutcome made = runAdmin(*m_backend, {s("backup"), backup});
    QCOMPARE(made.exitCode, 0);
    QVERIFY2(made.out.contains(s("1 pictures")) && made.out.contains(s("Left out 2 files")), qPrintable(made.out));
    QVERIFY2(made.out.contains(s("pictures/bad\\name.png: ")) && made.out.contains(s("pictures/link.png: a symbolic link")),
             qPrintable(made.out));

    closeStore();
    const AdminOutcome restored = runAdmin(*m_backend, {s("restore"), backup});
    // One file with a name that restore refuses would spoil the whole backup, so the backup has to
    // leave it out for this to succeed.
    QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
    QVERIFY2(restored.out.contains(s("and 1 pictures")), qPrintable(restored.out));
    reopenStore();
}

void StoreBackupTest::backupRemovesWhatKilledBackupsLeft()
{
    // Beside the target: a killed backup's file and journal, an hour old, and one that
    // another backup is writing now.
    const QString folder = m_backend->path();
    const QString stale = folder + s("/.vantora-backup-Ab12Cd");
    const QString current = folder + s("/.vantora-backup-Ef34Gh");
    for (const QString &path : QStringList{stale, stale + s("-journal"), current})
        writeAll(path, "partial");
    // Only their age sets these two apart from the current one, whose name has the same form. The
    // times are set after the writing, which would have made them new again.
    for (const QString &path : QStringList{stale, stale + s("-journal")}) {
        QFile file(path);
        // setFileTime() needs an open file, and ReadWrite, unlike WriteOnly, does not empty it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const AdminOutcome made = runAdmin(*m_backend, {s("backup"), folder + s("/school.backup")});
    QCOMPARE(made.exitCode, 0);
    QVERIFY(!QFile::exists(stale));
    QVERIFY(!QFile::exists(stale + s("-journal")));
    QVERIFY(QFile::exists(current));
    QVERIFY(QFile::exists(folder + s("/school.backup")));
}

void StoreBackupTest::restoreElsewhereMovesPictureUrlsWithThePictures()
{
    // A student's picture by its URL, alone, in a list and in a map; beside it, URLs that
    // are not of the store's pictures though they end alike.
    const QString picture = s("pictures/2026-01-01 10:00:00.000sam.png");
    const QString url = await(m_backend->app().run([picture](BackendApp &a) { return a.storage().downloadUrl(picture); }));
    // One is a web address and one a file in another folder. Both end in the picture's path, so a
    // replacement that looked only at the end of a URL would wrongly move them.
    const QStringList others{s("https://pictures.example/storage/") + picture,
                             QUrl::fromLocalFile(m_backend->path() + s("/elsewhere/") + picture).toString(QUrl::FullyEncoded)};
    m_backend->set(s("Student/s1"), {{s("name"), s("Sam")}, {s("picture"), url},
                                     {s("album"), QVariantList{url, others[0]}},
                                     {s("card"), QVariantMap{{s("front"), url}, {s("back"), others[1]}}}});
    const QString backup = makeBackup();
    closeStore();

    // Declared before the app below, so the app is destroyed first and the folder is removed only
    // after its store is closed.
    QTemporaryDir elsewhere;
    const DeploymentSettings moved = settingsIn(elsewhere.path());
    // The command learns which store to restore into from this file, through --settings.
    moved.save(elsewhere.filePath(s("deployment.json")));
    const AdminOutcome restored = runAdmin({s("--settings"), elsewhere.filePath(s("deployment.json")), s("restore"), backup});
    QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));

    BackendApp app(moved);
    // Both values are fetched in one run on the backend. The result of get() is used unchecked, so
    // Student/s1 has to be there, which the exit code above vouches for.
    const auto [student, objectPath] = await(app.run([](BackendApp &a) {
        const DocumentData data = a.store().get(s("Student/s1"))->data;
        return std::pair{data, a.storage().objectPathOfUrl(data.value(s("picture")).toString())};
    }));
    const QString movedUrl = student.value(s("picture")).toString();
    QCOMPARE(objectPath, std::optional<QString>(picture)); // the program finds it in its own storage
    // The URL has to point into the new folder, and the next check reads the picture through it.
    QVERIFY2(QUrl(movedUrl).toLocalFile().startsWith(moved.storageDirectory() + u'/'), qPrintable(movedUrl));
    QCOMPARE(readAll(QUrl(movedUrl).toLocalFile()), QByteArray("sam's picture"));
    // The URL has to be moved inside the list and the map as well, while the two foreign ones stay
    // as they were.
    QCOMPARE(student.value(s("album")).toList(), (QVariantList{movedUrl, others[0]}));
    QCOMPARE(student.value(s("card")).toMap(), (QVariantMap{{s("front"), movedUrl}, {s("back"), others[1]}}));
    QCOMPARE(student.value(s("name")).toString(), s("Sam"));
}

QTEST_GUILESS_MAIN(StoreBackupTest)
#include "tst_store_backup.moc"
