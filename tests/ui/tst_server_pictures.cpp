// Pictures kept on the school's server reach the screens through the picture loader.

#include "core/services/firebase_connect.h"
#include "support/temp_backend.h"
#include "support/test_server.h"
#include "toolkit/picture_cache.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

class ServerPicturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_backend.reset(); }
    void uploadedPictureIsLoadedFromTheServer();
    void missingPictureOnTheServerLoadsAsNothing();

private:
    QString load(const QString &url, QImage &picture);

    std::unique_ptr<TempBackend> m_backend;
};

void ServerPicturesTest::init()
{
    VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(BackendKind::Server);
    // The cache is one instance for the whole program. Clearing it keeps a picture from an earlier
    // test from answering in place of the server.
    PictureCache::instance().clear();
}

// The URL the loader announced, and the picture it loaded.
QString ServerPicturesTest::load(const QString &url, QImage &picture)
{
    // The spy is connected before load(), and wait() counts signals that arrive while it runs. The
    // loader therefore has to announce from the event loop; after 15 seconds without a signal the
    // result is an empty string and the picture is left as it was.
    QSignalSpy loaded(&PictureCache::instance(), &PictureCache::pictureLoaded);
    PictureCache::instance().load(url);
    if (!loaded.wait(15000))
        return {};
    picture = loaded.first().at(1).value<QImage>();
    return loaded.first().at(0).toString();
}

void ServerPicturesTest::uploadedPictureIsLoadedFromTheServer()
{
    // One flat colour in a PNG, which loses nothing, so the pixel read back later can be compared
    // exactly.
    QImage drawn(40, 30, QImage::Format_RGB32);
    drawn.fill(Qt::darkCyan);
    const QString local = m_backend->path() + u"/face.png"_s;
    QVERIFY(drawn.save(local));
    const QString url = await(FirebaseConnect().uploadPicture(local));
    QVERIFY2(url.startsWith(u"vantora-server:pictures/"_s), qPrintable(url));
    QVERIFY(QFile::remove(local)); // nothing left on this machine to read it from

    QImage picture;
    QCOMPARE(load(url, picture), url);
    QCOMPARE(picture.size(), QSize(40, 30));
    QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::darkCyan));
    // Once announced, the picture can also be had from the cache directly, under the same URL.
    QCOMPARE(PictureCache::instance().find(url)->size(), QSize(40, 30));
}

void ServerPicturesTest::missingPictureOnTheServerLoadsAsNothing()
{
    const QString url = u"vantora-server:pictures/never-uploaded.png"_s;
    // Starts as a real 1 x 1 picture, so the null check below shows that the loader delivered an
    // empty picture and not that nothing was written.
    QImage picture(1, 1, QImage::Format_RGB32);
    QCOMPARE(load(url, picture), url);
    QVERIFY(picture.isNull());
    // A failed load must also leave the list of pending ones, or the URL would count as loading
    // for good.
    QVERIFY(!PictureCache::instance().isLoading(url));
}

QTEST_MAIN(ServerPicturesTest)
#include "tst_server_pictures.moc"
