/*
 * Drives CircularPicture and PictureCache through real sources: files in a temporary directory, a
 * compiled-in resource and a small HTTP server inside the test process. A typical test attaches a
 * signal spy, calls setUrl() and lets the event loop run until loaded arrives, then checks state,
 * picture and sampled pixels. The directory and the server are shared by the tests, while init()
 * empties the cache and removes the server's handlers before each run. Tests that need the server
 * call serve() before setUrl(), because nothing answers requests until then.
 */
#include "toolkit/circular_picture.h"
#include "toolkit/fonts.h"
#include "toolkit/picture_cache.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// Encodes a plain one-colour picture in memory. The buffer writes through to the byte array it
// points at, so the array holds the PNG once save() returns.
QByteArray pngBytes(const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// True only when the file opened and took the whole array. An empty array also succeeds, since 0
// bytes written equals size 0, and leaves an empty file behind. The file is closed on return, so
// its content is on disk before a caller loads it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The cache is asked with the same string that was given to setUrl(), so tests build both through
// this function to keep them identical.
QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

// Pixel at the centre and just inside the top of the circle, plus a corner outside it.
struct Probe {
    QRgb centre;
    QRgb insideTop;
    QRgb outsideCorner;
};

// Renders the widget without showing it. The image's width serves for both coordinates, so the
// widget has to be square. At a side of 80 the points are (40, 40), (40, 3) and (1, 1); the last
// lies about 55 pixels from the centre, well outside the radius of 40.
Probe probe(CircularPicture &picture)
{
    const QImage image = picture.grab().toImage();
    const int side = image.width();
    return {image.pixel(side / 2, side / 2), image.pixel(side / 2, 3), image.pixel(1, 1)};
}

} // namespace

class TestCircularPicture : public QObject
{
    Q_OBJECT

private:
    void serve(const QByteArray &status, const QByteArray &body);
    QString serverUrl(const QString &path) const;

    QTemporaryDir m_dir;
    QTcpServer m_server;

private Q_SLOTS:
    void initTestCase();
    void init();

    void localFileLoads();
    void resourcePictureLoads();
    void brokenUrlShowsPlaceholder_data();
    void brokenUrlShowsPlaceholder();
    void emptyUrlShowsPlaceholderWithoutLoading();
    void sameUrlComesFromCache();
    void simultaneousRequestsShareOneLoad();
    void downloadLoads();
    void downloadErrorFails_data();
    void downloadErrorFails();
    void latestUrlWins();
    void radiusFixesSize();
};

// Runs once, before the data functions, which is why those can already build paths from m_dir. The
// server listens on a port the system picks, so runs side by side do not collide.
void TestCircularPicture::initTestCase()
{
    loadApplicationFonts();
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.listen(QHostAddress::LocalHost));
    QVERIFY(writeFile(m_dir.filePath(u"red.png"_s), pngBytes(Qt::red, QSize(64, 48))));
    QVERIFY(writeFile(m_dir.filePath(u"garbage.png"_s), QByteArray(4096, '\x5a')));
    QVERIFY(writeFile(m_dir.filePath(u"empty.png"_s), QByteArray()));
}

// Runs before each test and each data row. A picture left in the cache would let a later test pass
// without loading. A handler left from an earlier serve() would run first, take the pending
// connection and answer with the old status and body.
void TestCircularPicture::init()
{
    PictureCache::instance().clear();
    m_server.disconnect(this);
}

// Installs one canned answer for whatever path is requested. Each call adds another handler, so a
// test calls it once and relies on init() to remove it.
void TestCircularPicture::serve(const QByteArray &status, const QByteArray &body)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this, status, body] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // The server owns its sockets until it is destroyed; this frees each one as soon as
            // its connection ends.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [socket, status, body] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                // The type is announced as image/png whatever the body holds, so a body that is no
                // picture has to be recognised from its bytes.
                socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                // Closes only after the queued answer has been sent.
                socket->disconnectFromHost();
            });
        }
    });
}

QString TestCircularPicture::serverUrl(const QString &path) const
{
    return u"http://127.0.0.1:"_s + QString::number(m_server.serverPort()) + path;
}

