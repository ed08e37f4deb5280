/*
 * Cuts a restore short at one step after another in a helper process, opens the deployment again,
 * and checks that it holds exactly one school, whole. The backup of the "new" school is made once
 * and only read afterwards, while each round or case seeds an "old" school in a folder of its own.
 * The store is opened either in this process or through the admin tool; both ways end in a list of
 * documents or a BackendError, so the same checks serve both. schoolFound then weighs the
 * documents against the files on disk and answers with one word or a description of what is wrong.
 * Further cases move the store away or plant half-made copies before opening it.
 */
#include "core/backend/local_file_storage.h"
#include "core/backend/sqlite/sqlite_backup.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_store.h"
#include "core/backend/sqlite/sqlite_store_file.h"
#include "core/backend/value_json.h"
#include "support/admin_tool.h"
#include "support/helper_process.h"
#include "support/temp_backend.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The exit code that tells a deliberate stop from a finished restore, which exits with 0. Any
// other code counts as a failure of the helper itself.
constexpr int kStoppedExitCode = 86;

// A file that cannot be opened reads as empty bytes, so callers that compare contents also notice
// a missing file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    // QFile creates a file but not its folders, so those are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A school of one family, its student with a picture. The last writes are left in the
// store's -wal, as a program that was killed leaves them: a restore must carry the log
// with its store, whichever way it goes.
void seedSchool(const DeploymentSettings &settings, const QString &name)
{
    LocalFileStorage storage(settings.storageDirectory());
    const QString picture = s("pictures/%1.png").arg(name);
    storage.write(picture, (name + s("'s picture")).toUtf8());
    // The store writes through this same file object, which is why the request to keep the log can
    // be made on its connection further down.
    const auto file = SqliteStoreFile::open(settings.databasePath());
    SqliteDocumentStore store(file);
    const QString parent = s("Parent/p-") + name;
    store.set(parent, DocumentData{{s("name"), QString(name + s("'s parent"))}});
    // The picture is recorded as a URL into this deployment's own storage folder. A backup
    // restored elsewhere therefore passes schoolFound only if the URL in the restored document
    // leads into the new folder.
    store.set(s("Student/") + name, DocumentData{{s("name"), name},
                                                 {s("picture"), storage.downloadUrl(picture)},
                                                 {s("parent"), QVariant::fromValue(DocumentReference{parent})}});
    // Asked for before the connection goes out of scope: SQLite normally copies the -wal into the
    // database and deletes it when the last connection closes, and then there would be no log to
    // carry.
    file->connection().keepLogOnClose();
}

QList<Document> openAsProgram(const DeploymentSettings &settings)
{
    // The app lives only for this call; await has the whole list before the app is destroyed on
    // return.
    BackendApp app(settings);
    return await(app.run([](BackendApp &a) { return a.store().allDocuments(); }));
}

QList<Document> openAsTool(const QString &settingsFile)
{
    const AdminOutcome exported = runAdmin({s("--settings"), settingsFile, s("export")});
    // The tool's error text is thrown as the same exception type the program uses, so one catch
    // block handles a refusal from either.
    if (exported.exitCode != 0)
        throw BackendError(exported.err);
    QList<Document> documents;
    for (const QJsonValue &entry : QJsonDocument::fromJson(exported.out.toUtf8()).object().value(s("documents")).toArray()) {
        const QString path = entry[s("path")].toString();
        // The identifier is the last part of the path: "Student/old" gives "old".
        documents.append(Document{path.section(u'/', -1), path, documentFromTypedJson(entry[s("data")].toObject())});
    }
    return documents;
}

