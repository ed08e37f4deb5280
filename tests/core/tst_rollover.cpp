// "Open the next term" and its undo, on both backends: what the rollover writes and
// records, what refuses it, that a failure part-way leaves nothing, and that the undo
// puts back exactly what it changed, or names what changed since and changes nothing.

#include "core/clock.h"
#include "core/services/firebase_connect.h"
#include "core/services/next_term_plan.h"
#include "support/small_school.h"
#include "support/store_faults.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QFileInfo>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// Expected in the failure both when the rollover's write is refused and when the undo's is.
const QString kRefused = kRefusedByStore;
// The account init signs in, and the value expected in the record's "by" and "undoneBy" fields.
const QString kAdmin = u"head@school.test"_s;


using Snapshot = QMap<QString, DocumentData>;

} // namespace

// Each test starts from the term stored by init, builds a plan from a fresh preview, and mostly
// passes it to openNextTerm through rollOver. Checks that nothing changed compare two snapshots of
// the whole store, so a stray write to any document fails them. The clock is fixed and an
// administrator is signed in for the length of each test; a test that needs otherwise changes it
// itself.
class RolloverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup();

    void previewListsTheTermsGroupsAndStudents();
    void rolloverWritesAndRecordsEverything();
    void refusals_data();
    void refusals();
    void undoPutsBackExactlyWhatChanged();
    void undoRefusedAfterAChange_data();
    void undoRefusedAfterAChange();
    void undoLeavesNothingWhenAWriteFails();
    void archiveListsEachPastGroupsStudents();

private:
    TempBackend &backend() { return *m_backend; }
    // Maps each document's path to its data. Being sorted by path, two snapshots compare equal
    // whatever order the store lists its documents in.
    Snapshot snapshot();
    NextTermPlan plan();
    NextTermOutcome rollOver(const NextTermPlan &plan);
    // Gives an empty string both when the field is empty and when it is missing. The student must
    // still be stored, because the result of the read is dereferenced unchecked.
    QString newGroupOf(const QString &studentId);

    std::unique_ptr<TempBackend> m_backend;
};

void RolloverTest::init()
{
    {
        // The macro declares a local variable named backend, which hides the member function
        // backend(). The inner block ends its life, so that the calls below reach the function
        // again.
        QFETCH_GLOBAL(BackendKind, backend);
        if (backend == BackendKind::Server)
            VANTORA_NEED_TEST_SERVER();
        m_backend = std::make_unique<TempBackend>(backend);
    }
    // The record's "at" field and the date in the backup's name are compared with this moment, so
    // it has to be set before a rollover runs.
    Clock::setFixed(QDateTime(QDate(2026, 6, 30), QTime(14, 5, 12), Qt::UTC));
    // This term (now) with Starters 1, Starters 4, Flyers 2 as stored ("Flayers") and
    // CAE 4; an earlier term (old) with one group; a student without a group.
    SmallSchool(backend())
        .session(u"old"_s, false, {{u"startDate"_s, u"2025-01-05"_s}, {u"endDate"_s, u"2025-06-30"_s}})
        .session(u"now"_s, true, {{u"startDate"_s, u"2025-09-15"_s}, {u"endDate"_s, u"2026-06-30"_s}})
        .teacher(u"t1"_s, u"Nadia"_s, u"Haddad"_s)
        .teacher(u"t2"_s, u"Karim"_s, u"Larbi"_s)
        .group(u"gOld"_s, u"Group 1"_s, u"old"_s, u"Pre-Starters"_s, u"4"_s)
        .group(u"g1"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"1"_s, u"t1"_s)
        .group(u"g2"_s, u"Group 1"_s, u"now"_s, u"Starters"_s, u"4"_s, u"t2"_s)
        .group(u"g3"_s, u"Group 2"_s, u"now"_s, u"Flayers"_s, u"2"_s)
        .group(u"g4"_s, u"Group 1"_s, u"now"_s, u"CAE"_s, u"4"_s)
        .student(u"st1"_s, u"p1"_s, {{u"name"_s, u"Lea"_s}, {u"familyName"_s, u"Benali"_s}, {u"group"_s, u"g1"_s},
                                     {u"oldGroups"_s, QVariantList{u"gOld"_s}}})
        .student(u"st2"_s, u"p1"_s, {{u"name"_s, u"Sami"_s}, {u"familyName"_s, u"Benali"_s}, {u"group"_s, u"g1"_s}})
        .student(u"st3"_s, u"p2"_s, SmallSchool::studentFields(u"Ines"_s, u"g2"_s))
        .student(u"st4"_s, u"p2"_s, SmallSchool::studentFields(u"Yanis"_s, u"g3"_s, {u"gOld"_s}))
        .student(u"st5"_s, u"p3"_s, SmallSchool::studentFields(u"Amine"_s, u"g4"_s))
        .student(u"st6"_s, u"p3"_s, SmallSchool::studentFields(u"Rania"_s, QString()));
    // Three steps make the administrator: an account to sign in with, an admin document holding
    // the same email, and the sign-in itself. The "signOut" case in refusals undoes the last one
    // and expects the rollover to be refused.
    backend().createAccount(kAdmin);
    backend().set(u"admin/head"_s, {{u"email"_s, kAdmin}});
    backend().signIn(kAdmin);
}

