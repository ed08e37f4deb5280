#include "core/backend/backend_error.h"
#include "core/backend/sqlite_connection.h"
#include "core/backend/sqlite_document_store.h"
#include "core/backend/value_codec.h"
#include "core/backend/value_json.h"

#include <QJsonDocument>
#include <QPoint>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace vantora;

Q_DECLARE_METATYPE(vantora::Query)
Q_DECLARE_METATYPE(vantora::WriteBatch)

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QVariant ref(const char *path) { return QVariant::fromValue(DocumentReference{s(path)}); }

QVariant integer(qint64 n) { return QVariant::fromValue(n); }

QVariant timestamp(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); }

QString describe(const QVariant &value)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{s("v"), toTypedJson(value)}}).toJson(QJsonDocument::Compact));
}

QStringList idsOf(const QList<Document> &documents)
{
    QStringList ids;
    for (const Document &document : documents)
        ids.append(document.id);
    return ids;
}

QString failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const BackendError &error) {
        return error.message();
    }
    return {};
}

// Records every delivery of one watch.
struct WatchLog
{
    QList<QList<Document>> deliveries;
    QStringList errors;

    std::unique_ptr<WatchHandle> watch(DocumentStore &store, const QString &collection)
    {
        return store.watch(
            collection, [this](const QList<Document> &documents) { deliveries.append(documents); },
            [this](const QString &message) { errors.append(message); });
    }
    QStringList lastIds() const { return deliveries.isEmpty() ? QStringList() : idsOf(deliveries.last()); }
};

} // namespace

class DocumentStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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

    void query_data();
    void query();
    void queryFollowsUpdatesAndRemoves();
    void rejectedQueries_data();
    void rejectedQueries();
    void queryPlanNeverScans_data();
    void queryPlanNeverScans();

    void watchDeliversOnlyWhenPolled();
    void watchDeliversAfterEachKindOfWrite_data();
    void watchDeliversAfterEachKindOfWrite();
    void watchIgnoresOtherCollections_data();
    void watchIgnoresOtherCollections();
    void watchSeesWritesOfAnotherConnection();
    void cancelledWatchGetsNothing();
    void watchCancelledFromAnotherThreadGetsNothing();
    void watchCancelledByAnotherWatchGetsNothing();
    void watchHandleMayOutliveTheStore();
    void watchReportsReadFailures();
    void watchRejectsDocumentPath();

    void reopenKeepsDocumentsAndSchema();
    void refusesNewerSchema();

private:
    QString databasePath() const { return m_dir->filePath(s("store.db")); }
    void seedQueryDocuments();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SqliteDocumentStore> m_store;
};

void DocumentStoreTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<SqliteDocumentStore>(databasePath());
}

void DocumentStoreTest::cleanup()
{
    m_store.reset();
    m_dir.reset();
}

void DocumentStoreTest::roundTripsEveryValueType_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("null") << QVariant();
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("zero") << integer(0);
    QTest::newRow("negative integer") << integer(-42);
    QTest::newRow("largest integer") << integer(std::numeric_limits<qint64>::max());
    QTest::newRow("smallest integer") << integer(std::numeric_limits<qint64>::min());
    QTest::newRow("int is kept as integer") << QVariant(7);
    QTest::newRow("whole double") << QVariant(1.0);
    QTest::newRow("fractional double") << QVariant(-1234.5678);
    QTest::newRow("tiny double") << QVariant(5e-324);
    QTest::newRow("infinite double") << QVariant(std::numeric_limits<double>::infinity());
    QTest::newRow("empty text") << QVariant(QStringLiteral(""));
    QTest::newRow("text") << QVariant(s("Zoë — 学校 🎓"));
    QTest::newRow("timestamp") << timestamp(1704462312123);
    QTest::newRow("timestamp before 1970") << timestamp(-86400001);
    QTest::newRow("timestamp in another zone")
        << QVariant(QDateTime(QDate(2024, 1, 5), QTime(14, 45, 12, 123), Qt::OffsetFromUTC, 3600));
    QTest::newRow("reference") << ref("Parent/abc");
    QTest::newRow("empty list") << QVariant(QVariantList());
    QTest::newRow("list with null and empty text")
        << QVariant(QVariantList{QVariant(), QStringLiteral(""), integer(1), 1.0});
    QTest::newRow("empty map") << QVariant(QVariantMap());
    QTest::newRow("nested")
        << QVariant(QVariantMap{{s("list"), QVariantList{QVariantMap{{s("ref"), ref("A/b")}},
                                                         QVariantList{timestamp(0), QVariant()}}},
                                {s(""), s("empty key")},
                                {s("$odd"), false}});
}

