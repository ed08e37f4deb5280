/*
 * Seeds a store with a small school, runs term, pre-registration, past-group and parent operations
 * of FirebaseConnect on it, and checks both the answers and the documents left behind. The service
 * is never handed m_backend, yet it must see that store, so the backend has to exist before a
 * FirebaseConnect is used. Asynchronous results are unwrapped with await(), or with failureOf()
 * where the call is expected to fail. The _data() functions supply the rows that the test of the
 * same name fetches.
 */
#include "core/services/firebase_connect.h"
#include "support/small_school.h"
#include "support/temp_backend.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {
// An entry without an id becomes an empty string instead of being skipped, so the list keeps its
// length and a comparison shows the gap.
QStringList idsOf(const QList<ArchiveStudent> &entries)
{
    QStringList ids;
    for (const ArchiveStudent &entry : entries)
        ids.append(entry.student.id.value_or(QString()));
    return ids;
}

const QString kParentId = QStringLiteral("p1");

// Holds just a name and a level; the tests add an id, a parent or a broken value on top.
DocumentData pendingFields(const QString &name)
{
    return {{PreRegistered::Key::name, name}, {PreRegistered::Key::level, QStringLiteral("Starters")}};
}
} // namespace

// The data service's operations on terms, pre-registrations and past groups.
class FirebaseConnectTermsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so no row sees documents
    // left by another.
    void init() { m_backend = std::make_unique<TempBackend>(); }
    // Runs after a failed check too, so a broken test does not leave its store to the next one.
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
    DocumentData movedWithoutParent = SmallSchool::studentFields(QStringLiteral("B"), QStringLiteral("g9"));
    // The null in front of "old1" checks that an empty history entry neither stops the search nor
    // hides the match after it.
    movedWithoutParent.insert(StudentModel::Key::oldGroups, QVariantList{QVariant(), QStringLiteral("old1")});
    // Moved on, moved on with a missing parent, still in the group, back in it, elsewhere.
    SmallSchool(*m_backend)
        .parent(kParentId, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("0555"))
        .student(QStringLiteral("a"), kParentId, SmallSchool::studentFields(QStringLiteral("A"), QStringLiteral("g9"), {QStringLiteral("old1")}))
        .student(QStringLiteral("b"), QStringLiteral("gone"), movedWithoutParent)
        .student(QStringLiteral("c"), kParentId, SmallSchool::studentFields(QStringLiteral("C"), QStringLiteral("old1")))
        .student(QStringLiteral("d"), kParentId, SmallSchool::studentFields(QStringLiteral("D"), QStringLiteral("old1"), {QStringLiteral("old1")}))
        .student(QStringLiteral("e"), kParentId, SmallSchool::studentFields(QStringLiteral("E"), QStringLiteral("g9"), {QStringLiteral("g8")}));

    FirebaseConnect service;
    // A group that nobody was in gives an empty list, while a null group identifier is a failure.
    // The two must stay distinct.
    QVERIFY(await(service.getArchiveStudents(QStringLiteral("nothing"))).isEmpty());
    QVERIFY(!failureOf(service.getArchiveStudents(QString())).isEmpty());
    const QList<ArchiveStudent> found = await(service.getArchiveStudents(QStringLiteral("old1")));
    // Student d matches twice, by present group and by history, but is listed once. Student e has
    // only g9 and g8 and is left out.
    QCOMPARE(idsOf(found), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    QCOMPARE(found[0].parent.id, OptionalText(QStringLiteral("p1")));
    QVERIFY2(!found[1].parent.id.has_value(), "a missing parent must not show the previous student's parent");
    // Student c comes after the one whose parent is missing and still gets Ann, so a missing
    // parent does not affect later entries.
    QCOMPARE(found[2].parent.name, OptionalText(QStringLiteral("Ann")));
}

void FirebaseConnectTermsTest::groupsBySessionFindBothFlyersSpellings_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("expected");
    // Group g1 is stored as "Flayers" and g2 as "Flyers"; asking for either spelling must find
    // both.
    QTest::newRow("Flyers") << QStringLiteral("Flyers") << QStringList{QStringLiteral("g1"), QStringLiteral("g2")};
    QTest::newRow("Flayers") << QStringLiteral("Flayers") << QStringList{QStringLiteral("g1"), QStringLiteral("g2")};
    QTest::newRow("KET") << QStringLiteral("KET") << QStringList{QStringLiteral("g3")};
    // A level without groups is an empty answer, not a failure.
    QTest::newRow("Movers") << QStringLiteral("Movers") << QStringList{};
}