void RolloverTest::cleanup()
{
    // The fixed time is held by Clock, not by this object, and would otherwise carry over into the
    // next test.
    Clock::setFixed(std::nullopt);
    m_backend.reset();
}

Snapshot RolloverTest::snapshot()
{
    Snapshot all;
    for (const Document &document :
         await(backend().app().run([](BackendApp &app) { return app.store().allDocuments(); })))
        all.insert(document.path, document.data);
    return all;
}

// The plan keeps to what the preview held at this moment. A test that changes the store afterwards
// therefore hands openNextTerm an outdated plan, which is what refusals relies on.
NextTermPlan RolloverTest::plan()
{
    return NextTermPlan(await(FirebaseConnect().getNextTermPreview()));
}

// The new term's identifier and dates are the same in each test, so expected texts can name "next"
// and "2026-09-14 – 2027-06-30" directly.
NextTermOutcome RolloverTest::rollOver(const NextTermPlan &plan)
{
    return await(FirebaseConnect().openNextTerm(plan.request(u"next"_s, u"2026-09-14"_s, u"2027-06-30"_s)));
}

QString RolloverTest::newGroupOf(const QString &studentId)
{
    return backend().get(u"Student/"_s + studentId)->data.value(u"group"_s).toString();
}

void RolloverTest::previewListsTheTermsGroupsAndStudents()
{
    // gOld belongs to an earlier term and st6 has no group, so neither may appear in the lists
    // below.
    const NextTermPreview preview = await(FirebaseConnect().getNextTermPreview());
    QVERIFY(preview.current);
    QCOMPARE(preview.current->id, OptionalText(u"now"_s));
    QStringList groups;
    for (const NextTermGroup &group : preview.groups) {
        QStringList students;
        for (const StudentModel &student : group.students)
            students.append(student.id.value_or(QString()));
        // One string per group, such as "g1:st1,st2", checks the order of groups, the order of
        // students and who is where in a single comparison.
        groups.append(group.group.id.value_or(QString()) + u':' + students.join(u','));
    }
    // In course order; students by name.
    QCOMPARE(groups, (QStringList{u"g1:st1,st2"_s, u"g2:st3"_s, u"g3:st4"_s, u"g4:st5"_s}));
    QCOMPARE(preview.teachers.size(), 2);
    QCOMPARE(preview.teachers.first().id, OptionalText(u"t1"_s)); // Haddad before Larbi
    QCOMPARE(preview.embedded, backend().settings().backend == BackendKind::Embedded);
}