void DocumentStoreTest::roundTripsEveryValueType()
{
    QFETCH(QVariant, value);
    const QVariant expected = normalizedValue(value);
    m_store->set(s("Things/one"), {{s("v"), value}});

    // Through the same store, a fresh connection, and the collection read.
    const std::optional<Document> fromGet = m_store->get(s("Things/one"));
    QVERIFY(fromGet);
    SqliteDocumentStore reopened(databasePath());
    const std::optional<Document> fromReopened = reopened.get(s("Things/one"));
    QVERIFY(fromReopened);
    const QList<Document> fromQuery = m_store->query(Query{s("Things"), {}});
    QCOMPARE(fromQuery.size(), 1);

    for (const Document &document : {*fromGet, *fromReopened, fromQuery.first()}) {
        QCOMPARE(document.data.keys(), QStringList{s("v")});
        const QVariant stored = document.data.value(s("v"));
        QVERIFY2(valuesEqual(stored, expected), qPrintable(describe(stored) + s(" != ") + describe(expected)));
        if (valueKind(stored) == ValueKind::Timestamp)
            QCOMPARE(stored.toDateTime().timeSpec(), Qt::UTC);
    }
}

void DocumentStoreTest::rejectsValuesItCannotHold_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("point") << QVariant(QPoint(1, 2)) << s("QPoint");
    QTest::newRow("point inside a list") << QVariant(QVariantList{1, QPoint(1, 2)}) << s("QPoint");
    QTest::newRow("invalid timestamp") << QVariant(QDateTime()) << s("invalid timestamp");
    const QString loneSurrogate = s("Zo") + QChar(0xd800) + s("e");
    QTest::newRow("lone surrogate in text") << QVariant(loneSurrogate) << s("lone UTF-16 surrogate");
    QTest::newRow("lone surrogate in a map key")
        << QVariant(QVariantMap{{loneSurrogate, 1}}) << s("lone UTF-16 surrogate");
    QVariant deep = 1;
    for (int i = 0; i <= MaxValueDepth; ++i)
        deep = QVariantList{deep};
    QTest::newRow("nested too deep") << deep << s("levels deep");
}

void DocumentStoreTest::rejectsValuesItCannotHold()
{
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    const QString failure = failureOf([&] { m_store->set(s("Things/one"), {{s("v"), value}}); });
    QVERIFY2(failure.contains(message), qPrintable(failure));
    QVERIFY(!m_store->get(s("Things/one")));
}

void DocumentStoreTest::rejectsDamagedData()
{
    const QByteArray good = encodeDocument({{s("name"), s("Sam")}, {s("n"), integer(300)}});
    QCOMPARE(decodeDocument(good).value(s("n")).toLongLong(), 300);
    for (qsizetype size = 0; size < good.size(); ++size)
        QVERIFY_THROWS_EXCEPTION(BackendError, decodeDocument(good.left(size)));
    QVERIFY_THROWS_EXCEPTION(BackendError, decodeDocument(good + '\0'));
}

void DocumentStoreTest::setReplacesTheWholeDocument()
{
    m_store->set(s("Student/a"), {{s("name"), s("Sam")}, {s("age"), integer(9)}});
    m_store->set(s("Student/a"), {{s("group"), s("g1")}});

    const DocumentData expected{{s("group"), s("g1")}};
    QCOMPARE(m_store->get(s("Student/a"))->data, expected);
    QVERIFY(m_store->query(Query{s("Student"), {}}.where(s("name"), s("Sam"))).isEmpty());
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("group"), s("g1")))), QStringList{s("a")});
}

