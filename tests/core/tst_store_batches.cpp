// Batches that depend on what is stored (create-only writes, updates of what a query
// finds) and reading a whole school a part at a time, on both backends.

#include "support/document_ids.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QTest>

#include <latch>
#include <thread>

using namespace vantora;
using namespace vantora::test;

// Lets a batch be a test data column, for addColumn() and QFETCH. It stands at global scope
// because the macro specialises a Qt template.
Q_DECLARE_METATYPE(vantora::WriteBatch)

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

} // namespace

// Each test runs once per backend on a fresh store. Tests that need a second machine open another
// connection through the same fixture.
class StoreBatchesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { m_subject.reset(); }

    void createFollowsTheBatchsOwnWrites_data();
    void createFollowsTheBatchsOwnWrites();
    void updateMatchingReadsTheStoreAsTheBatchStarts();
    void requireHoldsBackTheWholeBatch_data();
    void requireHoldsBackTheWholeBatch();
    void requireOfAnEndedTermWaitsForTheEnding();
    void openingTermsOneAfterAnotherLeavesOneCurrent();
    void twoMachinesCreatingOneDocumentAtOnceOneSucceeds();
    void documentsAfterPagesThroughEveryDocument();

private:
    std::unique_ptr<StoreUnderTest> m_subject;
    // Borrowed from m_subject, which owns the store; valid from init() until cleanup().
    DocumentStore *m_store = nullptr;
};

void StoreBatchesTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_subject = std::make_unique<StoreUnderTest>(backend);
    QVERIFY(m_subject->folder.isValid());
    m_store = m_subject->store.get();
}

void StoreBatchesTest::createFollowsTheBatchsOwnWrites_data()
{
    QTest::addColumn<WriteBatch>("batch");
    // Otherwise the path that the error must name.
    QTest::addColumn<QString>("failure"); // empty: the batch succeeds

    // Student/taken is stored beforehand by the test. The removal comes first in the batch, so the
    // create finds the path free.
    QTest::newRow("removed earlier in the batch")
        << WriteBatch().remove(s("Student/taken")).create(s("Student/taken"), {{s("n"), 1}}) << QString();
    // Student/new is not in the store, but the batch itself has just written it. Empty data still
    // makes a document exist.
    QTest::newRow("set earlier in the batch")
        << WriteBatch().set(s("Student/new"), {}).create(s("Student/new"), {{s("n"), 1}}) << s("Student/new");
    QTest::newRow("created twice in the batch")
        << WriteBatch().create(s("Student/new"), {}).create(s("Student/new"), {{s("n"), 1}}) << s("Student/new");
    QTest::newRow("created, then updated")
        << WriteBatch().create(s("Student/new"), {{s("n"), 0}}).update(s("Student/new"), {{s("n"), 1}}) << QString();
}

void StoreBatchesTest::createFollowsTheBatchsOwnWrites()
{
    QFETCH(WriteBatch, batch);
    QFETCH(QString, failure);
    m_store->set(s("Student/taken"), {{s("n"), 0}});

    const QString message = messageOf([&] { m_store->commit(batch); });

    if (failure.isEmpty()) {
        QCOMPARE(message, QString());
        // Both successful rows end with one document at n = 1: the first replaces taken's 0, the
        // other raises new from 0 to 1 while taken keeps 0.
        QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}}.where(s("n"), 1))).size(), 1);
        return;
    }
    QVERIFY2(message.contains(failure) && message.contains(s("already exists")), qPrintable(message));
    // The earlier write of Student/new in the same batch must be undone too, leaving just the
    // document stored before.
    QCOMPARE(idsOf(m_store->query(Query{s("Student"), {}})), QStringList{s("taken")});
}

// An updateMatching() picks its documents from the store as it was before the batch, so writes
// made earlier in that batch are not matched. It merges fields into what it finds, and it refuses
// list conditions and paths that do not name a collection.
void StoreBatchesTest::updateMatchingReadsTheStoreAsTheBatchStarts()
{
    m_store->set(s("Session/a"), {{s("isCurrent"), true}, {s("name"), s("spring")}});
    m_store->set(s("Session/b"), {{s("isCurrent"), false}});
    m_store->set(s("Session/c"), {{s("isCurrent"), true}});

    WriteBatch batch;
    // Session/d is set to current first and would match if the query saw the batch's writes. Only
    // a and c match, so d ends as the one current session.
    batch.set(s("Session/d"), {{s("isCurrent"), true}})
        .updateMatching(Query{s("Session"), {}}.where(s("isCurrent"), true), {{s("isCurrent"), false}});
    m_store->commit(batch);

    QCOMPARE(idsOf(m_store->query(Query{s("Session"), {}}.where(s("isCurrent"), true))), QStringList{s("d")});
    // The name survives, as the update touches just the field it gives.
    const DocumentData expected{{s("isCurrent"), false}, {s("name"), s("spring")}};
    QVERIFY(valuesEqual(m_store->get(s("Session/a"))->data, expected));

    const QString refused = messageOf([&] {
        m_store->commit(WriteBatch().updateMatching(Query{s("Session"), {}}.where(s("a"), QVariantList{}), {}));
    });
    QVERIFY2(refused.contains(s("only single values")), qPrintable(refused));
    // Session/a has two parts, so it names a document and not a collection.
    const QString badPath = messageOf([&] { m_store->commit(WriteBatch().updateMatching(Query{s("Session/a"), {}}, {})); });
    QVERIFY2(badPath.contains(s("not a valid collection path")), qPrintable(badPath));
}

