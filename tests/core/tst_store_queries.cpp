/*
 * Runs equality and array-contains queries against both the embedded store and the server, and
 * checks results, refusals and query plans. init() opens an empty store for the current backend;
 * tests that need data fill it themselves, most through seedQueryDocuments(). That seed is built
 * around look-alike values, such as 1, 1.0, "1" and true, so that an index that ignores type,
 * collection or nesting gives a visibly wrong list of ids. The expected lists in query_data()
 * depend on it, so a change to a seeded document means going through those rows again.
 */
#include "core/backend/backend_error.h"
#include "support/document_ids.h"
#include "support/store_fixture.h"
#include "support/store_test_base.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

// Lets QTest store a Query in a data column; it must come before the first addColumn<Query>.
Q_DECLARE_METATYPE(vantora::Query)

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QVariant ref(const char *path) { return QVariant::fromValue(DocumentReference{s(path)}); }

// Milliseconds since the epoch, in UTC, so the result does not depend on the time zone of the
// machine.
QVariant timestamp(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); }

} // namespace

// Queries over the field index: what they find, what they refuse, and that none scans.
class StoreQueryTest : public StoreTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();

    void query_data();
    void query();
    void queryFollowsUpdatesAndRemoves();
    void rejectedQueries_data();
    void rejectedQueries();
    void queryPlanNeverScans_data();
    void queryPlanNeverScans();

private:
    void seedQueryDocuments();
};

// Every case runs against the embedded store and against the server.
void StoreQueryTest::initTestCase_data()
{
    StoreFixture::addBackendRows();
}

void StoreQueryTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    // The store is left empty here because queryFollowsUpdatesAndRemoves() and the rejected
    // queries do not use the seed.
    QVERIFY(openStore(backend));
}

void StoreQueryTest::cleanup()
{
    closeStore();
}

void StoreQueryTest::seedQueryDocuments()
{
    // Written out of identifier order, so that id ordering is the store's doing.
    m_store->set(s("Item/d"), {{s("n"), 1}, {s("s"), s("1")}, {s("flag"), true}, {s("grade"), s("A")},
                               {s("other"), 5}});
    // Holds most of the special types: a double, a stored null, a reference and a timestamp. The
    // tags list has "y" twice, yet a query for "y" must return this document once.
    m_store->set(s("Item/a"), {{s("n"), 1}, {s("s"), s("1")}, {s("d"), 1.0}, {s("flag"), true},
                               {s("nul"), QVariant()}, {s("grade"), s("A")}, {s("ref"), ref("Parent/p1")},
                               {s("when"), timestamp(1704462312123)},
                               {s("tags"), QVariantList{s("x"), s("y"), 1, s("y")}}});
    // Here nul is a text and empty is an empty text, the counterparts to the stored null in
    // Item/a. The tags list holds a null and a double.
    m_store->set(s("Item/c"), {{s("n"), 2}, {s("s"), s("1")}, {s("flag"), true}, {s("nul"), s("set")},
                               {s("grade"), s("B")}, {s("empty"), s("")},
                               {s("tags"), QVariantList{QVariant(), 2.0}}});
    // The only document with flag false. Its map is the target of no filter, but it must come back
    // intact when results are compared with get().
    m_store->set(s("Item/b"), {{s("n"), 1}, {s("s"), s("x")}, {s("d"), 2.0}, {s("flag"), false},
                               {s("grade"), s("A")}, {s("tags"), QVariantList{s("y")}},
                               {s("map"), QVariantMap{{s("k"), 1}}}});
    // QVariant(...) spelled out: a braced list of one list would be a copy of it for clang.
    m_store->set(s("Item/e"), {{s("n"), s("1")}, {s("tags"), QVariantList{QVariant(QVariantList{s("x")})}}});
    // Repeats values from Item in another collection, so a lookup that left the collection out of
    // its key would return an extra "a".
    m_store->set(s("Other/a"), {{s("n"), 1}, {s("tags"), QVariantList{s("y")}}});
    // Sub-collection documents must not appear under Item. z is written before y to test ordering,
    // and x below lies under another parent, so it must not show up in Item/a/sub.
    m_store->set(s("Item/a/sub/z"), {{s("n"), 1}});
    m_store->set(s("Item/a/sub/y"), {{s("n"), 1}});
    m_store->set(s("Item/b/sub/x"), {{s("n"), 1}});
}

