// The stores' aggregates over the field index: what count() and countBy() find, that
// they keep types apart and follow writes, that DocumentStore's defaults (which read the
// documents) give the same, and that no plan scans a table.

#include "core/backend/server/postgres_document_store.h"
#include "core/backend/sqlite/sqlite_document_store.h"
#include "support/default_answers_store.h"
#include "support/store_fixture.h"
#include "support/store_test_base.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QDateTime>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

// Lets Query travel through the test's data columns as a QVariant. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(vantora::Query)

namespace {

QVariant ref(const QString &path) { return QVariant::fromValue(DocumentReference{path}); }

// "text KET: 2": the type of the value, the value, and the count.
QStringList described(const QList<ValueCount> &counts)
{
    QStringList lines;
    for (const ValueCount &entry : counts) {
        // The kind is part of the line because integer 1, double 1 and text "1" would otherwise
        // all read "1".
        const ValueKind kind = valueKind(entry.value);
        QString value;
        switch (kind) {
        // A null has no value to show and gives "null: 1", while an empty text keeps its blank and
        // gives "text : 1".
        case ValueKind::Null: break;
        case ValueKind::Timestamp: value = QString::number(entry.value.toDateTime().toMSecsSinceEpoch()); break;
        case ValueKind::Reference: value = entry.value.value<DocumentReference>().path; break;
        case ValueKind::Boolean: value = entry.value.toBool() ? u"true"_s : u"false"_s; break;
        default: value = entry.value.toString();
        }
        lines.append((kind == ValueKind::Null ? valueKindName(kind) : valueKindName(kind) + u' ' + value) + u": "_s
                     + QString::number(entry.count));
    }
    return lines;
}

} // namespace

// Runs each test against each backend: init() opens the store for the current one, the test fills
// it through seed() or by itself, and cleanup() closes it. Expected values do not name a backend,
// so all of them have to give the same answers.
class StoreCountTest : public StoreTestBase
{
    Q_OBJECT

private Q_SLOTS:
    // Global rows: Qt Test repeats every test, with all its own rows, for each backend added here.
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { closeStore(); }

    void countBy_data();
    void countBy();
    void count_data();
    void count();
    void countsFollowWrites();
    void refusals_data();
    void refusals();
    void countByPlanNeverScans_data();
    void countByPlanNeverScans();

private:
    void seed();
};

void StoreCountTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    // Asked for before the store is opened, and only on the server's rows, so the others run
    // without one.
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    // When init() fails, Qt Test does not run the test itself, so the tests can use m_store
    // without checking it.
    QVERIFY(openStore(backend));
}

// Puts 19 documents into Item, a number that count_data() relies on. When adding one, go through
// the expected counts of both tables again.
void StoreCountTest::seed()
{
    // Written out of identifier order; values of every kind, some in lists and maps.
    const QVariant when = QDateTime::fromMSecsSinceEpoch(1704462312123, Qt::UTC);
    m_store->set(u"Item/k"_s, {{u"level"_s, u"KET"_s}, {u"sub"_s, u"1"_s}, {u"n"_s, 1}, {u"on"_s, true},
                               {u"tags"_s, QVariantList{u"x"_s, u"y"_s}}});
    m_store->set(u"Item/a"_s, {{u"level"_s, u"KET"_s}, {u"sub"_s, u"2"_s}, {u"n"_s, 2}, {u"on"_s, false},
                               {u"tags"_s, QVariantList{u"y"_s}}});
    m_store->set(u"Item/p"_s, {{u"level"_s, u"PET"_s}, {u"sub"_s, u"1"_s}, {u"n"_s, 1}, {u"on"_s, true}});
    // This n is the text "1" and the next document's sub the integer 1, each the other way round
    // from most documents, to catch filters and counts that mix the two.
    m_store->set(u"Item/i1"_s, {{u"level"_s, 1}, {u"sub"_s, u"1"_s}, {u"n"_s, u"1"_s}});
    m_store->set(u"Item/i2"_s, {{u"level"_s, -5}, {u"sub"_s, 1}});
    m_store->set(u"Item/i3"_s, {{u"level"_s, 300}});
    m_store->set(u"Item/d1"_s, {{u"level"_s, 1.0}});
    // Negative and positive zero are one value and are counted together.
    m_store->set(u"Item/d2"_s, {{u"level"_s, -0.0}});
    m_store->set(u"Item/d3"_s, {{u"level"_s, 0.0}});
    m_store->set(u"Item/d4"_s, {{u"level"_s, -2.5}});
    m_store->set(u"Item/nul"_s, {{u"level"_s, QVariant()}});
    m_store->set(u"Item/b"_s, {{u"level"_s, true}});
    m_store->set(u"Item/r"_s, {{u"level"_s, ref(u"Parent/p1"_s)}});
    m_store->set(u"Item/t"_s, {{u"level"_s, when}});
    m_store->set(u"Item/e"_s, {{u"level"_s, u""_s}});
    m_store->set(u"Item/u"_s, {{u"level"_s, u"Ünter"_s}});
    // "KET" inside a list or as a key of a map is not the value "KET": these two documents and the
    // one without a level are in no count by level.
    m_store->set(u"Item/list"_s, {{u"level"_s, QVariantList{u"KET"_s}}});
    m_store->set(u"Item/map"_s, {{u"level"_s, QVariantMap{{u"KET"_s, 1}}}});
    m_store->set(u"Item/none"_s, {{u"sub"_s, u"2"_s}});
    // The same level in a sub-collection and in another collection. If the collection were not
    // matched exactly, KET in Item would come to more than 2.
    m_store->set(u"Item/k/sub/z"_s, {{u"level"_s, u"KET"_s}});
    m_store->set(u"Other/k"_s, {{u"level"_s, u"KET"_s}});
}