// Covers each outcome a student can have. st1 goes from Starters 1 to 2 and st4 from Flayers 2 to
// 3; st2 leaves; st3 stays by choice; st5 stays because CAE 4 has no next step here. st6 has no
// group and takes no part.
void RolloverTest::rolloverWritesAndRecordsEverything()
{
    const Snapshot before = snapshot();
    NextTermPlan next = plan();
    next.setProposal(u"st2"_s, NextTermPlan::Proposal::Leave);
    next.setProposal(u"st3"_s, NextTermPlan::Proposal::Stay);
    // g3 has no teacher, so t1 on its successor can only come from this call.
    next.setTeacher(next.successorOf(u"g3"_s), u"t1"_s);
    const NextTermOutcome outcome = rollOver(next);
    QCOMPARE(outcome.sessionId, u"next"_s);
    QCOMPARE(outcome.groupsCreated, 4); // g1, g3 and g4 carried forward, one for st3 staying
    // st1 and st4. With two staying and one leaving this makes five, the students who have a group
    // in the ending term.
    QCOMPARE(outcome.studentsMoved, 2);
    QCOMPARE(outcome.studentsStaying, 2); // st3 at Starters 4, st5 at CAE 4
    QCOMPARE(outcome.studentsLeaving, 1);

    // Only the new term is current; the old one changed in that field alone.
    DocumentData ended = before.value(u"Session/now"_s);
    // The expected document is the old one with a single field replaced, so the comparison also
    // proves that the dates and the identifier were left alone.
    ended.insert(u"isCurrent"_s, false);
    QCOMPARE(backend().get(u"Session/now"_s)->data, ended);
    QCOMPARE(backend().get(u"Session/old"_s)->data, before.value(u"Session/old"_s));
    QCOMPARE(backend().get(u"Session/next"_s)->data,
             (DocumentData{{u"id"_s, u"next"_s}, {u"startDate"_s, u"2026-09-14"_s}, {u"endDate"_s, u"2027-06-30"_s},
                           {u"isCurrent"_s, true}}));

    // The new group is found through its student, because its identifier is not known beforehand.
    const QString fromG1 = newGroupOf(u"st1"_s);
    QCOMPARE(backend().get(u"Group/"_s + fromG1)->data,
             (DocumentData{{u"id"_s, fromG1}, {u"name"_s, u"Group 1"_s}, {u"sessionId"_s, u"next"_s},
                           {u"level"_s, u"Starters"_s}, {u"sublevel"_s, u"2"_s}, {u"teacher"_s, u"t1"_s}}));
    const DocumentData fromG3 = backend().get(u"Group/"_s + newGroupOf(u"st4"_s))->data;
    // The level keeps the spelling it was stored with, while the sublevel still advances from 2 to
    // 3.
    QCOMPARE(fromG3.value(u"level"_s), QVariant(u"Flayers"_s));
    QCOMPARE(fromG3.value(u"sublevel"_s), QVariant(u"3"_s));
    QCOMPARE(fromG3.value(u"teacher"_s), QVariant(u"t1"_s));
    const DocumentData stay = backend().get(u"Group/"_s + newGroupOf(u"st3"_s))->data;
    // Staying means the same sublevel in a new group of the new term; st3 does not remain in g2.
    QCOMPARE(stay.value(u"sublevel"_s), QVariant(u"4"_s));
    QCOMPARE(stay.value(u"sessionId"_s), QVariant(u"next"_s));
    const DocumentData cae = backend().get(u"Group/"_s + newGroupOf(u"st5"_s))->data;
    QCOMPARE(cae.value(u"level"_s), QVariant(u"CAE"_s));
    QCOMPARE(cae.value(u"sublevel"_s), QVariant(u"4"_s));
    // No group for g2's successor, which lost its only student.
    QCOMPARE(backend().all(u"Group"_s).size(), 5 + 4);

    // Each student's group left is appended to its history; the one leaving has none.
    const auto history = [this](const QString &id) { return backend().get(u"Student/"_s + id)->data.value(u"oldGroups"_s); };
    // g1 goes after gOld, so the history runs from the oldest group to the latest.
    QCOMPARE(history(u"st1"_s), QVariant(QVariantList{u"gOld"_s, u"g1"_s}));
    // st2 had no oldGroups field at all; the list is created for the first group left.
    QCOMPARE(history(u"st2"_s), QVariant(QVariantList{u"g1"_s}));
    QCOMPARE(newGroupOf(u"st2"_s), QString());
    // newGroupOf cannot tell an empty field from a missing one. This line can, and requires the
    // field to be stored as an empty string.
    QCOMPARE(backend().get(u"Student/st2"_s)->data.value(u"group"_s), QVariant(QString()));
    QCOMPARE(history(u"st4"_s), QVariant(QVariantList{u"gOld"_s, u"g3"_s}));
    QCOMPARE(backend().get(u"Student/st6"_s)->data, before.value(u"Student/st6"_s));

    // The record: when, by whom, both terms, what it created, each student before and after.
    const QList<Document> records = backend().all(u"Rollover"_s);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().id, outcome.rolloverId);
    const DocumentData record = records.first().data;
    QCOMPARE(record.value(u"at"_s).toDateTime(), QDateTime(QDate(2026, 6, 30), QTime(14, 5, 12), Qt::UTC));
    QCOMPARE(record.value(u"by"_s), QVariant(kAdmin));
    QCOMPARE(record.value(u"sessionId"_s), QVariant(u"next"_s));
    QCOMPARE(record.value(u"previousSessionId"_s), QVariant(u"now"_s));
    // A list beside the single previousSessionId; it holds one entry here because init marks one
    // term as current.
    QCOMPARE(record.value(u"previousSessionIds"_s), QVariant(QVariantList{u"now"_s}));
    QCOMPARE(record.value(u"undone"_s), QVariant(false));
    QStringList created;
    for (const QVariant &item : record.value(u"created"_s).toList())
        created.append(item.toMap().value(u"path"_s).toString());
    // The new session and the four new groups, with the session first.
    QCOMPARE(created.size(), 5);
    QCOMPARE(created.first(), u"Session/next"_s);
    QVERIFY(created.contains(u"Group/"_s + fromG1));
    // st6 is not recorded, as nothing was written to that document.
    QCOMPARE(record.value(u"students"_s).toList().size(), 5);
    for (const QVariant &item : record.value(u"students"_s).toList()) {
        const QVariantMap change = item.toMap();
        if (change.value(u"id"_s) != QVariant(u"st2"_s))
            continue;
        // "before" has no oldGroups key because st2 had no such field. That absence must be
        // recorded, since the undo is later expected to remove the field again.
        QCOMPARE(change.value(u"before"_s), QVariant(QVariantMap{{u"group"_s, u"g1"_s}}));
        QCOMPARE(change.value(u"after"_s),
                 QVariant(QVariantMap{{u"group"_s, QString()}, {u"oldGroups"_s, QVariantList{u"g1"_s}}}));
    }

    // The backup beside the store, named after the moment; none is made on the server.
    if (backend().settings().backend == BackendKind::Embedded) {
        // The name is checked up to the date, which comes from the fixed clock; the rest of it is
        // left open.
        QVERIFY2(QFileInfo(outcome.backupFile).fileName().startsWith(u"before-rollover-2026-06-30-"_s),
                 qPrintable(outcome.backupFile));
        QCOMPARE(QFileInfo(outcome.backupFile).absolutePath(),
                 QFileInfo(backend().settings().databasePath()).absolutePath() + u"/backups"_s);
        QVERIFY(QFileInfo(outcome.backupFile).size() > 0);
        // The record names the same file as the outcome does.
        QCOMPARE(record.value(u"backup"_s), QVariant(outcome.backupFile));
    } else {
        QVERIFY(outcome.backupFile.isEmpty());
    }
    // Read straight after the rollover, with nothing changed since, so the offer must allow the
    // undo. Its list of changes is printed if it does not.
    const NextTermOffer offer = await(FirebaseConnect().getNextTermOffer());
    QVERIFY(offer.termIsCurrent);
    QCOMPARE(offer.lastRollover.rolloverId, outcome.rolloverId);
    QVERIFY2(offer.lastRollover.canUndo(), qPrintable(offer.lastRollover.changes.join(u'\n')));
    QCOMPARE(offer.lastRollover.newTerm, u"2026-09-14 – 2027-06-30"_s);
}

