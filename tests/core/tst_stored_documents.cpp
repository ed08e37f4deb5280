/*
 * Holds the reads and watches that hand out documents as stored bytes to the answers of those that
 * decode them. A table row carries a Read, which can be run decoded through classic() or undecoded
 * through stored(), against the store itself and against a DefaultAnswersStore wrapped around it.
 * init() writes the same documents for every row, and compareWithClassic() checks identifiers,
 * order, decoded values and exact bytes. The watch cases do the same with two logs fed side by
 * side, and the last case leaves the polling to an application object.
 */
#include "core/backend/backend_error.h"
#include "core/backend/value_codec.h"
#include "support/default_answers_store.h"
#include "support/document_ids.h"
#include "support/store_fixture.h"
#include "support/store_test_base.h"
#include "support/temp_backend.h"
#include "support/test_server.h"
#include "support/watch_log.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

Q_DECLARE_METATYPE(vantora::Query)

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(s(item));
    return list;
}

QVariant integer(qint64 n) { return QVariant::fromValue(n); }

QStringList idsOfStored(const QList<StoredDocument> &documents)
{
    QStringList ids;
    for (const StoredDocument &document : documents)
        ids.append(document.id);
    return ids;
}

// Same documents in the same order, each with the bytes the store keeps for its data.
void compareWithClassic(const QList<StoredDocument> &stored, const QList<Document> &classic)
{
    // Comparing identifiers first also proves equal lengths, so indexing classic below stays in
    // range. A failed check returns from this helper only; the calling test has to look at
    // QTest::currentTestFailed() if it must stop.
    QCOMPARE(idsOfStored(stored), idsOf(classic));
    for (qsizetype i = 0; i < stored.size(); ++i) {
        QVERIFY2(valuesEqual(decodeDocument(stored[i].bytes), classic[i].data), qPrintable(classic[i].path));
        // Stricter than equal values: encoding the decoded data again has to reproduce the stored
        // bytes, so the codec must give one fixed form for each document.
        QCOMPARE(stored[i].bytes, encodeDocument(classic[i].data));
    }
}

// One read of a table row: "get" reads the document at path, "getAll" the documents
// of the collection at path among ids, "page" up to limit documents of it after the
// first of ids, "query" runs the query.
struct Read
{
    // An unrecognised kind is not reported; it falls through to the query branch in both functions
    // below.
    QString kind;
    QString path;
    Query query;
    // For "getAll" the identifiers asked for; for "page" only the first counts, and an empty list
    // means to start at the beginning.
    QStringList ids;
    // Only "page" rows set this; the default lets the others leave it out.
    int limit = 0;

    // Runs the read through the decoding calls. Each kind ends up as a list, a missing document as
    // an empty one, so that one comparison serves them all.
    QList<Document> classic(DocumentStore &store) const
    {
        if (kind == QLatin1String("get")) {
            const std::optional<Document> document = store.get(path);
            return document ? QList<Document>{*document} : QList<Document>{};
        }
        // value(0) gives an empty string where ids has no entry, while at(0) would be out of
        // range.
        if (kind == QLatin1String("page"))
            return store.page(path, ids.value(0), limit);
        return kind == QLatin1String("getAll") ? store.getAll(path, ids) : store.query(query);
    }

    // Mirrors classic() branch for branch; a new kind has to be added to both, or the two sides
    // would run different reads.
    QList<StoredDocument> stored(DocumentStore &store) const
    {
        if (kind == QLatin1String("get")) {
            const std::optional<StoredDocument> document = store.getStored(path);
            return document ? QList<StoredDocument>{*document} : QList<StoredDocument>{};
        }
        if (kind == QLatin1String("page"))
            return store.pageStored(path, ids.value(0), limit);
        return kind == QLatin1String("getAll") ? store.getAllStored(path, ids) : store.queryStored(query);
    }
};

// Records every delivery of one watch of documents as stored.
struct StoredWatchLog
{
    QList<QList<StoredDocument>> deliveries;
    QStringList errors;

    // The callbacks hold this log's address, so the log must stay in place and outlive the handle.
    // The tests declare logs before handles, which destroys the handles first.
    std::unique_ptr<WatchHandle> watch(DocumentStore &store, const QString &collection)
    {
        return store.watchStored(
            collection, [this](const QList<StoredDocument> &documents) { deliveries.append(documents); },
            [this](const QString &message) { errors.append(message); });
    }
};

} // namespace

// Read sits in an unnamed namespace, but the macro specialises a Qt template and so has to stand
// at global scope, after the complete type.
Q_DECLARE_METATYPE(Read)

