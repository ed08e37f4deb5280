#include "core/services/firebase_connect.h"
#include "support/seed_documents.h"
#include "support/temp_backend.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {
QStringList idsOf(const QList<ArchiveStudent> &entries)
{
    QStringList ids;
    for (const ArchiveStudent &entry : entries)
        ids.append(entry.student.id.value_or(QString()));
    return ids;
}

DocumentData currentSession(const QString &id, bool current)
{
    return seed::session(id, QStringLiteral("2025-09-15"), current);
}
} // namespace

// The data service's operations on terms, pre-registrations and past groups.
class FirebaseConnectTermsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_backend = std::make_unique<TempBackend>(); }
    void cleanup() { m_backend.reset(); }

    void archiveStudentsAreThoseWhoWereInTheGroup();
    void groupsBySessionFindBothFlyersSpellings_data();
    void groupsBySessionFindBothFlyersSpellings();
    void openSessionLeavesOneCurrent();
    void openSessionChangesNothingWhenItFails();
    void endCurrentSessionEndsEveryCurrentOne();
    void admitPreRegisteredGoesByDocumentId_data();
    void admitPreRegisteredGoesByDocumentId();
    void admitPreRegisteredRefusals_data();
    void admitPreRegisteredRefusals();
    void preRegisteredStreamKeepsReadableEntries();
    void parentsAreReadTogether();

private:
    std::unique_ptr<TempBackend> m_backend;
};

void FirebaseConnectTermsTest::archiveStudentsAreThoseWhoWereInTheGroup()
{
    TempBackend &store = *m_backend;
    store.set(QStringLiteral("Parent/p1"), seed::parent(QStringLiteral("p1"), QStringLiteral("Ann"), QStringLiteral("0555")));
    // Moved on, moved on with a missing parent, still in the group, back in it, elsewhere.
    store.set(QStringLiteral("Student/a"), seed::student(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("p1"), QStringLiteral("g9"), {QStringLiteral("old1")}));
    DocumentData movedWithoutParent = seed::student(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("gone"), QStringLiteral("g9"));
    movedWithoutParent.insert(QStringLiteral("oldGroups"), QVariantList{QVariant(), QStringLiteral("old1")});
    store.set(QStringLiteral("Student/b"), movedWithoutParent);
    store.set(QStringLiteral("Student/c"), seed::student(QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("p1"), QStringLiteral("old1")));
    store.set(QStringLiteral("Student/d"), seed::student(QStringLiteral("d"), QStringLiteral("D"), QStringLiteral("p1"), QStringLiteral("old1"), {QStringLiteral("old1")}));
    store.set(QStringLiteral("Student/e"), seed::student(QStringLiteral("e"), QStringLiteral("E"), QStringLiteral("p1"), QStringLiteral("g9"), {QStringLiteral("g8")}));

    FirebaseConnect service;
    QVERIFY(await(service.getArchiveStudents(QStringLiteral("nothing"))).isEmpty());
    QVERIFY(!failureOf(service.getArchiveStudents(QString())).isEmpty());
    const QList<ArchiveStudent> found = await(service.getArchiveStudents(QStringLiteral("old1")));
    QCOMPARE(idsOf(found), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    QCOMPARE(found[0].parent.id, OptionalText(QStringLiteral("p1")));
    QVERIFY2(!found[1].parent.id.has_value(), "a missing parent must not show the previous student's parent");
    QCOMPARE(found[2].parent.name, OptionalText(QStringLiteral("Ann")));
}

void FirebaseConnectTermsTest::groupsBySessionFindBothFlyersSpellings_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Flyers") << QStringLiteral("Flyers") << QStringList{QStringLiteral("g1"), QStringLiteral("g2")};
    QTest::newRow("Flayers") << QStringLiteral("Flayers") << QStringList{QStringLiteral("g1"), QStringLiteral("g2")};
    QTest::newRow("KET") << QStringLiteral("KET") << QStringList{QStringLiteral("g3")};
    QTest::newRow("Movers") << QStringLiteral("Movers") << QStringList{};
}

void FirebaseConnectTermsTest::groupsBySessionFindBothFlyersSpellings()
{
    QFETCH(QString, level);
    QFETCH(QStringList, expected);
    const QString name = QStringLiteral("Group 1");
    m_backend->set(QStringLiteral("Group/g2"), seed::group(QStringLiteral("g2"), name, QStringLiteral("s0"), QStringLiteral("Flyers"), QStringLiteral("1")));
    m_backend->set(QStringLiteral("Group/g1"), seed::group(QStringLiteral("g1"), name, QStringLiteral("s0"), QStringLiteral("Flayers"), QStringLiteral("1")));
    m_backend->set(QStringLiteral("Group/g3"), seed::group(QStringLiteral("g3"), name, QStringLiteral("s0"), QStringLiteral("KET"), QStringLiteral("1")));
    m_backend->set(QStringLiteral("Group/g4"), seed::group(QStringLiteral("g4"), name, QStringLiteral("s1"), QStringLiteral("Flayers"), QStringLiteral("1")));
    m_backend->set(QStringLiteral("Group/g5"), seed::group(QStringLiteral("g5"), name, QStringLiteral("s0"), QStringLiteral("Flayers"), QStringLiteral("2")));
    QStringList ids;
    for (const GroupModel &found : await(FirebaseConnect().getGroupsBySession(QStringLiteral("s0"), level, QStringLiteral("1"))))
        ids.append(found.id.value_or(QString()));
    QCOMPARE(ids, expected);
}

