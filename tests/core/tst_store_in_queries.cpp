/*
 * Checks queries that match a field against a list of values: the documents found and their order,
 * the refusals, and the plan by which they are read. The global data rows repeat every test for
 * each backend, and init() opens that backend's store and writes the same eight documents before
 * each row. The expected ids in query_data() follow from those documents, so a change to one of
 * them must be carried over there.
 */
#include "core/backend/backend_error.h"
#include "support/document_ids.h"
#include "support/store_fixture.h"
#include "support/store_test_base.h"
#include "support/test_server.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;

// Lets QTest carry a Query in a data column. The macro has to stand outside any namespace, hence
// the full name.
Q_DECLARE_METATYPE(vantora::Query)

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Wraps the path as a DocumentReference, so the store receives a different type from the plain
// text "Student/a".
QVariant ref(const char *path) { return QVariant::fromValue(DocumentReference{s(path)}); }

// Gives "v0" up to "v" followed by count - 1; for 30 values the last is "v29", the one that Pay/g
// holds.
QVariantList manyTexts(int count)
{
    QVariantList values;
    for (int i = 0; i < count; ++i)
        values.append(QString(s("v") + QString::number(i)));
    return values;
}

} // namespace

// Queries whose field must equal one of several values: the same value rules as equality
// (type and value), in identifier order, one indexed read.
class StoreInQueriesTest : public StoreTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();

    void query_data();
    void query();
    void rejectedQueries_data();
    void rejectedQueries();
    void planReadsTheIndexByKey();
};

// Every case runs against the embedded store and against the server.
void StoreInQueriesTest::initTestCase_data()
{
    StoreFixture::addBackendRows();
}

void StoreInQueriesTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    QVERIFY(openStore(backend));
    // Written out of identifier order, so that id ordering is the store's doing.
    m_store->set(s("Pay/e"), {{s("student"), s("b")}, {s("session"), s("s1")}});
    // The field n holds the integer 1 here, the double 1.0 in Pay/d and the text "1" in Pay/c, so
    // a comparison that ignored the type would return too many documents.
    m_store->set(s("Pay/a"), {{s("student"), s("a")}, {s("session"), s("s1")}, {s("n"), 1}});
    m_store->set(s("Pay/d"), {{s("student"), s("c")}, {s("session"), s("s2")}, {s("n"), 1.0}});
    m_store->set(s("Pay/c"), {{s("student"), s("a")}, {s("session"), s("s2")}, {s("n"), s("1")}});
    m_store->set(s("Pay/b"), {{s("student"), ref("Student/a")}, {s("session"), s("s1")}, {s("n"), 2}});
    // A list that contains "a" is not itself equal to "a", so no query for "a" may return this
    // document.
    m_store->set(s("Pay/f"), {{s("student"), QVariantList{s("a")}}, {s("session"), s("s1")}});
    m_store->set(s("Pay/g"), {{s("student"), s("v29")}, {s("session"), s("s1")}});
    // Shares both its id and its student value with Pay/a, so a query that strayed across
    // collections would show.
    m_store->set(s("Other/a"), {{s("student"), s("a")}});
}

void StoreInQueriesTest::cleanup()
{
    closeStore();
}

// The expected ids are compared in order as well as in content.
void StoreInQueriesTest::query_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QStringList>("expected");
    const QString pay = s("Pay");

    QTest::newRow("one value") << Query{pay, {}}.whereIn(s("student"), {s("a")}) << QStringList{s("a"), s("c")};
    // "c" matches d, "b" matches e, and "a" matches a and c. Joined in the order of the values
    // this would be d, e, a, c, so the result must be sorted by id across all the values.
    QTest::newRow("several values, identifier order")
        << Query{pay, {}}.whereIn(s("student"), {s("c"), s("b"), s("a")})
        << QStringList{s("a"), s("c"), s("d"), s("e")};
    // Pay/e matches both copies of the value but must appear once.
    QTest::newRow("a value twice") << Query{pay, {}}.whereIn(s("student"), {s("b"), s("b")}) << QStringList{s("e")};
    QTest::newRow("values nothing holds") << Query{pay, {}}.whereIn(s("student"), {s("x"), s("y")}) << QStringList{};
    // Pay/c and Pay/d also match by student, but their session is s2, so only a and e are left.
    QTest::newRow("with an equality filter")
        << Query{pay, {}}.where(s("session"), s("s1")).whereIn(s("student"), {s("a"), s("c"), s("b")})
        << QStringList{s("a"), s("e")};
    QTest::newRow("a reference is not its path text")
        << Query{pay, {}}.whereIn(s("student"), {ref("Student/a")}) << QStringList{s("b")};
    // The integer 1 finds a, the text "1" finds c and the integer 2 finds b; Pay/d stays out
    // because its 1.0 is a double.
    QTest::newRow("values of several types")
        << Query{pay, {}}.whereIn(s("n"), {1, s("1"), 2}) << QStringList{s("a"), s("b"), s("c")};
    QTest::newRow("an integer is not a double") << Query{pay, {}}.whereIn(s("n"), {1.0}) << QStringList{s("d")};
    QTest::newRow("does not look inside lists") << Query{pay, {}}.whereIn(s("student"), {s("x"), s("a")})
                                                << QStringList{s("a"), s("c")};
    // Only the last value of the longest permitted list matches, so a list cut short would return
    // nothing.
    QTest::newRow("the most values") << Query{pay, {}}.whereIn(s("student"), manyTexts(Query::MaxInValues))
                                     << QStringList{s("g")};
    // Three equality filters and the In filter make four, the most that is accepted. Filters on
    // the same field are combined: student must equal "a" and also be in the list.
    QTest::newRow("three equality filters")
        << Query{pay, {}}.where(s("session"), s("s1")).where(s("n"), 1).where(s("student"), s("a"))
               .whereIn(s("student"), {s("a"), s("b")})
        << QStringList{s("a")};
    QTest::newRow("another collection") << Query{s("Other"), {}}.whereIn(s("student"), {s("a")})
                                        << QStringList{s("a")};
}

