/*
 * Tests the watches that report which documents of a collection changed, rather than handing over
 * the collection. A ChangeLog gathers what a watch delivers, and the tests call the poll functions
 * between a write and its check to let deliveries arrive. Writes come either from the watching
 * store or from a second one opened on the same fixture. Every test runs once for each backend row
 * added by StoreFixture.
 */
#include "support/store_fixture.h"
#include "support/store_test_base.h"
#include "support/test_server.h"
#include "support/watch_log.h"

#include <QTest>

#include <algorithm>

using namespace vantora;
using namespace vantora::test;

// Lets a WriteBatch be a column of a test table.
Q_DECLARE_METATYPE(vantora::WriteBatch)

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Every delivery of one documents watch.
struct ChangeLog
{
    QList<ChangedDocuments> deliveries;
    QStringList errors;

    // The callbacks keep a pointer to this log, so it must stay in place while the watch lives.
    // The tests declare the log before the handle, so the handle is destroyed first.
    std::unique_ptr<WatchHandle> watch(DocumentStore &store, const QString &collection)
    {
        return store.watchDocuments(
            collection, [this](const ChangedDocuments &changes) { deliveries.append(changes); },
            [this](const QString &message) { errors.append(message); });
    }
    // A delivery marked unknown says that something changed without naming it all, so ids() alone
    // can't show that a test saw everything.
    bool anyUnknown() const
    {
        return std::any_of(deliveries.cbegin(), deliveries.cend(), [](const ChangedDocuments &c) { return c.unknown; });
    }
    // The identifiers told over every delivery, sorted, each once.
    QStringList ids() const
    {
        QStringList all;
        for (const ChangedDocuments &changes : deliveries)
            all += changes.ids;
        all.removeDuplicates();
        all.sort();
        return all;
    }
};

WriteBatch manyStudents(int count)
{
    WriteBatch batch;
    for (int i = 0; i < count; ++i)
        batch.set(s("Student/m") + QString::number(i), {{s("n"), i}});
    return batch;
}

} // namespace

// A long list patches what it shows from the documents a watch names: which ones, for
// every kind of write, whoever wrote it, and "unknown" when they can't all be named.
class DocumentWatchTest : public StoreTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { closeStore(); }

    void namesTheDocumentsEachWriteChanged_data();
    void namesTheDocumentsEachWriteChanged();
    void tellsNothingForTheStateAtRegistration();
    void tellsManyChangesAsUnknown();
    void tellsUnknownAfterAFailure();
};

void DocumentWatchTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    QVERIFY(openStore(backend));
    // Written before any watch exists: the update and remove rows need these documents, and
    // neither may be reported as a change.
    m_store->set(s("Student/a"), {{s("n"), 1}});
    m_store->set(s("Student/b"), {{s("n"), 2}});
}

void DocumentWatchTest::namesTheDocumentsEachWriteChanged_data()
{
    QTest::addColumn<WriteBatch>("write");
    QTest::addColumn<bool>("byAnotherConnection");
    QTest::addColumn<QStringList>("expected");

    // The expected names are sorted, as ids() returns them. In the batch over collections,
    // Parent/x belongs to another collection and the note n lies below Student/a, so only "0" and
    // "a" are named.
    const QList<std::tuple<const char *, WriteBatch, QStringList>> writes = {
        {"set", WriteBatch().set(s("Student/c"), {}), {s("c")}},
        {"update", WriteBatch().update(s("Student/a"), {{s("n"), 5}}), {s("a")}},
        {"remove", WriteBatch().remove(s("Student/b")), {s("b")}},
        {"batch over collections",
         WriteBatch().remove(s("Student/a")).set(s("Student/0"), {}).set(s("Parent/x"), {}).set(s("Student/a/notes/n"), {}),
         {s("0"), s("a")}},
        {"other collection only", WriteBatch().set(s("Parent/p"), {}), {}},
    };
    for (const auto &[name, write, expected] : writes) {
        QTest::addRow("%s, here", name) << write << false << expected;
        QTest::addRow("%s, by another connection", name) << write << true << expected;
    }
}

void DocumentWatchTest::namesTheDocumentsEachWriteChanged()
{
    QFETCH(WriteBatch, write);
    QFETCH(bool, byAnotherConnection);
    QFETCH(QStringList, expected);
    ChangeLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    // Polls once before the write, so what follows is told apart from the state at registration.
    m_store->pollWatches();

    const std::unique_ptr<DocumentStore> other = byAnotherConnection ? m_fixture->open() : nullptr;
    (other ? *other : *m_store).commit(write);
    if (expected.isEmpty()) {
        // There is no delivery to wait for, so the test polls for a while and then checks that
        // none came.
        pollFor(*m_store, 300);
    } else {
        // The names of one write may be spread over several deliveries, so their union is counted.
        QVERIFY(pollUntil(*m_store, [&] { return log.ids().size() >= expected.size(); }));
        pollFor(*m_store, 100); // nothing more comes
    }
    QCOMPARE(log.ids(), expected);
    QVERIFY(!log.anyUnknown());
    QVERIFY(log.errors.isEmpty());
}

void DocumentWatchTest::tellsNothingForTheStateAtRegistration()
{
    ChangeLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    pollFor(*m_store, 300);
    QVERIFY(log.deliveries.isEmpty());

    // A second watch registered later is not told of the first one's changes again.
    m_store->set(s("Student/c"), {});
    QVERIFY(pollUntil(*m_store, [&] { return !log.deliveries.isEmpty(); }));
    ChangeLog later;
    const auto laterHandle = later.watch(*m_store, s("Student"));
    pollFor(*m_store, 300);
    QVERIFY(later.deliveries.isEmpty());
}

void DocumentWatchTest::tellsManyChangesAsUnknown()
{
    ChangeLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    m_store->pollWatches();
    const std::unique_ptr<DocumentStore> other = m_fixture->open();
    // One commit of 2100 documents, more than the watch is expected to name one by one.
    other->commit(manyStudents(2100));
    QVERIFY(pollUntil(*m_store, [&] { return log.anyUnknown(); }));

    // Once told, the next change is named again.
    const int told = int(log.deliveries.size());
    other->set(s("Student/z"), {});
    QVERIFY(pollUntil(*m_store, [&] { return log.deliveries.size() > told; }));
    QCOMPARE(log.deliveries.last().ids, QStringList{s("z")});
    QVERIFY(!log.deliveries.last().unknown);
}

void DocumentWatchTest::tellsUnknownAfterAFailure()
{
    ChangeLog log;
    const auto handle = log.watch(*m_store, s("Student"));
    m_store->pollWatches();
    // Student/c is written while the news of changes is lost. After the repair, the next write
    // must lead to an unknown delivery, since naming only "d" would hide "c".
    m_fixture->loseChangeNews();
    const std::unique_ptr<DocumentStore> other = m_fixture->open();
    other->set(s("Student/c"), {});
    pollFor(*m_store, 300);
    m_fixture->mendChangeNews();

    // What was written meanwhile is not known one by one.
    other->set(s("Student/d"), {});
    QVERIFY(pollUntil(*m_store, [&] { return log.anyUnknown(); }));
}

QTEST_GUILESS_MAIN(DocumentWatchTest)
#include "tst_document_watches.moc"
