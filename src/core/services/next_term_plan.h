#pragma once

#include "core/services/next_term_preview.h"

#include <QHash>
#include <QStringList>

namespace vantora {

// The term to come as staff shape it from the preview: every group of this term goes on
// as a group of the next one at the next sub-level (TermPromotion), with its name and
// teacher, and takes its students with it. Staff change a student's proposal (move up
// with the group, stay at this sub-level, leave the school), move a student into any
// proposed group, add a group, merge one into another and change a group's teacher.
// A proposed group that ends up without students is not created.
class NextTermPlan
{
public:
    enum class Proposal { MoveUp, Stay, Leave, Elsewhere };

    // A group of the next term.
    struct Group
    {
        // The new document's identifier, kept while the plan lives.
        QString id;
        QString name;
        // As it will be stored ("Flayers" for Flyers), and "1" to "4".
        QString level;
        QString sublevel;
        // A teacher's identifier; empty for none.
        QString teacher;
        // The group of this term it carries forward; empty for a group added here.
        QString fromGroupId;
        // It carries forward a group of the last sub-level of the last level.
        bool finishing = false;
    };

    struct Summary
    {
        int groupsCreated = 0;
        int moved = 0;
        int staying = 0;
        int leaving = 0;
    };

    NextTermPlan() = default;
    explicit NextTermPlan(const NextTermPreview &preview);

    const NextTermPreview &preview() const { return m_preview; }
    bool hasTerm() const { return m_preview.current.has_value(); }

    // The proposed groups in course order, then by name.
    const QList<Group> &groups() const { return m_groups; }
    const Group *group(const QString &groupId) const;
    // The students of a proposed group, in the preview's order; empty for none.
    QStringList studentsOf(const QString &groupId) const { return m_members.value(groupId); }
    QStringList leaving() const { return m_members.value(QString()); }

    const StudentModel *student(const QString &studentId) const;
    // The group of this term the student is in.
    const GroupModel *currentGroupOf(const QString &studentId) const;
    // The proposed group carrying that group of this term forward.
    QString successorOf(const QString &currentGroupId) const;
    // The proposed group the student goes into; empty when the student leaves.
    QString targetOf(const QString &studentId) const { return m_targets.value(studentId); }
    Proposal proposalOf(const QString &studentId) const;

    // MoveUp, Stay (into a proposed group at the student's sub-level, made when there is
    // none) or Leave; Elsewhere changes nothing (use moveStudent).
    void setProposal(const QString &studentId, Proposal proposal);
    void moveStudent(const QString &studentId, const QString &groupId);
    // A new, empty group at that level (as staff name it) and sub-level, named "Group N"
    // after the proposed groups there; returns its identifier.
    QString addGroup(const QString &level, const QString &sublevel);
    void setTeacher(const QString &groupId, const QString &teacherId);
    // Every student of one proposed group into another; the first is left empty.
    void merge(const QString &fromGroupId, const QString &intoGroupId);

    Summary summary() const;

    // The same edits over a newer preview, where they still apply. Returns false, and
    // starts again from the newer preview's proposals, when its current term is another.
    bool rebase(const NextTermPreview &fresh);

    // What "Open the next term" writes: the groups that have students, every student's move.
    NextTermRequest request(const QString &sessionId, const QString &startDate, const QString &endDate) const;

private:
    struct Placement
    {
        qsizetype group = -1;
        qsizetype student = -1;
    };

    void index();
    void rebuild();
    Group successorFor(const GroupModel &current) const;
    QString stayGroupFor(const GroupModel &current);
    bool teacherExists(const QString &teacherId) const;

    NextTermPreview m_preview;
    // Where each student and group of this term is in the preview.
    QHash<QString, Placement> m_students;
    QHash<QString, qsizetype> m_currentGroups;
    // The proposed groups' identifiers by the group of this term they carry forward.
    QHash<QString, QString> m_successorIds;
    // Groups added by staff, or made for students who stay.
    QList<Group> m_added;
    QHash<QString, QString> m_teacherEdits;
    // Students whose proposed group staff chose; an empty value: the student leaves.
    QHash<QString, QString> m_studentEdits;

    // Derived by rebuild().
    QList<Group> m_groups;
    QHash<QString, qsizetype> m_groupAt;
    QHash<QString, QString> m_targets;
    QHash<QString, QStringList> m_members;
};

} // namespace vantora