void StoreCountTest::countBy_data()
{
    QTest::addColumn<Query>("where");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");
    const QString item = u"Item"_s;

    // The order is part of the answer: null, boolean, integer, double, text, timestamp, reference,
    // and by value within a kind, with numbers by size (-5, 1, 300). The counts add up to 16, the
    // 19 documents less the list, the map and the one without a level.
    QTest::newRow("every kind, by kind then value")
        << Query{item, {}} << u"level"_s
        << QStringList{u"null: 1"_s,       u"boolean true: 1"_s, u"integer -5: 1"_s,    u"integer 1: 1"_s,
                       u"integer 300: 1"_s, u"double -2.5: 1"_s,  u"double 0: 2"_s,      u"double 1: 1"_s,
                       u"text : 1"_s,       u"text KET: 2"_s,     u"text PET: 1"_s,      u"text Ünter: 1"_s,
                       u"timestamp 1704462312123: 1"_s,           u"reference Parent/p1: 1"_s};
    // Text "1" is in k, p and i1, text "2" in a and none, and integer 1 only in i2.
    QTest::newRow("text and integer apart") << Query{item, {}} << u"sub"_s
                                            << QStringList{u"integer 1: 1"_s, u"text 1: 3"_s, u"text 2: 2"_s};
    QTest::newRow("one filter") << Query{item, {}}.where(u"on"_s, true) << u"level"_s
                                << QStringList{u"text KET: 1"_s, u"text PET: 1"_s};
    QTest::newRow("two filters") << Query{item, {}}.where(u"on"_s, true).where(u"n"_s, 1) << u"sub"_s
                                 << QStringList{u"text 1: 2"_s};
    // Four is the most filters allowed; five are refused in refusals_data(). The counted field may
    // itself be one of them.
    QTest::newRow("four filters")
        << Query{item, {}}.where(u"on"_s, true).where(u"n"_s, 1).where(u"sub"_s, u"1"_s).where(u"level"_s, u"KET"_s)
        << u"level"_s << QStringList{u"text KET: 1"_s};
    QTest::newRow("filter on the counted field") << Query{item, {}}.where(u"level"_s, u"KET"_s) << u"sub"_s
                                                 << QStringList{u"text 1: 1"_s, u"text 2: 1"_s};
    // The filter is the text "1", so only i1 matches; k and p have the integer 1.
    QTest::newRow("integer filter is not text") << Query{item, {}}.where(u"n"_s, u"1"_s) << u"level"_s
                                                << QStringList{u"integer 1: 1"_s};
    QTest::newRow("array contains") << Query{item, {}}.whereArrayContains(u"tags"_s, u"y"_s) << u"sub"_s
                                    << QStringList{u"text 1: 1"_s, u"text 2: 1"_s};
    QTest::newRow("in") << Query{item, {}}.whereIn(u"level"_s, {u"KET"_s, u"PET"_s}) << u"sub"_s
                        << QStringList{u"text 1: 2"_s, u"text 2: 1"_s};
    // Each value of the list matches its own kind: integer 1 finds k and p, text "1" finds i1.
    QTest::newRow("in of two kinds") << Query{item, {}}.whereIn(u"n"_s, {1, u"1"_s}) << u"level"_s
                                     << QStringList{u"integer 1: 1"_s, u"text KET: 1"_s, u"text PET: 1"_s};
    QTest::newRow("in with equality") << Query{item, {}}.whereIn(u"sub"_s, {u"1"_s, u"2"_s}).where(u"on"_s, true)
                                      << u"level"_s << QStringList{u"text KET: 1"_s, u"text PET: 1"_s};
    QTest::newRow("nothing matches") << Query{item, {}}.where(u"on"_s, 5) << u"level"_s << QStringList();
    QTest::newRow("field nobody has") << Query{item, {}} << u"nope"_s << QStringList();
    // A filter can look inside tags, but a list as a whole is no value to count by.
    QTest::newRow("list field gives nothing") << Query{item, {}} << u"tags"_s << QStringList();
    QTest::newRow("sub-collection") << Query{u"Item/k/sub"_s, {}} << u"level"_s << QStringList{u"text KET: 1"_s};
    QTest::newRow("empty collection") << Query{u"Nothing"_s, {}} << u"level"_s << QStringList();
}