// Documents as stored: the same answers as the decoding reads and watch, from the stores
// themselves and from DocumentStore's defaults, with the bytes left as they are.
class StoredDocumentsTest : public StoreTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();

    void readsMatchTheClassicOnes_data();
    void readsMatchTheClassicOnes();
    void refusalsMatchTheClassicOnes_data();
    void refusalsMatchTheClassicOnes();
    void damagedBytesAreHandedOutUndecoded();
    void watchMatchesTheClassicOne_data();
    void watchMatchesTheClassicOne();
    void appKeepsStoredWatchesPolled();

private:
    // Built on a reference to *m_store, so it must be created after the store is opened and reset
    // before it is closed.
    std::unique_ptr<DefaultAnswersStore> m_defaults;
};

// Every case runs against the embedded store and against the server.
void StoredDocumentsTest::initTestCase_data()
{
    StoreFixture::addBackendRows();
}

void StoredDocumentsTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    QVERIFY(openStore(backend));
    m_defaults = std::make_unique<DefaultAnswersStore>(*m_store);

    // Written out of identifier order, so that the order is the store's doing.
    m_store->set(s("Item/c"), {{s("n"), 1}, {s("grade"), s("B")}, {s("tags"), QVariantList()},
                               {s("map"), QVariantMap{{s("a"), QVariantMap{{s("b"), QVariantList{1, 2.5}}}}}}});
    // Covers the value kinds in one document: null, an empty text, a character outside the 16-bit
    // range, a reference, lists within maps, and a time with 123 milliseconds that rounding to
    // seconds would lose.
    m_store->set(s("Item/a"), {{s("n"), 1}, {s("d"), 1.5}, {s("flag"), true}, {s("nul"), QVariant()},
                               {s("text"), s("Zo\u00eb \u2713 \U0001F600")}, {s("empty"), s("")},
                               {s("when"), QDateTime::fromMSecsSinceEpoch(1704462312123, Qt::UTC)},
                               {s("ref"), QVariant::fromValue(DocumentReference{s("Parent/p1")})},
                               {s("tags"), QVariantList{s("x"), s("y"), 1}},
                               {s("nested"), QVariantList{QVariantMap{{s("k"), QVariantList{QVariant(), false}}}}}});
    m_store->set(s("Item/b"), {{s("n"), 2}, {s("grade"), s("A")}, {s("tags"), QVariantList{s("y")}}});
    // Lies below Item/a but in the collection Item/a/sub, so reads of Item must not return it.
    m_store->set(s("Item/a/sub/z"), {{s("n"), 1}});
    // Shares its identifier, n and a tag with documents of Item; a read that lost track of the
    // collection would return it too.
    m_store->set(s("Other/a"), {{s("n"), 1}, {s("tags"), QVariantList{s("y")}}});
    m_store->set(s("messages/u1/message/m2"), {{s("text"), s("second")}, {s("read"), false}});
    m_store->set(s("messages/u1/message/m1"), {{s("text"), s("first")}, {s("read"), true}});
    // Same identifier as a message of u1, under another parent, so identifiers alone must not
    // decide a match.
    m_store->set(s("messages/u2/message/m1"), {{s("text"), s("elsewhere")}, {s("read"), false}});
}

void StoredDocumentsTest::cleanup()
{
    // Goes before closeStore(), since it refers to the store.
    m_defaults.reset();
    closeStore();
}