// "old" or "new" when the store holds that school whole, pictures and all, and nothing a
// restore leaves on its way; otherwise what is wrong.
QString schoolFound(const QList<Document> &documents, const DeploymentSettings &settings)
{
    QStringList paths;
    for (const Document &document : documents)
        paths.append(document.path);
    // The documents may come in another order; sorted, Parent comes before Student, as in the
    // lists compared below.
    paths.sort();
    QString school;
    // The whole list has to match. Parent/p-old beside Student/new, a missing document or one too
    // many fits neither name and is reported by its paths.
    for (const QString &name : {s("old"), s("new")})
        if (paths == QStringList{s("Parent/p-") + name, s("Student/") + name})
            school = name;
    if (school.isEmpty())
        return s("documents: ") + paths.join(u' ');
    QString url;
    for (const Document &document : documents)
        if (document.path == s("Student/") + school)
            url = document.data.value(s("picture")).toString();
    const QString file = QUrl(url).toLocalFile();
    // The added slash keeps a neighbouring folder whose name merely begins like the storage
    // folder's from passing. Comparing the bytes also catches an old picture under a new document.
    if (!file.startsWith(settings.storageDirectory() + u'/') || readAll(file) != (school + s("'s picture")).toUtf8())
        return s("the %1 school's picture %2 is not in the storage folder").arg(school, url);
    // The school's picture must be the only stored object, so one left over from the other school
    // fails even when the documents are right.
    if (LocalFileStorage(settings.storageDirectory()).objectPaths() != QStringList{s("pictures/%1.png").arg(school)})
        return s("the %1 school with pictures %2").arg(school, LocalFileStorage(settings.storageDirectory()).objectPaths().join(u' '));
    const QDir data(settings.dataDirectory);
    // Matches a staged folder such as restoring-20260102-030405 and names containing
    // .restore-journal. A replaced-* folder does not match, since the old store may rightly stay
    // there after a restore.
    static const QRegularExpression restoring(s("^restoring-\\d{8}-\\d{6}|\\.restore-journal"));
    const QStringList leftOver = data.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(restoring);
    if (!leftOver.isEmpty())
        return s("the %1 school beside %2").arg(school, leftOver.join(u' '));
    return school;
}

// Counts the students with this identifier without writing to the store. -1 means that the query
// gave no row, which keeps it apart from a count of zero.
qint64 studentsIn(const QString &databasePath, const QString &id)
{
    SqliteConnection store(databasePath, SqliteConnection::Access::ReadOnly);
    SqliteStatement &count = store.prepare("SELECT count(*) FROM documents WHERE collection = 'Student' AND id = ?1");
    count.bind(1, id);
    // The number is taken before the reset, after which the row can no longer be read.
    const qint64 found = count.step() ? count.integer(0) : -1;
    count.reset();
    return found;
}

} // namespace

// Restores cut short at each of their steps, then opened again by the program or the
// tool: the store is the old school or the new one, whole, never an empty one.
class StoreRestoreKillTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void restoreCutShortGivesOneSchoolWhole_data();
    void restoreCutShortGivesOneSchoolWhole();
    void missingStoreIsNotReplacedByAnEmptyOne_data();
    void missingStoreIsNotReplacedByAnEmptyOne();
    void stagedCopiesLeftBehindAreRemoved_data();
    void stagedCopiesLeftBehindAreRemoved();

private:
    // A deployment of its own with the old school.
    DeploymentSettings oldSchool(const QString &name);
    // The file lies beside the data folder rather than in it, so it never appears among the
    // entries schoolFound looks through.
    QString settingsFile(const DeploymentSettings &settings) const;

    // Holds every deployment and the backup, and removes them when the test object is destroyed.
    QTemporaryDir m_dir;
    // Written by initTestCase; the restores of all cases read this one file.
    QString m_backup;
};

void StoreRestoreKillTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Backed up in a data folder at another path than the ones it is restored to.
    const DeploymentSettings made = settingsIn(m_dir.filePath(s("new-school")));
    seedSchool(made, s("new"));
    m_backup = m_dir.filePath(s("new-school.backup"));
    SqliteBackup::write(made.databasePath(), made.storageDirectory(), m_backup);
}

DeploymentSettings StoreRestoreKillTest::oldSchool(const QString &name)
{
    const DeploymentSettings settings = settingsIn(m_dir.filePath(name));
    seedSchool(settings, s("old"));
    // Only the tool needs the saved file, which it gets through --settings; the program is handed
    // the settings object.
    settings.save(settingsFile(settings));
    return settings;
}

QString StoreRestoreKillTest::settingsFile(const DeploymentSettings &settings) const
{
    return QFileInfo(settings.dataDirectory).absolutePath() + s("/deployment.json");
}