void StoreCountTest::countBy()
{
    QFETCH(Query, where);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);
    seed();

    QCOMPARE(described(m_store->countBy(where, field)), expected);
    // The same documents, answered by the defaults. The lists must match in order too, so a change
    // to the order of one way has to be made in the other.
    DefaultAnswersStore defaults(*m_store);
    QCOMPARE(described(defaults.countBy(where, field)), expected);
}

void StoreCountTest::count_data()
{
    QTest::addColumn<Query>("where");
    QTest::addColumn<qint64>("expected");
    const QString item = u"Item"_s;

    // Counts documents, not values, so the three that a count by level passes over are included.
    QTest::newRow("whole collection") << Query{item, {}} << qint64(19);
    QTest::newRow("one filter") << Query{item, {}}.where(u"sub"_s, u"1"_s) << qint64(3);
    QTest::newRow("two filters") << Query{item, {}}.where(u"sub"_s, u"1"_s).where(u"on"_s, true) << qint64(2);
    QTest::newRow("array contains") << Query{item, {}}.whereArrayContains(u"tags"_s, u"y"_s) << qint64(2);
    QTest::newRow("in of two kinds") << Query{item, {}}.whereIn(u"sub"_s, {1, u"2"_s}) << qint64(3);
    // Matches k and p. i1 drops out because its n is text, and a because its n is 2.
    QTest::newRow("in with equality") << Query{item, {}}.whereIn(u"sub"_s, {u"1"_s, u"2"_s}).where(u"n"_s, 1)
                                      << qint64(2);
    // Only the document with a stored null matches; the one without the field does not.
    QTest::newRow("null") << Query{item, {}}.where(u"level"_s, QVariant()) << qint64(1);
    QTest::newRow("nothing matches") << Query{item, {}}.where(u"sub"_s, u"9"_s) << qint64(0);
    QTest::newRow("sub-collection") << Query{u"Item/k/sub"_s, {}} << qint64(1);
    QTest::newRow("empty collection") << Query{u"Nothing"_s, {}} << qint64(0);
}

void StoreCountTest::count()
{
    QFETCH(Query, where);
    QFETCH(qint64, expected);
    seed();

    QCOMPARE(m_store->count(where), expected);
    DefaultAnswersStore defaults(*m_store);
    QCOMPARE(defaults.count(where), expected);
}

void StoreCountTest::countsFollowWrites()
{
    m_store->set(u"Student/a"_s, {{u"group"_s, u"g1"_s}});
    m_store->set(u"Student/b"_s, {{u"group"_s, u"g1"_s}});
    m_store->update(u"Student/b"_s, {{u"group"_s, u"g2"_s}});
    // The batch adds c and removes a. With b moved to g2 before it, g2 has 2 and g1 nobody, so an
    // entry left over from an old value would show as a g1 line.
    m_store->commit(WriteBatch().set(u"Student/c"_s, {{u"group"_s, u"g2"_s}}).remove(u"Student/a"_s));
    const Query students{u"Student"_s, {}};
    QCOMPARE(described(m_store->countBy(students, u"group"_s)), QStringList{u"text g2: 2"_s});
    QCOMPARE(m_store->count(students), qint64(2));
    // Once its group is a list, c is no longer counted, so the entry of its former text must be
    // gone and only b is left.
    m_store->update(u"Student/c"_s, {{u"group"_s, QVariantList{u"g2"_s}}});
    QCOMPARE(described(m_store->countBy(students, u"group"_s)), QStringList{u"text g2: 1"_s});
}