void StoredDocumentsTest::readsMatchTheClassicOnes_data()
{
    QTest::addColumn<Read>("read");
    QTest::addColumn<QStringList>("expected");
    const QString item = s("Item");
    const QString inbox = s("messages/u1/message");

    QTest::newRow("get, every value kind") << Read{s("get"), s("Item/a"), {}, {}} << texts({"a"});
    QTest::newRow("get, nested lists and maps") << Read{s("get"), s("Item/c"), {}, {}} << texts({"c"});
    QTest::newRow("get, sub-collection") << Read{s("get"), s("messages/u1/message/m2"), {}, {}} << texts({"m2"});
    QTest::newRow("get, below a document") << Read{s("get"), s("Item/a/sub/z"), {}, {}} << texts({"z"});
    QTest::newRow("get, missing") << Read{s("get"), s("Item/zz"), {}, {}} << QStringList();
    QTest::newRow("query, no filter") << Read{s("query"), {}, Query{item, {}}, {}} << texts({"a", "b", "c"});
    // a and c have n = 1 and b has 2, which leaves a gap in the identifier order.
    QTest::newRow("query, equality") << Read{s("query"), {}, Query{item, {}}.where(s("n"), 1), {}}
                                     << texts({"a", "c"});
    QTest::newRow("query, two equalities")
        << Read{s("query"), {}, Query{item, {}}.where(s("n"), 1).where(s("grade"), s("B")), {}} << texts({"c"});
    // c has an empty tag list and drops out; Other/a has the tag as well but belongs to another
    // collection.
    QTest::newRow("query, array contains")
        << Read{s("query"), {}, Query{item, {}}.whereArrayContains(s("tags"), s("y")), {}} << texts({"a", "b"});
    // The result follows identifiers, b then c, and not the order of the values B, A. Item/a has
    // no grade and is left out, and the number 7 among texts matches nothing.
    QTest::newRow("query, in") << Read{s("query"), {}, Query{item, {}}.whereIn(s("grade"), {s("B"), s("A"), 7}), {}}
                               << texts({"b", "c"});
    // The value list admits all three documents; the equality then keeps only b, whose grade is A.
    QTest::newRow("query, in with equality")
        << Read{s("query"), {}, Query{item, {}}.whereIn(s("n"), {1, 2}).where(s("grade"), s("A")), {}}
        << texts({"b"});
    QTest::newRow("query, sub-collection") << Read{s("query"), {}, Query{inbox, {}}, {}} << texts({"m1", "m2"});
    QTest::newRow("query, sub-collection filtered")
        << Read{s("query"), {}, Query{inbox, {}}.where(s("read"), false), {}} << texts({"m2"});
    QTest::newRow("query, nothing matches") << Read{s("query"), {}, Query{item, {}}.where(s("n"), 9), {}}
                                            << QStringList();
    QTest::newRow("query, empty collection") << Read{s("query"), {}, Query{s("Nothing"), {}}, {}} << QStringList();
    // Asked for as c, zz, a and answered as a, c: sorted by identifier, with the missing zz
    // dropped silently.
    QTest::newRow("getAll, any order, missing left out")
        << Read{s("getAll"), item, {}, texts({"c", "zz", "a"})} << texts({"a", "c"});
    // m2 is requested twice and must come back once.
    QTest::newRow("getAll, sub-collection, asked twice")
        << Read{s("getAll"), inbox, {}, texts({"m2", "m1", "m2"})} << texts({"m1", "m2"});
    // Joined to Item/, the first entry would lead to the existing document Item/a/sub/z, and still
    // it must not be found, because an identifier is a single segment.
    QTest::newRow("getAll, paths are only identifiers")
        << Read{s("getAll"), item, {}, texts({"a/sub/z", ""})} << QStringList();
    QTest::newRow("getAll, nothing asked") << Read{s("getAll"), item, {}, {}} << QStringList();
    QTest::newRow("page, from the first") << Read{s("page"), item, {}, {}, 2} << texts({"a", "b"});
    // The start is exclusive: after a come b and c, and a limit of 5 beyond the end is no error.
    QTest::newRow("page, after an identifier") << Read{s("page"), item, {}, texts({"a"}), 5} << texts({"b", "c"});
    QTest::newRow("page, sub-collection") << Read{s("page"), inbox, {}, texts({"m1"}), 1} << texts({"m2"});
    QTest::newRow("page, nothing asked for") << Read{s("page"), item, {}, {}, 0} << QStringList();
}

void StoredDocumentsTest::readsMatchTheClassicOnes()
{
    QFETCH(Read, read);
    QFETCH(QStringList, expected);

    const QList<Document> classic = read.classic(*m_store);
    // Pins the decoding read to a written expectation; without it, both ways could be wrong alike
    // and still agree.
    QCOMPARE(idsOf(classic), expected);
    compareWithClassic(read.stored(*m_store), classic);
    // A failure inside the helper does not end this function, so it stops here and does not go on
    // to compare the defaults.
    if (QTest::currentTestFailed())
        return;
    compareWithClassic(read.stored(*m_defaults), classic);
}

