// The promotion rules and the plan staff shape from the preview, without a store.

#include "core/services/next_term_plan.h"
#include "core/services/term_promotion.h"

#include <QTest>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// Each group is put in the session "now", the same id preview() gives the current term. When no
// teacher is passed the field is set to an empty string, as for g2, g3 and g4.
GroupModel groupOf(const QString &id, const QString &name, const QString &level, const QString &sublevel,
                   const QString &teacher = {})
{
    GroupModel group;
    group.id = id;
    group.name = name;
    group.sessionId = u"now"_s;
    group.level = level;
    group.sublevel = sublevel;
    group.teacher = teacher;
    return group;
}

// The id doubles as the name. The group argument is a group's id and has to match the group the
// student is listed under in the preview; the two are kept in step by hand.
StudentModel studentOf(const QString &id, const QString &group)
{
    StudentModel student;
    student.id = id;
    student.name = id;
    student.group = group;
    return student;
}

// Starters 1 "Group 1" (st1, st2), Starters 2 "Group 1" (st3), Starters 2 "Group 2"
// (st4), CAE 4 "Group 1" (st5); teachers t1 and t2.
NextTermPreview preview()
{
    NextTermPreview preview;
    SessionModel current;
    current.id = u"now"_s;
    preview.current = current;
    // The order matters: the rebase test reaches g2 as groups[1] and removes g3 with removeAt(2).
    // CAE 4 is there as the last step of the course, the one with nowhere further to go.
    preview.groups = {
        {groupOf(u"g1"_s, u"Group 1"_s, u"Starters"_s, u"1"_s, u"t1"_s),
         {studentOf(u"st1"_s, u"g1"_s), studentOf(u"st2"_s, u"g1"_s)}},
        {groupOf(u"g2"_s, u"Group 1"_s, u"Starters"_s, u"2"_s), {studentOf(u"st3"_s, u"g2"_s)}},
        {groupOf(u"g3"_s, u"Group 2"_s, u"Starters"_s, u"2"_s), {studentOf(u"st4"_s, u"g3"_s)}},
        {groupOf(u"g4"_s, u"Group 1"_s, u"CAE"_s, u"4"_s), {studentOf(u"st5"_s, u"g4"_s)}},
    };
    TeacherModel t1;
    t1.id = u"t1"_s;
    TeacherModel t2;
    t2.id = u"t2"_s;
    // t2 teaches no group and stands last, so the rebase test can drop it with removeLast() and
    // leave t1, the teacher of g1, in place.
    preview.teachers = {t1, t2};
    return preview;
}

// Takes the pointer group() returns and accepts null, giving "none". A table row can therefore
// expect no target group, and a failed lookup shows up as a plain text mismatch instead of a
// crash.
QString stepOf(const NextTermPlan::Group *group)
{
    return group ? group->level + u' ' + group->sublevel : u"none"_s;
}

} // namespace

class NextTermPlanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void promotion_data();
    void promotion();
    void proposalsCarryEachGroupForward();
    void edits_data();
    void edits();
    void stayingUsesOrMakesAGroupAtTheSameSubLevel();
    void mergeLeavesTheEmptyGroupUncreated();
    void addedGroupsAreNumberedAfterTheOthers();
    void rebaseKeepsTheEditsThatStillApply();
    void rebaseOnAnotherTermStartsAgain();
    void requestHoldsGroupsWithStudentsAndEveryMove();
};

