/*
 * Computes every record of a synthetic school from its number alone, with no stored state and no
 * random source. Identifiers come from hashing a kind letter and a number, so one record can refer
 * to another without looking it up: a student's record recomputes its group and its parent.
 * Remainders and divisions of the number spread records over sessions, cells, families and dates.
 * The fixture picks out the roster group, the archive group and student 0, and the placement rules
 * at the end keep the first two at their exact sizes.
 */
#include "school_plan.h"

#include "term_plan.h"

#include "core/date_text.h"
#include "core/demo/demo_names.h"

#include <array>

namespace vantora::bench {

namespace {

// A level's position here is its number: it decides a group's cell and a student's school year and
// birth year. The 8 in Cells is the length of this list.
const QStringList kLevels{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                          QStringLiteral("Flayers"), QStringLiteral("KET"), QStringLiteral("PET"),
                          QStringLiteral("FCE"), QStringLiteral("CAE")};
constexpr int Sublevels = 4;
constexpr int Cells = 8 * Sublevels; // level × sub-level
// Sessions 0 and 1 are the past ones. pastGroupFor steps back one group from this session, which
// works only while it is not session 0.
constexpr int CurrentSession = 2;
// Current session, "Movers" 2, "Group 1".
constexpr int RosterGroup = 3 * (2 * Sublevels + 1) + CurrentSession;
// Previous session, "KET" 3, "Group 1".
constexpr int ArchiveGroup = 3 * (4 * Sublevels + 2) + 1;
// Lies beyond the roster's students, so the archive group's former members are not in the roster
// group.
constexpr int FirstArchiveStudent = 1000;
const QString kPicture = QStringLiteral("https://storage.vantora.test/pictures/default-profile.png");

// Mixes the bits so that neighbouring numbers give unrelated values; the unsigned arithmetic wraps
// around by design. Changing a constant changes every identifier, and a store built before would
// no longer match the plan.
quint64 splitmix(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A random-looking 20-character identifier, the same on every run: stores keep their
// real insertion pattern and a rerun still finds its documents.
QString planId(char kind, int index)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr quint64 Base = sizeof Alphabet - 1;
    std::array<quint64, 2> halves;
    // The kind fills the upper 32 bits and the number the lower, so session 5 and group 5 hash
    // different inputs. A new kind needs a letter that is not used yet.
    halves[0] = splitmix((quint64(quint8(kind)) << 32) | quint32(index));
    halves[1] = splitmix(halves[0]);
    QString id(20, Qt::Uninitialized);
    for (int i = 0; i < 20; ++i) {
        // Characters 0 to 9 are base-62 digits of the first half, 10 to 19 of the second.
        quint64 &half = halves[std::size_t(i / 10)];
        id[i] = QLatin1Char(Alphabet[half % Base]);
        half /= Base;
    }
    return id;
}

const QString &pick(const QStringList &list, int n)
{
    // Wraps around, so n may exceed the list, but it must not be negative and the list must not be
    // empty.
    return list.at(n % list.size());
}

QString sessionId(int index) { return planId('S', index); }
QString groupId(int index) { return planId('G', index); }
QString studentId(int index) { return planId('U', index); }
QString parentId(int index) { return planId('P', index); }
QString teacherId(int index) { return planId('T', index); }

QString phone(int n)
{
    // Numbers repeat only after 900 × 900 values of n; for example, 901 gives "0555 101 101".
    return QStringLiteral("0555 %1 %2").arg(100 + n % 900).arg(100 + (n / 900) % 900);
}

int parentOfStudent(int index)
{
    // 7919 is prime to the parent count: the first students reach every family once.
    return int((qint64(index) * 7919) % SchoolPlan::Parents);
}

} // namespace

QMap<QString, qint64> SchoolPlan::expectedCounts()
{
    QMap<QString, qint64> counts{{SessionModel::collection(), Sessions},   {TeacherModel::collection(), Teachers},
                                 {GroupModel::collection(), Groups},       {ParentModel::collection(), Parents},
                                 {StudentModel::collection(), Students},   {PaymentModel::collection(), Payments},
                                 {GradeModel::collection(), Grades},       {EventModel::collection(), Events},
                                 {QStringLiteral("messages"), Messages}, {QStringLiteral("admin"), 1}};
    // Adds to the counts above; a collection found only in the term plan starts from zero.
    for (auto [collection, count] : TermPlan::expectedCounts().asKeyValueRange())
        counts[collection] += count;
    return counts;
}

QString SchoolPlan::documentId(char kind, int index)
{
    return planId(kind, index);
}

SchoolFixture SchoolPlan::fixture()
{
    const GroupModel roster = group(RosterGroup);
    QStringList rosterCellGroupNames;
    // Matches are 96 groups apart (3 sessions × 32 cells): 29, 125, 221 and so on, which gives
    // "Group 1" to "Group 21".
    for (int index = 0; index < Groups; ++index) {
        const GroupModel candidate = group(index);
        if (candidate.sessionId == roster.sessionId && candidate.level == roster.level
            && candidate.sublevel == roster.sublevel)
            rosterCellGroupNames.append(*candidate.name);
    }
    // The values follow the member order of SchoolFixture. Several neighbours are strings, so
    // reordering the members would compile and swap them silently. The two empty ones at the end
    // are filled in below.
    SchoolFixture fixture{sessionId(CurrentSession), *roster.id, *roster.level, *roster.sublevel,
                          group(ArchiveGroup), studentId(0), student(0), parent(parentOfStudent(0)),
                          roster, rosterCellGroupNames, {}, {}};
    fixture.parentId = parentId(parentOfStudent(0));
    fixture.rosterTeacherId = *roster.teacher;
    return fixture;
}

SessionModel SchoolPlan::session(int index)
{
    static const std::array<std::pair<const char *, const char *>, Sessions> dates{{
        {"2025-09-15", "2026-01-30"}, {"2026-02-02", "2026-06-26"}, {"2026-09-14", "2027-01-29"}}};
    // The index is not checked and must be below Sessions.
    const auto &[start, end] = dates[std::size_t(index)];
    return {sessionId(index), QString::fromLatin1(start), QString::fromLatin1(end), index == CurrentSession};
}

TeacherModel SchoolPlan::teacher(int index)
{
    const QString name = pick(demo::kGirlNames, index);
    // The number in the address keeps it unique although names repeat.
    return {teacherId(index), name, pick(demo::kFamilyNames, index / 7), phone(index),
            QStringLiteral("%1.%2@school.test").arg(name.toLower()).arg(index), pick(demo::kStreets, index),
            kPicture, date_text::yMEd(QDate(2020, 9, 1).addDays(index))};
}

// Group g belongs to session g % 3 and to cell (g / 3) % 32; its number counts the
// groups before it in the same session and cell, so names are unique there.
GroupModel SchoolPlan::group(int index)
{
    // Group 125, for example, is in session 2 and cell 41 % 32 = 9, which is "Movers" 2, and is
    // named "Group 2" because 125 / 96 + 1 = 2.
    const int cell = (index / Sessions) % Cells;
    return {groupId(index), QStringLiteral("Group %1").arg(index / (Sessions * Cells) + 1),
            sessionId(index % Sessions), kLevels.at(cell / Sublevels), QString::number(cell % Sublevels + 1),
            teacherId(index % Teachers)};
}

ParentModel SchoolPlan::parent(int index)
{
    // student() picks the family name with the same parent number, so children carry their
    // parent's.
    const QString familyName = pick(demo::kFamilyNames, index);
    return {parentId(index), pick(demo::kGirlNames, index / 3), pick(demo::kBoyNames, index / 5) + QLatin1Char(' ') + familyName,
            phone(index), phone(index + 7), QStringLiteral("%1.%2@family.test").arg(familyName.toLower()).arg(index),
            pick(demo::kProfessions, index), pick(demo::kStreets, index / 2), kPicture};
}

StudentModel SchoolPlan::student(int index)
{
    const GroupModel studentGroup = group(groupOfStudent(index));
    const int parentIndex = parentOfStudent(index);
    // Ties age to level: a "Movers" student has number 2, is in "Year 3" and was born in 2017.
    const int levelNumber = int(kLevels.indexOf(*studentGroup.level));
    StudentModel record;
    record.id = studentId(index);
    record.name = pick(index % 2 ? demo::kGirlNames : demo::kBoyNames, index / 2);
    record.familyName = pick(demo::kFamilyNames, parentIndex);
    record.school = pick(demo::kSchools, index / 11);
    record.schoolLevel = QStringLiteral("Year %1").arg(levelNumber + 1);
    record.dateOfBirth = date_text::dateOfBirth(QDate(2019 - levelNumber, 1, 1).addDays(index % 365));
    record.group = studentGroup.id;
    record.level = studentGroup.level;
    record.image = kPicture;
    record.joinDate = date_text::yMEd(QDate(2025, 9, 1).addDays(index % 400));
    record.parent = DocumentReference{ParentModel::collection() + QLatin1Char('/') + parentId(parentIndex)};
    record.oldGroups = oldGroupsOf(index);
    return record;
}

PaymentModel SchoolPlan::payment(int index)
{
    static const QStringList amounts{QStringLiteral("4500"), QStringLiteral("6000"), QStringLiteral("3000")};
    // Four payments fall to each student, 50000 numbers apart.
    return {planId('Y', index), date_text::yMEd(QDate(2025, 9, 15).addDays(index % 480)),
            studentId(index % Students), pick(amounts, index / 3), sessionId(index % Sessions), {}, {}, {}, {}, {}};
}

GradeModel SchoolPlan::grade(int index)
{
    static const QStringList marks{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("15.5"),
                                   QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18")};
    const qint64 day = qint64(86400) * 1000000;
    // Counted in microseconds. Adding the number itself keeps marks of the same day apart, since
    // 200000 microseconds are far less than a day.
    const qint64 when = QDateTime(QDate(2025, 10, 1), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch() * 1000
                        + (index % 400) * day + index;
    // A student's four marks are 50000 numbers apart and reach all three sessions: student 0 has
    // marks in sessions 0, 2, 1 and 0, so its current report card has one to show.
    return {pick(marks, index), pick(marks, index / 2), pick(marks, index / 3), pick(marks, index / 5),
            planId('M', index), studentId(index % Students), pick(demo::kGirlNames, index / 17),
            sessionId(index % Sessions), pick(demo::kObservations, index), date_text::dateTime(when)};
}

EventModel SchoolPlan::event(int index)
{
    static const QStringList titles{QStringLiteral("Open Day"), QStringLiteral("Spelling Bee"),
                                    QStringLiteral("Cambridge Mock Exams"), QStringLiteral("Parents' Evening"),
                                    QStringLiteral("Sports Day")};
    const QDate start = QDate(2025, 9, 1).addDays(index % 600);
    // The suffix rises after each round of titles, so names stay unique: event 5 is "Open Day 2".
    // Events end zero to two days after they start.
    return {planId('E', index), QStringLiteral("%1 %2").arg(pick(titles, index)).arg(index / titles.size() + 1),
            date_text::yMd(start), date_text::yMd(start.addDays(index % 3)), pick(demo::kObservations, index)};
}

MessageModel SchoolPlan::message(int index, const QString &senderId, const QString &senderEmail)
{
    static const QStringList texts{QStringLiteral("Dear parents, the term's fees are due before the end of the month."),
                                   QStringLiteral("Your child's group moves to room 4 from Monday."),
                                   QStringLiteral("Reminder: the mock exam starts at 9 sharp on Saturday.")};
    // 7907 is prime to the parent count, as for the students' parents.
    const int receiver = index % 500 == 499 ? Parents + index : int((qint64(index) * 7907) % Parents);
    const qint64 minute = 60 * 1000;
    // Messages are 97 minutes apart, so their times rise with their numbers.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(
        QDateTime(QDate(2025, 9, 1), QTime(8, 0), Qt::UTC).toMSecsSinceEpoch() + index * 97 * minute, Qt::UTC);
    return {senderId, parentId(receiver), pick(texts, index), senderEmail, time};
}

QString SchoolPlan::messagePath(int index, const QString &senderId)
{
    // The message identifier does not depend on the sender; only the path does.
    return QStringLiteral("messages/%1/message/%2").arg(senderId, planId('X', index));
}

// The first students fill the roster group; the others are spread over every other group.
int SchoolPlan::groupOfStudent(int index)
{
    if (index < RosterSize)
        return RosterGroup;
    // Counts over the groups without the roster group, then steps past it: student 58 gets group
    // 28 and student 59 gets group 30. No later student can join the roster, which keeps it at
    // RosterSize.
    const int other = (index - RosterSize) % (Groups - 1);
    return other < RosterGroup ? other : other + 1;
}

std::optional<TextList> SchoolPlan::oldGroupsOf(int index)
{
    // Tested first, so that these students get the archive group whatever their remainders are.
    // The empty entry in front makes a search have to look beyond the first element.
    if (index >= FirstArchiveStudent && index < FirstArchiveStudent + ArchiveSize)
        return TextList{std::nullopt, groupId(ArchiveGroup)};
    // Student 3 gets a list with one past group, student 10 an empty entry and then a group, and
    // student 2 no list at all.
    if (index % 3 == 0)
        return TextList{groupId(pastGroupFor(index))};
    if (index % 9 == 1)
        return TextList{std::nullopt, groupId(pastGroupFor(index))};
    return std::nullopt;
}

// A group of a past session other than the archive group.
int SchoolPlan::pastGroupFor(int index)
{
    int past = int((qint64(index) * 37) % Groups);
    // Group numbers cycle through the sessions, so one less is the session before.
    if (past % Sessions == CurrentSession)
        past -= 1;
    // Adding Sessions keeps the session: 56 becomes 55 above and then 58. Without this step, more
    // than ArchiveSize students could list the archive group.
    return past == ArchiveGroup ? past + Sessions : past;
}

} // namespace vantora::bench
