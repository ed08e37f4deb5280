/*
 * Shows a term plan in two trees with an editor below them, and writes the plan once staff
 * confirm. Data comes in through read(), which builds m_plan the first time and rebases it after
 * that; staff's edits change the same object. Both ways go through planChanged() while there is a
 * term, and that redraws the summary, the trees and the editor. Choices made in either tree meet
 * in m_studentId and m_groupId, the pair the editor is given. m_writing holds back reads and a
 * second opening once the write has started.
 */
#include "views/next_term_view.h"

#include "components/term_dates.h"
#include "const/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "core/services/term_promotion.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/change_follower.h"
#include "toolkit/confirmation_dialog.h"
#include "toolkit/drop_down.h"
#include "toolkit/fonts.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "views/next_term_view_current_model.h"
#include "views/next_term_view_editor.h"
#include "views/next_term_view_labels.h"
#include "views/next_term_view_next_model.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kControlHeight = 40;

CustomText *heading(const QString &text, QWidget *parent)
{
    auto *title = new CustomText(text, parent);
    title->setFontSize(17);
    title->setFontWeight(QFont::DemiBold);
    title->setColor(palette::darkBlue());
    return title;
}

// The new term starts the day after this one ends and lasts as long, when its dates
// can be read; otherwise the dates start as the Session panel's do.
void proposeDates(TermDates *dates, const SessionModel &ending)
{
    // A missing date becomes an empty string, which gives an invalid QDate, so unset and
    // unreadable dates are treated alike.
    const QDate start = QDate::fromString(ending.startDate.value_or(QString()), Qt::ISODate);
    const QDate end = QDate::fromString(ending.endDate.value_or(QString()), Qt::ISODate);
    // Without a readable end there is no day to go on from, so the dates already in the panel
    // stay.
    if (!end.isValid())
        return;
    const QDate next = end.addDays(1);
    // A term from 1 to 30 September gives a start of 1 October; start.daysTo(end) is 29, so the
    // new end is 30 October. If the old start is unreadable or after the end, the proposal is a
    // single day, with next as both dates.
    dates->setDates(next, start.isValid() && start <= end ? next.addDays(start.daysTo(end)) : next);
}
} // namespace

NextTermView::NextTermView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nextTermView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBar(QStringLiteral("Prepare the Next Term"), true, this));
    m_state = new LoadStateView(this);
    m_state->setObjectName(QStringLiteral("nextTermState"));
    m_state->message()->setObjectName(QStringLiteral("nextTermMessage"));
    // The content is built before the first read, because the answer fills widgets and models that
    // buildContent() makes.
    m_state->setContent(buildContent());
    column->addWidget(m_state, 1);
    // A change in one of these four collections runs the same read() as the first load;
    // showPreview() tells the two apart by m_read.
    new ChangeFollower(this,
                       {StudentModel::collection(), GroupModel::collection(), SessionModel::collection(),
                        TeacherModel::collection()},
                       [this] { read(); });
    m_state->showLoading();
    read();
}