void DocumentStoreTest::updateChangesOnlyTheGivenFields()
{
    m_store->set(s("Student/a"), {{s("name"), s("Sam")}, {s("address"), QVariantMap{{s("city"), s("Oslo")}}}});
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
    const QString failure = failureOf([&] { m_store->update(s("Student/ghost"), {{s("a"), 1}}); });
    QVERIFY2(failure.contains(s("Student/ghost")), qPrintable(failure));
    QVERIFY(failure.contains(s("does not exist")));
    QVERIFY(!m_store->get(s("Student/ghost")));
}

void DocumentStoreTest::removeDeletesAndIgnoresMissingDocuments()
{
    m_store->set(s("Student/a"), {{s("name"), s("Sam")}});
    m_store->remove(s("Student/a"));
    QVERIFY(!m_store->get(s("Student/a")));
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
    QVERIFY_THROWS_EXCEPTION(BackendError, m_store->add(s("messages/u1"), {}));
}

void DocumentStoreTest::newIdIsTwentyAlphanumericsAndWritesNothing()
{
    static const QRegularExpression shape(s("^[A-Za-z0-9]{20}$"));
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
    QCOMPARE(paths, (QStringList{s("Parent/a"), s("Student/b"), s("Student/a/notes/x")}));
}

void DocumentStoreTest::batchAppliesEveryWriteInOrder()
{
    m_store->set(s("Student/old"), {{s("n"), 0}});
    WriteBatch batch;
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

    QTest::newRow("update of a missing document") << s("Student/ghost") << s("Student/ghost");
    QTest::newRow("malformed path") << s("Student") << s("Student");
}

void DocumentStoreTest::batchIsAllOrNothing()
{
    QFETCH(QString, failingPath);
    QFETCH(QString, message);
    m_store->set(s("Student/kept"), {{s("n"), 0}});

    WriteBatch batch;
    batch.set(s("Student/a"), {{s("n"), 1}})
        .remove(s("Student/kept"))
        .update(failingPath, {{s("n"), 2}});
    const QString failure = failureOf([&] { m_store->commit(batch); });
    QVERIFY2(failure.contains(message), qPrintable(failure));

    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}})), QStringList{s("kept")});
    QVERIFY(m_store->query(Query{s("Student"), {}}.where(s("n"), 1)).isEmpty());
}

void DocumentStoreTest::createWritesOnlyNewDocuments()
{
    m_store->set(s("Student/taken"), {{s("n"), 0}, {s("tag"), s("old")}});

    WriteBatch refused;
    refused.set(s("Student/a"), {{s("n"), 1}}).create(s("Student/taken"), {{s("n"), 2}});
    const QString failure = failureOf([&] { m_store->commit(refused); });
    QVERIFY2(failure.contains(s("Student/taken")) && failure.contains(s("already exists")),
             qPrintable(failure));
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}})), QStringList{s("taken")});
    QCOMPARE(m_store->get(s("Student/taken"))->data.value(s("n")), QVariant(integer(0)));

    WriteBatch accepted;
    accepted.create(s("Student/fresh"), {{s("tag"), s("new")}});
    m_store->commit(accepted);
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("tag"), s("new")))),
             QStringList{s("fresh")});
    QVERIFY(idsOf(m_store->query(Query{s("Student"), {}}.where(s("tag"), s("old")))).contains(s("taken")));
}

void DocumentStoreTest::pathValidation_data()
{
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
        const QString failure = failureOf(use);
        if (valid) {
            QCOMPARE(failure, QString());
        } else {
            QVERIFY2(failure.contains(s("not a valid")), qPrintable(failure));
            QVERIFY2(failure.contains(path), qPrintable(failure));
        }
    }
}

