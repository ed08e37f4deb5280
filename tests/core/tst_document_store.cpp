/*
 * Puts the promises of DocumentStore to the test on each backend: which values survive a round
 * trip, what single writes and batches change, which paths are accepted, and what happens on
 * reopening. init opens a store through the fixture and cleanup closes it, so each test starts
 * from an empty one. Tests that need another connection ask the same fixture for it. Where a write
 * must fail, the test first checks the error text and then reads the store again to see that
 * nothing was left behind.
 */
#include "core/backend/backend_error.h"
#include "core/backend/value_codec.h"
#include "core/backend/value_json.h"
#include "support/document_ids.h"
#include "support/store_fixture.h"
#include "support/store_test_base.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QJsonDocument>
#include <QPoint>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace vantora;
using namespace vantora::test;

Q_DECLARE_METATYPE(vantora::Query)
Q_DECLARE_METATYPE(vantora::WriteBatch)

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Wraps the path so that it is stored as a reference and not as ordinary text.
QVariant ref(const char *path) { return QVariant::fromValue(DocumentReference{s(path)}); }

// Makes the 64-bit type explicit; a bare literal such as 7 would give a QVariant holding an int.
QVariant integer(qint64 n) { return QVariant::fromValue(n); }

QVariant timestamp(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); }

// Text for failure messages. The value sits under a key because a QJsonDocument can only hold an
// object or an array at the top, not a bare value.
QString describe(const QVariant &value)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{s("v"), toTypedJson(value)}}).toJson(QJsonDocument::Compact));
}

} // namespace

class DocumentStoreTest : public StoreTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();

    void roundTripsEveryValueType_data();
    void roundTripsEveryValueType();
    void rejectsValuesItCannotHold_data();
    void rejectsValuesItCannotHold();
    void rejectsDamagedData();

    void setReplacesTheWholeDocument();
    void updateChangesOnlyTheGivenFields();
    void updateOfMissingDocumentFailsNamingThePath();
    void removeDeletesAndIgnoresMissingDocuments();
    void addStoresUnderAFreshIdentifier();
    void newIdIsTwentyAlphanumericsAndWritesNothing();
    void getOfMissingDocumentIsEmpty();
    void allDocumentsListsEveryCollection();

    void batchAppliesEveryWriteInOrder();
    void batchIsAllOrNothing_data();
    void batchIsAllOrNothing();
    void createWritesOnlyNewDocuments();

    void pathValidation_data();
    void pathValidation();

    void reopenKeepsDocumentsAndSchema();
    void refusesNewerSchema();

private:
    QString databasePath() const { return m_dir->filePath(s("store.db")); }
};

// Every case runs against the embedded store and against the server.
void DocumentStoreTest::initTestCase_data()
{
    StoreFixture::addBackendRows();
}

void DocumentStoreTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    // The embedded row gets by without a server, so only the other row asks for it.
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    // When this fails in init, Qt does not run the test function, so no test meets an unopened
    // store.
    QVERIFY(openStore(backend));
}

void DocumentStoreTest::cleanup()
{
    closeStore();
}

