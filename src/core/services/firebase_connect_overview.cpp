/*
 * Builds the school overview: pre-registrations, the current term, tallies by level and sub-level,
 * and the groups without a stored teacher. The term's groups are joined by id with student counts
 * made by the store, and by teacher id with the teachers that exist. Each group falls into a cell
 * made of its level's program name and its sub-level. CellOrder sorts both the cells and the
 * groups without a teacher, so the two lists follow the same order. Without a current term only
 * the pre-registrations are filled in.
 */
#include "core/services/firebase_connect.h"

#include "core/model/level_names.h"
#include "core/services/firebase_connect_store.h"

#include <algorithm>
#include <map>

namespace vantora {

using namespace firebase_connect_store;

namespace {

// A level's position here is its rank in CellOrder, so reordering the list reorders the overview.
const QStringList kLevels{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                          QStringLiteral("Flyers"),       QStringLiteral("KET"),      QStringLiteral("PET"),
                          QStringLiteral("FCE"),          QStringLiteral("CAE")};

// The program's name of a stored level ("Flayers" is Flyers).
QString levelName(const QString &stored)
{
    // A name that matches no level is returned unchanged, so its groups are still tallied, in a
    // cell of their own name.
    for (const QString &level : kLevels)
        if (storedLevelNames(level).contains(stored))
            return level;
    return stored;
}

// The eight levels in their order, then other names by code point; sub-levels by number,
// then others.
struct CellOrder
{
    // std::map treats two cells as one when neither sorts before the other, so this must tell
    // apart any two cells that differ.
    bool operator()(const QPair<QString, QString> &a, const QPair<QString, QString> &b) const
    {
        // Known levels rank 0 to 7, so Movers is 2; every other name ranks 8 and comes after them.
        const auto rank = [](const QString &level) {
            const qsizetype at = kLevels.indexOf(level);
            return at < 0 ? kLevels.size() : at;
        };
        if (rank(a.first) != rank(b.first))
            return rank(a.first) < rank(b.first);
        // Only names outside the list can differ here, since two known levels of equal rank are
        // the same level.
        if (a.first != b.first)
            return a.first < b.first;
        bool aNumber = false;
        bool bNumber = false;
        const int x = a.second.toInt(&aNumber);
        const int y = b.second.toInt(&bNumber);
        if (aNumber != bNumber)
            return aNumber;
        // Numbers compare by value, so 2 comes before 10, and both come before A. Equal numbers
        // written differently, such as 01 and 1, fall back to their text and stay separate cells.
        return aNumber && x != y ? x < y : a.second < b.second;
    }
};

using Cell = QPair<QString, QString>;

Cell cellOf(const GroupModel &group)
{
    return {levelName(group.level.value_or(QString())), group.sublevel.value_or(QString())};
}

// Students by the text of their group field, counted by the store.
QHash<QString, qint64> studentsByGroup(DocumentStore &store)
{
    // Values that are not text are skipped, as they could not match a group's id in the lookup
    // later.
    QHash<QString, qint64> counts;
    for (const ValueCount &entry : store.countBy(Query{kStudent, {}}, StudentModel::Key::group))
        if (valueKind(entry.value) == ValueKind::Text)
            counts.insert(entry.value.toString(), entry.count);
    return counts;
}

// What one cell adds up to; storedNames counts how many of its groups use each stored spelling of
// the level.
struct CellTally
{
    int groups = 0;
    qint64 students = 0;
    QHash<QString, int> storedNames;
};

} // namespace

QFuture<SchoolOverview> FirebaseConnect::getSchoolOverview()
{
    return m_app->run([](BackendApp &app) {
        DocumentStore &store = app.store();
        SchoolOverview overview;
        overview.preRegistrations = store.count(Query{kPreRegistered, {}});
        const QList<SessionModel> current =
            readAll<SessionModel>(store, Query{kSession, {}}.where(SessionModel::Key::isCurrent, true));
        if (current.isEmpty())
            return overview;
        overview.term = current.first();
        const QString termId = overview.term->id.value_or(QString());
        const QList<GroupModel> groups = identifiedRecordsOf<GroupModel>(
            store.queryStored(Query{kGroup, {}}.where(GroupModel::Key::sessionId, termId)));
        const QHash<QString, qint64> students = studentsByGroup(store);

        QStringList teacherIds;
        for (const GroupModel &group : groups)
            if (group.teacher && !group.teacher->isEmpty())
                teacherIds.append(*group.teacher);
        // Holds the teachers actually found, so a group that names a missing teacher can be told
        // from one whose teacher exists.
        QSet<QString> storedTeachers;
        for (const StoredDocument &teacher : store.getAllStored(kTeacher, teacherIds))
            storedTeachers.insert(teacher.id);

        std::map<Cell, CellTally, CellOrder> cells;
        QList<QPair<Cell, GroupWithoutTeacher>> withoutTeacher;
        for (const GroupModel &group : groups) {
            // The counts cover students of all terms, but only this term's groups are looked up. A
            // group nobody refers to gets 0.
            const qint64 count = students.value(*group.id);
            CellTally &tally = cells[cellOf(group)];
            ++tally.groups;
            tally.students += count;
            ++tally.storedNames[group.level.value_or(QString())];
            overview.studentsInTerm += count;
            const QString teacher = group.teacher.value_or(QString());
            // The last value is true when the group names a teacher who is not stored, and false
            // when it names none.
            if (teacher.isEmpty() || !storedTeachers.contains(teacher))
                withoutTeacher.append({cellOf(group), {group, cellOf(group).first, count, !teacher.isEmpty()}});
        }
        for (const auto &[cell, tally] : cells) {
            // The name most of the cell's groups are stored under; the first in code point order on a tie.
            QString storedName;
            // Three groups under Flayers and two under Flyers give Flayers. The tie rule is needed
            // because QHash iterates in no fixed order, so the result could otherwise change
            // between runs.
            for (auto it = tally.storedNames.cbegin(); it != tally.storedNames.cend(); ++it)
                if (storedName.isNull() || it.value() > tally.storedNames.value(storedName)
                    || (it.value() == tally.storedNames.value(storedName) && it.key() < storedName))
                    storedName = it.key();
            overview.levels.append({cell.first, storedName, cell.second, tally.groups, tally.students});
        }
        // Groups of one cell go by name, and those with equal names keep the order they were read
        // in. The cell serves only this sort and is dropped afterwards.
        std::stable_sort(withoutTeacher.begin(), withoutTeacher.end(), [](const auto &a, const auto &b) {
            if (a.first != b.first)
                return CellOrder()(a.first, b.first);
            return a.second.group.name.value_or(QString()) < b.second.group.name.value_or(QString());
        });
        for (const auto &entry : std::as_const(withoutTeacher))
            overview.groupsWithoutTeacher.append(entry.second);
        return overview;
    });
}

} // namespace vantora