void FirebaseConnectTermsTest::groupsBySessionFindBothFlyersSpellings()
{
    QFETCH(QString, level);
    QFETCH(QStringList, expected);
    const QString name = QStringLiteral("Group 1");
    // Groups g4 and g5 are near misses: g4 has the right level but session s1, and g5 differs only
    // in its last value, "2" instead of "1". Storing g2 before g1 keeps insertion order from
    // matching the expected order by accident.
    SmallSchool(*m_backend)
        .group(QStringLiteral("g2"), name, QStringLiteral("s0"), QStringLiteral("Flyers"), QStringLiteral("1"))
        .group(QStringLiteral("g1"), name, QStringLiteral("s0"), QStringLiteral("Flayers"), QStringLiteral("1"))
        .group(QStringLiteral("g3"), name, QStringLiteral("s0"), QStringLiteral("KET"), QStringLiteral("1"))
        .group(QStringLiteral("g4"), name, QStringLiteral("s1"), QStringLiteral("Flayers"), QStringLiteral("1"))
        .group(QStringLiteral("g5"), name, QStringLiteral("s0"), QStringLiteral("Flayers"), QStringLiteral("2"));
    QStringList ids;
    for (const GroupModel &found : await(FirebaseConnect().getGroupsBySession(QStringLiteral("s0"), level, QStringLiteral("1"))))
        ids.append(found.id.value_or(QString()));
    // Comparing lists makes order count: g1 must come before g2.
    QCOMPARE(ids, expected);
}

void FirebaseConnectTermsTest::openSessionLeavesOneCurrent()
{
    // Two sessions start out current, so opening a new one has to end a and c both, not just the
    // first it finds.
    SmallSchool(*m_backend).session(QStringLiteral("a"), true);
    SmallSchool(*m_backend).session(QStringLiteral("b"), false);
    SmallSchool(*m_backend).session(QStringLiteral("c"), true);
    const SessionModel opened{QStringLiteral("n"), QStringLiteral("2026-02-02"), QStringLiteral("2026-06-26"), true};
    await(FirebaseConnect().openSession(QStringLiteral("n"), opened.toJson()));
    QCOMPARE(await(FirebaseConnect().getCurrentSession()), QStringLiteral("n"));
    // The old ones are a, b and c. Only b was old before, so the count of 3 shows that a and c
    // were ended and that n is not among them.
    QCOMPARE(await(FirebaseConnect().getOldSessions()).size(), 3);
}

void FirebaseConnectTermsTest::openSessionChangesNothingWhenItFails()
{
    SmallSchool(*m_backend).session(QStringLiteral("a"), true);
    SmallSchool(*m_backend).session(QStringLiteral("b"), false);
    // A new session under an identifier already taken is refused, and with it the rest.
    const DocumentData before = m_backend->get(QStringLiteral("Session/b"))->data;
    // Its dates differ from what b holds, so a partial overwrite would show in the comparison with
    // the earlier data.
    const SessionModel replacement{QStringLiteral("b"), QStringLiteral("2026-02-02"), QStringLiteral("2026-06-26"), true};
    const QString failure = failureOf(FirebaseConnect().openSession(QStringLiteral("b"), replacement.toJson()));
    QVERIFY2(failure.contains(QStringLiteral("already exists")), qPrintable(failure));
    // Session a is still current, so a refused opening must not leave the previous session ended.
    QCOMPARE(await(FirebaseConnect().getCurrentSession()), QStringLiteral("a"));
    QCOMPARE(m_backend->get(QStringLiteral("Session/b"))->data, before);
}

void FirebaseConnectTermsTest::endCurrentSessionEndsEveryCurrentOne()
{
    SmallSchool(*m_backend).session(QStringLiteral("a"), true);
    SmallSchool(*m_backend).session(QStringLiteral("b"), false);
    SmallSchool(*m_backend).session(QStringLiteral("c"), true);
    // The result counts the sessions that were ended: a and c give 2, and b, already ended, is not
    // counted.
    QCOMPARE(await(FirebaseConnect().endCurrentSession()), 2);
    // With no current session the question fails; it does not answer with an empty identifier.
    QVERIFY(!failureOf(FirebaseConnect().getCurrentSession()).isEmpty());
    QCOMPARE(await(FirebaseConnect().getOldSessions()).size(), 3);
    // Comparing the whole document shows that only the flag changed: the id is kept and no field
    // is added.
    QCOMPARE(m_backend->get(QStringLiteral("Session/a"))->data,
             (DocumentData{{SessionModel::Key::id, QStringLiteral("a")}, {SessionModel::Key::isCurrent, false}}));
    // A second call finds nothing to end and reports 0 without failing.
    QCOMPARE(await(FirebaseConnect().endCurrentSession()), 0);
}