// "meanwhile" selects what happens between the plan and the rollover, and "failure" is a part of
// the message that must come back.
void RolloverTest::refusals_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("failure");
    QTest::newRow("a student moved") << u"move"_s << u"Student Lea Benali (st1) was moved to another group"_s;
    // st6 was stored with the name Rania alone; "Family" is the family name studentFields fills
    // in.
    QTest::newRow("a student joined the term") << u"join"_s << u"Student Rania Family (st6) was placed in this term"_s;
    QTest::newRow("a student deleted") << u"delete"_s << u"Student st1 was deleted"_s;
    QTest::newRow("the term ended") << u"end"_s << u"no longer the current one"_s;
    QTest::newRow("not an administrator") << u"signOut"_s << u"Only an administrator"_s;
    QTest::newRow("the store refuses part-way") << u"refuse"_s << kRefused;
}

// The plan is made first and the store changed after it, so the refusal has to come from comparing
// the plan with the store at the moment of the rollover.
void RolloverTest::refusals()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, failure);
    const NextTermPlan next = plan();
    if (meanwhile == u"move"_s)
        await(FirebaseConnect().placeStudentInGroup(u"st1"_s, u"g2"_s));
    else if (meanwhile == u"join"_s)
        await(FirebaseConnect().placeStudentInGroup(u"st6"_s, u"g2"_s));
    else if (meanwhile == u"delete"_s)
        backend().remove(u"Student/st1"_s);
    else if (meanwhile == u"end"_s)
        await(FirebaseConnect().endCurrentSession());
    else if (meanwhile == u"signOut"_s)
        await(FirebaseConnect().signOut());
    else
        QVERIFY(refuseWritesTo(backend(), u"Student"_s)); // after the session and groups in the batch
    // Taken after the interfering change, so the comparison at the end is about openNextTerm
    // alone. In the "refuse" case the session and groups come earlier in the same batch, and they
    // must not remain either.
    const Snapshot before = snapshot();
    const QString message =
        failureOf(FirebaseConnect().openNextTerm(next.request(u"next"_s, u"2026-09-14"_s, u"2027-06-30"_s)));
    QVERIFY2(message.contains(failure), qPrintable(message));
    QCOMPARE(snapshot(), before);
}

