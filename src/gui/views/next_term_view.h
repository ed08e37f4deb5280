#pragma once

#include "core/services/next_term_plan.h"
#include "toolkit/latest_answer.h"
#include "toolkit/progress_handle.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class QTreeView;

namespace vantora {

class CustomButton;
class CustomText;
class DropDown;
class LoadStateView;
class NextTermViewCurrentModel;
class NextTermViewEditor;
class NextTermViewNextModel;
class NextTermViewTreeModel;
class TermDates;

// "Prepare the Next Term": this term's groups with their students and what each is
// proposed to do, the groups of the next term they make, what will change, and the new
// term's dates. Staff change proposals, move students, add and merge groups and change
// teachers; "Open the Next Term" then writes it all at once. The page follows changes
// made elsewhere, keeping staff's edits where they still apply.
class NextTermView : public QWidget
{
    Q_OBJECT

public:
    explicit NextTermView(QWidget *parent = nullptr);

    const NextTermPlan &plan() const { return m_plan; }
    LoadStateView *state() const { return m_state; }
    QTreeView *currentTree() const { return m_currentTree; }
    QTreeView *nextTree() const { return m_nextTree; }
    NextTermViewEditor *editor() const { return m_editor; }
    TermDates *dates() const { return m_dates; }

    // "Add a Group" at the chosen level and sub-level.
    void addGroup();
    // "Open the Next Term": checks the dates, asks, then writes.
    void confirmOpening();

private:
    // What a list shows besides its rows, kept by identifier so that it survives the
    // plan changing under the rows: the groups open and the row the keyboard is on.
    struct TreeMemory
    {
        QSet<QString> expanded;
        int kind = -1;
        QString id;
    };

    QWidget *buildContent();
    QWidget *buildTree(const QString &title, NextTermViewTreeModel *model, QTreeView **tree, QWidget *extra);
    QWidget *buildAddGroup();
    void read();
    void showPreview(const NextTermPreview &preview);
    void planChanged();
    void refreshTree(QTreeView *tree, NextTermViewTreeModel *model, const TreeMemory &memory);
    void itemChosen(const QModelIndex &index, bool inCurrentTree);
    void showEditor();
    void open(QWidget *confirmation);
    void showOpened(const NextTermOutcome &outcome);

    NextTermPlan m_plan;
    int m_revision = 0;
    bool m_read = false;
    bool m_writing = false;
    QString m_studentId;
    QString m_groupId;
    LoadStateView *m_state = nullptr;
    CustomText *m_summary = nullptr;
    CustomText *m_notice = nullptr;
    TermDates *m_dates = nullptr;
    CustomButton *m_open = nullptr;
    NextTermViewCurrentModel *m_currentModel = nullptr;
    NextTermViewNextModel *m_nextModel = nullptr;
    QTreeView *m_currentTree = nullptr;
    QTreeView *m_nextTree = nullptr;
    DropDown *m_addLevel = nullptr;
    DropDown *m_addSublevel = nullptr;
    NextTermViewEditor *m_editor = nullptr;
    TreeMemory m_currentMemory;
    TreeMemory m_nextMemory;
    LatestAnswer m_reads;
    ProgressHandle m_progress;
};

} // namespace vantora
