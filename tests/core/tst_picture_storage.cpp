// Picture storage through its interface, on both backends: what an upload stores comes
// back through the URL it is shown by, on whichever machine asks.

#include "core/backend/server/postgres_file_storage.h"
#include "core/services/firebase_connect.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QFile>
#include <QTest>
#include <QUrl>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The step 7919 is odd, so the bytes run through all 256 values, zero included, before repeating:
// i = 0, 1, 2 give 0, 239, 222. The largest product, 299999 * 7919, still fits the unsigned 32-bit
// type but would overflow a signed one.
QByteArray binaryContent()
{
    QByteArray bytes;
    for (quint32 i = 0; i < 300000; ++i)
        bytes.append(char((i * 7919u) % 256u));
    return bytes;
}

} // namespace

// Every test runs once per backend row, with a TempBackend built by init() and dropped by
// cleanup(), so no test sees another's objects.
class PictureStorageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { m_backend.reset(); }

    void uploadComesBackThroughItsUrl_data();
    void uploadComesBackThroughItsUrl();
    void uploadReplacesAndListsObjects();
    void missingObjectsAreReported();
    void refusedObjectPathsStoreNothing_data();
    void refusedObjectPathsStoreNothing();
    void otherUrlsAreNotResolved_data();
    void otherUrlsAreNotResolved();
    void servicePictureRoundTrip();
    void oversizedUploadIsRefusedByTheServer();

private:
    FileStorage &storage() { return m_backend->app().storage(); }
    QString localFile(const QByteArray &content);
    // Runs the work as one job of the app, against that job's storage, and waits for its result.
    // Work with nothing to give back returns 0. The wait is also what lets callers capture their
    // locals by reference.
    template<class Work>
    auto onWorker(Work work) { return await(m_backend->app().run([work](BackendApp &app) { return work(app.storage()); })); }

    // Set only between init() and cleanup(); the helpers above dereference it unchecked.
    std::unique_ptr<TempBackend> m_backend;
};

void PictureStorageTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    // The check for a test server comes before the backend is built, so that a server row is not
    // started without one.
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
}

QString PictureStorageTest::localFile(const QByteArray &content)
{
    // Static, so that names differ across calls: two files made in one test must not overwrite
    // each other.
    static int counter = 0;
    const QString path = m_backend->path() + s("/local-%1.bin").arg(++counter);
    QFile file(path);
    // A short write counts as a failure too. The helper returns a value, so it cannot use QVERIFY,
    // which returns nothing; it ends the run instead. Empty content passes, as 0 bytes written
    // equals size 0, and leaves an empty file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the local test file");
    return path;
}

void PictureStorageTest::uploadComesBackThroughItsUrl_data()
{
    QTest::addColumn<QString>("objectPath");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("time-stamped picture") << s("pictures/2024-01-05 13:45:12.123456myphoto.png") << binaryContent();
    // Unescaped, # would start a fragment and ? a query, and the object path read back from the
    // URL would be cut short.
    QTest::newRow("non-ASCII and URL characters") << s("pictures/Zoë #1 100%?.png") << QByteArray("zoe");
    // The explicit length keeps the leading zero byte; as a plain C string this content would be
    // empty.
    QTest::newRow("nested folders") << s("a/b/c/d.jpg") << QByteArray("\0\1\2", 3);
    QTest::newRow("empty file") << s("pictures/empty.png") << QByteArray();
}

void PictureStorageTest::uploadComesBackThroughItsUrl()
{
    QFETCH(QString, objectPath);
    QFETCH(QByteArray, content);
    const QString local = localFile(content);

    const QString url = onWorker([=](FileStorage &storage) {
        storage.upload(objectPath, local);
        return storage.downloadUrl(objectPath);
    });

    // Strict mode rejects characters that should have been escaped, where the default mode would
    // quietly repair them.
    QVERIFY2(QUrl(url, QUrl::StrictMode).isValid(), qPrintable(url));
    // The path must come back exactly as given, with no escapes left in it.
    QCOMPARE(onWorker([=](FileStorage &storage) { return storage.objectPathOfUrl(url); }), std::optional(objectPath));
    QCOMPARE(onWorker([=](FileStorage &storage) { return storage.read(objectPath); }), content);
}

void PictureStorageTest::uploadReplacesAndListsObjects()
{
    // The first content is longer on purpose: 21 bytes against 6. Overwriting without truncating
    // would leave 15 old bytes after "second".
    const QString first = localFile("first version, longer");
    const QString second = localFile("second");
    onWorker([=](FileStorage &storage) {
        storage.upload(s("pictures/b.png"), first);
        storage.upload(s("pictures/b.png"), second);
        storage.write(s("pictures/a.png"), "written");
        return 0;
    });

    QCOMPARE(onWorker([](FileStorage &storage) { return storage.read(s("pictures/b.png")); }), QByteArray("second"));
    // b is stored before a and written twice, yet the list is sorted and names it once.
    QCOMPARE(onWorker([](FileStorage &storage) { return storage.objectPaths(); }),
             (QStringList{s("pictures/a.png"), s("pictures/b.png")}));
}