void StoreInQueriesTest::query()
{
    QFETCH(Query, query);
    QFETCH(QStringList, expected);
    const QList<Document> found = m_store->query(query);
    QCOMPARE(idsOf(found), expected);
    for (const Document &document : found) {
        QCOMPARE(document.path, query.collection + s("/") + document.id);
        // A document found by query must carry the same data as one read by its path.
        QVERIFY(valuesEqual(document.data, m_store->get(document.path)->data));
    }
}

// Each message is a fragment that must occur in the error, which ties a row to its own rule: a
// refusal for another reason fails the test.
void StoreInQueriesTest::rejectedQueries_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QString>("message");
    const QString pay = s("Pay");

    QTest::newRow("no values") << Query{pay, {}}.whereIn(s("student"), {}) << s("1 to 30 values");
    // One more than the limit, 31 values, while the longest permitted list is accepted in
    // query_data().
    QTest::newRow("too many values") << Query{pay, {}}.whereIn(s("student"), manyTexts(Query::MaxInValues + 1))
                                     << s("1 to 30 values");
    QTest::newRow("two in filters") << Query{pay, {}}.whereIn(s("a"), {1}).whereIn(s("b"), {1})
                                    << s("at most one in filter");
    QTest::newRow("with array contains") << Query{pay, {}}.whereArrayContains(s("a"), 1).whereIn(s("b"), {1})
                                         << s("only filter");
    // Four equality filters would be within the limit; the In filter counts as the fifth.
    QTest::newRow("five filters")
        << Query{pay, {}}.where(s("a"), 1).where(s("b"), 1).where(s("c"), 1).where(s("d"), 1).whereIn(s("e"), {1})
        << s("at most 4");
    // The first value is valid, so the check has to go through the whole list.
    QTest::newRow("a list among the values") << Query{pay, {}}.whereIn(s("student"), {s("a"), QVariantList{s("a")}})
                                             << s("list");
    QTest::newRow("no field name") << Query{pay, {}}.whereIn(QString(), {1}) << s("no field name");
}

// Building the faulty Query succeeds in the data function; the refusal is expected from the store
// when the query runs.
void StoreInQueriesTest::rejectedQueries()
{
    QFETCH(Query, query);
    QFETCH(QString, message);
    try {
        (void)m_store->query(query);
        QFAIL("the query should have been refused");
    } catch (const BackendError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void StoreInQueriesTest::planReadsTheIndexByKey()
{
    QFETCH_GLOBAL(BackendKind, backend);
    // The second query adds an equality filter and mixes text with an integer, so the index must
    // also be used by key when the values differ in type.
    for (const Query &query : {Query{s("Pay"), {}}.whereIn(s("student"), {s("a"), s("b")}),
                               Query{s("Pay"), {}}.where(s("session"), s("s1")).whereIn(s("student"), {s("a"), 1})}) {
        const QStringList plan = m_fixture->queryPlan(*m_store, query);
        // An empty plan contains no "Intersect" and would satisfy the server check below without
        // showing anything.
        QVERIFY(!plan.isEmpty());
        const QString fault = m_fixture->planFault(plan);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + s(" in ") + plan.join(s("; "))));
        // Every value is looked up by the whole key of the embedded index, none by a part of it.
        if (backend == BackendKind::Embedded)
            QVERIFY2(plan.first().contains(s("kind=? AND value=?")), qPrintable(plan.join(s("; "))));
        // On the server the In filter drives too: an equality range (a whole term's
        // payments) is looked up per row, never read whole and intersected.
        else
            QVERIFY2(!plan.join(s("; ")).contains(s("Intersect")), qPrintable(plan.join(s("; "))));
    }
}

QTEST_GUILESS_MAIN(StoreInQueriesTest)
#include "tst_store_in_queries.moc"