// A requirement compares type as well as value, and a missing field does not count as null: the
// stored true fails against 1, and an absent name fails against a null. Empty data asks only that
// the document exists. Unlike updateMatching(), it sees what the batch wrote before it, as the
// last two rows show.
void StoreBatchesTest::requireHoldsBackTheWholeBatch_data()
{
    QTest::addColumn<WriteBatch>("batch");
    QTest::addColumn<bool>("passes");
    const QString current = s("Session/now");
    const DocumentData isCurrent{{s("isCurrent"), true}};
    QTest::newRow("holds") << WriteBatch().require(current, isCurrent, s("refused")) << true;
    QTest::newRow("existence only") << WriteBatch().require(s("Session/old"), {}, s("refused")) << true;
    QTest::newRow("other value") << WriteBatch().require(s("Session/old"), isCurrent, s("refused")) << false;
    QTest::newRow("other type") << WriteBatch().require(current, {{s("isCurrent"), 1}}, s("refused")) << false;
    QTest::newRow("field missing") << WriteBatch().require(current, {{s("name"), QVariant()}}, s("refused")) << false;
    QTest::newRow("document missing") << WriteBatch().require(s("Session/none"), {}, s("refused")) << false;
    QTest::newRow("ended earlier in the batch")
        << WriteBatch().update(current, {{s("isCurrent"), false}}).require(current, isCurrent, s("refused")) << false;
    QTest::newRow("created earlier in the batch")
        << WriteBatch().create(s("Session/new"), isCurrent).require(s("Session/new"), isCurrent, s("refused")) << true;
}

void StoreBatchesTest::requireHoldsBackTheWholeBatch()
{
    QFETCH(WriteBatch, batch);
    QFETCH(bool, passes);
    m_store->set(s("Session/now"), {{s("isCurrent"), true}});
    m_store->set(s("Session/old"), {{s("isCurrent"), false}});

    // The added payment is a witness: it is stored if the batch passes and absent if the batch is
    // refused. Adding to a copy leaves the fetched batch as it was.
    const QString message = messageOf([&] { m_store->commit(WriteBatch(batch).create(s("Payment/p"), {{s("n"), 1}})); });

    // A refusal reports exactly the text given to require().
    QCOMPARE(message, passes ? QString() : s("refused"));
    QCOMPARE(m_store->get(s("Payment/p")).has_value(), passes);
    // Holds in the row that ends the term earlier in its batch too, since that update falls with
    // the failed requirement.
    QCOMPARE(m_store->get(s("Session/now"))->data.value(s("isCurrent")), QVariant(true));

    // A requirement alone writes nothing: watchers of the required document hear nothing.
    int deliveries = 0;
    const auto watch = m_store->watch(s("Session"), [&](const QList<Document> &) { ++deliveries; }, [](const QString &) {});
    // The first delivery is the starting state; it has to be in before the next commit, or it
    // could be taken for a reaction to it.
    QVERIFY(QTest::qWaitFor([&] { m_store->pollWatches(); return deliveries == 1; }, 5000));
    m_store->commit(WriteBatch().require(s("Session/old"), {}, s("refused")));
    // Gives an unwanted delivery time to arrive before the count is checked again.
    QTest::qWait(300);
    m_store->pollWatches();
    QCOMPARE(deliveries, 1);
}

// A payment on the current term, as the data service writes it, against a term ended
// meanwhile by another machine: the payment is refused, never stored on the ended term.
void StoreBatchesTest::requireOfAnEndedTermWaitsForTheEnding()
{
    // The second connection plays the other machine and has to see what m_store commits.
    const std::unique_ptr<DocumentStore> other = m_subject->fixture->open();
    m_store->set(s("Session/now"), {{s("isCurrent"), true}});
    const auto pay = [](DocumentStore &store, const QString &id) {
        store.commit(WriteBatch()
                         .require(s("Session/now"), {{s("isCurrent"), true}}, s("ended"))
                         .create(s("Payment/") + id, {{s("sessionId"), s("now")}}));
    };
    pay(*m_store, s("before"));
    // Without a condition the query matches each session, here just the one.
    other->commit(WriteBatch().updateMatching(Query{s("Session"), {}}, {{s("isCurrent"), false}}));
    // The term still exists, so it is the changed value that refuses the payment, and the create
    // after it is dropped as well.
    QCOMPARE(messageOf([&] { pay(*m_store, s("after")); }), s("ended"));
    QCOMPARE(idsOf(m_store->query(Query{s("Payment"), {}})), QStringList{s("before")});
}