void DocumentStoreTest::seedQueryDocuments()
{
    // Written out of identifier order, so that id ordering is the store's doing.
    m_store->set(s("Item/d"), {{s("n"), 1}, {s("s"), s("1")}, {s("flag"), true}, {s("grade"), s("A")},
                               {s("other"), 5}});
    m_store->set(s("Item/a"), {{s("n"), 1}, {s("s"), s("1")}, {s("d"), 1.0}, {s("flag"), true},
                               {s("nul"), QVariant()}, {s("grade"), s("A")}, {s("ref"), ref("Parent/p1")},
                               {s("when"), timestamp(1704462312123)},
                               {s("tags"), QVariantList{s("x"), s("y"), 1, s("y")}}});
    m_store->set(s("Item/c"), {{s("n"), 2}, {s("s"), s("1")}, {s("flag"), true}, {s("nul"), s("set")},
                               {s("grade"), s("B")}, {s("empty"), s("")},
                               {s("tags"), QVariantList{QVariant(), 2.0}}});
    m_store->set(s("Item/b"), {{s("n"), 1}, {s("s"), s("x")}, {s("d"), 2.0}, {s("flag"), false},
                               {s("grade"), s("A")}, {s("tags"), QVariantList{s("y")}},
                               {s("map"), QVariantMap{{s("k"), 1}}}});
    // QVariant(...) spelled out: a braced list of one list would be a copy of it for clang.
    m_store->set(s("Item/e"), {{s("n"), s("1")}, {s("tags"), QVariantList{QVariant(QVariantList{s("x")})}}});
    m_store->set(s("Other/a"), {{s("n"), 1}, {s("tags"), QVariantList{s("y")}}});
    m_store->set(s("Item/a/sub/z"), {{s("n"), 1}});
    m_store->set(s("Item/a/sub/y"), {{s("n"), 1}});
    m_store->set(s("Item/b/sub/x"), {{s("n"), 1}});
}

void DocumentStoreTest::query_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QStringList>("expected");
    const QString item = s("Item");
    const QStringList none;

    QTest::newRow("whole collection") << Query{item, {}} << QStringList{s("a"), s("b"), s("c"), s("d"), s("e")};
    QTest::newRow("integer") << Query{item, {}}.where(s("n"), 1) << QStringList{s("a"), s("b"), s("d")};
    QTest::newRow("text is not integer") << Query{item, {}}.where(s("n"), s("1")) << QStringList{s("e")};
    QTest::newRow("double is not integer") << Query{item, {}}.where(s("n"), 1.0) << none;
    QTest::newRow("double") << Query{item, {}}.where(s("d"), 1.0) << QStringList{s("a")};
    QTest::newRow("integer is not double") << Query{item, {}}.where(s("d"), 1) << none;
    QTest::newRow("boolean") << Query{item, {}}.where(s("flag"), true) << QStringList{s("a"), s("c"), s("d")};
    QTest::newRow("boolean is not integer") << Query{item, {}}.where(s("flag"), 1) << none;
    QTest::newRow("null matches null, not missing") << Query{item, {}}.where(s("nul"), QVariant())
                                                    << QStringList{s("a")};
    QTest::newRow("empty text is not null") << Query{item, {}}.where(s("empty"), QVariant()) << none;
    QTest::newRow("empty text") << Query{item, {}}.where(s("empty"), s("")) << QStringList{s("c")};
    QTest::newRow("reference") << Query{item, {}}.where(s("ref"), ref("Parent/p1")) << QStringList{s("a")};
    QTest::newRow("reference is not text") << Query{item, {}}.where(s("ref"), s("Parent/p1")) << none;
    QTest::newRow("timestamp") << Query{item, {}}.where(s("when"), timestamp(1704462312123)) << QStringList{s("a")};
    QTest::newRow("other timestamp") << Query{item, {}}.where(s("when"), timestamp(1704462312124)) << none;
    QTest::newRow("field only one document has") << Query{item, {}}.where(s("other"), 5) << QStringList{s("d")};
    QTest::newRow("two filters") << Query{item, {}}.where(s("n"), 1).where(s("s"), s("1"))
                                 << QStringList{s("a"), s("d")};
    QTest::newRow("three filters") << Query{item, {}}.where(s("flag"), true).where(s("s"), s("1")).where(s("n"), 1)
                                   << QStringList{s("a"), s("d")};
    QTest::newRow("four filters") << Query{item, {}}.where(s("grade"), s("A")).where(s("n"), 1)
                                             .where(s("flag"), true).where(s("s"), s("1"))
                                  << QStringList{s("a"), s("d")};
    QTest::newRow("four filters, one unmatched") << Query{item, {}}.where(s("grade"), s("A")).where(s("n"), 1)
                                                        .where(s("flag"), true).where(s("s"), s("2"))
                                                 << none;
    QTest::newRow("filter on a missing field") << Query{item, {}}.where(s("n"), 1).where(s("nope"), 1) << none;
    QTest::newRow("array contains text") << Query{item, {}}.whereArrayContains(s("tags"), s("y"))
                                         << QStringList{s("a"), s("b")};
    QTest::newRow("array contains integer") << Query{item, {}}.whereArrayContains(s("tags"), 1)
                                            << QStringList{s("a")};
    QTest::newRow("array contains double") << Query{item, {}}.whereArrayContains(s("tags"), 2.0)
                                           << QStringList{s("c")};
    QTest::newRow("array contains null") << Query{item, {}}.whereArrayContains(s("tags"), QVariant())
                                         << QStringList{s("c")};
    QTest::newRow("array contains ignores nested lists") << Query{item, {}}.whereArrayContains(s("tags"), s("x"))
                                                         << QStringList{s("a")};
    QTest::newRow("array contains on a scalar field") << Query{item, {}}.whereArrayContains(s("n"), 1) << none;
    QTest::newRow("equality does not look inside lists") << Query{item, {}}.where(s("tags"), s("y")) << none;
    QTest::newRow("sub-collection") << Query{s("Item/a/sub"), {}}.where(s("n"), 1) << QStringList{s("y"), s("z")};
    QTest::newRow("empty collection") << Query{s("Nothing"), {}} << none;
}

