/*
 * Keeps a draft of the next term as a preview of the current one plus the edits made to it, and
 * derives the proposed groups and each student's target from the two. The edits live in m_added,
 * m_teacherEdits and m_studentEdits; editing methods change these and then call rebuild(), which
 * recomputes all derived members from scratch. index() must run before rebuild() whenever the
 * preview changes, because rebuild() needs the successor identifiers it assigns. Queries read the
 * derived members, and request() turns them into what is to be written.
 */
#include "core/services/next_term_plan.h"

#include "core/backend/document_id.h"
#include "core/services/term_promotion.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace vantora {

namespace {

// A step without a rank (negative) becomes the largest int, so such groups sort after the known
// levels instead of before them.
int rankOf(const NextTermPlan::Group &group)
{
    const int rank = TermPromotion::rank(group.level, group.sublevel);
    return rank < 0 ? std::numeric_limits<int>::max() : rank;
}

bool sameStep(const NextTermPlan::Group &group, const GroupModel &current)
{
    return TermPromotion::sameStep(group.level, group.sublevel, current.level.value_or(QString()),
                                   current.sublevel.value_or(QString()));
}

} // namespace

NextTermPlan::NextTermPlan(const NextTermPreview &preview) : m_preview(preview)
{
    index();
    rebuild();
}

// Records positions in m_preview, so it must run again after every replacement of the preview, or
// lookups would point at the wrong entries.
void NextTermPlan::index()
{
    m_students.clear();
    m_currentGroups.clear();
    for (qsizetype g = 0; g < m_preview.groups.size(); ++g) {
        const NextTermGroup &current = m_preview.groups.at(g);
        const QString groupId = current.group.id.value_or(QString());
        m_currentGroups.insert(groupId, g);
        // An identifier already given to a group's successor is kept, since teacher and student
        // edits refer to it across a rebase.
        if (!m_successorIds.contains(groupId))
            m_successorIds.insert(groupId, newDocumentId());
        for (qsizetype s = 0; s < current.students.size(); ++s)
            m_students.insert(current.students.at(s).id.value_or(QString()), {g, s});
    }
}

NextTermPlan::Group NextTermPlan::successorFor(const GroupModel &current) const
{
    const QString currentId = current.id.value_or(QString());
    const TermStep step = TermPromotion::next(current.level.value_or(QString()), current.sublevel.value_or(QString()));
    Group group;
    group.id = m_successorIds.value(currentId);
    group.name = current.name.value_or(QString());
    group.level = step.level;
    group.sublevel = step.sublevel;
    // Teacher edits are keyed by the proposed group's identifier, not the current group's, so
    // group.id must be set first. Without an edit the present teacher carries on.
    group.teacher = m_teacherEdits.value(group.id, current.teacher.value_or(QString()));
    group.fromGroupId = currentId;
    group.finishing = step.finishing;
    return group;
}

// Replaces m_groups and everything derived from it, so pointers obtained from group() must not be
// used afterwards.
void NextTermPlan::rebuild()
{
    m_groups.clear();
    m_groupAt.clear();
    for (const NextTermGroup &current : std::as_const(m_preview.groups))
        m_groups.append(successorFor(current.group));
    // Works on a copy: the teacher edit shows in m_groups while m_added keeps the group as it was
    // made.
    for (Group group : std::as_const(m_added)) {
        group.teacher = m_teacherEdits.value(group.id, group.teacher);
        m_groups.append(group);
    }
    // Groups equal in rank and name keep their insertion order: carried groups in preview order,
    // then added ones.
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const Group &a, const Group &b) {
        if (rankOf(a) != rankOf(b))
            return rankOf(a) < rankOf(b);
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    // Positions are valid only after the sort, so the lookup is filled here.
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        m_groupAt.insert(m_groups.at(i).id, i);

    m_targets.clear();
    m_members.clear();
    for (const NextTermGroup &current : std::as_const(m_preview.groups)) {
        const QString successor = m_successorIds.value(current.group.id.value_or(QString()));
        for (const StudentModel &student : current.students) {
            const QString id = student.id.value_or(QString());
            const auto edit = m_studentEdits.constFind(id);
            // An edit wins over the successor even when its value is empty. Leavers are therefore
            // collected in m_members under the empty key, which leaving() reads.
            const QString target = edit != m_studentEdits.cend() ? edit.value() : successor;
            m_targets.insert(id, target);
            m_members[target].append(id);
        }
    }
}

const NextTermPlan::Group *NextTermPlan::group(const QString &groupId) const
{
    const auto at = m_groupAt.constFind(groupId);
    return at == m_groupAt.cend() ? nullptr : &m_groups.at(at.value());
}