void TestCircularPicture::localFileLoads()
{
    CircularPicture picture;
    picture.resize(80, 80);
    QSignalSpy loaded(&picture, &CircularPicture::loaded);
    picture.setUrl(fileUrl(m_dir.filePath(u"red.png"_s)));
    // Even a local file is answered later through the event loop: right after setUrl() the state
    // is Loading and no signal has come.
    QCOMPARE(picture.state(), CircularPicture::State::Loading);
    QCOMPARE(loaded.size(), 0);
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(loaded.at(0).at(0).toBool(), true);
    QCOMPARE(picture.state(), CircularPicture::State::Ready);
    // The picture keeps its own size, not that of the widget.
    QCOMPARE(picture.picture().size(), QSize(64, 48));
    const Probe pixels = probe(picture);
    QCOMPARE(QColor(pixels.centre), QColor(Qt::red));
    // Shows that the picture fills the circle. Merely fitted into 80 pixels of width, 64x48 would
    // become 80x60 and leave 10 empty rows at the top, so row 3 would not be red.
    QCOMPARE(QColor(pixels.insideTop), QColor(Qt::red));
    QCOMPARE(qAlpha(pixels.outsideCorner), 0);
}

// The same path for a compiled-in vector picture. Its size and colours belong to the artwork, so
// the test asks only that something was decoded.
void TestCircularPicture::resourcePictureLoads()
{
    CircularPicture picture;
    QSignalSpy loaded(&picture, &CircularPicture::loaded);
    picture.setUrl(u"qrc:/assets/images/logo.svg"_s);
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(loaded.at(0).at(0).toBool(), true);
    QVERIFY(!picture.picture().isNull());
}

// Rows cover sources that cannot be found, sources that are found but cannot be decoded, and
// addresses that cannot be fetched. All must end in the same placeholder.
void TestCircularPicture::brokenUrlShowsPlaceholder_data()
{
    QTest::addColumn<QString>("url");
    const QString missing = m_dir.filePath(u"missing.png"_s);
    QTest::newRow("missing file") << fileUrl(missing);
    QTest::newRow("missing plain path") << missing;
    QTest::newRow("garbage bytes") << fileUrl(m_dir.filePath(u"garbage.png"_s));
    QTest::newRow("empty file") << fileUrl(m_dir.filePath(u"empty.png"_s));
    QTest::newRow("directory") << fileUrl(m_dir.path());
    QTest::newRow("missing resource") << u"qrc:/no/such/picture.png"_s;
    QTest::newRow("unsupported scheme") << u"ftp://127.0.0.1/picture.png"_s;
    QTest::newRow("not a url") << u"::not a url::"_s;
    QTest::newRow("refused connection") << u"http://127.0.0.1:1/picture.png"_s;
}

void TestCircularPicture::brokenUrlShowsPlaceholder()
{
    QFETCH(QString, url);
    CircularPicture picture;
    picture.resize(80, 80);
    QSignalSpy loaded(&picture, &CircularPicture::loaded);
    picture.setUrl(url);
    // A failure is reported through the event loop as well, never from inside setUrl().
    QCOMPARE(loaded.size(), 0);
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(loaded.at(0).at(0).toBool(), false);
    QCOMPARE(picture.state(), CircularPicture::State::Failed);
    QVERIFY(picture.picture().isNull());
    // A failure leaves no entry behind in the cache.
    QVERIFY(!PictureCache::instance().find(url));
    const Probe pixels = probe(picture);
    QCOMPARE(QColor(pixels.insideTop), QColor::fromRgb(0xE0, 0xE0, 0xE0));
    QCOMPARE(qAlpha(pixels.outsideCorner), 0);
}

void TestCircularPicture::emptyUrlShowsPlaceholderWithoutLoading()
{
    CircularPicture picture;
    picture.resize(80, 80);
    picture.setPlaceholderText(u"Choose A Picture"_s);
    QSignalSpy loaded(&picture, &CircularPicture::loaded);
    picture.setUrl(fileUrl(m_dir.filePath(u"red.png"_s)));
    // Replaces the address while the red picture is still loading, so that load is left without a
    // taker.
    picture.setUrl(QString());
    QCOMPARE(picture.state(), CircularPicture::State::Empty);
    QCOMPARE(QColor(probe(picture).insideTop), QColor::fromRgb(0xE0, 0xE0, 0xE0));
    // The earlier load finishing must not bring its picture back.
    QTRY_VERIFY(PictureCache::instance().find(fileUrl(m_dir.filePath(u"red.png"_s))));
    QCOMPARE(picture.state(), CircularPicture::State::Empty);
    // Neither the empty address nor the abandoned load emits loaded.
    QCOMPARE(loaded.size(), 0);
}