void FirebaseConnectTermsTest::openSessionLeavesOneCurrent()
{
    m_backend->set(QStringLiteral("Session/a"), currentSession(QStringLiteral("a"), true));
    m_backend->set(QStringLiteral("Session/b"), currentSession(QStringLiteral("b"), false));
    m_backend->set(QStringLiteral("Session/c"), currentSession(QStringLiteral("c"), true));
    await(FirebaseConnect().openSession(QStringLiteral("n"), currentSession(QStringLiteral("n"), true)));
    QCOMPARE(await(FirebaseConnect().getCurrentSession()), QStringLiteral("n"));
    QCOMPARE(await(FirebaseConnect().getOldSessions()).size(), 3);
}

void FirebaseConnectTermsTest::openSessionChangesNothingWhenItFails()
{
    m_backend->set(QStringLiteral("Session/a"), currentSession(QStringLiteral("a"), true));
    m_backend->set(QStringLiteral("Session/b"), currentSession(QStringLiteral("b"), false));
    // A new session under an identifier already taken is refused, and with it the rest.
    const QString failure = failureOf(FirebaseConnect().openSession(QStringLiteral("b"), currentSession(QStringLiteral("b"), true)));
    QVERIFY2(failure.contains(QStringLiteral("already exists")), qPrintable(failure));
    QCOMPARE(await(FirebaseConnect().getCurrentSession()), QStringLiteral("a"));
    QCOMPARE(m_backend->get(QStringLiteral("Session/b"))->data, currentSession(QStringLiteral("b"), false));
}

void FirebaseConnectTermsTest::endCurrentSessionEndsEveryCurrentOne()
{
    m_backend->set(QStringLiteral("Session/a"), currentSession(QStringLiteral("a"), true));
    m_backend->set(QStringLiteral("Session/b"), currentSession(QStringLiteral("b"), false));
    m_backend->set(QStringLiteral("Session/c"), currentSession(QStringLiteral("c"), true));
    QCOMPARE(await(FirebaseConnect().endCurrentSession()), 2);
    QVERIFY(!failureOf(FirebaseConnect().getCurrentSession()).isEmpty());
    QCOMPARE(await(FirebaseConnect().getOldSessions()).size(), 3);
    QCOMPARE(m_backend->get(QStringLiteral("Session/a"))->data, currentSession(QStringLiteral("a"), false));
    QCOMPARE(await(FirebaseConnect().endCurrentSession()), 0);
}

void FirebaseConnectTermsTest::admitPreRegisteredGoesByDocumentId_data()
{
    QTest::addColumn<QVariant>("idField");
    QTest::newRow("id as its document") << QVariant(QStringLiteral("r1"));
    QTest::newRow("id of another document") << QVariant(QStringLiteral("other"));
    QTest::newRow("no id") << QVariant();
}

void FirebaseConnectTermsTest::admitPreRegisteredGoesByDocumentId()
{
    QFETCH(QVariant, idField);
    m_backend->set(QStringLiteral("Parent/p1"), seed::parent(QStringLiteral("p1"), QStringLiteral("Ann"), QStringLiteral("0555")));
    DocumentData pending = seed::preRegistration(QStringLiteral("r1"), QStringLiteral("Zoe"), QStringLiteral("p1"), QStringLiteral("1 / 2 / 2018"));
    pending.insert(QStringLiteral("id"), idField);
    m_backend->set(QStringLiteral("PreRegistered/r1"), pending);
    await(FirebaseConnect().admitPreRegistered(QStringLiteral("r1")));
    QVERIFY(m_backend->all(QStringLiteral("PreRegistered")).isEmpty());
    const QList<Document> students = m_backend->all(QStringLiteral("Student"));
    QCOMPARE(students.size(), 1);
    const Document &admitted = students.first();
    QCOMPARE(admitted.id, QStringLiteral("r1"));
    QCOMPARE(admitted.data.value(QStringLiteral("id")).toString(), QStringLiteral("r1"));
    QVERIFY(!admitted.data.contains(QStringLiteral("oldGroups")));
    QCOMPARE(admitted.data.value(QStringLiteral("level")).toString(), QStringLiteral("Starters"));
    QCOMPARE(admitted.data.value(QStringLiteral("parent")), seed::reference(QStringLiteral("Parent/p1")));
    QCOMPARE(admitted.data.size(), PreRegistered::keys().size());
}