void DocumentStoreTest::roundTripsEveryValueType_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("null") << QVariant();
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("zero") << integer(0);
    QTest::newRow("negative integer") << integer(-42);
    // Doubles hold whole numbers exactly only up to 2^53, so a codec that passed integers through
    // a double would change this one.
    QTest::newRow("largest integer") << integer(std::numeric_limits<qint64>::max());
    QTest::newRow("smallest integer") << integer(std::numeric_limits<qint64>::min());
    QTest::newRow("int is kept as integer") << QVariant(7);
    // Stands beside the integers because 1.0 and 1 look alike as soon as the type is lost on the
    // way.
    QTest::newRow("whole double") << QVariant(1.0);
    QTest::newRow("fractional double") << QVariant(-1234.5678);
    // The smallest positive double and, below it, infinity, which JSON has no number for.
    QTest::newRow("tiny double") << QVariant(5e-324);
    QTest::newRow("infinite double") << QVariant(std::numeric_limits<double>::infinity());
    QTest::newRow("empty text") << QVariant(QStringLiteral(""));
    QTest::newRow("text") << QVariant(s("Zoë — 学校 🎓"));
    QTest::newRow("timestamp") << timestamp(1704462312123);
    // One millisecond more than a day before the epoch, 1969-12-30 23:59:59.999 UTC; dividing with
    // rounding toward zero would land on the wrong second.
    QTest::newRow("timestamp before 1970") << timestamp(-86400001);
    // 14:45:12.123 at one hour ahead of UTC is 13:45:12.123 UTC, the same instant as 1704462312123
    // above.
    QTest::newRow("timestamp in another zone")
        << QVariant(QDateTime(QDate(2024, 1, 5), QTime(14, 45, 12, 123), Qt::OffsetFromUTC, 3600));
    QTest::newRow("reference") << ref("Parent/abc");
    QTest::newRow("empty list") << QVariant(QVariantList());
    QTest::newRow("list with null and empty text")
        << QVariant(QVariantList{QVariant(), QStringLiteral(""), integer(1), 1.0});
    QTest::newRow("empty map") << QVariant(QVariantMap());
    // Mixes references, timestamps and nulls at several depths. An empty key and one that starts
    // with "$" are ordinary map keys and must come back untouched.
    QTest::newRow("nested")
        << QVariant(QVariantMap{{s("list"), QVariantList{QVariantMap{{s("ref"), ref("A/b")}},
                                                         QVariantList{timestamp(0), QVariant()}}},
                                {s(""), s("empty key")},
                                {s("$odd"), false}});
}

void DocumentStoreTest::roundTripsEveryValueType()
{
    QFETCH(QVariant, value);
    // Some rows hold a form other than the one that is read back, such as the int 7 or the time
    // one hour ahead, so the comparison is with the normalized value.
    const QVariant expected = normalizedValue(value);
    m_store->set(s("Things/one"), {{s("v"), value}});

    // Through the same store, a fresh connection, and the collection read.
    const std::optional<Document> fromGet = m_store->get(s("Things/one"));
    QVERIFY(fromGet);
    // Opened while m_store is still open: the value must be visible to another connection, not
    // just remembered by the one that wrote it.
    const std::unique_ptr<DocumentStore> reopened = m_fixture->open();
    const std::optional<Document> fromReopened = reopened->get(s("Things/one"));
    QVERIFY(fromReopened);
    const QList<Document> fromQuery = m_store->query(Query{s("Things"), {}});
    QCOMPARE(fromQuery.size(), 1);

    for (const Document &document : {*fromGet, *fromReopened, fromQuery.first()}) {
        QCOMPARE(document.data.keys(), QStringList{s("v")});
        const QVariant stored = document.data.value(s("v"));
        QVERIFY2(valuesEqual(stored, expected), qPrintable(describe(stored) + s(" != ") + describe(expected)));
        // Two QDateTime values are equal when they mean the same instant, whatever their zone, so
        // that the result is in UTC needs its own check.
        if (valueKind(stored) == ValueKind::Timestamp)
            QCOMPARE(stored.toDateTime().timeSpec(), Qt::UTC);
    }
}

void DocumentStoreTest::rejectsValuesItCannotHold_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("point") << QVariant(QPoint(1, 2)) << s("QPoint");
    // The value itself is a list, which is allowed; the check has to reach the elements.
    QTest::newRow("point inside a list") << QVariant(QVariantList{1, QPoint(1, 2)}) << s("QPoint");
    QTest::newRow("invalid timestamp") << QVariant(QDateTime()) << s("invalid timestamp");
    // A QString can hold half of a surrogate pair, but there is no valid UTF-8 for it.
    const QString loneSurrogate = s("Zo") + QChar(0xd800) + s("e");
    QTest::newRow("lone surrogate in text") << QVariant(loneSurrogate) << s("lone UTF-16 surrogate");
    QTest::newRow("lone surrogate in a map key")
        << QVariant(QVariantMap{{loneSurrogate, 1}}) << s("lone UTF-16 surrogate");
    QVariant deep = 1;
    // Runs from 0 up to and including MaxValueDepth and so wraps the number in one list more than
    // the limit: with a limit of 3 it would be 4 lists.
    for (int i = 0; i <= MaxValueDepth; ++i)
        deep = QVariantList{deep};
    QTest::newRow("nested too deep") << deep << s("levels deep");
}

