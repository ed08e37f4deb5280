/*
 * Exercises live watches on a document store through Qt Test, with the whole suite repeated for
 * each backend row. init() opens a store for the row, a case registers watches whose deliveries
 * and errors a WatchLog records, and pollWatches() is then the step that brings the callbacks. A
 * watch lives as long as its handle, so handles are kept in locals even where nothing reads them.
 * Writes through a second connection may take a while to show, so those cases poll repeatedly
 * instead of once.
 */
#include "core/backend/backend_error.h"
#include "support/store_fixture.h"
#include "support/store_test_base.h"
#include "support/test_server.h"
#include "support/watch_log.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace vantora;
using namespace vantora::test;

// QTest::addColumn and QFETCH carry column values through Qt's meta-type system, which has to know
// the type first.
Q_DECLARE_METATYPE(vantora::WriteBatch)

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QVariant integer(qint64 n) { return QVariant::fromValue(n); }

} // namespace

// Live lists of a collection: what a watch delivers, when, and after it is cancelled.
class StoreWatchTest : public StoreTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();

    void watchDeliversOnlyWhenPolled();
    void watchDeliversAfterEachKindOfWrite_data();
    void watchDeliversAfterEachKindOfWrite();
    void watchIgnoresOtherCollections_data();
    void watchIgnoresOtherCollections();
    void watchSeesWritesOfAnotherConnection();
    void changeWatchSignalsEachChangeOnly();
    void cancelledWatchGetsNothing();
    void watchCancelledFromAnotherThreadGetsNothing();
    void watchCancelledByAnotherWatchGetsNothing();
    void watchHandleMayOutliveTheStore();
    void watchReportsReadFailures();
    void watchRejectsDocumentPath();

};

// Every case runs against the embedded store and against the server.
void StoreWatchTest::initTestCase_data()
{
    StoreFixture::addBackendRows();
}

// A failure here keeps the case from running, so the cases use m_store without checking it.
void StoreWatchTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    QVERIFY(openStore(backend));
}

void StoreWatchTest::cleanup()
{
    closeStore();
}

void StoreWatchTest::watchDeliversOnlyWhenPolled()
{
    // Written b before a, so the sorted identifiers expected below cannot come from the order of
    // writing.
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
    // An empty collection still gets its first delivery, with an empty list, so a listener can
    // tell "no documents" from "not read yet".
    QCOMPARE(empty.deliveries.size(), 1);
    QVERIFY(empty.deliveries.last().isEmpty());

    // Nothing was written since the last poll, so neither count may grow.
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);
    QCOMPARE(empty.deliveries.size(), 1);
    QVERIFY(log.errors.isEmpty());
}

void StoreWatchTest::watchDeliversAfterEachKindOfWrite_data()
{
    QTest::addColumn<WriteBatch>("write");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("set") << WriteBatch().set(s("Student/c"), {}) << QStringList{s("a"), s("b"), s("c")};
    // The identifiers stay the same here; only the delivery count and the data comparison reveal
    // the change.
    QTest::newRow("update") << WriteBatch().update(s("Student/a"), {{s("n"), 5}}) << QStringList{s("a"), s("b")};
    QTest::newRow("remove") << WriteBatch().remove(s("Student/a")) << QStringList{s("b")};
    // Three writes in one commit give one delivery: a leaves, 0 arrives ahead of b, and the write
    // to Other stays out of the list.
    QTest::newRow("batch") << WriteBatch().remove(s("Student/a")).set(s("Student/0"), {}).set(s("Other/x"), {})
                           << QStringList{s("0"), s("b")};
}

void StoreWatchTest::watchDeliversAfterEachKindOfWrite()
{
    QFETCH(WriteBatch, write);
    QFETCH(QStringList, expected);
    m_store->set(s("Student/a"), {{s("n"), 1}});
    m_store->set(s("Student/b"), {{s("n"), 2}});
    WatchLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    // Uses up the delivery of the initial state, so that a second one can only stem from the write
    // under test.
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);

    m_store->commit(write);
    // The commit itself must not run the callback; the change waits for the next poll.
    QCOMPARE(log.deliveries.size(), 1);
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 2);
    QCOMPARE(log.lastIds(), expected);
    // The delivery has to agree with a fresh query in identifiers and order, then document by
    // document in data.
    QCOMPARE(idsOf(log.deliveries.last()), idsOf(m_store->query(Query{s("Student"), {}})));
    for (const Document &document : log.deliveries.last())
        QVERIFY(valuesEqual(document.data, m_store->get(document.path)->data));
}

void StoreWatchTest::watchIgnoresOtherCollections_data()
{
    QTest::addColumn<WriteBatch>("write");

    QTest::newRow("other collection") << WriteBatch().set(s("Parent/a"), {});
    // The path starts with Student/a, yet the document belongs to the collection Student/a/notes,
    // so matching by path prefix would fail here.
    QTest::newRow("sub-collection of a watched document") << WriteBatch().set(s("Student/a/notes/n"), {});
    QTest::newRow("removal of a missing document") << WriteBatch().remove(s("Student/ghost"));
}

void StoreWatchTest::watchIgnoresOtherCollections()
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