// The loop works out its expected values from the order of levels() itself, so it cannot notice a
// wrong order. The rows written out below it do that for two borders: Movers 4 leads to Flayers 1,
// and Flayers 4 to KET 1.
void NextTermPlanTest::promotion_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("sublevel");
    QTest::addColumn<QString>("nextLevel");
    QTest::addColumn<QString>("nextSublevel");
    QTest::addColumn<bool>("finishing");
    QTest::addColumn<bool>("known");
    // Every level and sub-level of the course; Flyers' groups are stored as "Flayers".
    const QStringList levels = TermPromotion::levels();
    // Applied to the expected level, not to the input: the row "Flyers 2" passes "Flyers" in and
    // expects "Flayers" 3 back. The Flayers rows below check that the stored spelling is accepted
    // as input too.
    const auto stored = [](const QString &level) { return level == u"Flyers"_s ? u"Flayers"_s : level; };
    for (qsizetype l = 0; l < levels.size(); ++l) {
        for (int s = 1; s <= 4; ++s) {
            const bool last = l == levels.size() - 1 && s == 4;
            // Below 4 the level stays and the sub-level goes up by one, so Movers 2 gives Movers
            // 3; at 4 the next level starts at 1. The very last step is tested first, which keeps
            // levels.at(l + 1) inside the list.
            const QString nextLevel = last ? levels.at(l) : s < 4 ? levels.at(l) : levels.at(l + 1);
            const QString nextSublevel = last ? u"4"_s : QString::number(s < 4 ? s + 1 : 1);
            QTest::addRow("%s %d", qPrintable(levels.at(l)), s)
                << levels.at(l) << QString::number(s) << stored(nextLevel) << nextSublevel << last << true;
        }
    }
    QTest::newRow("Flayers 2") << u"Flayers"_s << u"2"_s << u"Flayers"_s << u"3"_s << false << true;
    QTest::newRow("Flayers 4") << u"Flayers"_s << u"4"_s << u"KET"_s << u"1"_s << false << true;
    QTest::newRow("Movers 4 into Flyers") << u"Movers"_s << u"4"_s << u"Flayers"_s << u"1"_s << false << true;
    // A step that isn't recognised comes back unchanged, with both flags false. The last step of
    // the course also comes back unchanged, but with finishing and known true, so callers can tell
    // the two apart.
    QTest::newRow("unknown level stays") << u"IELTS"_s << u"2"_s << u"IELTS"_s << u"2"_s << false << false;
    QTest::newRow("unknown sub-level stays") << u"KET"_s << u"5"_s << u"KET"_s << u"5"_s << false << false;
    QTest::newRow("no level") << QString() << QString() << QString() << QString() << false << false;
}

void NextTermPlanTest::promotion()
{
    QFETCH(QString, level);
    QFETCH(QString, sublevel);
    QFETCH(QString, nextLevel);
    QFETCH(QString, nextSublevel);
    QFETCH(bool, finishing);
    QFETCH(bool, known);
    const TermStep step = TermPromotion::next(level, sublevel);
    QCOMPARE(step.level, nextLevel);
    QCOMPARE(step.sublevel, nextSublevel);
    QCOMPARE(step.finishing, finishing);
    QCOMPARE(step.known, known);
}

void NextTermPlanTest::proposalsCarryEachGroupForward()
{
    const NextTermPlan plan(preview());
    QCOMPARE(plan.groups().size(), 4);
    // successorOf() gives the id of the planned group that carries an existing one forward, and
    // group() looks that id up. The pointer is checked before it is used because the lookup can
    // give null.
    const NextTermPlan::Group *fromG1 = plan.group(plan.successorOf(u"g1"_s));
    QVERIFY(fromG1);
    QCOMPARE(stepOf(fromG1), u"Starters 2"_s);
    QCOMPARE(fromG1->name, u"Group 1"_s);
    QCOMPARE(fromG1->teacher, u"t1"_s);
    QCOMPARE(plan.studentsOf(fromG1->id), (QStringList{u"st1"_s, u"st2"_s}));
    QCOMPARE(stepOf(plan.group(plan.successorOf(u"g3"_s))), u"Starters 3"_s);
    const NextTermPlan::Group *fromCae = plan.group(plan.successorOf(u"g4"_s));
    QCOMPARE(stepOf(fromCae), u"CAE 4"_s);
    QVERIFY(fromCae->finishing);
    // st5 is MoveUp as well, although its group stays at CAE 4: the proposal says that a student
    // goes on with the group, while the summary below counts by sub-level.
    for (const QString &student : {u"st1"_s, u"st3"_s, u"st4"_s, u"st5"_s})
        QCOMPARE(plan.proposalOf(student), NextTermPlan::Proposal::MoveUp);
    const NextTermPlan::Summary summary = plan.summary();
    QCOMPARE(summary.groupsCreated, 4);
    // CAE 4 goes on at CAE 4: its student stays at that sub-level.
    QCOMPARE(summary.moved, 4);
    QCOMPARE(summary.staying, 1);
    QCOMPARE(summary.leaving, 0);
    // In course order.
    QCOMPARE(plan.groups().first().id, fromG1->id);
    QCOMPARE(plan.groups().last().id, fromCae->id);
}