void DocumentStoreTest::rejectsValuesItCannotHold()
{
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    const QString failure = messageOf([&] { m_store->set(s("Things/one"), {{s("v"), value}}); });
    QVERIFY2(failure.contains(message), qPrintable(failure));
    // The refused value must not leave an empty or partial document behind.
    QVERIFY(!m_store->get(s("Things/one")));
}

void DocumentStoreTest::rejectsDamagedData()
{
    // Works on the codec directly, without the store. Decoding the intact bytes first shows that
    // the failures below come from the damage.
    const QByteArray good = encodeDocument({{s("name"), s("Sam")}, {s("n"), integer(300)}});
    QCOMPARE(decodeDocument(good).value(s("n")).toLongLong(), 300);
    // Tries every shorter piece, from no bytes to one byte missing, so a cut that falls neatly
    // between two fields must be noticed too.
    for (qsizetype size = 0; size < good.size(); ++size)
        QVERIFY_THROWS_EXCEPTION(BackendError, decodeDocument(good.left(size)));
    // A single byte too many is also an error: the decoder has to account for the whole input.
    QVERIFY_THROWS_EXCEPTION(BackendError, decodeDocument(good + '\0'));
}

void DocumentStoreTest::setReplacesTheWholeDocument()
{
    m_store->set(s("Student/a"), {{s("name"), s("Sam")}, {s("age"), integer(9)}});
    m_store->set(s("Student/a"), {{s("group"), s("g1")}});

    const DocumentData expected{{s("group"), s("g1")}};
    QCOMPARE(m_store->get(s("Student/a"))->data, expected);
    // Queries must forget the replaced fields as well; a leftover entry for the name would still
    // find the document.
    QVERIFY(m_store->query(Query{s("Student"), {}}.where(s("name"), s("Sam"))).isEmpty());
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("group"), s("g1")))), QStringList{s("a")});
}

void DocumentStoreTest::updateChangesOnlyTheGivenFields()
{
    m_store->set(s("Student/a"), {{s("name"), s("Sam")}, {s("address"), QVariantMap{{s("city"), s("Oslo")}}}});
    // The address is replaced as a whole, not merged: city is gone afterwards and only zip is
    // left, while the name, which was not mentioned, stays.
    m_store->update(s("Student/a"), {{s("address"), QVariantMap{{s("zip"), s("0150")}}}, {s("age"), 9}});

    const DocumentData expected{{s("name"), s("Sam")},
                                {s("address"), QVariantMap{{s("zip"), s("0150")}}},
                                {s("age"), integer(9)}};
    const std::optional<Document> document = m_store->get(s("Student/a"));
    QVERIFY(document);
    QVERIFY(valuesEqual(document->data, expected));
    QCOMPARE(document->id, s("a"));
    QCOMPARE(document->path, s("Student/a"));
}

void DocumentStoreTest::updateOfMissingDocumentFailsNamingThePath()
{
    const QString failure = messageOf([&] { m_store->update(s("Student/ghost"), {{s("a"), 1}}); });
    QVERIFY2(failure.contains(s("Student/ghost")), qPrintable(failure));
    QVERIFY(failure.contains(s("does not exist")));
    // update never creates a document; the failed call leaves the path empty.
    QVERIFY(!m_store->get(s("Student/ghost")));
}

void DocumentStoreTest::removeDeletesAndIgnoresMissingDocuments()
{
    m_store->set(s("Student/a"), {{s("name"), s("Sam")}});
    m_store->remove(s("Student/a"));
    QVERIFY(!m_store->get(s("Student/a")));
    // Removing the same document again, or one from a collection that was never used, must not
    // throw.
    m_store->remove(s("Student/a"));
    m_store->remove(s("Nothing/here"));
    QVERIFY(m_store->allDocuments().isEmpty());
}

void DocumentStoreTest::addStoresUnderAFreshIdentifier()
{
    const QString id = m_store->add(s("messages/u1/message"), {{s("text"), s("hello")}});
    QCOMPARE(id.size(), 20);
    const std::optional<Document> document = m_store->get(s("messages/u1/message/") + id);
    QVERIFY(document);
    QCOMPARE(document->data.value(s("text")).toString(), s("hello"));
    // Two segments name a document, so nothing can be added there; the three segments above name a
    // collection.
    QVERIFY_THROWS_EXCEPTION(BackendError, m_store->add(s("messages/u1"), {}));
}