void DocumentStoreTest::query()
{
    QFETCH(Query, query);
    QFETCH(QStringList, expected);
    seedQueryDocuments();

    const QList<Document> found = m_store->query(query);
    QCOMPARE(idsOf(found), expected);
    for (const Document &document : found) {
        QCOMPARE(document.path, query.collection + s("/") + document.id);
        QVERIFY(valuesEqual(document.data, m_store->get(document.path)->data));
    }
}

void DocumentStoreTest::queryFollowsUpdatesAndRemoves()
{
    m_store->set(s("Student/a"), {{s("group"), s("g1")}, {s("tags"), QVariantList{s("x")}}});
    m_store->update(s("Student/a"), {{s("group"), s("g2")}, {s("tags"), QVariantList{s("y")}}});

    const auto byGroup = [&](const char *group) {
        return idsOf(m_store->query(Query{s("Student"), {}}.where(s("group"), s(group))));
    };
    const auto byTag = [&](const char *tag) {
        return idsOf(m_store->query(Query{s("Student"), {}}.whereArrayContains(s("tags"), s(tag))));
    };
    QCOMPARE(byGroup("g1"), QStringList());
    QCOMPARE(byGroup("g2"), QStringList{s("a")});
    QCOMPARE(byTag("x"), QStringList());
    QCOMPARE(byTag("y"), QStringList{s("a")});

    m_store->remove(s("Student/a"));
    QCOMPARE(byGroup("g2"), QStringList());
    QCOMPARE(byTag("y"), QStringList());
}

void DocumentStoreTest::rejectedQueries_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QString>("message");
    const QString item = s("Item");

    QTest::newRow("five equality filters")
        << Query{item, {}}.where(s("a"), 1).where(s("b"), 1).where(s("c"), 1).where(s("d"), 1).where(s("e"), 1)
        << s("at most 4");
    QTest::newRow("array contains with equality")
        << Query{item, {}}.whereArrayContains(s("tags"), 1).where(s("a"), 1) << s("only filter");
    QTest::newRow("two array contains")
        << Query{item, {}}.whereArrayContains(s("a"), 1).whereArrayContains(s("b"), 1) << s("only filter");
    QTest::newRow("list value") << Query{item, {}}.where(s("a"), QVariantList{1}) << s("list");
    QTest::newRow("map value") << Query{item, {}}.whereArrayContains(s("a"), QVariantMap()) << s("map");
    QTest::newRow("no field name") << Query{item, {}}.where(QString(), 1) << s("no field name");
    QTest::newRow("document path") << Query{s("Item/a"), {}} << s("not a valid collection path");
}

void DocumentStoreTest::rejectedQueries()
{
    QFETCH(Query, query);
    QFETCH(QString, message);
    const QString failure = failureOf([&] { (void)m_store->query(query); });
    QVERIFY2(failure.contains(message), qPrintable(failure));
}

