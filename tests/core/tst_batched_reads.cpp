/*
 * Checks reading documents in batches, by a list of identifiers or page by page, first on the
 * document store and then through FirebaseConnect. init() fills m_store with five students and
 * builds m_defaults over it; the store tests put the same questions to both and expect equal
 * answers. The rule behind them is that results come in identifier order by code point, and that a
 * page goes on strictly after a given identifier. The service tests set up a TempBackend of their
 * own and check that models carry the document's identifier, whatever the stored fields say.
 */
#include "core/backend/backend_error.h"
#include "core/services/firebase_connect.h"
#include "support/default_answers_store.h"
#include "support/document_ids.h"
#include "support/store_fixture.h"
#include "support/store_test_base.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vantora;
using namespace vantora::test;

namespace {

// Decodes the literals as UTF-8, which the identifiers outside ASCII in the ordering test depend
// on.
QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// Tests store the identifier as the name, so an answer that pairs a document with another one's
// data is noticed.
DocumentData named(const QString &name)
{
    return {{QStringLiteral("name"), name}};
}

} // namespace

class BatchedReadsTest : public StoreTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();

    void getAllFindsTheStoredOnes_data();
    void getAllFindsTheStoredOnes();
    void pageContinuesAfterAnIdentifier_data();
    void pageContinuesAfterAnIdentifier();
    void pagesTogetherAreTheWholeCollection();
    void identifiersComeInCodePointOrder();
    void badCollectionPathFails();

    void servicePagesReadEveryPaymentInOrder();
    void serviceReadsStudentsByIdentifier();
    void serviceReadsPaymentsByIdentifier();
    void serviceReportsAStudentOfTheWrongShape();

private:
    // Built over *m_store and therefore dependent on it: it is created after the store is opened
    // and must go before the store is closed.
    std::unique_ptr<DefaultAnswersStore> m_defaults;
};

// The store's own answers run against the embedded store and against the server.
void BatchedReadsTest::initTestCase_data()
{
    StoreFixture::addBackendRows();
}

void BatchedReadsTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    // A failed QVERIFY returns from init(), so the lines below never dereference a store that did
    // not open.
    QVERIFY(openStore(backend));
    m_defaults = std::make_unique<DefaultAnswersStore>(*m_store);
    // Written out of order on purpose: an answer in order of insertion would be b, d, a, c, e and
    // fail the tests.
    for (const char *id : {"b", "d", "a", "c", "e"})
        m_store->set(QStringLiteral("Student/") + QLatin1String(id), named(QLatin1String(id)));
    // Same identifiers elsewhere: never part of the answer.
    m_store->set(QStringLiteral("Parent/a"), named(QStringLiteral("other")));
    // A document below Student/a belongs to the collection Student/a/Note, so reading Student must
    // not bring it up.
    m_store->set(QStringLiteral("Student/a/Note/x"), named(QStringLiteral("nested")));
}

void BatchedReadsTest::cleanup()
{
    // Dropped before closeStore(), because it still refers to the open store.
    m_defaults.reset();
    closeStore();
}

// The second column is what must come back: sorted, without repeats and without the identifiers
// that are not stored, whatever order they were asked in.
void BatchedReadsTest::getAllFindsTheStoredOnes_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("all stored, any order") << texts({"e", "a", "c"}) << texts({"a", "c", "e"});
    QTest::newRow("missing ones left out") << texts({"zz", "b", "gone"}) << texts({"b"});
    QTest::newRow("asked twice, given once") << texts({"d", "d", "a"}) << texts({"a", "d"});
    QTest::newRow("nothing asked") << QStringList() << QStringList();
    QTest::newRow("none stored") << texts({"x", "y"}) << QStringList();
    // Identifiers with slashes, quotes or SQL in them, and an empty one, must simply match
    // nothing. If such a text became part of a statement, the OR conditions could return every
    // student.
    QTest::newRow("paths and SQL are only texts")
        << texts({"a/Note/x", "", "b' OR '1'='1", "c\") OR 1=1 --"}) << QStringList();
}

void BatchedReadsTest::getAllFindsTheStoredOnes()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, found);
    const QList<Document> stored = m_store->getAll(QStringLiteral("Student"), ids);
    QCOMPARE(idsOf(stored), found);
    for (const Document &document : stored) {
        QCOMPARE(document.path, QStringLiteral("Student/") + document.id);
        QCOMPARE(document.data.value(QStringLiteral("name")).toString(), document.id);
    }
    // The same request to the second store, so that both ways of answering stay interchangeable.
    QCOMPARE(idsOf(m_defaults->getAll(QStringLiteral("Student"), ids)), found);
}

