/*
 * Checks how a list of parent identifiers is turned into lookups, one for each distinct
 * identifier. A lookup has three outcomes: a parent, no parent and no failure when it is missing,
 * or no parent with a failure text when the document cannot be read. init() stores p1, p2 and p3
 * afresh for every test, and single tests add odd documents beside them.
 */
#include "core/services/firebase_connect.h"
#include "support/temp_backend.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {
// The name is a QVariant so that a number can be stored to make the document unreadable. The other
// texts are built from the id, which shows whose data came back.
DocumentData parentDoc(const QString &id, const QVariant &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
            {QStringLiteral("familyName"), QString(id + QStringLiteral("-father"))}};
}

QStringList idsOf(const QList<ParentLookup> &lookups)
{
    QStringList ids;
    for (const ParentLookup &lookup : lookups)
        ids.append(lookup.id);
    return ids;
}
} // namespace

// Reading many parents at once, as lists of messages do for their receivers.
class ParentLookupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_backend.reset(); }

    void answersEveryDistinctIdentifierInOrder();
    void missingParentIsNeverAnotherOne();
    void unreadableParentFailsAlone();
    void identifiersThatNameNoParentAreMissing_data();
    void identifiersThatNameNoParentAreMissing();
    void noIdentifiersReadNothing();

private:
    std::unique_ptr<TempBackend> m_backend;
};

void ParentLookupTest::init()
{
    m_backend = std::make_unique<TempBackend>();
    for (const QString &id : {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")})
        m_backend->set(QStringLiteral("Parent/") + id, parentDoc(id, QString(id + QStringLiteral("-mother"))));
}

void ParentLookupTest::answersEveryDistinctIdentifierInOrder()
{
    // The repeated p3 is answered once, at its first place, and the order asked for is kept rather
    // than sorted.
    const QList<ParentLookup> found =
        await(FirebaseConnect().getParentLookups({QStringLiteral("p3"), QStringLiteral("p1"), QStringLiteral("p3"),
                                            QStringLiteral("p2")}));
    QCOMPARE(idsOf(found), (QStringList{QStringLiteral("p3"), QStringLiteral("p1"), QStringLiteral("p2")}));
    for (const ParentLookup &lookup : found) {
        QVERIFY(lookup.parent);
        // Checks that each lookup carries its own parent and not a neighbour's.
        QCOMPARE(lookup.parent->id, OptionalText(lookup.id));
        QCOMPARE(lookup.parent->name, OptionalText(lookup.id + QStringLiteral("-mother")));
        QVERIFY(lookup.failure.isEmpty());
    }
}

void ParentLookupTest::missingParentIsNeverAnotherOne()
{
    // A parent read before a missing one must not stand in for it.
    const QList<ParentLookup> found =
        await(FirebaseConnect().getParentLookups({QStringLiteral("p1"), QStringLiteral("gone")}));
    QCOMPARE(idsOf(found), (QStringList{QStringLiteral("p1"), QStringLiteral("gone")}));
    QVERIFY(found.at(0).parent);
    QVERIFY(!found.at(1).parent);
    // Missing is not a failure, so the text stays empty; this is how callers tell it from an
    // unreadable parent.
    QVERIFY(found.at(1).failure.isEmpty());
}

void ParentLookupTest::unreadableParentFailsAlone()
{
    m_backend->set(QStringLiteral("Parent/bad"), parentDoc(QStringLiteral("bad"), qint64(7)));
    const QList<ParentLookup> found =
        await(FirebaseConnect().getParentLookups({QStringLiteral("p1"), QStringLiteral("bad"), QStringLiteral("p2")}));
    QCOMPARE(found.size(), 3);
    // The parents on both sides of the bad one are still delivered.
    QVERIFY(found.at(0).parent && found.at(2).parent);
    QVERIFY(!found.at(1).parent);
    QVERIFY(found.at(1).failure.contains(QStringLiteral("name")));
}

void ParentLookupTest::identifiersThatNameNoParentAreMissing_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << QString();
    // Joined to "Parent/", this gives the path of a document the test really stores, so a lookup
    // that merely joined the text would find it.
    QTest::newRow("path into another collection") << QStringLiteral("p1/message/x");
    // The full path of a stored parent is not its identifier and must not be accepted as one.
    QTest::newRow("parent path") << QStringLiteral("Parent/p1");
}

void ParentLookupTest::identifiersThatNameNoParentAreMissing()
{
    QFETCH(QString, id);
    // Has a readable name, so finding it by mistake would yield a parent and fail the test.
    m_backend->set(QStringLiteral("Parent/p1/message/x"), parentDoc(QStringLiteral("x"), QStringLiteral("Nested")));
    const QList<ParentLookup> found = await(FirebaseConnect().getParentLookups({id}));
    QCOMPARE(found.size(), 1);
    // The identifier comes back exactly as given, even when it is empty or contains slashes.
    QCOMPARE(found.first().id, id);
    QVERIFY(!found.first().parent);
    QVERIFY(found.first().failure.isEmpty());
}

void ParentLookupTest::noIdentifiersReadNothing()
{
    // An empty request succeeds with an empty list.
    QVERIFY(await(FirebaseConnect().getParentLookups({})).isEmpty());
}

QTEST_GUILESS_MAIN(ParentLookupTest)
#include "tst_parent_lookup.moc"