void FirebaseConnectTermsTest::admitPreRegisteredGoesByDocumentId_data()
{
    // The column is a QVariant so that one row can pass an invalid value where the others pass
    // text.
    QTest::addColumn<QVariant>("idField");
    QTest::newRow("id as its document") << QVariant(QStringLiteral("r1"));
    QTest::newRow("id of another document") << QVariant(QStringLiteral("other"));
    QTest::newRow("no id") << QVariant();
}

void FirebaseConnectTermsTest::admitPreRegisteredGoesByDocumentId()
{
    QFETCH(QVariant, idField);
    DocumentData fields = pendingFields(QStringLiteral("Zoe"));
    // Whatever the id field says, the document is stored as r1 and must be admitted under that
    // name.
    fields.insert(PreRegistered::Key::id, idField);
    SmallSchool(*m_backend)
        .parent(kParentId, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("0555"))
        .preRegistration(QStringLiteral("r1"), kParentId, fields);
    await(FirebaseConnect().admitPreRegistered(QStringLiteral("r1")));
    // Admission is a move: the pending entry disappears and exactly one student takes its place.
    QVERIFY(m_backend->all(QStringLiteral("PreRegistered")).isEmpty());
    const QList<Document> students = m_backend->all(QStringLiteral("Student"));
    QCOMPARE(students.size(), 1);
    const Document &admitted = students.first();
    QCOMPARE(admitted.id, QStringLiteral("r1"));
    // The field is rewritten to match the document, so the row that stored "other" also ends with
    // "r1".
    QCOMPARE(admitted.data.value(QStringLiteral("id")).toString(), QStringLiteral("r1"));
    // A newly admitted student has no history, and the key is absent rather than present with an
    // empty list.
    QVERIFY(!admitted.data.contains(QStringLiteral("oldGroups")));
    QCOMPARE(admitted.data.value(QStringLiteral("level")).toString(), QStringLiteral("Starters"));
    // The parent must still be a DocumentReference after the move; a plain text path would not
    // compare equal.
    QCOMPARE(admitted.data.value(QStringLiteral("parent")), QVariant::fromValue(DocumentReference{QStringLiteral("Parent/p1")}));
    // The student has as many fields as a pre-registration has keys, which catches a field dropped
    // or added on the way.
    QCOMPARE(admitted.data.size(), PreRegistered::keys().size());
}

void FirebaseConnectTermsTest::admitPreRegisteredRefusals_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("parentId");
    // These values are laid over the usual fields before storing, so each row states only what it
    // breaks.
    QTest::addColumn<DocumentData>("changes");
    QTest::addColumn<bool>("studentExists");
    QTest::addColumn<QString>("message");
    QTest::newRow("student of that id exists") << true << kParentId << DocumentData() << true
                                               << QStringLiteral("already exists (Kept Family)");
    // The row passes kParentId as well, so it relies on preRegistration() letting a parent already
    // given in the fields win.
    QTest::newRow("no parent") << true << kParentId << DocumentData{{PreRegistered::Key::parent, QVariant()}} << false
                               << QStringLiteral("names no parent");
    // Only kParentId is stored as a parent, so the reference to "ghost" points at nothing, and the
    // message must name it.
    QTest::newRow("parent not stored") << true << QStringLiteral("ghost") << DocumentData() << false
                                       << QStringLiteral("ghost");
    QTest::newRow("unreadable") << true << kParentId << DocumentData{{PreRegistered::Key::name, qint64(7)}} << false
                                << QStringLiteral("\"name\"");
    QTest::newRow("gone") << false << kParentId << DocumentData() << false << QStringLiteral("no longer pending");
}