// Two connections, as two machines: each opens a term the way the data service does.
void StoreBatchesTest::openingTermsOneAfterAnotherLeavesOneCurrent()
{
    const std::unique_ptr<DocumentStore> other = m_subject->fixture->open();
    const auto openTerm = [](DocumentStore &store, const QString &id) {
        store.commit(WriteBatch()
                         .updateMatching(Query{s("Session"), {}}, {{s("isCurrent"), false}})
                         .set(s("Session/") + id, {{s("isCurrent"), true}}));
    };
    for (int round = 0; round < 3; ++round) {
        openTerm(*m_store, s("mine%1").arg(round));
        openTerm(*other, s("theirs%1").arg(round));
    }
    // Three rounds of two make six terms. The last one opened is theirs2, which leaves five that
    // are not current.
    QCOMPARE(idsOf(m_store->query(Query{s("Session"), {}}.where(s("isCurrent"), true))), QStringList{s("theirs2")});
    QCOMPARE(m_store->query(Query{s("Session"), {}}.where(s("isCurrent"), false)).size(), 5);
}

// Each connection on a thread of its own, as two machines; both create the same documents
// at the same moment, so that on the server neither sees the other's row when it looks.
void StoreBatchesTest::twoMachinesCreatingOneDocumentAtOnceOneSucceeds()
{
    const std::unique_ptr<DocumentStore> other = m_subject->fixture->open();
    m_store->set(s("Student/warm-up"), {});
    QVERIFY(other->get(s("Student/warm-up")).has_value()); // both connected before the race
    constexpr int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        const QString path = s("Student/r%1").arg(round);
        // Each thread writes its own slot, and the slots are read after both joins, so they need
        // no lock.
        QString failures[2];
        // Holds each thread until the other has arrived, so that both commits begin as close
        // together as possible.
        std::latch start(2);
        const auto create = [&](DocumentStore &store, int machine) {
            start.arrive_and_wait();
            // The error is turned into text inside the thread, because an exception leaving a
            // std::thread's function ends the program.
            failures[machine] = messageOf([&] {
                // The log entry follows the create in the same batch, so a trace of the loser
                // would show a half-applied batch.
                store.commit(WriteBatch().create(path, {{s("machine"), qint64(machine)}})
                                 .set(s("Log/r%1-%2").arg(round).arg(machine), {}));
            });
        };
        // Each store is used by one thread while both run; this thread touches them again after
        // the joins.
        std::thread first([&] { create(*m_store, 0); });
        std::thread second([&] { create(*other, 1); });
        first.join();
        second.join();

        // True just when exactly one of the two failed; both succeeding or both failing is an
        // error.
        QVERIFY2(failures[0].isEmpty() != failures[1].isEmpty(), qPrintable(failures[0] + u'|' + failures[1]));
        const int winner = failures[0].isEmpty() ? 0 : 1;
        // The loser has to get the ordinary error for an existing document, naming the path, and
        // not some database error about locks or duplicate keys.
        QVERIFY2(failures[1 - winner].contains(path) && failures[1 - winner].contains(s("already exists")),
                 qPrintable(failures[1 - winner]));
        // The stored number must be that of the machine told it had succeeded, so the loser cannot
        // have overwritten it.
        QCOMPARE(m_store->get(path)->data.value(s("machine")), QVariant(qint64(winner)));
        // The refused batch left nothing behind.
        QVERIFY(!m_store->get(s("Log/r%1-%2").arg(round).arg(1 - winner)).has_value());
        QVERIFY(m_store->get(s("Log/r%1-%2").arg(round).arg(winner)).has_value());
    }
}

void StoreBatchesTest::documentsAfterPagesThroughEveryDocument()
{
    // Written out of order, in collections whose paths sort apart from their parents'.
    for (const char *path : {"Item/d", "Item/a", "Other/a", "Item/a/sub/z", "Item/c", "Item/a/sub/y", "Item/b",
                             "Item/b/sub/x", "Item/e"})
        m_store->set(s(path), {{s("path"), s(path)}, {s("n"), 1}});
    const QList<Document> all = m_store->allDocuments();
    QCOMPARE(all.size(), 9);

    QStringList paged;
    QString after;
    for (;;) {
        // Each page continues after the last path of the one before; the empty start means from
        // the beginning.
        const QList<Document> page = m_store->documentsAfter(after, 3);
        QVERIFY(page.size() <= 3);
        for (const Document &document : page) {
            paged.append(document.path);
            QVERIFY(valuesEqual(document.data, m_store->get(document.path)->data));
        }
        // A short page is the last. Nine documents in threes give three full pages and then an
        // empty one, so this also has to come before last(), which needs a page with something in
        // it.
        if (page.size() < 3)
            break;
        after = page.last().path;
    }
    QStringList expected;
    for (const Document &document : all)
        expected.append(document.path);
    // Paging must give the same documents in the same order as allDocuments(), with none skipped
    // or repeated where one page meets the next.
    QCOMPARE(paged, expected);
    QCOMPARE(paged.first(), s("Item/a"));
    QCOMPARE(paged.last(), s("Other/a"));
}

QTEST_GUILESS_MAIN(StoreBatchesTest)
#include "tst_store_batches.moc"