void FirebaseConnectTermsTest::admitPreRegisteredRefusals_data()
{
    QTest::addColumn<DocumentData>("pending");
    QTest::addColumn<QString>("message");
    const DocumentData good = seed::preRegistration(QStringLiteral("r1"), QStringLiteral("Zoe"), QStringLiteral("p1"), QString());
    DocumentData noParent = good;
    noParent.remove(QStringLiteral("parent"));
    DocumentData numberAsName = good;
    numberAsName.insert(QStringLiteral("name"), qint64(7));
    QTest::newRow("student of that id exists") << good << QStringLiteral("already exists (Kept Family)");
    QTest::newRow("no parent") << noParent << QStringLiteral("names no parent");
    QTest::newRow("parent not stored")
        << seed::preRegistration(QStringLiteral("r1"), QStringLiteral("Zoe"), QStringLiteral("ghost"), QString())
        << QStringLiteral("ghost");
    QTest::newRow("unreadable") << numberAsName << QStringLiteral("\"name\"");
    QTest::newRow("gone") << DocumentData() << QStringLiteral("no longer pending");
}

void FirebaseConnectTermsTest::admitPreRegisteredRefusals()
{
    QFETCH(DocumentData, pending);
    QFETCH(QString, message);
    m_backend->set(QStringLiteral("Parent/p1"), seed::parent(QStringLiteral("p1"), QStringLiteral("Ann"), QStringLiteral("0555")));
    if (!pending.isEmpty())
        m_backend->set(QStringLiteral("PreRegistered/r1"), pending);
    const bool studentExists = QByteArray(QTest::currentDataTag()).startsWith("student");
    const DocumentData kept = seed::student(QStringLiteral("r1"), QStringLiteral("Kept"), QStringLiteral("p1"),
                                            QStringLiteral("g7"), {QStringLiteral("g6")});
    if (studentExists)
        m_backend->set(QStringLiteral("Student/r1"), kept);
    const QString failure = failureOf(FirebaseConnect().admitPreRegistered(QStringLiteral("r1")));
    QVERIFY2(failure.contains(message), qPrintable(failure));
    // Nothing changed: the student keeps their group and history, the card stays.
    QCOMPARE(m_backend->all(QStringLiteral("PreRegistered")).size(), pending.isEmpty() ? 0 : 1);
    if (studentExists)
        QCOMPARE(m_backend->get(QStringLiteral("Student/r1"))->data, kept);
    else
        QVERIFY(m_backend->all(QStringLiteral("Student")).isEmpty());
}

void FirebaseConnectTermsTest::preRegisteredStreamKeepsReadableEntries()
{
    DocumentData noParent = seed::preRegistration(QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("p1"), QString());
    noParent.remove(QStringLiteral("parent"));
    m_backend->set(QStringLiteral("PreRegistered/a"), seed::preRegistration(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("p1"), QString()));
    m_backend->set(QStringLiteral("PreRegistered/b"), {{QStringLiteral("name"), qint64(3)}});
    m_backend->set(QStringLiteral("PreRegistered/c"), noParent);
    QObject owner;
    RecordStream<PendingPreRegistration> *stream = FirebaseConnect().getPreRegisteredStream(&owner);
    QTRY_VERIFY(stream->hasData());
    QVERIFY(stream->error().isEmpty());
    const QList<PendingPreRegistration> &entries = stream->latest();
    QCOMPARE(entries.size(), 3);
    QVERIFY(entries[0].canAdmit());
    QCOMPARE(entries[0].parentId(), OptionalText(QStringLiteral("p1")));
    QCOMPARE(entries[1].documentId, QStringLiteral("b"));
    QVERIFY(!entries[1].record.has_value());
    QVERIFY2(entries[1].problem.contains(QStringLiteral("\"name\"")), qPrintable(entries[1].problem));
    QVERIFY(entries[2].record.has_value());
    QVERIFY(entries[2].problem.contains(QStringLiteral("names no parent")));
}

void FirebaseConnectTermsTest::parentsAreReadTogether()
{
    m_backend->set(QStringLiteral("Parent/p1"), seed::parent(QStringLiteral("p1"), QStringLiteral("Ann"), QStringLiteral("0555")));
    m_backend->set(QStringLiteral("Parent/p2"), seed::parent(QStringLiteral("p2"), QStringLiteral("Lina"), QStringLiteral("0556")));
    m_backend->set(QStringLiteral("Parent/bad"), {{QStringLiteral("name"), true}});
    const QHash<QString, ParentModel> parents = await(FirebaseConnect().getParents(
        {QStringLiteral("p1"), QStringLiteral("gone"), QStringLiteral("bad"), QStringLiteral("p2"), QStringLiteral("p1")}));
    QCOMPARE(parents.size(), 2);
    QCOMPARE(parents.value(QStringLiteral("p2")).name, OptionalText(QStringLiteral("Lina")));
}

QTEST_GUILESS_MAIN(FirebaseConnectTermsTest)
#include "tst_firebase_connect_terms.moc"
