/*
 * Runs LocalFileStorage and checkObjectPath against real files in a temporary folder. Before each
 * test function and data row, init() makes a new folder; source files go at its top and stored
 * objects in a "storage" folder below it. A test writes a source file, uploads it under an object
 * path, then inspects the disk, the returned URL or the BackendError that was thrown. Functions
 * ending in _data supply the rows that QFETCH reads in the function of the same name.
 */
#include "core/backend/backend_error.h"
#include "core/backend/local_file_storage.h"
#include "core/backend/object_path.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace vantora;

class TestFileStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void uploadAndDownloadUrlRoundTrip_data();
    void uploadAndDownloadUrlRoundTrip();
    void uploadReplacesExistingObject();
    void acceptedObjectPaths_data();
    void acceptedObjectPaths();
    void refusedObjectPaths_data();
    void refusedObjectPaths();
    void missingLocalFileIsReported();
    void missingObjectIsReported_data();
    void missingObjectIsReported();

private:
    QString writeLocalFile(const QString &name, const QByteArray &content);
    QStringList filesBelow(const QString &folder) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    // init() only builds this path and does not create the folder, so LocalFileStorage starts
    // without it.
    QString m_storageDirectory;
};

namespace {

// Gives the message of a BackendError thrown by the call, or an empty string when nothing is
// thrown, so a missing error fails the caller's text check. Other exception types pass through and
// fail the test.
template<typename Call>
QString errorMessageOf(Call call)
{
    try {
        call();
    } catch (const BackendError &error) {
        return error.message();
    }
    return {};
}

// Since 7919 is odd, the first 256 bytes take all 256 values, starting 0, 239; NUL and line-end
// bytes are thus included. The largest product, 199999 * 7919 = 1583792081, still fits a 32-bit
// int.
QByteArray binaryContent()
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char((i * 7919) % 256));
    return bytes;
}

} // namespace

void TestFileStorage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_storageDirectory = m_dir->filePath(QStringLiteral("storage"));
}

void TestFileStorage::cleanup()
{
    m_dir.reset();
}

// Writes beside the storage folder, not in it, so filesBelow(m_storageDirectory) does not count
// sources. QFile closes on return, which flushes the content before upload() reads it. QVERIFY
// cannot be used here because it returns without a value, hence qFatal.
QString TestFileStorage::writeLocalFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the local test file");
    return path;
}

// Hidden files are included so that a leftover dot file would show up too. Folders are not listed,
// so an empty one goes unnoticed.
QStringList TestFileStorage::filesBelow(const QString &folder) const
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    return files;
}

void TestFileStorage::uploadAndDownloadUrlRoundTrip_data()
{
    QTest::addColumn<QString>("objectPath");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("time-stamped picture name")
        << QStringLiteral("pictures/2024-01-05 13:45:12.123456myphoto.png") << binaryContent();
    QTest::newRow("blank and colon") << QStringLiteral("pictures/a b:c.png") << QByteArray("png");
    // The explicit length is needed because the literal starts with NUL and would otherwise give
    // an empty array.
    QTest::newRow("nested folders") << QStringLiteral("a/b/c/d.jpg") << QByteArray("\0\1\2", 3);
    // In a URL, an unescaped # would start the fragment and ? the query, cutting the file name
    // short, so this row passes only if the URL escapes them.
    QTest::newRow("non-ASCII and URL characters")
        << QStringLiteral("pictures/Zoë #1 100%?.png") << QByteArray("zoe");
    QTest::newRow("empty file") << QStringLiteral("pictures/empty.png") << QByteArray();
}

void TestFileStorage::uploadAndDownloadUrlRoundTrip()
{
    QFETCH(QString, objectPath);
    QFETCH(QByteArray, content);
    LocalFileStorage storage(m_storageDirectory);

    storage.upload(objectPath, writeLocalFile(QStringLiteral("local.bin"), content));
    const QString urlText = storage.downloadUrl(objectPath);

    // Strict mode rejects a stray percent sign that the default tolerant mode would silently
    // repair.
    const QUrl url(urlText, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(urlText));
    QVERIFY(url.isLocalFile());
    QCOMPARE(url.toLocalFile(), QDir(m_storageDirectory).filePath(objectPath));
    QFile stored(url.toLocalFile());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), content);
}

void TestFileStorage::uploadReplacesExistingObject()
{
    LocalFileStorage storage(m_storageDirectory);
    const QString objectPath = QStringLiteral("pictures/photo.png");

    // The first content is the longer one on purpose: overwriting in place without truncation
    // would leave "secondversion, longer".
    storage.upload(objectPath, writeLocalFile(QStringLiteral("first"), "first version, longer"));
    storage.upload(objectPath, writeLocalFile(QStringLiteral("second"), "second"));

    QFile stored(QUrl(storage.downloadUrl(objectPath)).toLocalFile());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), QByteArray("second"));
    QCOMPARE(filesBelow(m_storageDirectory), QStringList{objectPath});
}