// Each row edits st1 alone, starting from 4 moved, 1 staying and 0 leaving, and the three counts
// still add up to the five students. Going to Starters 3 instead of Starters 2 is a move as well,
// so that row keeps 4 moved.
void NextTermPlanTest::edits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("targetStep");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("staying");
    QTest::addColumn<int>("leaving");
    QTest::newRow("leave") << u"leave"_s << u"Leave"_s << u"none"_s << 3 << 1 << 1;
    QTest::newRow("stay") << u"stay"_s << u"Stay"_s << u"Starters 1"_s << 3 << 2 << 0;
    QTest::newRow("moved into another group") << u"elsewhere"_s << u"Elsewhere"_s << u"Starters 3"_s << 4 << 1 << 0;
    QTest::newRow("left, then back up") << u"leave,up"_s << u"MoveUp"_s << u"Starters 2"_s << 4 << 1 << 0;
}

void NextTermPlanTest::edits()
{
    QFETCH(QString, edit);
    QFETCH(QString, proposal);
    QFETCH(QString, targetStep);
    QFETCH(int, moved);
    QFETCH(int, staying);
    QFETCH(int, leaving);
    NextTermPlan plan(preview());
    // The steps are applied in order, so "leave,up" first takes st1 out and then brings it back. A
    // word other than leave, stay or up falls through to the last branch and puts st1 in the group
    // that carries g3 forward.
    for (const QString &step : edit.split(u','))
        if (step == u"leave"_s)
            plan.setProposal(u"st1"_s, NextTermPlan::Proposal::Leave);
        else if (step == u"stay"_s)
            plan.setProposal(u"st1"_s, NextTermPlan::Proposal::Stay);
        else if (step == u"up"_s)
            plan.setProposal(u"st1"_s, NextTermPlan::Proposal::MoveUp);
        else
            plan.moveStudent(u"st1"_s, plan.successorOf(u"g3"_s));
    // Comparing names instead of enum values makes a failure readable. A proposal missing from
    // this map would come out as an empty string and fail the comparison.
    const QMap<NextTermPlan::Proposal, QString> names{{NextTermPlan::Proposal::MoveUp, u"MoveUp"_s},
                                                      {NextTermPlan::Proposal::Stay, u"Stay"_s},
                                                      {NextTermPlan::Proposal::Leave, u"Leave"_s},
                                                      {NextTermPlan::Proposal::Elsewhere, u"Elsewhere"_s}};
    QCOMPARE(names.value(plan.proposalOf(u"st1"_s)), proposal);
    QCOMPARE(stepOf(plan.group(plan.targetOf(u"st1"_s))), targetStep);
    // Checked in both directions: the list has to hold st1 after "leave", and must have let go of
    // it again after "leave,up".
    QCOMPARE(plan.leaving().contains(u"st1"_s), proposal == u"Leave"_s);
    // The other student of the group still moves up with it.
    QCOMPARE(plan.proposalOf(u"st2"_s), NextTermPlan::Proposal::MoveUp);
    const NextTermPlan::Summary summary = plan.summary();
    QCOMPARE(summary.moved, moved);
    QCOMPARE(summary.staying, staying);
    QCOMPARE(summary.leaving, leaving);
}