// The expected store is the one before the rollover plus the single edit made after it. Comparing
// whole snapshots proves that the new term and groups are gone, that the old term is current again
// and that each student has the former group and history back.
void RolloverTest::undoPutsBackExactlyWhatChanged()
{
    const Snapshot before = snapshot();
    NextTermPlan next = plan();
    next.setProposal(u"st2"_s, NextTermPlan::Proposal::Leave);
    // With these two successors merged, st3 and st4 come from different groups, and each must
    // return to its own.
    next.merge(next.successorOf(u"g3"_s), next.successorOf(u"g2"_s));
    const NextTermOutcome outcome = rollOver(next);
    // A change the rollover did not write stays: st1's new family name.
    await(FirebaseConnect().updateStudent(u"st1"_s, {{u"familyName"_s, u"Benali-Saidi"_s}}));
    await(FirebaseConnect().undoRollover(outcome.rolloverId));

    Snapshot after = snapshot();
    const QString record = u"Rollover/"_s + outcome.rolloverId;
    QVERIFY(after.contains(record));
    QCOMPARE(after.value(record).value(u"undone"_s), QVariant(true));
    QCOMPARE(after.value(record).value(u"undoneBy"_s), QVariant(kAdmin));
    // The record outlives the undo, marked as undone. It is checked on its own and then taken out,
    // because the store before the rollover had none.
    after.remove(record);
    Snapshot expected = before;
    expected[u"Student/st1"_s].insert(u"familyName"_s, u"Benali-Saidi"_s);
    QCOMPARE(after, expected);
    // st2 had no oldGroups before: it has none again, not an empty or null one.
    QVERIFY(!backend().get(u"Student/st2"_s)->data.contains(u"oldGroups"_s));

    const NextTermOffer offer = await(FirebaseConnect().getNextTermOffer());
    // An undone rollover is no longer offered, and asking for it again by its identifier must
    // fail.
    QVERIFY(!offer.lastRollover.exists());
    const QString again = failureOf(FirebaseConnect().undoRollover(outcome.rolloverId));
    QVERIFY2(again.contains(u"undone already"_s), qPrintable(again));
}

// "named" is part of the text that must appear twice: in the offer's list of changes and in the
// failure of the undo itself.
void RolloverTest::undoRefusedAfterAChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("named");
    QTest::newRow("a student moved") << u"move"_s << u"Student Lea Benali (st1) was changed since the rollover."_s;
    QTest::newRow("a student deleted") << u"delete"_s << u"Student st1 was deleted since the rollover."_s;
    // Only a fragment can be given, as the new group's identifier is not known when the row is
    // written. "Starters 2" is the successor of g1.
    QTest::newRow("a new group's teacher") << u"teacher"_s << u", Starters 2 ("_s;
    QTest::newRow("a student placed in a new group") << u"place"_s
                                                     << u"Student Rania Family (st6) was placed in a group of the new term"_s;
    QTest::newRow("a payment on the new term") << u"payment"_s << u"1 payment(s) were recorded on the new term"_s;
    // Opening another current term alters the rollover's own term, so the text names "next" and
    // not "later".
    QTest::newRow("another term opened") << u"term"_s << u"Session 2026-09-14 – 2027-06-30 (next) was changed"_s;
}