void BatchedReadsTest::pageContinuesAfterAnIdentifier_data()
{
    QTest::addColumn<QString>("afterId");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("page");
    QTest::newRow("from the first") << QString() << 2 << texts({"a", "b"});
    QTest::newRow("after a stored one") << QStringLiteral("b") << 2 << texts({"c", "d"});
    // "bb" is not stored but sorts between b and c, so the page starts at c. The identifier is a
    // position, not a document to look up, and paging survives a deletion between two pages.
    QTest::newRow("after one that is gone") << QStringLiteral("bb") << 1 << texts({"c"});
    QTest::newRow("fewer left than asked") << QStringLiteral("c") << 10 << texts({"d", "e"});
    QTest::newRow("after the last") << QStringLiteral("e") << 3 << QStringList();
    // A limit of zero or below gives an empty page; a negative one must not be taken as "no
    // limit".
    QTest::newRow("limit zero") << QString() << 0 << QStringList();
    QTest::newRow("negative limit") << QString() << -1 << QStringList();
}

void BatchedReadsTest::pageContinuesAfterAnIdentifier()
{
    QFETCH(QString, afterId);
    QFETCH(int, limit);
    QFETCH(QStringList, page);
    QCOMPARE(idsOf(m_store->page(QStringLiteral("Student"), afterId, limit)), page);
    QCOMPARE(idsOf(m_defaults->page(QStringLiteral("Student"), afterId, limit)), page);
}

void BatchedReadsTest::pagesTogetherAreTheWholeCollection()
{
    // 250 documents in pages of 64 make three full pages and one of 58; the empty page after them
    // ends the loop.
    for (int i = 0; i < 250; ++i)
        m_store->set(QStringLiteral("Payment/") + m_store->newId(), named(QString::number(i)));
    QStringList paged;
    QString after;
    for (;;) {
        const QList<Document> page = m_store->page(QStringLiteral("Payment"), after, 64);
        QVERIFY(page.size() <= 64);
        if (page.isEmpty())
            break;
        paged += idsOf(page);
        // The last identifier of this page is where the next one starts. The start is exclusive,
        // so no document is read twice.
        after = page.last().id;
    }
    // Comparing with one query over the whole collection shows gaps, repeats and a different order
    // at once.
    QCOMPARE(paged, idsOf(m_store->query(Query{QStringLiteral("Payment"), {}})));
    QCOMPARE(paged.size(), 250);
}

void BatchedReadsTest::identifiersComeInCodePointOrder()
{
    // UTF-16 puts U+1F600 (a surrogate pair) before U+FF01; code points, and the store,
    // put it after. A default that compared QStrings would skip or repeat documents.
    const QStringList ordered = texts({"Z", "a", "\u00e9", "\uff01", "\U0001F600", "\U0001F600x"});
    for (const QString &id : ordered)
        m_store->set(QStringLiteral("Event/") + id, named(id));
    QCOMPARE(idsOf(m_store->query(Query{QStringLiteral("Event"), {}})), ordered);

    QStringList shuffled = ordered;
    // Asked in reverse, so an answer that merely follows the request would fail.
    std::reverse(shuffled.begin(), shuffled.end());
    QCOMPARE(idsOf(m_store->getAll(QStringLiteral("Event"), shuffled)), ordered);
    QCOMPARE(idsOf(m_defaults->getAll(QStringLiteral("Event"), shuffled)), ordered);

    // The casts give both pointers the common base type, without which the braced list has no
    // single element type.
    for (DocumentStore *store : {static_cast<DocumentStore *>(m_store.get()), static_cast<DocumentStore *>(m_defaults.get())}) {
        QStringList paged;
        QString after;
        // Pages of two make the second page end at U+FF01, so the third has to go on exactly where
        // the two orders disagree. The loop ends at the first empty page.
        for (QList<Document> page; !(page = store->page(QStringLiteral("Event"), after, 2)).isEmpty();) {
            paged += idsOf(page);
            after = page.last().id;
        }
        QCOMPARE(paged, ordered);
        // In UTF-16 order U+1F600 would count as already passed and be skipped; in code point
        // order it is the next one.
        QCOMPARE(idsOf(store->page(QStringLiteral("Event"), QString::fromUtf8("\uff01"), 1)),
                 texts({"\U0001F600"}));
    }
}

void BatchedReadsTest::badCollectionPathFails()
{
    // "Student/a" names a document and not a collection, and an empty path names nothing. Both
    // must raise an error, since an empty list would look like a collection without documents.
    QVERIFY_THROWS_EXCEPTION(BackendError, m_store->page(QStringLiteral("Student/a"), QString(), 5));
    QVERIFY_THROWS_EXCEPTION(BackendError, m_store->getAll(QStringLiteral(""), QStringList{QStringLiteral("a")}));
}