void StoredDocumentsTest::refusalsMatchTheClassicOnes_data()
{
    QTest::addColumn<Read>("read");
    const QString item = s("Item");
    QVariantList tooMany;
    // The bound is included, so the list gets MaxInValues + 1 entries, one more than a query may
    // hold.
    for (int i = 0; i <= Query::MaxInValues; ++i)
        tooMany.append(i);

    QTest::newRow("five equality filters")
        << Read{s("query"), {}, Query{item, {}}.where(s("a"), 1).where(s("b"), 1).where(s("c"), 1).where(s("d"), 1)
                                    .where(s("e"), 1), {}};
    QTest::newRow("array contains with equality")
        << Read{s("query"), {}, Query{item, {}}.whereArrayContains(s("tags"), 1).where(s("a"), 1), {}};
    QTest::newRow("list value") << Read{s("query"), {}, Query{item, {}}.where(s("a"), QVariantList{1}), {}};
    QTest::newRow("no field name") << Read{s("query"), {}, Query{item, {}}.where(QString(), 1), {}};
    QTest::newRow("too many in values") << Read{s("query"), {}, Query{item, {}}.whereIn(s("n"), tooMany), {}};
    // Item/a has two segments and names a document, where a query needs a collection; the "get"
    // row below is the reverse, one segment where a document is needed.
    QTest::newRow("query of a document path") << Read{s("query"), {}, Query{s("Item/a"), {}}, {}};
    QTest::newRow("get of a collection path") << Read{s("get"), item, {}, {}};
    QTest::newRow("get of an empty segment") << Read{s("get"), s("Item//a"), {}, {}};
    QTest::newRow("getAll of a document path") << Read{s("getAll"), s("Item/a"), {}, texts({"a"})};
    QTest::newRow("page of a document path") << Read{s("page"), s("Item/a"), {}, {}, 3};
}

// Refusals must match in their exact text, for the decoding and the stored reads, on the store and
// on its defaults.
void StoredDocumentsTest::refusalsMatchTheClassicOnes()
{
    QFETCH(Read, read);
    const QString classic = messageOf([&] { (void)read.classic(*m_store); });
    // Without this check, four reads that all succeeded would give four equal empty messages and
    // pass.
    QVERIFY(!classic.isEmpty());
    QCOMPARE(messageOf([&] { (void)read.stored(*m_store); }), classic);
    QCOMPARE(messageOf([&] { (void)read.classic(*m_defaults); }), classic);
    QCOMPARE(messageOf([&] { (void)read.stored(*m_defaults); }), classic);
}

void StoredDocumentsTest::damagedBytesAreHandedOutUndecoded()
{
    m_fixture->damageCollection(s("Item"));
    // Confirms that the damage took effect: a decoding read of the collection now fails.
    QVERIFY(!messageOf([&] { (void)m_store->query(Query{s("Item"), {}}); }).isEmpty());

    // The filter still finds a and c although no document decodes, so matching on a field must not
    // depend on decoding the stored data.
    const QList<StoredDocument> stored = m_store->queryStored(Query{s("Item"), {}}.where(s("n"), 1));
    QCOMPARE(idsOfStored(stored), texts({"a", "c"}));
    for (const StoredDocument &document : stored)
        QVERIFY_THROWS_EXCEPTION(BackendError, decodeDocument(document.bytes));
    const std::optional<StoredDocument> one = m_store->getStored(s("Item/b"));
    QVERIFY(one);
    // The damaged documents hold the same bytes, so those of b can be checked against those of a,
    // the first in the query result.
    QCOMPARE(one->bytes, stored.first().bytes);
    QCOMPARE(idsOfStored(m_store->getAllStored(s("Item"), texts({"b", "c"}))), texts({"b", "c"}));

    WatchLog classic;
    StoredWatchLog log;
    const auto classicHandle = classic.watch(*m_store, s("Item"));
    const auto handle = log.watch(*m_store, s("Item"));
    // One poll serves both watches on the same damaged collection: the decoding one reports an
    // error, while the stored one delivers all three documents.
    m_store->pollWatches();
    QCOMPARE(classic.deliveries.size(), 0);
    QCOMPARE(classic.errors.size(), 1);
    QCOMPARE(log.deliveries.size(), 1);
    QCOMPARE(idsOfStored(log.deliveries.last()), texts({"a", "b", "c"}));
    QVERIFY(log.errors.isEmpty());
}

void StoredDocumentsTest::watchMatchesTheClassicOne_data()
{
    QTest::addColumn<bool>("defaults");
    QTest::newRow("store") << false;
    QTest::newRow("defaults") << true;
}