const StudentModel *NextTermPlan::student(const QString &studentId) const
{
    const auto at = m_students.constFind(studentId);
    if (at == m_students.cend())
        return nullptr;
    return &m_preview.groups.at(at->group).students.at(at->student);
}

const GroupModel *NextTermPlan::currentGroupOf(const QString &studentId) const
{
    const auto at = m_students.constFind(studentId);
    return at == m_students.cend() ? nullptr : &m_preview.groups.at(at->group).group;
}

QString NextTermPlan::successorOf(const QString &currentGroupId) const
{
    return m_currentGroups.contains(currentGroupId) ? m_successorIds.value(currentGroupId) : QString();
}

// A student not in the preview has no target and is reported as Leave.
NextTermPlan::Proposal NextTermPlan::proposalOf(const QString &studentId) const
{
    const QString target = targetOf(studentId);
    const GroupModel *current = currentGroupOf(studentId);
    if (target.isEmpty() || !current)
        return Proposal::Leave;
    // Tested before the step is compared, so going along with one's own group is MoveUp whatever
    // step the successor has.
    if (target == successorOf(current->id.value_or(QString())))
        return Proposal::MoveUp;
    const Group *to = group(target);
    return to && sameStep(*to, *current) ? Proposal::Stay : Proposal::Elsewhere;
}

// Prefers a proposed group at the current step with the same name, then the first one at that step
// in sorted order, and makes a new one only when there is none. The new group is only in m_added
// until the caller runs rebuild().
QString NextTermPlan::stayGroupFor(const GroupModel &current)
{
    const Group *first = nullptr;
    for (const Group &candidate : std::as_const(m_groups)) {
        if (!sameStep(candidate, current))
            continue;
        if (candidate.name == current.name.value_or(QString()))
            return candidate.id;
        if (!first)
            first = &candidate;
    }
    if (first)
        return first->id;
    Group stay;
    stay.id = newDocumentId();
    stay.name = current.name.value_or(QString());
    stay.level = TermPromotion::storedLevel(TermPromotion::shownLevel(current.level.value_or(QString())));
    stay.sublevel = current.sublevel.value_or(QString());
    m_added.append(stay);
    return stay.id;
}

// Unknown students are ignored. Moving up is the absence of an edit, while leaving is an edit with
// an empty value; the two must not be confused.
void NextTermPlan::setProposal(const QString &studentId, Proposal proposal)
{
    const GroupModel *current = currentGroupOf(studentId);
    if (!current)
        return;
    switch (proposal) {
    case Proposal::MoveUp: m_studentEdits.remove(studentId); break;
    case Proposal::Stay: m_studentEdits.insert(studentId, stayGroupFor(*current)); break;
    case Proposal::Leave: m_studentEdits.insert(studentId, QString()); break;
    case Proposal::Elsewhere: return;
    }
    rebuild();
}

// Needs a known student and an existing proposed group; an empty group identifier is not a way to
// make a student leave.
void NextTermPlan::moveStudent(const QString &studentId, const QString &groupId)
{
    const GroupModel *current = currentGroupOf(studentId);
    if (!current || !group(groupId))
        return;
    // Choosing the student's own successor drops the edit, so after a rebase the student follows
    // whatever group they are in by then.
    if (groupId == successorOf(current->id.value_or(QString())))
        m_studentEdits.remove(studentId);
    else
        m_studentEdits.insert(studentId, groupId);
    rebuild();
}

QString NextTermPlan::addGroup(const QString &level, const QString &sublevel)
{
    Group added;
    added.id = newDocumentId();
    added.level = TermPromotion::storedLevel(level);
    added.sublevel = sublevel;
    QSet<QString> names;
    for (const Group &existing : std::as_const(m_groups)) {
        if (TermPromotion::sameStep(existing.level, existing.sublevel, added.level, added.sublevel))
            names.insert(existing.name);
    }
    // Starts one past the number of distinct names at this step, then skips names in use: "Group
    // 1" and "Group 3" give 3, which is taken, so the new group becomes "Group 4".
    int number = int(names.size()) + 1;
    while (names.contains(QStringLiteral("Group %1").arg(number)))
        ++number;
    added.name = QStringLiteral("Group %1").arg(number);
    m_added.append(added);
    rebuild();
    return added.id;
}

void NextTermPlan::setTeacher(const QString &groupId, const QString &teacherId)
{
    if (!group(groupId))
        return;
    m_teacherEdits.insert(groupId, teacherId);
    rebuild();
}