void RolloverTest::undoRefusedAfterAChange()
{
    QFETCH(QString, change);
    QFETCH(QString, named);
    const NextTermOutcome outcome = rollOver(plan());
    // Read before the change is made: after "move" st1 leads to another group, and after "delete"
    // there is no student document to read.
    const QString fromG1 = newGroupOf(u"st1"_s);
    if (change == u"move"_s)
        await(FirebaseConnect().placeStudentInGroup(u"st1"_s, newGroupOf(u"st3"_s)));
    else if (change == u"delete"_s)
        await(FirebaseConnect().deleteStudent(u"st1"_s));
    else if (change == u"teacher"_s)
        await(FirebaseConnect().updateGroup(fromG1, {{u"teacher"_s, u"t2"_s}}));
    else if (change == u"place"_s)
        await(FirebaseConnect().placeStudentInGroup(u"st6"_s, fromG1));
    else if (change == u"payment"_s)
        await(FirebaseConnect().recordPayment(u"st1"_s, u"3000"_s));
    else
        await(FirebaseConnect().openSession(u"later"_s, {{u"id"_s, u"later"_s}, {u"isCurrent"_s, true}}));

    // The offer must report the change before anyone tries the undo, and undoRollover must then
    // refuse on its own, whether or not the offer was looked at.
    const RolloverUndoOffer offer = await(FirebaseConnect().getNextTermOffer()).lastRollover;
    QCOMPARE(offer.rolloverId, outcome.rolloverId);
    QVERIFY(!offer.canUndo());
    QVERIFY2(offer.changes.join(u'\n').contains(named), qPrintable(offer.changes.join(u'\n')));

    const Snapshot before = snapshot();
    const QString message = failureOf(FirebaseConnect().undoRollover(outcome.rolloverId));
    QVERIFY2(message.contains(named), qPrintable(message));
    // A refused undo points to the other way back: the restore command with this rollover's own
    // backup file on the embedded store, and pg_dump on the server, where no backup file was made.
    if (backend().settings().backend == BackendKind::Embedded)
        QVERIFY2(message.contains(u"vantora-admin restore "_s + outcome.backupFile), qPrintable(message));
    else
        QVERIFY2(message.contains(u"pg_dump"_s), qPrintable(message));
    QCOMPARE(snapshot(), before);
}

void RolloverTest::undoLeavesNothingWhenAWriteFails()
{
    const NextTermOutcome outcome = rollOver(plan());
    // The students are written after the groups and sessions are put back.
    QVERIFY(refuseWritesTo(backend(), u"Student"_s));
    // Taken once the refusal is in place and before the undo, so it shows the store as the
    // rollover left it. The groups and sessions already put back must be rolled back with the
    // failed write.
    const Snapshot before = snapshot();
    const QString message = failureOf(FirebaseConnect().undoRollover(outcome.rolloverId));
    QVERIFY2(message.contains(kRefused), qPrintable(message));
    QCOMPARE(snapshot(), before);
}

// A past group's students are no longer in it, so they have to be found through their histories,
// including st2, who has no group any more.
void RolloverTest::archiveListsEachPastGroupsStudents()
{
    NextTermPlan next = plan();
    next.setProposal(u"st2"_s, NextTermPlan::Proposal::Leave);
    rollOver(next);
    const auto studentsOf = [](const QString &groupId) {
        QStringList ids;
        for (const ArchiveStudent &found : await(FirebaseConnect().getArchiveStudents(groupId)))
            ids.append(found.student.id.value_or(QString()));
        return ids;
    };
    QCOMPARE(studentsOf(u"g1"_s), (QStringList{u"st1"_s, u"st2"_s}));
    QCOMPARE(studentsOf(u"g2"_s), (QStringList{u"st3"_s}));
    QCOMPARE(studentsOf(u"g3"_s), (QStringList{u"st4"_s}));
    QCOMPARE(studentsOf(u"g4"_s), (QStringList{u"st5"_s}));
    // Both students left gOld before this rollover. The entry stays in their histories after g1
    // and g3 are appended, so they are still listed.
    QCOMPARE(studentsOf(u"gOld"_s), (QStringList{u"st1"_s, u"st4"_s}));
    // The new term's group lists who is in it now.
    QCOMPARE(studentsOf(newGroupOf(u"st1"_s)), (QStringList{u"st1"_s}));
    // The ended term shows in the archive's sessions.
    QStringList old;
    for (const SessionModel &session : await(FirebaseConnect().getOldSessions()))
        old.append(session.id.value_or(QString()));
    // The newest term comes first, and "next" is left out because it is the current one.
    QCOMPARE(old, (QStringList{u"now"_s, u"old"_s}));
}

QTEST_MAIN(RolloverTest)
#include "tst_rollover.moc"