void StoredDocumentsTest::watchMatchesTheClassicOne()
{
    QFETCH(bool, defaults);
    // Only the stored watches switch to the defaults. The classic watch stays on m_store, so that
    // row compares deliveries across the two stores.
    DocumentStore &watched = defaults ? static_cast<DocumentStore &>(*m_defaults) : *m_store;
    const QString inbox = s("messages/u1/message");
    WatchLog classic;
    StoredWatchLog log;
    StoredWatchLog items;
    const auto classicHandle = classic.watch(*m_store, inbox);
    auto handle = log.watch(watched, inbox);
    const auto itemsHandle = items.watch(watched, s("Item"));
    // Each call follows a check that classic has deliveries, and the size comparison returns
    // before last() if the stored log is behind, so last() is not reached on an empty list.
    const auto sameDeliveries = [&] {
        QCOMPARE(log.deliveries.size(), classic.deliveries.size());
        compareWithClassic(log.deliveries.last(), classic.deliveries.last());
    };

    // Only m_store is polled, in the "defaults" row too, so a watch taken through the defaults
    // must be served by the polls of the store beneath.
    m_store->pollWatches();
    QCOMPARE(classic.deliveries.size(), 1);
    sameDeliveries();
    QCOMPARE(idsOfStored(log.deliveries.last()), texts({"m1", "m2"}));
    QCOMPARE(items.deliveries.size(), 1);
    compareWithClassic(items.deliveries.last(), m_store->query(Query{s("Item"), {}}));

    m_store->set(inbox + s("/m0"), {{s("text"), s("new")}});
    m_store->pollWatches();
    QCOMPARE(classic.deliveries.size(), 2);
    sameDeliveries();
    QCOMPARE(idsOfStored(log.deliveries.last()), texts({"m0", "m1", "m2"}));

    const std::unique_ptr<DocumentStore> other = m_fixture->open();
    other->update(inbox + s("/m2"), {{s("read"), true}});
    // Waits for both logs, since a change from another connection need not reach the two watches
    // in the same poll.
    QVERIFY(pollUntil(*m_store, [&] { return classic.deliveries.size() == 3 && log.deliveries.size() == 3; }));
    sameDeliveries();
    // m2 is last in identifier order and began with read = false, so true here shows that the
    // bytes delivered are the new ones.
    QCOMPARE(decodeDocument(log.deliveries.last().last().bytes).value(s("read")), QVariant(true));

    // The same collection name under another user: neither the inbox watch nor the one on Item may
    // react.
    other->set(s("messages/u2/message/m9"), {});
    pollFor(*m_store, 300);
    QCOMPARE(log.deliveries.size(), 3);
    QCOMPARE(items.deliveries.size(), 1);

    // Once the stored watch is cancelled, the removal takes the classic count to 4 while the
    // stored count stays at 3, the one proving that the change was seen.
    handle.reset();
    m_store->remove(inbox + s("/m0"));
    m_store->pollWatches();
    QCOMPARE(classic.deliveries.size(), 4);
    QCOMPARE(log.deliveries.size(), 3);
    QVERIFY(log.errors.isEmpty());
    QVERIFY(items.errors.isEmpty());
}

// Nothing here calls pollWatches(); the deliveries have to come from the application's own
// polling.
void StoredDocumentsTest::appKeepsStoredWatchesPolled()
{
    QFETCH_GLOBAL(BackendKind, backend);
    TempBackend temp(backend);
    temp.set(s("Student/b"), {{s("n"), 2}});
    // The callback may run on another thread than the checks, so the mutex guards the list. Both
    // are declared before the handle and so outlive the watch.
    QMutex mutex;
    QList<QStringList> deliveries;
    const auto handle = temp.app().watchStored(
        s("Student"),
        [&](const QList<StoredDocument> &documents) {
            QMutexLocker lock(&mutex);
            deliveries.append(idsOfStored(documents));
        },
        {});
    // Returns a copy made under the lock, so the comparison works on a list the callback can't
    // change meanwhile.
    const auto delivered = [&] {
        QMutexLocker lock(&mutex);
        return deliveries;
    };
    // QTRY_COMPARE evaluates delivered() again until it matches or times out. Waiting for the
    // first state before writing again matters: otherwise both documents might arrive in a single
    // delivery and the history below would not match.
    QTRY_COMPARE(delivered(), QList<QStringList>{texts({"b"})});

    temp.set(s("Student/a"), {{s("n"), integer(1)}});
    // Compares the whole history, so a repeated delivery of the first state would fail as well as
    // a missing second one.
    QTRY_COMPARE(delivered(), (QList<QStringList>{texts({"b"}), texts({"a", "b"})}));
}

// The tests need an event loop but no GUI, so the main function creates a QCoreApplication.
QTEST_GUILESS_MAIN(StoredDocumentsTest)
#include "tst_stored_documents.moc"