// The emptied group stays in the plan and can receive students again; request() passes over it
// while it is empty.
void NextTermPlan::merge(const QString &fromGroupId, const QString &intoGroupId)
{
    if (fromGroupId == intoGroupId || !group(fromGroupId) || !group(intoGroupId))
        return;
    // studentsOf() returns its own list, and m_members does not change until rebuild(), so editing
    // targets inside the loop is fine.
    for (const QString &studentId : studentsOf(fromGroupId)) {
        const GroupModel *current = currentGroupOf(studentId);
        if (current && intoGroupId == successorOf(current->id.value_or(QString())))
            m_studentEdits.remove(studentId);
        else
            m_studentEdits.insert(studentId, intoGroupId);
    }
    rebuild();
}

// Counts staying by step alone, unlike proposalOf(), which looks first at whether the target is
// the student's successor.
NextTermPlan::Summary NextTermPlan::summary() const
{
    Summary summary;
    for (const Group &group : m_groups) {
        if (!studentsOf(group.id).isEmpty())
            ++summary.groupsCreated;
    }
    for (auto it = m_targets.cbegin(); it != m_targets.cend(); ++it) {
        const Group *to = group(it.value());
        const GroupModel *current = currentGroupOf(it.key());
        if (!to)
            ++summary.leaving;
        else if (current && sameStep(*to, *current))
            ++summary.staying;
        else
            ++summary.moved;
    }
    return summary;
}

// An empty identifier means no teacher and is a valid choice.
bool NextTermPlan::teacherExists(const QString &teacherId) const
{
    return teacherId.isEmpty()
        || std::any_of(m_preview.teachers.cbegin(), m_preview.teachers.cend(),
                       [&](const TeacherModel &teacher) { return teacher.id == teacherId; });
}

bool NextTermPlan::rebase(const NextTermPreview &fresh)
{
    const bool sameTerm = fresh.current && m_preview.current && fresh.current->id == m_preview.current->id;
    if (!sameTerm) {
        *this = NextTermPlan(fresh);
        return false;
    }
    m_preview = fresh;
    // Must come before the pruning below, which tests edits against the new m_students and
    // m_currentGroups.
    index();
    // Groups of this term that are gone take their successors and the edits of those along.
    QSet<QString> kept;
    for (auto it = m_successorIds.begin(); it != m_successorIds.end();) {
        if (!m_currentGroups.contains(it.key())) {
            it = m_successorIds.erase(it);
        } else {
            kept.insert(it.value());
            ++it;
        }
    }
    for (const Group &added : std::as_const(m_added))
        kept.insert(added.id);
    // An edit goes when its group or the chosen teacher is gone; the group then falls back to its
    // own teacher.
    for (auto it = m_teacherEdits.begin(); it != m_teacherEdits.end();) {
        const bool applies = kept.contains(it.key()) && teacherExists(it.value());
        it = applies ? std::next(it) : m_teacherEdits.erase(it);
    }
    // Leaving needs only that the student still exists, while a move also needs its target group.
    // A student whose edit is dropped goes with their group again.
    for (auto it = m_studentEdits.begin(); it != m_studentEdits.end();) {
        const bool applies = m_students.contains(it.key()) && (it.value().isEmpty() || kept.contains(it.value()));
        it = applies ? std::next(it) : m_studentEdits.erase(it);
    }
    rebuild();
    return true;
}

// Without a current term the result is a default request, with no groups or moves.
NextTermRequest NextTermPlan::request(const QString &sessionId, const QString &startDate,
                                      const QString &endDate) const
{
    NextTermRequest request;
    if (!m_preview.current)
        return request;
    request.endingSessionId = m_preview.current->id.value_or(QString());
    request.session.id = sessionId;
    request.session.startDate = startDate;
    request.session.endDate = endDate;
    request.session.isCurrent = true;
    for (const Group &group : m_groups) {
        if (studentsOf(group.id).isEmpty())
            continue;
        GroupModel created;
        created.id = group.id;
        created.name = group.name;
        created.level = group.level;
        created.sublevel = group.sublevel;
        created.teacher = group.teacher;
        request.groups.append(created);
    }
    // Every student gets a move, including those who leave, whose target is empty. The current
    // group goes along as the expected one, so the write can detect a student who has changed
    // groups since the preview.
    for (const NextTermGroup &current : m_preview.groups) {
        for (const StudentModel &student : current.students) {
            const QString id = student.id.value_or(QString());
            request.moves.append({id, current.group.id.value_or(QString()), targetOf(id)});
        }
    }
    return request;
}

} // namespace vantora