void TestCircularPicture::sameUrlComesFromCache()
{
    const QString path = m_dir.filePath(u"cached.png"_s);
    // Uses a file of its own, because the test deletes it and red.png is needed by others.
    QVERIFY(writeFile(path, pngBytes(Qt::blue, QSize(32, 32))));
    const QString url = fileUrl(path);
    CircularPicture first;
    QSignalSpy firstLoaded(&first, &CircularPicture::loaded);
    first.setUrl(url);
    QTRY_COMPARE(firstLoaded.size(), 1);
    QVERIFY(firstLoaded.at(0).at(0).toBool());

    // With the file gone, only the cache can still answer, and it answers at once.
    QVERIFY(QFile::remove(path));
    CircularPicture second;
    QSignalSpy secondLoaded(&second, &CircularPicture::loaded);
    second.setUrl(url);
    // A plain compare on purpose: a cached picture is announced inside setUrl(), before the event
    // loop runs again.
    QCOMPARE(secondLoaded.size(), 1);
    QVERIFY(secondLoaded.at(0).at(0).toBool());
    QCOMPARE(second.state(), CircularPicture::State::Ready);
    QCOMPARE(second.picture().pixelColor(0, 0), QColor(Qt::blue));
}

void TestCircularPicture::simultaneousRequestsShareOneLoad()
{
    int connections = 0;
    const QByteArray body = pngBytes(Qt::green, QSize(20, 20));
    // Counts connections beside the handler of serve(). This slot never takes the socket, so the
    // answer still goes out.
    connect(&m_server, &QTcpServer::newConnection, this, [&connections] { ++connections; });
    serve("200 OK", body);
    const QString url = serverUrl(u"/shared.png"_s);
    CircularPicture first;
    CircularPicture second;
    QSignalSpy firstLoaded(&first, &CircularPicture::loaded);
    QSignalSpy secondLoaded(&second, &CircularPicture::loaded);
    first.setUrl(url);
    second.setUrl(url);
    // Both widgets have asked by now and the answer cannot have arrived, as the event loop has not
    // run since.
    QVERIFY(PictureCache::instance().isLoading(url));
    QTRY_COMPARE(firstLoaded.size(), 1);
    QTRY_COMPARE(secondLoaded.size(), 1);
    QVERIFY(firstLoaded.at(0).at(0).toBool());
    QVERIFY(secondLoaded.at(0).at(0).toBool());
    // Checked after both widgets were served: a second download would have made it 2.
    QCOMPARE(connections, 1);
}

void TestCircularPicture::downloadLoads()
{
    serve("200 OK", pngBytes(Qt::red, QSize(40, 40)));
    CircularPicture picture;
    picture.resize(60, 60);
    QSignalSpy loaded(&picture, &CircularPicture::loaded);
    picture.setUrl(serverUrl(u"/student.png"_s));
    QTRY_COMPARE(loaded.size(), 1);
    QVERIFY(loaded.at(0).at(0).toBool());
    QCOMPARE(QColor(probe(picture).centre), QColor(Qt::red));
}

// One row fails by its HTTP status, the other succeeds as a transfer but carries a body that
// cannot be decoded.
void TestCircularPicture::downloadErrorFails_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not found") << QByteArray("404 Not Found") << QByteArray("no such picture");
    QTest::newRow("not a picture") << QByteArray("200 OK") << QByteArray("<html>hello</html>");
}

void TestCircularPicture::downloadErrorFails()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    serve(status, body);
    CircularPicture picture;
    QSignalSpy loaded(&picture, &CircularPicture::loaded);
    picture.setUrl(serverUrl(u"/broken.png"_s));
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(loaded.at(0).at(0).toBool(), false);
    QCOMPARE(picture.state(), CircularPicture::State::Failed);
}

void TestCircularPicture::latestUrlWins()
{
    const QString bluePath = m_dir.filePath(u"blue.png"_s);
    QVERIFY(writeFile(bluePath, pngBytes(Qt::blue, QSize(16, 16))));
    CircularPicture picture;
    QSignalSpy loaded(&picture, &CircularPicture::loaded);
    picture.setUrl(fileUrl(m_dir.filePath(u"red.png"_s)));
    picture.setUrl(fileUrl(bluePath));
    QTRY_COMPARE(loaded.size(), 1);
    // Waits until the outdated load has finished too, whichever came first. Only then does a count
    // that is still 1 prove that its result was dropped.
    QTRY_VERIFY(PictureCache::instance().find(fileUrl(m_dir.filePath(u"red.png"_s))));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(picture.picture().pixelColor(0, 0), QColor(Qt::blue));
}

// A radius pins both size limits to twice its value, here 30 to 60x60. Radius 0 lifts them again;
// were they still in force, the resize to 100x70 would be held at 60x60.
void TestCircularPicture::radiusFixesSize()
{
    CircularPicture picture;
    picture.setRadius(30);
    QCOMPARE(picture.minimumSize(), QSize(60, 60));
    QCOMPARE(picture.maximumSize(), QSize(60, 60));
    picture.setRadius(0);
    picture.resize(100, 70);
    QCOMPARE(picture.size(), QSize(100, 70));
}

QTEST_MAIN(TestCircularPicture)
#include "tst_circular_picture.moc"
