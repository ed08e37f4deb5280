/*
 * Lists the students from a live stream and turns a pressed row into a write that places that
 * student in one group. Each stream update goes through showStudents() into the model that the
 * list view displays; a press goes through pickRow(), which starts the write and then closes the
 * sheet without waiting for the result. The outcome therefore belongs to m_failureContext and not
 * to this widget. m_picking lets only one pick through.
 */
#include "components/all_students.h"

#include "components/all_students_delegate.h"
#include "components/all_students_model.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/navigator.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "window_metrics.h"

#include <QListView>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kMargin = 20;
} // namespace

// Only the first entry of `rosterArgument` is used; an empty list gives an empty group identifier.
AllStudents::AllStudents(const QVariant &rosterArgument, QObject *failureContext, FailureReport reportWriteFailure,
                         QWidget *parent)
    : QWidget(parent)
    , m_groupId(textListArgument(rosterArgument).value(0))
    , m_failureContext(failureContext)
    , m_reportWriteFailure(std::move(reportWriteFailure))
    , m_model(new AllStudentsModel(this))
{
    setObjectName(QStringLiteral("allStudents"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kMargin, 0, kMargin);
    m_state = new LoadStateView(this);
    m_state->message()->setObjectName(QStringLiteral("allStudentsError"));
    outer->addWidget(m_state);

    auto *page = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_listBox = new QWidget(page);
    auto *boxLayout = new QVBoxLayout(m_listBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListView(m_listBox);
    m_list->setObjectName(QStringLiteral("allStudentsList"));
    m_list->setAccessibleName(tr("All students"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new AllStudentsDelegate(m_list));
    // Lets the view measure one row and apply its size to the rest. This holds only while the
    // delegate's sizeHint() is the same for every row.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAutoFillBackground(false);
    connect(new ListRowPresser(m_list), &ListRowPresser::pressed, this,
            [this](const QModelIndex &index) { pickRow(index.row()); });
    boxLayout->addWidget(m_list);
    pageLayout->addWidget(m_listBox, 0, Qt::AlignCenter);
    m_state->setContent(page);
    new WindowSizeFollower(this, [this] { applySizes(); });

    m_stream = FirebaseConnect().getStudentsStream(this);
    connect(m_stream, &LiveStream::updated, this, &AllStudents::showStudents);
    connect(m_stream, &LiveStream::failed, this, [this](const QString &message) { m_state->showError(message); });
}

// The state is read before showContent() changes it. An update that follows an error also counts
// as the first, because the list was not on screen then.
void AllStudents::showStudents()
{
    const bool first = m_state->state() != LoadStateView::State::Content;
    m_model->setStudents(m_stream->latest());
    m_state->showContent();
    // Focus goes to the first row only when the list appears; later updates must not pull the user
    // away from the row they are on.
    if (first && m_model->rowCount() > 0) {
        m_list->setCurrentIndex(m_model->index(0));
        m_list->setFocus(Qt::OtherFocusReason);
    }
}

// Ignores rows outside the model and any press after an accepted pick, so one sheet starts at most
// one move.
void AllStudents::pickRow(int row)
{
    if (m_picking || row < 0 || row >= m_model->rowCount())
        return;
    m_picking = true;
    const QString studentId = m_model->studentAt(row).id.value_or(QString());
    if (studentId.isEmpty()) {
        // A record without its identifier cannot be moved: the sheet stays for another choice.
        m_picking = false;
        return;
    }
    // The write is started before the sheet closes, while m_groupId is still at hand.
    QFuture<void> write = FirebaseConnect().placeStudentInGroup(studentId, m_groupId);
    // Reported through the roster, which outlives the sheet, and only while it exists.
    if (m_failureContext && m_reportWriteFailure)
        whenFinished(write, m_failureContext, [] {}, m_reportWriteFailure);
    closeSheet();
}

// m_picking is released only if the sheet could not be removed, so that it can be used again.
// After a successful removal it stays set and late presses are ignored.
void AllStudents::closeSheet()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !navigator->removeRoute(this))
        m_picking = false;
}

// In a window 1000 wide and 800 high the box is 800 by 400 and the sheet at most 440 high, 400
// plus two margins of 20.
void AllStudents::applySizes()
{
    const int boxHeight = windowHeightFraction(this, 0.5);
    m_listBox->setFixedSize(windowWidthFraction(this, 0.8), boxHeight);
    // The sheet is as high as the box and its margins.
    setMaximumHeight(boxHeight + 2 * kMargin);
}

} // namespace vantora
