/*
 * Shows the groups of one level and sublevel as tiles in two columns, and adds new ones. The
 * constructor, the change follower, routeBecameTop() and a finished add all lead to readGroups(),
 * whose answer passes through showGroups() to fillGrid(), which replaces every tile. A click on a
 * tile first asks for the current session and then opens the student lists with both identifiers.
 */
#include "views/groups_view.h"

#include "const/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_manage_student_container.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/error_alert.h"
#include "toolkit/change_follower.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "window_metrics.h"

#include <QApplication>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kTileSpacing = 20;
} // namespace

GroupsView::GroupsView(const QVariant &argument, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("groupsView"));
    const QStringList texts = textListArgument(argument);
    // value() gives an empty string when the argument holds fewer than two texts, so a short
    // argument does not fail here.
    m_level = texts.value(0);
    m_sublevel = texts.value(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBar(QStringLiteral("Groups"), true, this));
    m_state = new LoadStateView(this);
    m_state->message()->setObjectName(QStringLiteral("groupsMessage"));
    m_state->message()->setFontSize(20);
    m_state->setErrorText(QStringLiteral("Nothing to show"));
    // A widget has a single parent, so the message state and the content each get an add button of
    // their own. The one beside the message is what lets the first group be added.
    m_state->setMessageAction(makeAddButton());
    m_state->setContent(buildContent());
    column->addWidget(m_state, 1);
    // buildContent() has to run before this, because applySizes() uses m_grid without checking it.
    new WindowSizeFollower(this, [this] { applySizes(); });
    new ChangeFollower(this, {GroupModel::collection(), SessionModel::collection()}, [this] { readGroups(); });
    readGroups();
}

QWidget *GroupsView::buildContent()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    // Two rows of tiles show at once; more groups scroll.
    m_grid = new QScrollArea(content);
    m_grid->setObjectName(QStringLiteral("groupGrid"));
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setWidgetResizable(true);
    layout->addStretch(1);
    layout->addWidget(m_grid, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(makeAddButton(), 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return content;
}

CustomButton *GroupsView::makeAddButton()
{
    auto *button = CustomButton::outlined(QStringLiteral("Add a New Group"), palette::darkBlue(), QSize(220, 60),
                                          QFont::DemiBold, this);
    button->setObjectName(QStringLiteral("addGroupButton"));
    connect(button, &QAbstractButton::clicked, this, &GroupsView::addNewGroup);
    return button;
}

void GroupsView::routeBecameTop()
{
    readGroups();
}

void GroupsView::readGroups()
{
    whenFinished(
        FirebaseConnect().getGroups(m_level, m_sublevel), this, m_reads.next(),
        [this](const QList<GroupModel> &groups) { showGroups(groups); },
        [this](const QString &) { m_state->showError(); });
}

void GroupsView::showGroups(const QList<GroupModel> &groups)
{
    m_groups = groups;
    // On an empty answer the old tiles stay in m_grid. m_groupTiles still points at live widgets,
    // so a later resize can go through them.
    if (m_groups.isEmpty()) {
        m_state->showMessage(QStringLiteral("No Groups"));
        return;
    }
    fillGrid();
    m_state->showContent();
}

void GroupsView::fillGrid()
{
    // A re-read replaces the tiles; keep the keyboard on the same group.
    const QWidget *focused = QApplication::focusWidget();
    // The name is copied now because the focused tile is about to be replaced. On the first fill
    // the grid has no widget, and the test stops there.
    const QString focusedName =
        m_grid->widget() && m_grid->widget()->isAncestorOf(focused) ? focused->objectName() : QString();
    auto *tiles = new QWidget(m_grid);
    auto *grid = new QGridLayout(tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kTileSpacing);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Emptied before the old tiles are deleted, so that applySizes() below meets only new ones.
    m_groupTiles.clear();
    for (int i = 0; i < m_groups.size(); ++i) {
        const QString name = m_groups[i].name.value_or(QString());
        auto *tile = new CustomManageStudentContainer(name, tiles);
        // The object name is what findChild() searches for at the end. A group without a name
        // cannot get the focus back.
        tile->setObjectName(name);
        // Fills row by row: group 3 goes to row 1, column 1, and group 4 to row 2, column 0.
        grid->addWidget(tile, i / 2, i % 2);
        // Captured by value, so a click does not depend on m_groups, which the next read replaces.
        const QString id = m_groups[i].id.value_or(QString());
        connect(tile, &QAbstractButton::clicked, this, [this, id] { changeRoute({id}); });
        m_groupTiles.append(tile);
    }
    // setWidget() would delete the previous widget at once. Taking it out first allows a delayed
    // deletion, so an old tile still handling an event can finish, and hiding it removes it from
    // sight meanwhile.
    if (QWidget *old = m_grid->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_grid->setWidget(tiles);
    applySizes();
    if (focusedName.isEmpty())
        return;
    // If the group is gone from the new list, nothing is found and the focus is left alone.
    if (auto *again = tiles->findChild<QWidget *>(focusedName))
        again->setFocus(Qt::OtherFocusReason);
}

// Takes the group's identifier as the first entry. The session is asked for on each click, and the
// next route receives the group first and the session second.
void GroupsView::changeRoute(const QVariantList &groupArgument)
{
    const QString groupId = groupArgument.value(0).toString();
    whenFinished(
        FirebaseConnect().getCurrentSession(), this,
        [this, groupId](const QString &sessionId) {
            m_currentSessionId = sessionId;
            if (Navigator *navigator = Navigator::of(this))
                navigator->pushNamed(routes::studentLists(), QVariantList{groupId, m_currentSessionId});
        },
        [this](const QString &message) { showErrorAlert(this, message, palette::standardBlue()); });
}

void GroupsView::addNewGroup()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    m_progress = navigator->pushProgressDialog();
    whenFinished(
        FirebaseConnect().addGroupToCurrentTerm(m_level, m_sublevel), this,
        [this](const GroupModel &) {
            // Closed before isTop() is asked, since the progress dialog itself would otherwise lie
            // above this view. The explicit read then serves the case where another route still
            // covers the view.
            m_progress.close();
            // Closing the dialog makes this view top again, which reads anew.
            if (Navigator *shown = Navigator::of(this); shown && !shown->isTop(this))
                readGroups();
        },
        [this](const QString &message) { m_progress.closeWithError(message, palette::standardBlue()); });
}

void GroupsView::applySizes()
{
    // In a window of 1200 by 800 the box is 600 by 480. Each tile is then (600 - 20) / 2 = 290
    // wide and (480 - 20) / 2 = 230 high, so two columns and two rows with their gaps fill it
    // exactly. Taking off the gap first is what makes them fit.
    const QSize box(windowWidthFraction(this, 0.5), windowHeightFraction(this, 0.6));
    m_grid->setFixedSize(box);
    const QSize tile((box.width() - kTileSpacing) / 2, (box.height() - kTileSpacing) / 2);
    for (CustomManageStudentContainer *groupTile : std::as_const(m_groupTiles))
        groupTile->setFixedSize(tile);
}

} // namespace vantora