void StoreQueryTest::query_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QStringList>("expected");
    const QString item = s("Item");
    const QStringList none;

    // Only the five direct documents are expected; those in Item/a/sub and Item/b/sub belong to
    // other collections.
    QTest::newRow("whole collection") << Query{item, {}} << QStringList{s("a"), s("b"), s("c"), s("d"), s("e")};
    // a, b and d hold the integer 1. c holds 2, and e holds the text "1", which only the next row
    // finds.
    QTest::newRow("integer") << Query{item, {}}.where(s("n"), 1) << QStringList{s("a"), s("b"), s("d")};
    QTest::newRow("text is not integer") << Query{item, {}}.where(s("n"), s("1")) << QStringList{s("e")};
    QTest::newRow("double is not integer") << Query{item, {}}.where(s("n"), 1.0) << none;
    QTest::newRow("double") << Query{item, {}}.where(s("d"), 1.0) << QStringList{s("a")};
    QTest::newRow("integer is not double") << Query{item, {}}.where(s("d"), 1) << none;
    QTest::newRow("boolean") << Query{item, {}}.where(s("flag"), true) << QStringList{s("a"), s("c"), s("d")};
    // true and 1 must stay different values even if both are stored as numbers.
    QTest::newRow("boolean is not integer") << Query{item, {}}.where(s("flag"), 1) << none;
    // Item/a stores a null in this field, c stores a text, and b, d and e do not have the field at
    // all. Only the stored null matches.
    QTest::newRow("null matches null, not missing") << Query{item, {}}.where(s("nul"), QVariant())
                                                    << QStringList{s("a")};
    QTest::newRow("empty text is not null") << Query{item, {}}.where(s("empty"), QVariant()) << none;
    QTest::newRow("empty text") << Query{item, {}}.where(s("empty"), s("")) << QStringList{s("c")};
    QTest::newRow("reference") << Query{item, {}}.where(s("ref"), ref("Parent/p1")) << QStringList{s("a")};
    QTest::newRow("reference is not text") << Query{item, {}}.where(s("ref"), s("Parent/p1")) << none;
    QTest::newRow("timestamp") << Query{item, {}}.where(s("when"), timestamp(1704462312123)) << QStringList{s("a")};
    // One millisecond away from the stored time, so timestamps must keep full millisecond
    // precision.
    QTest::newRow("other timestamp") << Query{item, {}}.where(s("when"), timestamp(1704462312124)) << none;
    QTest::newRow("field only one document has") << Query{item, {}}.where(s("other"), 5) << QStringList{s("d")};
    // n = 1 gives a, b and d, and s = "1" gives a, c and d. Only a and d are in both.
    QTest::newRow("two filters") << Query{item, {}}.where(s("n"), 1).where(s("s"), s("1"))
                                 << QStringList{s("a"), s("d")};
    // The first two filters both leave a, c and d; n = 1 then removes c, whose n is 2.
    QTest::newRow("three filters") << Query{item, {}}.where(s("flag"), true).where(s("s"), s("1")).where(s("n"), 1)
                                   << QStringList{s("a"), s("d")};
    QTest::newRow("four filters") << Query{item, {}}.where(s("grade"), s("A")).where(s("n"), 1)
                                             .where(s("flag"), true).where(s("s"), s("1"))
                                  << QStringList{s("a"), s("d")};
    // The first three filters still match a and d, so the empty result shows that the fourth one
    // is applied too.
    QTest::newRow("four filters, one unmatched") << Query{item, {}}.where(s("grade"), s("A")).where(s("n"), 1)
                                                        .where(s("flag"), true).where(s("s"), s("2"))
                                                 << none;
    // A filter on a field that no document has must empty the result, not be passed over.
    QTest::newRow("filter on a missing field") << Query{item, {}}.where(s("n"), 1).where(s("nope"), 1) << none;
    QTest::newRow("array contains text") << Query{item, {}}.whereArrayContains(s("tags"), s("y"))
                                         << QStringList{s("a"), s("b")};
    QTest::newRow("array contains integer") << Query{item, {}}.whereArrayContains(s("tags"), 1)
                                            << QStringList{s("a")};
    // Only c has the double 2.0 among its tags. The integer in the list of Item/a is found by the
    // row above, by its own type.
    QTest::newRow("array contains double") << Query{item, {}}.whereArrayContains(s("tags"), 2.0)
                                           << QStringList{s("c")};
    QTest::newRow("array contains null") << Query{item, {}}.whereArrayContains(s("tags"), QVariant())
                                         << QStringList{s("c")};
    // Item/e has "x" only inside a list within its tags list, and that inner level does not count.
    QTest::newRow("array contains ignores nested lists") << Query{item, {}}.whereArrayContains(s("tags"), s("x"))
                                                         << QStringList{s("a")};
    // A scalar is not treated as a list of one element, although n = 1 matches by equality.
    QTest::newRow("array contains on a scalar field") << Query{item, {}}.whereArrayContains(s("n"), 1) << none;
    QTest::newRow("equality does not look inside lists") << Query{item, {}}.where(s("tags"), s("y")) << none;
    QTest::newRow("sub-collection") << Query{s("Item/a/sub"), {}}.where(s("n"), 1) << QStringList{s("y"), s("z")};
    QTest::newRow("empty collection") << Query{s("Nothing"), {}} << none;
}