void DocumentStoreTest::queryPlanNeverScans_data()
{
    QTest::addColumn<Query>("query");
    const QString item = s("Item");

    QTest::newRow("whole collection") << Query{item, {}};
    QTest::newRow("one filter") << Query{item, {}}.where(s("a"), 1);
    QTest::newRow("two filters") << Query{item, {}}.where(s("a"), 1).where(s("b"), s("x"));
    QTest::newRow("three filters") << Query{item, {}}.where(s("a"), 1).where(s("b"), s("x")).where(s("c"), true);
    QTest::newRow("four filters")
        << Query{item, {}}.where(s("a"), 1).where(s("b"), s("x")).where(s("c"), true).where(s("d"), QVariant());
    QTest::newRow("array contains") << Query{item, {}}.whereArrayContains(s("tags"), s("y"));
}

void DocumentStoreTest::queryPlanNeverScans()
{
    QFETCH(Query, query);
    seedQueryDocuments();

    const QStringList plan = m_store->queryPlan(query);
    QVERIFY(!plan.isEmpty());
    for (const QString &step : plan) {
        QVERIFY2(!step.startsWith(s("SCAN")), qPrintable(plan.join(s("; "))));
        QVERIFY2(!step.contains(s("TEMP B-TREE")), qPrintable(plan.join(s("; "))));
    }
    const bool readsDocumentsByKey = std::any_of(plan.cbegin(), plan.cend(), [](const QString &step) {
        return step.contains(s("documents")) || step.startsWith(s("SEARCH d "));
    });
    QVERIFY2(readsDocumentsByKey, qPrintable(plan.join(s("; "))));
}

void DocumentStoreTest::watchDeliversOnlyWhenPolled()
{
    m_store->set(s("Student/b"), {{s("n"), 2}});
    m_store->set(s("Student/a"), {{s("n"), 1}});
    WatchLog log;
    WatchLog empty;
    const auto handle = log.watch(*m_store, s("Student"));
    const auto emptyHandle = empty.watch(*m_store, s("Nobody"));
    QCOMPARE(log.deliveries.size(), 0);

    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);
    QCOMPARE(log.lastIds(), (QStringList{s("a"), s("b")}));
    QCOMPARE(log.deliveries.last().first().data.value(s("n")), QVariant(integer(1)));
    QCOMPARE(empty.deliveries.size(), 1);
    QVERIFY(empty.deliveries.last().isEmpty());

    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);
    QCOMPARE(empty.deliveries.size(), 1);
    QVERIFY(log.errors.isEmpty());
}

void DocumentStoreTest::watchDeliversAfterEachKindOfWrite_data()
{
    QTest::addColumn<WriteBatch>("write");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("set") << WriteBatch().set(s("Student/c"), {}) << QStringList{s("a"), s("b"), s("c")};
    QTest::newRow("update") << WriteBatch().update(s("Student/a"), {{s("n"), 5}}) << QStringList{s("a"), s("b")};
    QTest::newRow("remove") << WriteBatch().remove(s("Student/a")) << QStringList{s("b")};
    QTest::newRow("batch") << WriteBatch().remove(s("Student/a")).set(s("Student/0"), {}).set(s("Other/x"), {})
                           << QStringList{s("0"), s("b")};
}

void DocumentStoreTest::watchDeliversAfterEachKindOfWrite()
{
    QFETCH(WriteBatch, write);
    QFETCH(QStringList, expected);
    m_store->set(s("Student/a"), {{s("n"), 1}});
    m_store->set(s("Student/b"), {{s("n"), 2}});
    WatchLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);

    m_store->commit(write);
    QCOMPARE(log.deliveries.size(), 1);
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 2);
    QCOMPARE(log.lastIds(), expected);
    QCOMPARE(idsOf(log.deliveries.last()), idsOf(m_store->query(Query{s("Student"), {}})));
    for (const Document &document : log.deliveries.last())
        QVERIFY(valuesEqual(document.data, m_store->get(document.path)->data));
}

void DocumentStoreTest::watchIgnoresOtherCollections_data()
{
    QTest::addColumn<WriteBatch>("write");

    QTest::newRow("other collection") << WriteBatch().set(s("Parent/a"), {});
    QTest::newRow("sub-collection of a watched document") << WriteBatch().set(s("Student/a/notes/n"), {});
    QTest::newRow("removal of a missing document") << WriteBatch().remove(s("Student/ghost"));
}