void TestFileStorage::acceptedObjectPaths_data()
{
    QTest::addColumn<QString>("objectPath");
    QTest::newRow("blank and colon") << QStringLiteral("pictures/a b:c.png");
    QTest::newRow("single part") << QStringLiteral("photo.png");
    QTest::newRow("dots inside a name") << QStringLiteral("pictures/..hidden...png");
    QTest::newRow("time stamp") << QStringLiteral("pictures/2024-01-05 13:45:12.123456myphoto.png");
}

void TestFileStorage::acceptedObjectPaths()
{
    QFETCH(QString, objectPath);
    // No assertion macro is needed: a BackendError thrown here is uncaught and fails the test.
    checkObjectPath(objectPath);
    LocalFileStorage storage(m_storageDirectory);
    storage.upload(objectPath, writeLocalFile(QStringLiteral("local"), "x"));
    QVERIFY(QFile::exists(QDir(m_storageDirectory).filePath(objectPath)));
}

void TestFileStorage::refusedObjectPaths_data()
{
    QTest::addColumn<QString>("objectPath");
    QTest::newRow("empty") << QString();
    QTest::newRow("absolute") << QStringLiteral("/abs");
    QTest::newRow("leading parent") << QStringLiteral("../x");
    QTest::newRow("inner parent") << QStringLiteral("pictures/../x");
    QTest::newRow("current folder") << QStringLiteral("pictures/./x");
    QTest::newRow("only a dot") << QStringLiteral(".");
    QTest::newRow("empty part") << QStringLiteral("pictures//x");
    QTest::newRow("trailing slash") << QStringLiteral("pictures/");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("control character") << QStringLiteral("pictures/\u0001x");
    QTest::newRow("newline") << QStringLiteral("pictures/x\n.png");
    QTest::newRow("NUL") << QStringLiteral("pictures/x") + QChar(0) + QStringLiteral(".png");
    QTest::newRow("DEL") << QStringLiteral("pictures/x\u007f.png");
    QTest::newRow("drive letter") << QStringLiteral("C:/x");
    // A single letter and a colon at the start are refused even without a slash, while the colon
    // in "pictures/a b:c.png" is accepted.
    QTest::newRow("drive-relative") << QStringLiteral("c:x");
}

void TestFileStorage::refusedObjectPaths()
{
    QFETCH(QString, objectPath);
    QVERIFY_THROWS_EXCEPTION(BackendError, checkObjectPath(objectPath));

    LocalFileStorage storage(m_storageDirectory);
    // The source exists, so an error from upload() cannot be blamed on a missing local file.
    const QString local = writeLocalFile(QStringLiteral("local"), "x");
    QVERIFY_THROWS_EXCEPTION(BackendError, storage.upload(objectPath, local));
    QVERIFY_THROWS_EXCEPTION(BackendError, storage.downloadUrl(objectPath));
    // Searches the whole temporary folder rather than just the storage folder: an upload to "../x"
    // would land beside "storage" and be missed otherwise.
    QCOMPARE(filesBelow(m_dir->path()), QStringList{QStringLiteral("local")});
}

void TestFileStorage::missingLocalFileIsReported()
{
    LocalFileStorage storage(m_storageDirectory);
    const QString missing = m_dir->filePath(QStringLiteral("not-there.png"));

    const QString message = errorMessageOf(
        [&] { storage.upload(QStringLiteral("pictures/p.png"), missing); });

    QVERIFY2(message.contains(missing), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("does not exist")), qPrintable(message));
    // A failed upload must not leave an empty or partial object behind.
    QVERIFY(!QFile::exists(QDir(m_storageDirectory).filePath(QStringLiteral("pictures/p.png"))));
}

void TestFileStorage::missingObjectIsReported_data()
{
    QTest::addColumn<QString>("objectPath");
    QTest::newRow("never uploaded") << QStringLiteral("pictures/none.png");
    QTest::newRow("a folder, not an object") << QStringLiteral("pictures");
}

void TestFileStorage::missingObjectIsReported()
{
    QFETCH(QString, objectPath);
    LocalFileStorage storage(m_storageDirectory);
    // This upload also creates the "pictures" folder that the second row asks for; a folder that
    // exists must still be reported as no object.
    storage.upload(QStringLiteral("pictures/present.png"), writeLocalFile(QStringLiteral("l"), "x"));

    const QString message = errorMessageOf([&] { storage.downloadUrl(objectPath); });

    QCOMPARE(message, QStringLiteral("No object exists at the path %1.").arg(objectPath));
}

QTEST_GUILESS_MAIN(TestFileStorage)
#include "tst_file_storage.moc"