void NextTermPlanTest::stayingUsesOrMakesAGroupAtTheSameSubLevel()
{
    NextTermPlan plan(preview());
    // Nobody goes on at Starters 1: a group is made for those who stay, named as theirs.
    plan.setProposal(u"st1"_s, NextTermPlan::Proposal::Stay);
    plan.setProposal(u"st2"_s, NextTermPlan::Proposal::Stay);
    const QString stayGroup = plan.targetOf(u"st1"_s);
    QCOMPARE(plan.targetOf(u"st2"_s), stayGroup);
    // The four groups carried forward plus the one made for those who stay. The second student
    // joined that group instead of getting another, and g1's successor still counts here although
    // both of its students have left it.
    QCOMPARE(plan.groups().size(), 5);
    QCOMPARE(plan.group(stayGroup)->name, u"Group 1"_s);
    QVERIFY(plan.group(stayGroup)->fromGroupId.isEmpty());
    // At Starters 2 the group coming up from Starters 1 takes those who stay there,
    // the one of the same name first.
    plan.setProposal(u"st4"_s, NextTermPlan::Proposal::Stay);
    plan.setProposal(u"st3"_s, NextTermPlan::Proposal::Stay);
    // The successor of g1 is empty by now, since st1 and st2 stay behind, yet it is still chosen.
    // st3 comes from a "Group 1" and finds the same name; st4 comes from "Group 2" and takes this
    // group as the one there is at Starters 2.
    QCOMPARE(plan.targetOf(u"st3"_s), plan.successorOf(u"g1"_s));
    QCOMPARE(plan.targetOf(u"st4"_s), plan.successorOf(u"g1"_s));
    QCOMPARE(plan.groups().size(), 5);
    QCOMPARE(plan.proposalOf(u"st4"_s), NextTermPlan::Proposal::Stay);
}

void NextTermPlanTest::mergeLeavesTheEmptyGroupUncreated()
{
    NextTermPlan plan(preview());
    const QString from = plan.successorOf(u"g2"_s);
    const QString into = plan.successorOf(u"g3"_s);
    // Both groups are at Starters 3. The first argument is emptied into the second, and the
    // emptied group remains in the plan under its id, which is what lets st3 be moved back into it
    // below.
    plan.merge(from, into);
    QVERIFY(plan.studentsOf(from).isEmpty());
    QCOMPARE(plan.studentsOf(into), (QStringList{u"st3"_s, u"st4"_s}));
    // Groups without students are not counted as created, so four become three; the request leaves
    // the same group out.
    QCOMPARE(plan.summary().groupsCreated, 3);
    const NextTermRequest request = plan.request(u"next"_s, u"2026-09-14"_s, u"2027-06-30"_s);
    QCOMPARE(request.groups.size(), 3);
    for (const GroupModel &group : request.groups)
        QVERIFY(group.id != OptionalText(from));
    // Moving a student back into the group it carries forward undoes its part.
    plan.moveStudent(u"st3"_s, from);
    QCOMPARE(plan.proposalOf(u"st3"_s), NextTermPlan::Proposal::MoveUp);
    QCOMPARE(plan.summary().groupsCreated, 4);
}

void NextTermPlanTest::addedGroupsAreNumberedAfterTheOthers()
{
    NextTermPlan plan(preview());
    // Starters 3 has "Group 1" and "Group 2" from g2 and g3 already.
    const QString first = plan.addGroup(u"Starters"_s, u"3"_s);
    QCOMPARE(plan.group(first)->name, u"Group 3"_s);
    const QString second = plan.addGroup(u"Starters"_s, u"3"_s);
    // The first added group has no students yet, but its name is already taken into account, so
    // the second gets the next number.
    QCOMPARE(plan.group(second)->name, u"Group 4"_s);
    // A sub-level without groups starts at "Group 1".
    const QString ket = plan.addGroup(u"KET"_s, u"2"_s);
    QCOMPARE(plan.group(ket)->name, u"Group 1"_s);
    const QString flyers = plan.addGroup(u"Flyers"_s, u"1"_s);
    QCOMPARE(plan.group(flyers)->level, u"Flayers"_s);
    // Four carried forward and four added make eight, while groupsCreated stays at 4 because the
    // added ones are empty. Once st2 moves into the first of them it becomes 5, as st1 still keeps
    // g1's successor filled.
    QCOMPARE(plan.groups().size(), 8);
    QCOMPARE(plan.summary().groupsCreated, 4);
    plan.moveStudent(u"st2"_s, first);
    plan.setTeacher(first, u"t2"_s);
    QCOMPARE(plan.group(first)->teacher, u"t2"_s);
    QCOMPARE(plan.summary().groupsCreated, 5);
}