QWidget *NextTermView::buildContent()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 10, 20, 4);
    column->setSpacing(8);

    auto *top = new QHBoxLayout;
    top->setSpacing(24);
    m_summary = new CustomText(QString(), content);
    m_summary->setObjectName(QStringLiteral("nextTermSummary"));
    m_summary->setOverflow(CustomText::Overflow::Visible);
    m_summary->setFontSize(14);
    m_summary->setColor(palette::darkBlue());
    top->addWidget(m_summary, 3);
    auto *dates = new QVBoxLayout;
    dates->setSpacing(8);
    m_dates = new TermDates(content);
    dates->addWidget(m_dates);
    m_open = CustomButton::filled(QStringLiteral("Open the Next Term"), palette::darkBlue(), QSize(240, 48),
                                  QFont::DemiBold, content);
    m_open->setObjectName(QStringLiteral("openNextTermButton"));
    dates->addWidget(m_open, 0, Qt::AlignRight);
    top->addLayout(dates, 2);
    column->addLayout(top);

    m_notice = new CustomText(QString(), content);
    m_notice->setObjectName(QStringLiteral("nextTermNotice"));
    m_notice->setOverflow(CustomText::Overflow::Visible);
    m_notice->setColor(palette::errorRed());
    m_notice->hide();
    column->addWidget(m_notice);

    // Both models are given the plan member once, here. Later edits change that member in place,
    // and refreshTree() makes the models catch up. They must exist before buildTree(), which
    // compares its model with m_currentModel to know which tree it is making.
    m_currentModel = new NextTermViewCurrentModel(m_plan, this);
    m_nextModel = new NextTermViewNextModel(m_plan, this);
    auto *lists = new QHBoxLayout;
    lists->setSpacing(20);
    // buildTree() stores the new tree in the member passed by address, so the names below can be
    // set only after these calls.
    lists->addWidget(buildTree(QStringLiteral("This term"), m_currentModel, &m_currentTree, nullptr), 1);
    lists->addWidget(buildTree(QStringLiteral("Next term"), m_nextModel, &m_nextTree, buildAddGroup()), 1);
    column->addLayout(lists, 1);
    m_currentTree->setObjectName(QStringLiteral("thisTermTree"));
    m_currentTree->setAccessibleName(QStringLiteral("This term's groups and students"));
    m_nextTree->setObjectName(QStringLiteral("nextTermTree"));
    m_nextTree->setAccessibleName(QStringLiteral("Next term's groups and students"));

    m_editor = new NextTermViewEditor(content);
    column->addWidget(m_editor);
    // The target is asked for after the proposal is set, since the new proposal may send the
    // student to another group. The answer is taken even when it is empty, unlike in itemChosen(),
    // which then keeps the former group.
    connect(m_editor, &NextTermViewEditor::proposalChosen, this,
            [this](const QString &studentId, NextTermPlan::Proposal proposal) {
                m_plan.setProposal(studentId, proposal);
                m_groupId = m_plan.targetOf(studentId);
                planChanged();
            });
    connect(m_editor, &NextTermViewEditor::moveChosen, this, [this](const QString &studentId, const QString &groupId) {
        m_plan.moveStudent(studentId, groupId);
        m_groupId = groupId;
        planChanged();
    });
    connect(m_editor, &NextTermViewEditor::teacherChosen, this,
            [this](const QString &groupId, const QString &teacherId) {
                m_plan.setTeacher(groupId, teacherId);
                planChanged();
            });
    // The group shown moves to the one merged into, so that the editor does not go on pointing at
    // the group that was given up.
    connect(m_editor, &NextTermViewEditor::mergeChosen, this, [this](const QString &from, const QString &into) {
        m_plan.merge(from, into);
        m_groupId = into;
        planChanged();
    });
    connect(m_open, &QAbstractButton::clicked, this, &NextTermView::confirmOpening);
    return content;
}