void PictureStorageTest::missingObjectsAreReported()
{
    const QString expected = s("No object exists at the path pictures/none.png.");
    QCOMPARE(messageOf([&] { onWorker([](FileStorage &storage) { return storage.downloadUrl(s("pictures/none.png")); }); }),
             expected);
    QCOMPARE(messageOf([&] { onWorker([](FileStorage &storage) { return storage.read(s("pictures/none.png")); }); }),
             expected);
    const QString missingFile = m_backend->path() + s("/not-there.png");
    const QString upload = messageOf([&] {
        onWorker([=](FileStorage &storage) { storage.upload(s("pictures/p.png"), missingFile); return 0; });
    });
    // A missing local file must be told apart from a missing object, so the message has to name
    // the file.
    QVERIFY2(upload.contains(missingFile) && upload.contains(s("does not exist")), qPrintable(upload));
    QVERIFY(onWorker([](FileStorage &storage) { return storage.objectPaths(); }).isEmpty());
}

void PictureStorageTest::refusedObjectPathsStoreNothing_data()
{
    QTest::addColumn<QString>("objectPath");
    QTest::newRow("parent") << s("pictures/../x");
    QTest::newRow("absolute") << s("/etc/passwd");
    QTest::newRow("control character") << s("pictures/\u0001x");
    QTest::newRow("empty part") << s("pictures//x");
}

// Each way of using a path must refuse it, reading as well as writing.
void PictureStorageTest::refusedObjectPathsStoreNothing()
{
    QFETCH(QString, objectPath);
    const QString local = localFile("x");
    for (const auto &use : QList<std::function<void(FileStorage &)>>{
             [&](FileStorage &storage) { storage.upload(objectPath, local); },
             [&](FileStorage &storage) { storage.write(objectPath, "x"); },
             [&](FileStorage &storage) { (void)storage.read(objectPath); },
             [&](FileStorage &storage) { (void)storage.downloadUrl(objectPath); }}) {
        const QString failure = messageOf([&] { onWorker([&](FileStorage &storage) { use(storage); return 0; }); });
        // The wording shows that the path itself was refused. A read that merely found nothing
        // would say "No object exists at the path", which does not contain "object path".
        QVERIFY2(failure.contains(s("object path")), qPrintable(failure));
    }
    QVERIFY(onWorker([](FileStorage &storage) { return storage.objectPaths(); }).isEmpty());
}

void PictureStorageTest::otherUrlsAreNotResolved_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("web") << s("https://pictures.example/a.png");
    QTest::newRow("resource") << s("qrc:/assets/images/default_picture.svg");
    QTest::newRow("file elsewhere") << s("file:///etc/passwd");
    QTest::newRow("text") << s("not a url");
}

void PictureStorageTest::otherUrlsAreNotResolved()
{
    QFETCH(QString, url);
    // An unknown URL, or text that is no URL, gives an empty optional rather than a failure; only
    // the download below fails.
    QCOMPARE(onWorker([=](FileStorage &storage) { return storage.objectPathOfUrl(url); }), std::optional<QString>());
    const QString failure = messageOf([&] { await(FirebaseConnect().downloadPicture(url)); });
    QVERIFY2(failure.contains(s("not kept by the school's backend")), qPrintable(failure));
}

// What the add-student form stores is what the picture loader fetches, on any machine.
void PictureStorageTest::servicePictureRoundTrip()
{
    QFETCH_GLOBAL(BackendKind, backend);
    const QByteArray content = binaryContent();
    const QString url = await(FirebaseConnect().uploadPicture(localFile(content)));
    // The two backends show pictures by different kinds of URL, and only the server's counts as a
    // backend picture URL. The download must work for both.
    QCOMPARE(FirebaseConnect::isBackendPictureUrl(url), backend == BackendKind::Server);
    QCOMPARE(await(FirebaseConnect().downloadPicture(url)), content);
}

void PictureStorageTest::oversizedUploadIsRefusedByTheServer()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend != BackendKind::Server)
        QSKIP("the embedded store copies files of any size");
    const QString local = localFile(QByteArray());
    QFile file(local);
    // Growing the file gives it one byte more than the limit without building the content in
    // memory.
    QVERIFY(file.resize(PostgresFileStorage::MaxObjectBytes + 1));
    const QString failure = messageOf([&] {
        onWorker([=](FileStorage &storage) { storage.upload(s("pictures/huge.png"), local); return 0; });
    });
    QVERIFY2(failure.contains(s("larger than 20 MB")), qPrintable(failure));
}

QTEST_GUILESS_MAIN(PictureStorageTest)
#include "tst_picture_storage.moc"