void StoreQueryTest::query()
{
    QFETCH(Query, query);
    QFETCH(QStringList, expected);
    seedQueryDocuments();

    const QList<Document> found = m_store->query(query);
    QCOMPARE(idsOf(found), expected);
    for (const Document &document : found) {
        QCOMPARE(document.path, query.collection + s("/") + document.id);
        // The content from the query must equal that from get(), types included, so a query cannot
        // return reduced or converted documents.
        QVERIFY(valuesEqual(document.data, m_store->get(document.path)->data));
    }
}

void StoreQueryTest::queryFollowsUpdatesAndRemoves()
{
    m_store->set(s("Student/a"), {{s("group"), s("g1")}, {s("tags"), QVariantList{s("x")}}});
    // Both fields change their value, so the index entries for g1 and x must disappear as the new
    // ones are added. A leftover entry would still find the document under its old value.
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

    // Removing the document must also remove its index entries, for the scalar field as well as
    // for the list elements.
    m_store->remove(s("Student/a"));
    QCOMPARE(byGroup("g2"), QStringList());
    QCOMPARE(byTag("y"), QStringList());
}

void StoreQueryTest::rejectedQueries_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QString>("message");
    const QString item = s("Item");

    QTest::newRow("five equality filters")
        << Query{item, {}}.where(s("a"), 1).where(s("b"), 1).where(s("c"), 1).where(s("d"), 1).where(s("e"), 1)
        << s("at most 4");
    // Array-contains must stand alone; it cannot be combined with an equality filter or, as in the
    // next row, with a second one of its kind.
    QTest::newRow("array contains with equality")
        << Query{item, {}}.whereArrayContains(s("tags"), 1).where(s("a"), 1) << s("only filter");
    QTest::newRow("two array contains")
        << Query{item, {}}.whereArrayContains(s("a"), 1).whereArrayContains(s("b"), 1) << s("only filter");
    // Lists and maps cannot be compared with in a filter. Refusing them tells the caller so, where
    // an empty result would look like a valid answer.
    QTest::newRow("list value") << Query{item, {}}.where(s("a"), QVariantList{1}) << s("list");
    QTest::newRow("map value") << Query{item, {}}.whereArrayContains(s("a"), QVariantMap()) << s("map");
    QTest::newRow("no field name") << Query{item, {}}.where(QString(), 1) << s("no field name");
    // Collection paths have an odd number of segments, such as Item or Item/a/sub. Item/a has two
    // and so names a document.
    QTest::newRow("document path") << Query{s("Item/a"), {}} << s("not a valid collection path");
}

void StoreQueryTest::rejectedQueries()
{
    QFETCH(Query, query);
    QFETCH(QString, message);
    const QString failure = messageOf([&] { (void)m_store->query(query); });
    QVERIFY2(failure.contains(message), qPrintable(failure));
}

// Only the shape of the query matters here, so there is no column for results and some of the
// fields occur in no seeded document. The rows go from no filter to the maximum of four, plus
// array-contains.
void StoreQueryTest::queryPlanNeverScans_data()
{
    QTest::addColumn<Query>("query");
    const QString item = s("Item");

    QTest::newRow("whole collection") << Query{item, {}};
    QTest::newRow("one filter") << Query{item, {}}.where(s("a"), 1);
    QTest::newRow("two filters") << Query{item, {}}.where(s("a"), 1).where(s("b"), s("x"));
    QTest::newRow("three filters") << Query{item, {}}.where(s("a"), 1).where(s("b"), s("x")).where(s("c"), true);
    // The fourth filter looks for a null, which must go through the index like any other value.
    QTest::newRow("four filters")
        << Query{item, {}}.where(s("a"), 1).where(s("b"), s("x")).where(s("c"), true).where(s("d"), QVariant());
    QTest::newRow("array contains") << Query{item, {}}.whereArrayContains(s("tags"), s("y"));
}

void StoreQueryTest::queryPlanNeverScans()
{
    QFETCH(Query, query);
    seedQueryDocuments();

    const QStringList plan = m_fixture->queryPlan(*m_store, query);
    // An empty plan would also yield no fault, so it is ruled out first.
    QVERIFY(!plan.isEmpty());
    const QString fault = m_fixture->planFault(plan);
    // On failure the message shows the fault together with the full plan, its steps joined by
    // semicolons.
    QVERIFY2(fault.isEmpty(), qPrintable(fault + s(" in ") + plan.join(s("; "))));
}

QTEST_GUILESS_MAIN(StoreQueryTest)
#include "tst_store_queries.moc"