QWidget *NextTermView::buildTree(const QString &title, NextTermViewTreeModel *model, QTreeView **tree, QWidget *extra)
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->addWidget(heading(title, box), 1);
    if (extra)
        header->addWidget(extra);
    column->addLayout(header);
    auto *view = new QTreeView(box);
    // Setting the model gives the view a new selection model, so the connections to
    // selectionModel() below have to come after this.
    view->setModel(model);
    view->setHeaderHidden(true);
    // This lets the view measure one row instead of each of them, and it holds only while the rows
    // are equally high, so the texts must stay on one line.
    view->setUniformRowHeights(true);
    view->setFont(textFont(13));
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // With whole rows selected, Qt's accessible "Toggle" of a student selects the row
    // at the student's place under its group counted from the top of the list; with one
    // column, selecting items looks the same.
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTextElideMode(Qt::ElideRight);
    column->addWidget(view, 1);
    const bool inCurrentTree = model == m_currentModel;
    // The handlers below keep this pointer to a member of the page; they are connected with the
    // page as context, so they end with it.
    TreeMemory *memory = inCurrentTree ? &m_currentMemory : &m_nextMemory;
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, inCurrentTree, memory](const QModelIndex &current) {
                // With no current row the kind becomes -1, which tells refreshTree() that there is
                // nothing to restore.
                memory->kind = current.isValid() ? current.data(NextTermViewTreeModel::KindRole).toInt() : -1;
                memory->id = current.data(NextTermViewTreeModel::IdRole).toString();
                itemChosen(current, inCurrentTree);
            });
    // A row chosen by a screen reader's "Toggle" is selected, not made current: it counts
    // as chosen all the same.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [view](const QItemSelection &selected) {
                const QModelIndexList rows = selected.indexes();
                // NoUpdate makes the row current without touching the selection, and the resulting
                // currentChanged signal runs the handler above. The comparison skips a row that is
                // current already.
                if (rows.size() == 1 && rows.first() != view->currentIndex())
                    view->selectionModel()->setCurrentIndex(rows.first(), QItemSelectionModel::NoUpdate);
            });
    // Open groups are remembered by identifier, not by row, because a refresh can put another
    // group at the same row.
    connect(view, &QTreeView::expanded, this, [memory](const QModelIndex &group) {
        memory->expanded.insert(group.data(NextTermViewTreeModel::IdRole).toString());
    });
    connect(view, &QTreeView::collapsed, this, [memory](const QModelIndex &group) {
        memory->expanded.remove(group.data(NextTermViewTreeModel::IdRole).toString());
    });
    *tree = view;
    return box;
}

QWidget *NextTermView::buildAddGroup()
{
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    m_addLevel = new DropDown(row);
    m_addLevel->setObjectName(QStringLiteral("addGroupLevel"));
    m_addLevel->setAccessibleName(QStringLiteral("Level"));
    m_addLevel->addItems(TermPromotion::levels());
    m_addSublevel = new DropDown(row);
    m_addSublevel->setObjectName(QStringLiteral("addGroupSublevel"));
    m_addSublevel->setAccessibleName(QStringLiteral("Sub-Level"));
    m_addSublevel->addItems(TermPromotion::sublevels());
    // Boxes and button are all 40 - 6 = 34 pixels high, so the line is even.
    for (DropDown *box : {m_addLevel, m_addSublevel}) {
        box->setFont(textFont(13));
        box->setFixedHeight(kControlHeight - 6);
    }
    auto *add = CustomButton::outlined(QStringLiteral("Add a Group"), palette::darkBlue(), QSize(150, kControlHeight - 6),
                                       QFont::DemiBold, row);
    add->setObjectName(QStringLiteral("addNextTermGroupButton"));
    add->setFontSize(14);
    connect(add, &QAbstractButton::clicked, this, &NextTermView::addGroup);
    line->addWidget(m_addLevel);
    line->addWidget(m_addSublevel);
    line->addWidget(add);
    return row;
}

void NextTermView::read()
{
    // The write in progress is followed by its own changes; what to show after it is
    // decided when it ends.
    if (m_writing)
        return;
    // A failed first read leaves m_read false, so the next answer that succeeds still counts as
    // the first and builds the plan from scratch.
    whenFinished(
        FirebaseConnect().getNextTermPreview(), this, m_reads.next(),
        [this](const NextTermPreview &preview) { showPreview(preview); },
        [this](const QString &message) {
            // A re-read that fails keeps what is shown, and says why.
            if (m_read) {
                m_notice->setText(QStringLiteral("The term could not be read again: ") + message);
                m_notice->show();
            } else {
                m_state->showError(message);
            }
        });
}