void NextTermPlanTest::rebaseKeepsTheEditsThatStillApply()
{
    NextTermPlan plan(preview());
    const QString fromG1 = plan.successorOf(u"g1"_s);
    const QString fromG3 = plan.successorOf(u"g3"_s);
    const QString added = plan.addGroup(u"KET"_s, u"1"_s);
    plan.setProposal(u"st1"_s, NextTermPlan::Proposal::Leave);
    plan.moveStudent(u"st2"_s, added);
    plan.moveStudent(u"st5"_s, fromG3);
    plan.setTeacher(fromG1, u"t2"_s);
    plan.setTeacher(fromG3, u"t2"_s);

    // Elsewhere: g3 was removed, with st4; st6 joined g2; teacher t2 is gone.
    NextTermPreview fresh = preview();
    // The removal comes after g2 in the list, so groups[1] on the next line is still g2.
    fresh.groups.removeAt(2);
    fresh.groups[1].students.append(studentOf(u"st6"_s, u"g2"_s));
    fresh.teachers.removeLast();
    QVERIFY(plan.rebase(fresh));
    // The planned group keeps its id through a rebase, so ids taken before it can still be used
    // afterwards.
    QCOMPARE(plan.successorOf(u"g1"_s), fromG1);
    QCOMPARE(plan.proposalOf(u"st1"_s), NextTermPlan::Proposal::Leave);
    QCOMPARE(plan.targetOf(u"st2"_s), added);
    // Its chosen group is gone: st5 goes up with its own again.
    QCOMPARE(plan.proposalOf(u"st5"_s), NextTermPlan::Proposal::MoveUp);
    QVERIFY(!plan.student(u"st4"_s));
    QCOMPARE(plan.proposalOf(u"st6"_s), NextTermPlan::Proposal::MoveUp);
    // A teacher no longer stored is not kept: the group's own teacher again.
    QCOMPARE(plan.group(fromG1)->teacher, u"t1"_s);
    // The successors of g1, g2 and g4, and the added KET 1 group; the successor of g3 went with
    // g3.
    QCOMPARE(plan.groups().size(), 4);
}

void NextTermPlanTest::rebaseOnAnotherTermStartsAgain()
{
    NextTermPlan plan(preview());
    plan.setProposal(u"st1"_s, NextTermPlan::Proposal::Leave);
    NextTermPreview fresh = preview();
    // Nothing but the id of the term differs. That is enough for rebase() to return false and drop
    // the edit, although the same groups and students are still there.
    fresh.current->id = u"other"_s;
    QVERIFY(!plan.rebase(fresh));
    QCOMPARE(plan.proposalOf(u"st1"_s), NextTermPlan::Proposal::MoveUp);
    NextTermPreview none = preview();
    none.current.reset();
    none.groups.clear();
    QVERIFY(!plan.rebase(none));
    QVERIFY(!plan.hasTerm());
    QVERIFY(plan.groups().isEmpty());
}

void NextTermPlanTest::requestHoldsGroupsWithStudentsAndEveryMove()
{
    NextTermPlan plan(preview());
    plan.setProposal(u"st3"_s, NextTermPlan::Proposal::Leave);
    const NextTermRequest request = plan.request(u"next"_s, u"2026-09-14"_s, u"2027-06-30"_s);
    QCOMPARE(request.endingSessionId, u"now"_s);
    QCOMPARE(request.session.id, OptionalText(u"next"_s));
    QCOMPARE(request.session.startDate, OptionalText(u"2026-09-14"_s));
    QCOMPARE(request.session.endDate, OptionalText(u"2027-06-30"_s));
    // g2's group went with its only student.
    QCOMPARE(request.groups.size(), 3);
    // One move for each of the five students, the leaving one included. A move names the group the
    // student is in now and the planned one; for st3 that is "g2" and an empty target, which is
    // how leaving is expressed.
    QCOMPARE(request.moves.size(), 5);
    for (const NextTermMove &move : request.moves) {
        QCOMPARE(move.expectedGroup, plan.currentGroupOf(move.studentId)->id.value_or(QString()));
        QCOMPARE(move.targetGroup, plan.targetOf(move.studentId));
    }
    QVERIFY(plan.targetOf(u"st3"_s).isEmpty());
}

// No application object is created, which is enough for a plan worked out in memory. A test added
// here that needs an event loop would need another main macro.
QTEST_APPLESS_MAIN(NextTermPlanTest)
#include "tst_next_term_plan.moc"