void StoreWatchTest::watchSeesWritesOfAnotherConnection()
{
    WatchLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);

    const std::unique_ptr<DocumentStore> other = m_fixture->open();
    other->set(s("Student/x"), {{s("n"), 1}});
    // The first poll may come before the other connection's write is noticed, hence the wait for
    // the count.
    QVERIFY(pollUntil(*m_store, [&] { return log.deliveries.size() == 2; }));
    QCOMPARE(log.lastIds(), QStringList{s("x")});

    other->set(s("Parent/p"), {});
    // Absence can't be waited for, so polling goes on for a while to give a wrong delivery time to
    // turn up.
    pollFor(*m_store, 300);
    QCOMPARE(log.deliveries.size(), 2);
}

// A page that reads what it shows by itself is only told when to read again: nothing
// for the state at registration, nothing for other collections, once per change,
// whichever connection wrote it.
void StoreWatchTest::changeWatchSignalsEachChangeOnly()
{
    m_store->set(s("Student/a"), {{s("n"), 1}});
    // A variable of this name compiles only with Qt's keyword macros off (QT_NO_KEYWORDS); the
    // class spells Q_SLOTS to match.
    int signals = 0;
    const auto handle = m_store->watchChanges(s("Student"), [&] { ++signals; }, [](const QString &) {});
    pollFor(*m_store, 300);
    QCOMPARE(signals, 0);

    m_store->set(s("Student/b"), {{s("n"), 2}});
    QVERIFY(pollUntil(*m_store, [&] { return signals == 1; }));
    const std::unique_ptr<DocumentStore> other = m_fixture->open();
    other->remove(s("Student/a"));
    QVERIFY(pollUntil(*m_store, [&] { return signals == 2; }));
    other->set(s("Parent/p"), {});
    // The batch holds a requirement and no write, so its commit must not count as a change.
    m_store->commit(WriteBatch().require(s("Student/b"), {}, s("gone")));
    pollFor(*m_store, 300);
    QCOMPARE(signals, 2);
}

void StoreWatchTest::cancelledWatchGetsNothing()
{
    // The kept watch is the control: its second delivery proves that the write was noticed and
    // that only the cancelled one stayed silent.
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

void StoreWatchTest::watchCancelledFromAnotherThreadGetsNothing()
{
    WatchLog log;
    auto handle = log.watch(*m_store, s("Student"));
    m_store->set(s("Student/a"), {});
    // The lambda refers to the local handle, and wait() makes sure the reset is over before the
    // poll. The watch still had its initial delivery due, and even that must be dropped.
    std::unique_ptr<QThread> thread(QThread::create([&handle] { handle.reset(); }));
    thread->start();
    QVERIFY(thread->wait());
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 0);
}

void StoreWatchTest::watchCancelledByAnotherWatchGetsNothing()
{
    WatchLog second;
    // Declared ahead of the first watch because that callback captures it; it is filled in only
    // after both registrations.
    std::unique_ptr<WatchHandle> secondHandle;
    int firstCalls = 0;
    const auto firstHandle = m_store->watch(
        s("Student"), [&](const QList<Document> &) { ++firstCalls; secondHandle.reset(); }, {});
    secondHandle = second.watch(*m_store, s("Student"));
    // Both watches are due in this one poll. The first, registered earlier, cancels the second
    // before its turn, so a list of due watches fixed at the start of the poll must still honour
    // the cancellation.
    m_store->pollWatches();
    QCOMPARE(firstCalls, 1);
    QCOMPARE(second.deliveries.size(), 0);
}

void StoreWatchTest::watchHandleMayOutliveTheStore()
{
    WatchLog log;
    auto handle = log.watch(*m_store, s("Student"));
    // The store goes first while the handle is still held, so releasing the handle must not depend
    // on a living store.
    m_store.reset();
    handle.reset();
    QCOMPARE(log.deliveries.size(), 0);
}

void StoreWatchTest::watchReportsReadFailures()
{
    m_store->set(s("Student/a"), {{s("n"), 1}});
    WatchLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    // Damaged before the first poll, so the initial read fails and an error arrives in place of a
    // delivery.
    m_fixture->damageCollection(s("Student"));
    QVERIFY(pollUntil(*m_store, [&] { return !log.errors.isEmpty(); }));
    QCOMPARE(log.deliveries.size(), 0);
    QCOMPARE(log.errors.size(), 1);
    QVERIFY2(log.errors.first().contains(s("damaged")), qPrintable(log.errors.first()));

    // An update keeps the other fields and so builds on the damaged data, which makes it fail; the
    // set below replaces the document whole.
    QVERIFY_THROWS_EXCEPTION(BackendError, m_store->update(s("Student/a"), {{s("n"), 3}}));

    // Replacing the damaged document heals the watch and the index.
    m_store->set(s("Student/a"), {{s("n"), 2}});
    // The same handle delivers again, so a read error does not end a watch.
    m_store->pollWatches();
    QCOMPARE(log.deliveries.size(), 1);
    QCOMPARE(log.deliveries.last().first().data.value(s("n")), QVariant(integer(2)));
    // The old entry for n = 1 must be gone and n = 2 must find the document, though the bytes
    // replaced were unreadable.
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("n"), 1))), QStringList());
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("n"), 2))), QStringList{s("a")});
}

// Two segments name a document, not a collection; the refusal comes at registration rather than at
// a later poll.
void StoreWatchTest::watchRejectsDocumentPath()
{
    QVERIFY_THROWS_EXCEPTION(BackendError, (void)m_store->watch(s("Student/a"), {}, {}));
}

// Runs with a QCoreApplication and no GUI. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(StoreWatchTest)
#include "tst_store_watches.moc"