void DocumentStoreTest::watchIgnoresOtherCollections()
{
    QFETCH(WriteBatch, write);
    m_store->set(s("Student/a"), {{s("n"), 1}});
    WatchLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    m_store->pollWatches();

    m_store->commit(write);
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);
}

void DocumentStoreTest::watchSeesWritesOfAnotherConnection()
{
    WatchLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);

    SqliteDocumentStore other(databasePath());
    other.set(s("Student/x"), {{s("n"), 1}});
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 2);
    QCOMPARE(log.lastIds(), QStringList{s("x")});

    other.set(s("Parent/p"), {});
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 2);
}

void DocumentStoreTest::cancelledWatchGetsNothing()
{
    WatchLog kept;
    WatchLog cancelled;
    const auto keptHandle = kept.watch(*m_store, s("Student"));
    auto cancelledHandle = cancelled.watch(*m_store, s("Student"));
    m_store->pollWatches();
    QCOMPARE(cancelled.deliveries.size(), 1);

    cancelledHandle.reset();
    m_store->set(s("Student/a"), {});
    m_store->pollWatches();
    QCOMPARE(kept.deliveries.size(), 2);
    QCOMPARE(cancelled.deliveries.size(), 1);
}

void DocumentStoreTest::watchCancelledFromAnotherThreadGetsNothing()
{
    WatchLog log;
    auto handle = log.watch(*m_store, s("Student"));
    m_store->set(s("Student/a"), {});
    std::unique_ptr<QThread> thread(QThread::create([&handle] { handle.reset(); }));
    thread->start();
    QVERIFY(thread->wait());
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 0);
}

void DocumentStoreTest::watchCancelledByAnotherWatchGetsNothing()
{
    WatchLog second;
    std::unique_ptr<WatchHandle> secondHandle;
    int firstCalls = 0;
    const auto firstHandle = m_store->watch(
        s("Student"), [&](const QList<Document> &) { ++firstCalls; secondHandle.reset(); }, {});
    secondHandle = second.watch(*m_store, s("Student"));
    m_store->pollWatches();
    QCOMPARE(firstCalls, 1);
    QCOMPARE(second.deliveries.size(), 0);
}

void DocumentStoreTest::watchHandleMayOutliveTheStore()
{
    WatchLog log;
    auto handle = log.watch(*m_store, s("Student"));
    m_store.reset();
    handle.reset();
    QCOMPARE(log.deliveries.size(), 0);
}

void DocumentStoreTest::watchReportsReadFailures()
{
    m_store->set(s("Student/a"), {{s("n"), 1}});
    WatchLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    {
        SqliteConnection raw(databasePath());
        raw.exec("UPDATE documents SET data = x'01ff' WHERE collection = 'Student'");
    }
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 0);
    QCOMPARE(log.errors.size(), 1);
    QVERIFY2(log.errors.first().contains(s("damaged")), qPrintable(log.errors.first()));

    QVERIFY_THROWS_EXCEPTION(BackendError, m_store->update(s("Student/a"), {{s("n"), 3}}));

    // Replacing the damaged document heals the watch and the index.
    m_store->set(s("Student/a"), {{s("n"), 2}});
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);
    QCOMPARE(log.deliveries.last().first().data.value(s("n")), QVariant(integer(2)));
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("n"), 1))), QStringList());
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("n"), 2))), QStringList{s("a")});
}

void DocumentStoreTest::watchRejectsDocumentPath()
{
    QVERIFY_THROWS_EXCEPTION(BackendError, (void)m_store->watch(s("Student/a"), {}, {}));
}

void DocumentStoreTest::reopenKeepsDocumentsAndSchema()
{
    m_store->set(s("Student/a"), {{s("n"), 1}});
    m_store.reset();
    m_store = std::make_unique<SqliteDocumentStore>(databasePath());
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("n"), 1))), QStringList{s("a")});
}

void DocumentStoreTest::refusesNewerSchema()
{
    m_store.reset();
    {
        SqliteConnection raw(databasePath());
        raw.exec("UPDATE meta SET value = 99 WHERE key = 'schema_version'");
    }
    const QString failure = failureOf([&] { SqliteDocumentStore store(databasePath()); });
    QVERIFY2(failure.contains(s("newer version")), qPrintable(failure));
}

QTEST_GUILESS_MAIN(DocumentStoreTest)
#include "tst_document_store.moc"