void DocumentStoreTest::newIdIsTwentyAlphanumericsAndWritesNothing()
{
    static const QRegularExpression shape(s("^[A-Za-z0-9]{20}$"));
    // A repeated identifier would not enlarge the set, so 200 entries mean 200 different ones.
    // With 62 possible characters in 20 places, a repeat by chance is out of the question.
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString id = m_store->newId();
        QVERIFY2(shape.match(id).hasMatch(), qPrintable(id));
        seen.insert(id);
    }
    QCOMPARE(seen.size(), 200);
    QVERIFY(m_store->allDocuments().isEmpty());
}

void DocumentStoreTest::getOfMissingDocumentIsEmpty()
{
    QVERIFY(!m_store->get(s("Student/none")));
}

void DocumentStoreTest::allDocumentsListsEveryCollection()
{
    m_store->set(s("Student/b"), {{s("n"), 2}});
    m_store->set(s("Parent/a"), {{s("n"), 1}});
    m_store->set(s("Student/a/notes/x"), {{s("n"), 3}});

    QStringList paths;
    for (const Document &document : m_store->allDocuments())
        paths.append(document.path);
    // Sorted by collection first and identifier second. Compared as plain paths, Student/a/notes/x
    // would come before Student/b. Student/a itself is not listed: having a sub-collection does
    // not make it a document.
    QCOMPARE(paths, (QStringList{s("Parent/a"), s("Student/b"), s("Student/a/notes/x")}));
}

void DocumentStoreTest::batchAppliesEveryWriteInOrder()
{
    m_store->set(s("Student/old"), {{s("n"), 0}});
    WriteBatch batch;
    // The order counts: the update needs the Student/a that the set before it creates, and would
    // fail as missing if it ran first.
    batch.set(s("Student/a"), {{s("n"), 1}})
        .update(s("Student/a"), {{s("m"), 2}})
        .set(s("Student/b"), {{s("n"), 3}})
        .remove(s("Student/old"));
    m_store->commit(batch);

    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}})), (QStringList{s("a"), s("b")}));
    const DocumentData expected{{s("n"), integer(1)}, {s("m"), integer(2)}};
    QVERIFY(valuesEqual(m_store->get(s("Student/a"))->data, expected));
}

void DocumentStoreTest::batchIsAllOrNothing_data()
{
    QTest::addColumn<QString>("failingPath");
    QTest::addColumn<QString>("message");

    // One failure depends on what is stored, the other on the path alone; neither may let part of
    // the batch through.
    QTest::newRow("update of a missing document") << s("Student/ghost") << s("Student/ghost");
    QTest::newRow("malformed path") << s("Student") << s("Student");
}

void DocumentStoreTest::batchIsAllOrNothing()
{
    QFETCH(QString, failingPath);
    QFETCH(QString, message);
    m_store->set(s("Student/kept"), {{s("n"), 0}});

    WriteBatch batch;
    // The failing write comes last, so a set and a remove that were fine by themselves have to be
    // undone.
    batch.set(s("Student/a"), {{s("n"), 1}})
        .remove(s("Student/kept"))
        .update(failingPath, {{s("n"), 2}});
    const QString failure = messageOf([&] { m_store->commit(batch); });
    QVERIFY2(failure.contains(message), qPrintable(failure));

    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}})), QStringList{s("kept")});
    // Looks up by field as well, since entries for the undone set must be gone along with the
    // document.
    QVERIFY(m_store->query(Query{s("Student"), {}}.where(s("n"), 1)).isEmpty());
}

void DocumentStoreTest::createWritesOnlyNewDocuments()
{
    m_store->set(s("Student/taken"), {{s("n"), 0}, {s("tag"), s("old")}});

    WriteBatch refused;
    // create refuses a path that is in use, where set would overwrite it. The set of Student/a in
    // the same batch must not take effect either.
    refused.set(s("Student/a"), {{s("n"), 1}}).create(s("Student/taken"), {{s("n"), 2}});
    const QString failure = messageOf([&] { m_store->commit(refused); });
    QVERIFY2(failure.contains(s("Student/taken")) && failure.contains(s("already exists")),
             qPrintable(failure));
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}})), QStringList{s("taken")});
    QCOMPARE(m_store->get(s("Student/taken"))->data.value(s("n")), QVariant(integer(0)));

    WriteBatch accepted;
    accepted.create(s("Student/fresh"), {{s("tag"), s("new")}});
    m_store->commit(accepted);
    // A created document must be found by its fields just like one written with set.
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("tag"), s("new")))),
             QStringList{s("fresh")});
    // The refused create must also leave the old document's fields open to queries.
    QVERIFY(idsOf(m_store->query(Query{s("Student"), {}}.where(s("tag"), s("old")))).contains(s("taken")));
}