void FirebaseConnectTermsTest::admitPreRegisteredRefusals()
{
    QFETCH(bool, pending);
    QFETCH(QString, parentId);
    QFETCH(DocumentData, changes);
    QFETCH(bool, studentExists);
    QFETCH(QString, message);
    SmallSchool school(*m_backend);
    school.parent(kParentId, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("0555"));
    DocumentData fields = pendingFields(QStringLiteral("Zoe"));
    // Existing keys are replaced: in the "unreadable" row the name "Zoe" becomes the number 7.
    fields.insert(changes);
    if (pending)
        school.preRegistration(QStringLiteral("r1"), parentId, fields);
    if (studentExists)
        school.student(QStringLiteral("r1"), kParentId,
                       SmallSchool::studentFields(QStringLiteral("Kept"), QStringLiteral("g7"), {QStringLiteral("g6")}));
    // Taken before the call so that the student can be compared afterwards. It is empty when no
    // student was stored, so it is read only under studentExists.
    const std::optional<Document> kept = m_backend->get(QStringLiteral("Student/r1"));
    const QString failure = failureOf(FirebaseConnect().admitPreRegistered(QStringLiteral("r1")));
    QVERIFY2(failure.contains(message), qPrintable(failure));
    // Nothing changed: the student keeps their group and history, the card stays.
    QCOMPARE(m_backend->all(QStringLiteral("PreRegistered")).size(), pending ? 1 : 0);
    QCOMPARE(m_backend->all(QStringLiteral("Student")).size(), studentExists ? 1 : 0);
    if (studentExists)
        QCOMPARE(m_backend->get(QStringLiteral("Student/r1"))->data, kept->data);
}

void FirebaseConnectTermsTest::preRegisteredStreamKeepsReadableEntries()
{
    SmallSchool(*m_backend)
        .preRegistration(QStringLiteral("a"), kParentId, pendingFields(QStringLiteral("A")))
        .preRegistration(QStringLiteral("c"), kParentId, {{PreRegistered::Key::parent, QVariant()}});
    // Written directly to the store because its name is a number, which no readable
    // pre-registration has.
    m_backend->set(QStringLiteral("PreRegistered/b"), {{PreRegistered::Key::name, qint64(3)}});
    // Being local, the owner is destroyed before cleanup() drops the backend.
    QObject owner;
    RecordStream<PendingPreRegistration> *stream = FirebaseConnect().getPreRegisteredStream(&owner);
    // The first data arrives through the event loop, so the check is retried while events are
    // processed.
    QTRY_VERIFY(stream->hasData());
    // One unreadable document must not turn into an error of the whole stream.
    QVERIFY(stream->error().isEmpty());
    const QList<PendingPreRegistration> &entries = stream->latest();
    // All three are listed in order of identifier, although b was stored last; the unreadable one
    // is reported, not dropped.
    QCOMPARE(entries.size(), 3);
    QVERIFY(entries[0].canAdmit());
    QCOMPARE(entries[0].parentId(), OptionalText(kParentId));
    QCOMPARE(entries[1].documentId, QStringLiteral("b"));
    // There is no record, but documentId and problem are set, so the entry can still be told apart
    // and explained.
    QVERIFY(!entries[1].record.has_value());
    QVERIFY2(entries[1].problem.contains(QStringLiteral("\"name\"")), qPrintable(entries[1].problem));
    // Being readable is not enough to be admitted: c has a record and a problem at once.
    QVERIFY(entries[2].record.has_value());
    QVERIFY(entries[2].problem.contains(QStringLiteral("names no parent")));
}

void FirebaseConnectTermsTest::parentsAreReadTogether()
{
    SmallSchool(*m_backend)
        .parent(QStringLiteral("p1"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("0555"))
        .parent(QStringLiteral("p2"), QStringLiteral("Lina"), QStringLiteral("Omar"), QStringLiteral("0556"));
    m_backend->set(QStringLiteral("Parent/bad"), {{ParentModel::Key::name, true}});
    const QHash<QString, ParentModel> parents = await(FirebaseConnect().getParents(
        {QStringLiteral("p1"), QStringLiteral("gone"), QStringLiteral("bad"), QStringLiteral("p2"), QStringLiteral("p1")}));
    // Five identifiers give two parents: the repeated p1 counts once, and the missing and the
    // unreadable one are left out without failing the call. getParentLookups() differs in that it
    // reports those two.
    QCOMPARE(parents.size(), 2);
    QCOMPARE(parents.value(QStringLiteral("p2")).name, OptionalText(QStringLiteral("Lina")));
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(FirebaseConnectTermsTest)
#include "tst_firebase_connect_terms.moc"
