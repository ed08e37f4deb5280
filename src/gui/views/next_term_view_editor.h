#pragma once

#include "core/services/next_term_plan.h"

#include <QWidget>

namespace vantora {

class CustomButton;
class CustomText;
class DropDown;

// The controls under the next term's lists, for the student and the group last chosen
// in either list: the student's proposal and proposed group; the group's teacher and
// the group to merge it into. Every choice is reported; the page changes the plan and
// calls show() again.
class NextTermViewEditor : public QWidget
{
    Q_OBJECT

public:
    explicit NextTermViewEditor(QWidget *parent = nullptr);

    // The plan as it is now, with the student and the proposed group to edit (empty
    // for none). `revision` changes whenever the plan does: the lists of groups and
    // teachers are filled again only then.
    void show(const NextTermPlan &plan, int revision, const QString &studentId, const QString &groupId);

    DropDown *proposalBox() const { return m_proposal; }
    DropDown *moveBox() const { return m_move; }
    DropDown *teacherBox() const { return m_teacher; }
    DropDown *mergeBox() const { return m_merge; }
    CustomButton *mergeButton() const { return m_mergeButton; }

Q_SIGNALS:
    void proposalChosen(const QString &studentId, vantora::NextTermPlan::Proposal proposal);
    void moveChosen(const QString &studentId, const QString &groupId);
    void teacherChosen(const QString &groupId, const QString &teacherId);
    void mergeChosen(const QString &fromGroupId, const QString &intoGroupId);

private:
    DropDown *addBox(const QString &name, const QString &label);
    void fillLists(const NextTermPlan &plan);

    QString m_studentId;
    QString m_groupId;
    int m_revision = -1;
    // The group left out of "Merge into": the one being edited.
    QString m_unmergeable;
    CustomText *m_studentTitle;
    CustomText *m_groupTitle;
    DropDown *m_proposal;
    DropDown *m_move;
    DropDown *m_teacher;
    DropDown *m_merge;
    CustomButton *m_mergeButton;
};

} // namespace vantora