void DocumentStoreTest::pathValidation_data()
{
    // An even number of segments names a document and an odd number a collection, so the same text
    // can be valid for one use and not for the other. Empty segments, control characters and lone
    // surrogates are refused.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isDocument");
    QTest::addColumn<bool>("valid");

    QTest::newRow("document") << s("Student/abc") << true << true;
    QTest::newRow("sub-collection document") << s("messages/uid/message/xyz") << true << true;
    QTest::newRow("document path with odd segments") << s("Student") << true << false;
    QTest::newRow("empty document path") << QString() << true << false;
    QTest::newRow("trailing slash") << s("Student/abc/") << true << false;
    QTest::newRow("leading slash") << s("/Student/abc") << true << false;
    QTest::newRow("empty segment") << s("messages//message/xyz") << true << false;
    QTest::newRow("newline") << s("Student/a\nb") << true << false;
    QTest::newRow("delete character") << s("Student/a\x7f") << true << false;
    QTest::newRow("lone surrogate") << s("Student/a") + QChar(0xdc00) << true << false;
    QTest::newRow("collection") << s("Student") << false << true;
    QTest::newRow("sub-collection") << s("messages/uid/message") << false << true;
    QTest::newRow("collection path with even segments") << s("Student/abc") << false << false;
    QTest::newRow("empty collection path") << QString() << false << false;
    QTest::newRow("tab in collection") << s("Stu\tdent") << false << false;
    QTest::newRow("collection trailing slash") << s("Student/") << false << false;
}

void DocumentStoreTest::pathValidation()
{
    QFETCH(QString, path);
    QFETCH(bool, isDocument);
    QFETCH(bool, valid);

    // Every listed call must judge the path in the same way, so each one runs on its own and its
    // message is checked separately.
    QList<std::function<void()>> uses;
    if (isDocument) {
        uses = {[&] { m_store->set(path, {{s("n"), 1}}); },
                [&] { (void)m_store->get(path); },
                [&] { m_store->remove(path); },
                [&] { m_store->commit(WriteBatch().set(path, {})); }};
    } else {
        uses = {[&] { (void)m_store->query(Query{path, {}}); },
                [&] { (void)m_store->add(path, {}); },
                [&] { (void)m_store->watch(path, {}, {}); }};
    }
    for (const auto &use : uses) {
        const QString failure = messageOf(use);
        if (valid) {
            // No message means that nothing was thrown.
            QCOMPARE(failure, QString());
        } else {
            QVERIFY2(failure.contains(s("not a valid")), qPrintable(failure));
            QVERIFY2(failure.contains(path), qPrintable(failure));
        }
    }
}

void DocumentStoreTest::reopenKeepsDocumentsAndSchema()
{
    m_store->set(s("Student/a"), {{s("n"), 1}});
    // The first connection is closed before the next one opens, so the document can only come from
    // what was stored lastingly. Finding it by field shows that queries work after reopening too.
    m_store.reset();
    m_store = m_fixture->open();
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("n"), 1))), QStringList{s("a")});
}

void DocumentStoreTest::refusesNewerSchema()
{
    m_store->get(s("Student/a")); // the server's schema is made on first use
    // Closed first, so that no open connection is there while the version changes.
    m_store.reset();
    m_fixture->setSchemaVersion(99);
    // Opening and reading are both inside the call, because a backend may look at the schema on
    // opening or only on first use.
    const QString failure = messageOf([&] { m_fixture->open()->get(s("Student/a")); });
    QVERIFY2(failure.contains(s("newer version")), qPrintable(failure));
}

QTEST_GUILESS_MAIN(DocumentStoreTest)
#include "tst_document_store.moc"