void StoreCountTest::refusals_data()
{
    QTest::addColumn<Query>("where");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    const QString item = u"Item"_s;

    QTest::newRow("no field") << Query{item, {}} << QString() << u"no field to count by"_s;
    QTest::newRow("five filters")
        << Query{item, {}}.where(u"a"_s, 1).where(u"b"_s, 1).where(u"c"_s, 1).where(u"d"_s, 1).where(u"e"_s, 1)
        << u"level"_s << u"at most 4"_s;
    QTest::newRow("array contains with equality")
        << Query{item, {}}.whereArrayContains(u"tags"_s, 1).where(u"a"_s, 1) << u"level"_s << u"only filter"_s;
    QTest::newRow("map value") << Query{item, {}}.where(u"a"_s, QVariantMap()) << u"level"_s << u"map"_s;
    // Collection and document names alternate, so two parts name a document; "Item/k/sub", with
    // three, is a collection.
    QTest::newRow("document path") << Query{u"Item/a"_s, {}} << u"level"_s << u"not a valid collection path"_s;
}

void StoreCountTest::refusals()
{
    QFETCH(Query, where);
    QFETCH(QString, field);
    QFETCH(QString, message);
    const QString grouped = messageOf([&] { (void)m_store->countBy(where, field); });
    QVERIFY2(grouped.contains(message), qPrintable(grouped));
    // count() takes no field, so the row about the missing field applies to countBy() alone. The
    // other refusals must be the same for both.
    if (!field.isEmpty()) {
        const QString counted = messageOf([&] { (void)m_store->count(where); });
        QVERIFY2(counted.contains(message), qPrintable(counted));
    }
}

void StoreCountTest::countByPlanNeverScans_data()
{
    QTest::addColumn<Query>("where");
    const QString item = u"Item"_s;

    QTest::newRow("no filter") << Query{item, {}};
    QTest::newRow("one filter") << Query{item, {}}.where(u"on"_s, true);
    // No document has the field "a"; the row is about the form of the plan, not about what it
    // finds.
    QTest::newRow("four filters")
        << Query{item, {}}.where(u"on"_s, true).where(u"n"_s, 1).where(u"sub"_s, u"1"_s).where(u"a"_s, 1);
    QTest::newRow("array contains") << Query{item, {}}.whereArrayContains(u"tags"_s, u"y"_s);
    QTest::newRow("in with equality") << Query{item, {}}.whereIn(u"sub"_s, {u"1"_s, u"2"_s}).where(u"n"_s, 1);
}

void StoreCountTest::countByPlanNeverScans()
{
    QFETCH_GLOBAL(BackendKind, backend);
    QFETCH(Query, where);
    seed();

    QStringList plan;
    QString fault;
    if (backend == BackendKind::Embedded) {
        // countByPlan() is called on the concrete store. A cast to a reference throws if the
        // fixture opened another kind, rather than giving a null pointer.
        plan = dynamic_cast<SqliteDocumentStore &>(*m_store).countByPlan(where, u"level"_s);
        // The counted field's rows are a range of the index's key, and each filter a lookup by its full key.
        for (const QString &step : std::as_const(plan))
            if (step.startsWith(u"SCAN"_s) || step.contains(u"TEMP B-TREE"_s) || !step.contains(u"PRIMARY KEY"_s))
                fault = step;
    } else {
        plan = dynamic_cast<PostgresDocumentStore &>(*m_store).countByPlan(where, u"level"_s);
        for (const QString &step : std::as_const(plan))
            if (step.contains(u"Seq Scan"_s))
                fault = step;
    }
    // A plan without steps has no faults either, so it would pass the next check.
    QVERIFY(!plan.isEmpty());
    QVERIFY2(fault.isEmpty(), qPrintable(fault + u" in "_s + plan.join(u"; "_s)));
}

QTEST_GUILESS_MAIN(StoreCountTest)
#include "tst_store_counts.moc"