void NextTermView::showPreview(const NextTermPreview &preview)
{
    // The old value is kept because m_read is set at once, while the choice below depends on
    // whether a plan existed before this answer.
    const bool first = !m_read;
    m_read = true;
    if (first) {
        m_plan = NextTermPlan(preview);
        m_notice->hide();
        // Dates are proposed only for a new plan or when the plan had to start again. After a
        // successful rebase they are left alone, so dates staff have typed survive changes made
        // elsewhere.
        if (preview.current)
            proposeDates(m_dates, *preview.current);
    } else if (!m_plan.rebase(preview)) {
        m_notice->setText(QStringLiteral("The current term changed on another computer: the proposals start again "
                                         "from the term that is current now."));
        m_notice->show();
        if (preview.current)
            proposeDates(m_dates, *preview.current);
    } else {
        m_notice->hide();
    }
    // This is checked after each answer, not just the first, since a later read can also find that
    // no term is current.
    if (!m_plan.hasTerm()) {
        m_state->showMessage(QStringLiteral("No term is current, so there are no groups to carry forward. Open a "
                                            "term in the dashboard's Session panel."));
        return;
    }
    // The trees and the editor are filled before the content replaces the loading state or a
    // message.
    planChanged();
    m_state->showContent();
}

void NextTermView::planChanged()
{
    // The number goes up only here, so the editor is handed the same revision when just the
    // selection has changed and a new one when the plan has.
    ++m_revision;
    m_summary->setText(NextTermViewLabels::summaryText(m_plan));
    refreshTree(m_currentTree, m_currentModel, m_currentMemory);
    refreshTree(m_nextTree, m_nextModel, m_nextMemory);
    showEditor();
}

void NextTermView::refreshTree(QTreeView *tree, NextTermViewTreeModel *model, const TreeMemory &memory)
{
    const int scrolled = tree->verticalScrollBar()->value();
    // A copy is needed: setExpanded() below emits expanded, whose handler writes to the same set
    // through the page's memory.
    const QSet<QString> expanded = memory.expanded;
    {
        // If the refresh drops the current row, the selection model would report it and the
        // handler would overwrite the memory with -1 before it is used below.
        const QSignalBlocker quiet(tree->selectionModel());
        model->refresh();
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex group = model->index(row, 0);
        if (expanded.contains(group.data(NextTermViewTreeModel::IdRole).toString()))
            tree->setExpanded(group, true);
    }
    if (memory.kind >= 0) {
        // The row is looked up by kind and identifier, as its position may have changed. If it is
        // gone, no row is made current.
        const QModelIndex again = model->find(NextTermViewTreeModel::Kind(memory.kind), memory.id);
        // Restoring a row must not count as choosing it. After addGroup(), for example, m_groupId
        // is the new group, and a restored group in this term's tree would replace it with its own
        // successor through itemChosen().
        const QSignalBlocker quiet(tree->selectionModel());
        if (again.isValid())
            tree->selectionModel()->setCurrentIndex(again, QItemSelectionModel::ClearAndSelect);
    }
    tree->verticalScrollBar()->setValue(scrolled);
    // The view did not hear of the new current row while signals were blocked, so it is told to
    // repaint.
    tree->viewport()->update();
}

void NextTermView::itemChosen(const QModelIndex &index, bool inCurrentTree)
{
    if (!index.isValid())
        return;
    const QString id = index.data(NextTermViewTreeModel::IdRole).toString();
    if (NextTermViewTreeModel::Kind(index.data(NextTermViewTreeModel::KindRole).toInt())
        == NextTermViewTreeModel::Kind::Student) {
        // Choosing a student also brings up the group the student goes to. A student without a
        // target leaves the group shown as it was.
        m_studentId = id;
        if (!m_plan.targetOf(id).isEmpty())
            m_groupId = m_plan.targetOf(id);
    } else if (!id.isEmpty()) {
        // The editor works on next term's groups. If group A goes on as B, choosing A on the left
        // and choosing B on the right both set m_groupId to B. The chosen student stays.
        m_groupId = inCurrentTree ? m_plan.successorOf(id) : id;
    }
    showEditor();
}

void NextTermView::showEditor()
{
    m_editor->show(m_plan, m_revision, m_studentId, m_groupId);
}