void StoreRestoreKillTest::restoreCutShortGivesOneSchoolWhole_data()
{
    QTest::addColumn<bool>("byTool");
    QTest::newRow("opened by the program") << false;
    QTest::newRow("opened by vantora-admin") << true;
}

void StoreRestoreKillTest::restoreCutShortGivesOneSchoolWhole()
{
    QFETCH(bool, byTool);
    QStringList outcomes;
    // The number of steps is not written down here: the loop asks for a later stop each time until
    // the helper runs to its end. If a restore could stop at 8 places, rounds 1 to 8 would stop
    // and round 9 would finish.
    for (int step = 1;; ++step) {
        QVERIFY2(step < 50, "the restore never finished");
        // The name holds both the row and the step, so each round begins with an untouched old
        // school.
        const DeploymentSettings settings = oldSchool(s("%1-%2").arg(byTool).arg(step));
        // Without a log at the start, the round would not show that a restore carries it along.
        QVERIFY(QFile::exists(settings.databasePath() + s("-wal")));
        HelperProcess restore(s(VANTORA_TEST_HELPER_BINARY), {s("restore"), m_backup, settings.databasePath(),
                                                              settings.storageDirectory(), QString::number(step)});
        QVERIFY(restore.finish());
        const bool stopped = restore.exitCode() == kStoppedExitCode;
        QVERIFY2(stopped || restore.exitCode() == 0, qPrintable(restore.errors()));
        // A stopped helper's first line of output serves as the name of the step in the messages
        // below.
        const QString where = stopped ? restore.outputLines().value(0) : s("restored");

        QString found;
        try {
            found = schoolFound(byTool ? openAsTool(settingsFile(settings)) : openAsProgram(settings), settings);
        } catch (const BackendError &error) {
            // A refusal to open is no accepted outcome here: its text is neither "old" nor "new",
            // so the next check fails and shows it.
            found = error.message();
        }
        QVERIFY2(found == u"old" || found == u"new", qPrintable(where + s(": ") + found));
        if (found == u"new") {
            // Once the new school is in place, the old one must have been put aside exactly once
            // and still be readable there.
            const QStringList aside = QDir(settings.dataDirectory).entryList({s("replaced-*")}, QDir::Dirs);
            QCOMPARE(aside.size(), 1);
            // With the -wal that held its last writes.
            QCOMPARE(studentsIn(settings.dataDirectory + u'/' + aside.first() + s("/vantora.sqlite3"), s("old")), 1);
        } else {
            // Looked at after the reopening, so when the old school is kept, no folder of replaced
            // files may remain by then.
            QVERIFY(QDir(settings.dataDirectory).entryList({s("replaced-*")}, QDir::Dirs).isEmpty());
        }
        // The switch happens once: old, old, new, new passes, but an old after a new means that a
        // later stop undid a restore an earlier one had completed.
        QVERIFY2(outcomes.isEmpty() || found == outcomes.last() || found == u"new",
                 qPrintable(where + s(": the old school came back after the new one")));
        outcomes.append(found);
        qInfo("%s: the %s school", qPrintable(where), qPrintable(found));
        if (!stopped)
            break;
    }
    QCOMPARE(outcomes.last(), s("new"));
    // Makes sure that stops fell on both sides of the switch. The uninterrupted last round counts
    // as one of the three new ones.
    QVERIFY2(outcomes.count(s("old")) >= 4 && outcomes.count(s("new")) >= 3, qPrintable(outcomes.join(u' ')));
}

void StoreRestoreKillTest::missingStoreIsNotReplacedByAnEmptyOne_data()
{
    // The place is relative to the data folder, and the second column is wording the refusal must
    // contain for a store found there.
    QTest::addColumn<QString>("moveTo");
    QTest::addColumn<QString>("what");
    QTest::newRow("put aside by a restore") << s("replaced-20260102-030405/vantora.sqlite3") << s("a restore replaced");
    QTest::newRow("staged by a restore cut short") << s("restoring-20260102-030405/vantora.sqlite3") << s("interrupted");
    QTest::newRow("staged by an earlier version") << s("vantora.sqlite3.restoring") << s("interrupted");
}