void BatchedReadsTest::servicePagesReadEveryPaymentInOrder()
{
    // Pages go on after document identifiers: stored `id` fields may be missing or wrong.
    TempBackend backend;
    for (int i = 0; i < 7; ++i) {
        // Counts down from pay6 to pay0, so the payments are written in the reverse of the order
        // they must be read in.
        const QString id = QStringLiteral("pay%1").arg(6 - i);
        DocumentData payment{{QStringLiteral("student"), QStringLiteral("s%1").arg(i)},
                             {QStringLiteral("amount"), QString::number(i * 100)}};
        // i = 0, 3, 6 get no id field, 1 and 4 a wrong one, 2 and 5 the right one. With i = 4 the
        // wrong one lands on pay2, the last payment of the first page; going on after "zz-wrong"
        // would end the reading at three payments.
        if (i % 3 == 1)
            payment.insert(QStringLiteral("id"), QStringLiteral("zz-wrong"));
        else if (i % 3 == 2)
            payment.insert(QStringLiteral("id"), id);
        backend.set(QStringLiteral("Payment/") + id, payment);
    }
    QList<PaymentModel> paged;
    QString after;
    for (;;) {
        const QList<PaymentModel> page = await(FirebaseConnect().getPaymentsPage(after, 3));
        if (page.isEmpty())
            break;
        paged += page;
        // Dereferenced without a check, so the service has to fill in the id even where the
        // document has no such field.
        after = *page.last().id;
    }
    const QList<PaymentModel> all = await(FirebaseConnect().getPayments());
    QCOMPARE(paged.size(), 7);
    for (int i = 0; i < all.size(); ++i) {
        QCOMPARE(paged[i].id, OptionalText(QStringLiteral("pay%1").arg(i)));
        // The student and amount are compared with the unpaged list, so each identifier is also
        // seen to belong to the right payment.
        QCOMPARE(paged[i].student, all[i].student);
        QCOMPARE(paged[i].amount, all[i].amount);
    }
}

void BatchedReadsTest::serviceReadsStudentsByIdentifier()
{
    // Found by document identifier, also without an `id` field or with another one.
    TempBackend backend;
    backend.set(QStringLiteral("Student/s1"), {{QStringLiteral("id"), QStringLiteral("other")},
                                               {QStringLiteral("name"), QStringLiteral("Sam")}});
    // An empty document still counts as found: it comes back as a student with an identifier and
    // no name.
    backend.set(QStringLiteral("Student/s2"), {});
    // Asked for as s2, gone, s1 and answered as s1, s2: the order of the request is not kept, so
    // callers must match by id and not by position.
    const QList<StudentModel> students =
        await(FirebaseConnect().getStudentsByIds({QStringLiteral("s2"), QStringLiteral("gone"), QStringLiteral("s1")}));
    QCOMPARE(students.size(), 2);
    QCOMPARE(students[0].id, OptionalText(QStringLiteral("s1")));
    QCOMPARE(students[0].name, OptionalText(QStringLiteral("Sam")));
    QCOMPARE(students[1].id, OptionalText(QStringLiteral("s2")));
    QVERIFY(!students[1].name);
}

void BatchedReadsTest::serviceReadsPaymentsByIdentifier()
{
    // As a list that follows changes asks for them: in identifier order, the gone ones
    // left out, each with its document identifier whatever its `id` field says.
    QFETCH_GLOBAL(BackendKind, backend);
    // Opened for the row's backend kind, so the service is also tried against the server.
    TempBackend school(backend);
    school.set(QStringLiteral("Payment/p2"), {{QStringLiteral("id"), QStringLiteral("wrong")},
                                              {QStringLiteral("amount"), QStringLiteral("20")}});
    school.set(QStringLiteral("Payment/p1"), {{QStringLiteral("amount"), QStringLiteral("10")}});
    const QList<PaymentModel> payments =
        await(FirebaseConnect().getPaymentsByIds({QStringLiteral("p2"), QStringLiteral("gone"), QStringLiteral("p1")}));
    QCOMPARE(payments.size(), 2);
    QCOMPARE(payments[0].id, OptionalText(QStringLiteral("p1")));
    QCOMPARE(payments[0].amount, OptionalText(QStringLiteral("10")));
    QCOMPARE(payments[1].id, OptionalText(QStringLiteral("p2")));
    QCOMPARE(payments[1].amount, OptionalText(QStringLiteral("20")));
}

void BatchedReadsTest::serviceReportsAStudentOfTheWrongShape()
{
    TempBackend backend;
    // A number where text is expected. The read must fail and name the field, not return a student
    // with the name missing.
    backend.set(QStringLiteral("Student/s1"), {{QStringLiteral("name"), qint64(7)}});
    const QString failure = failureOf(FirebaseConnect().getStudentsByIds({QStringLiteral("s1")}));
    QVERIFY2(failure.contains(QStringLiteral("name")), qPrintable(failure));
}

QTEST_MAIN(BatchedReadsTest)
#include "tst_batched_reads.moc"