void NextTermView::addGroup()
{
    if (!m_plan.hasTerm() || m_addLevel->currentIndex() < 0 || m_addSublevel->currentIndex() < 0)
        return;
    m_groupId = m_plan.addGroup(m_addLevel->currentText(), m_addSublevel->currentText());
    planChanged();
    // The new group has a row only after planChanged() has refreshed the model. Signals are not
    // blocked this time, so the tree's memory takes the new row as its current one.
    const QModelIndex added = m_nextModel->find(NextTermViewTreeModel::Kind::Group, m_groupId);
    m_nextTree->selectionModel()->setCurrentIndex(added, QItemSelectionModel::ClearAndSelect);
    m_nextTree->scrollTo(added);
}

void NextTermView::confirmOpening()
{
    Navigator *navigator = Navigator::of(this);
    // The page must be on top, so a second press cannot stack another confirmation. checkDates()
    // stands last and runs only when the other conditions hold.
    if (!navigator || !navigator->isTop(this) || !m_plan.hasTerm() || m_writing || !m_dates->checkDates())
        return;
    auto *cancel = CustomButton::outlined(QStringLiteral("Cancel"), palette::darkBlue(), QSize(130, 50));
    cancel->setObjectName(QStringLiteral("cancelNextTermButton"));
    auto *openButton = CustomButton::filled(QStringLiteral("Open the Next Term"), palette::errorRed(), QSize(230, 50),
                                            QFont::DemiBold);
    openButton->setObjectName(QStringLiteral("confirmNextTermButton"));
    auto *dialog = ConfirmationDialog::show(
        *navigator, QStringLiteral("Open the Next Term"),
        NextTermViewLabels::confirmationText(m_plan, TermDates::dateText(m_dates->startDate()),
                                             TermDates::dateText(m_dates->endDate())),
        {cancel, openButton}, true, openButton);
    // The buttons' handlers run later, when the dialog may be gone already; the guarded pointer is
    // then null and nothing is removed.
    const QPointer<QWidget> confirmation(dialog);
    connect(cancel, &QAbstractButton::clicked, this, [navigator = QPointer<Navigator>(navigator), confirmation] {
        if (navigator && confirmation)
            navigator->removeRoute(confirmation);
    });
    connect(openButton, &QAbstractButton::clicked, this, [this, confirmation] { open(confirmation); });
}

void NextTermView::open(QWidget *confirmation)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || m_writing)
        return;
    // Set before the write starts, so that the changes it causes do not start a read halfway
    // through, and a second press returns above.
    m_writing = true;
    m_progress = navigator->pushProgressDialog();
    const NextTermRequest request =
        m_plan.request(FirebaseConnect::newDocumentId(), TermDates::dateText(m_dates->startDate()),
                       TermDates::dateText(m_dates->endDate()));
    const QPointer<QWidget> asked(confirmation);
    whenFinished(
        FirebaseConnect().openNextTerm(request), this,
        [this, asked](const NextTermOutcome &outcome) {
            m_progress.close();
            if (Navigator *here = Navigator::of(this); here && asked)
                here->removeRoute(asked);
            showOpened(outcome);
        },
        [this, asked](const QString &message) {
            // The flag has to be cleared before read() below, which would otherwise return at
            // once. The plan stays, and the new read rebases it on whatever is current now, so
            // staff can try again.
            m_writing = false;
            if (Navigator *here = Navigator::of(this); here && asked)
                here->removeRoute(asked);
            m_progress.closeWithError(message);
            read();
        });
}

void NextTermView::showOpened(const NextTermOutcome &outcome)
{
    // Shown before the navigator is looked up, so the page reports the result even when no dialog
    // can be opened.
    m_state->showMessage(QStringLiteral("The next term is open."));
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // "Ok" closes the page: the term it prepared is the past one now.
    const QPointer<NextTermView> self(this);
    AlertDialog::show(*navigator, QStringLiteral("Next Term Opened"),
                      NextTermViewLabels::outcomeText(outcome, m_plan.preview().embedded),
                      {AlertButton{QStringLiteral("Ok"), palette::standardBlue(),
                                   [self, navigator = QPointer<Navigator>(navigator)] {
                                       if (self && navigator)
                                           navigator->removeRoute(self);
                                   }}},
                      false);
}

} // namespace vantora