void StoreRestoreKillTest::missingStoreIsNotReplacedByAnEmptyOne()
{
    QFETCH(QString, moveTo);
    QFETCH(QString, what);
    const DeploymentSettings settings = oldSchool(s("missing-%1").arg(QString::fromUtf8(QTest::currentDataTag())).replace(u' ', u'-'));
    const QString moved = settings.dataDirectory + u'/' + moveTo;
    QDir().mkpath(QFileInfo(moved).absolutePath());
    // The log and the -shm file move with the store. Each rename must succeed, so all three have
    // to exist after seeding.
    for (const QString &suffix : {s(""), s("-wal"), s("-shm")})
        QVERIFY(QFile::rename(settings.databasePath() + suffix, moved + suffix));

    // Both ways of opening meet the same folder in turn, so the first refusal must leave it
    // unchanged for the second.
    for (const bool byTool : {false, true}) {
        QString message;
        try {
            // The documents are of no interest. If nothing is thrown, the message stays empty and
            // the checks below fail.
            byTool ? openAsTool(settingsFile(settings)) : openAsProgram(settings);
        } catch (const BackendError &error) {
            message = error.message();
        }
        for (const QString &part : {QString(s("There is no store at ") + settings.databasePath()), moved, what,
                                    s("No new, empty store was created"), s("vantora-admin restore again")})
            QVERIFY2(message.contains(part), qPrintable(message));
        QVERIFY(!QFile::exists(settings.databasePath()));
        QVERIFY(QFile::exists(moved));
    }
    // As the refusal says: a restore is allowed without a store.
    const AdminOutcome restored = runAdmin({s("--settings"), settingsFile(settings), s("restore"), m_backup});
    QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
    QCOMPARE(schoolFound(openAsProgram(settings), settings), s("new"));
}

void StoreRestoreKillTest::stagedCopiesLeftBehindAreRemoved_data()
{
    QTest::addColumn<bool>("byRestore");
    QTest::newRow("by the next opening") << false;
    QTest::newRow("by the next restore") << true;
}

void StoreRestoreKillTest::stagedCopiesLeftBehindAreRemoved()
{
    QFETCH(bool, byRestore);
    const DeploymentSettings settings = oldSchool(byRestore ? s("stale-restore") : s("stale-open"));
    const QString data = settings.dataDirectory;
    // The lines below pick these by position: 0 and 3 are folders and get files inside them, while
    // 1, 2 and 4 are files.
    const QStringList stale{data + s("/restoring-20260102-030405"), data + s("/vantora.sqlite3.restoring"),
                            data + s("/vantora.sqlite3.restoring-journal"), data + s("/storage.restoring"),
                            data + s("/vantora.sqlite3.restore-journal.partial")};
    writeAll(stale[0] + s("/vantora.sqlite3"), "half a store");
    writeAll(stale[0] + s("/storage/pictures/new.png"), "a picture");
    writeAll(stale[1], "half a store");
    writeAll(stale[2], "its journal");
    writeAll(stale[3] + s("/pictures/new.png"), "a picture");
    writeAll(stale[4], "{\"restoring\":");
    // Not of a restore's naming: someone else's.
    const QStringList kept{data + s("/restoring-notes/list.txt"), data + s("/notes.restoring")};
    for (const QString &path : kept)
        writeAll(path, "keep");

    if (byRestore) {
        // In this row the restore runs before the opening below; in the other row the opening
        // alone has to clear the leftovers and keep the old school.
        const AdminOutcome restored = runAdmin({s("--settings"), settingsFile(settings), s("restore"), m_backup});
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
    }
    QCOMPARE(schoolFound(openAsProgram(settings), settings), byRestore ? s("new") : s("old"));
    // Checked path by path, because schoolFound's pattern does not cover names such as
    // storage.restoring.
    for (const QString &path : stale)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    // A deleted file would read as empty, so this shows both that the file is still there and that
    // its content is unchanged.
    for (const QString &path : kept)
        QCOMPARE(readAll(path), QByteArray("keep"));
}

QTEST_GUILESS_MAIN(StoreRestoreKillTest)
#include "tst_store_restore_kill.moc"
