/*
 * Builds a centred two-by-two grid of tiles and turns their clicks into navigation. The
 * constructor goes through addTile(), which records each tile with its target route and hands it
 * back for the click connection. Sizes follow the window through applySizes(), while showEvent()
 * decides which tiles are enabled. Three tiles push a named route; the session tile opens a bottom
 * sheet.
 */
#include "views/dashboard_view.h"

#include "components/add_new_session.h"
#include "route_names.h"
#include "toolkit/navigator.h"
#include "toolkit/window_size_follower.h"
#include "views/dashboard_tile.h"
#include "window_metrics.h"

#include <QGridLayout>
#include <QShowEvent>

namespace vantora {

DashoboardView::DashoboardView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardView"));
    auto *outer = new QGridLayout(this);
    m_grid = new QGridLayout;
    outer->addLayout(m_grid, 1, 1);
    // The empty outer rows and columns share the spare space, which keeps the grid in cell 1,1
    // centred.
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    connect(addTile(QStringLiteral("Add a Student"), QStringLiteral("tileAddStudent"), 0, 0, routes::parentInfo()),
            &QAbstractButton::clicked, this, &DashoboardView::changeViewAddStudent);
    connect(addTile(QStringLiteral("Add an Event"), QStringLiteral("tileAddEvent"), 0, 1, routes::eventInfo()),
            &QAbstractButton::clicked, this, &DashoboardView::changeViewEventInfo);
    connect(addTile(QStringLiteral("Add a Teacher"), QStringLiteral("tileAddTeacher"), 1, 0, routes::addTeacher()),
            &QAbstractButton::clicked, this, &DashoboardView::changeViewTeacher);
    connect(addTile(QStringLiteral("Session"), QStringLiteral("tileSession"), 1, 1, QString()),
            &QAbstractButton::clicked, this, &DashoboardView::openSessionPanel);
    // Set up after the tiles, because applySizes() reaches just those already in m_tiles.
    new WindowSizeFollower(this, [this] { applySizes(); });
}

DashboardTile *DashoboardView::addTile(const QString &text, const QString &objectName, int row, int column,
                                       const QString &targetRoute)
{
    auto *tile = new DashboardTile(text, this);
    tile->setObjectName(objectName);
    m_grid->addWidget(tile, row, column);
    // Both lists must grow together: enableTilesWithTargets() pairs them by index.
    m_tiles.append(tile);
    m_targets.append(targetRoute);
    return tile;
}

void DashoboardView::changeViewAddStudent()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushNamed(routes::parentInfo());
}

void DashoboardView::changeViewEventInfo()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushNamed(routes::eventInfo());
}

void DashoboardView::changeViewTeacher()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushNamed(routes::addTeacher());
}

void DashoboardView::openSessionPanel()
{
    // The form is created only once a navigator is found, so none is left without an owner.
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushBottomSheet(new AddNewSession, true);
}

void DashoboardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    enableTilesWithTargets();
}

void DashoboardView::applySizes()
{
    // Two tiles and the gap take 0.25 + 0.05 + 0.25 = 0.55 of the width, and 0.18 + 0.05 + 0.18 =
    // 0.41 of the height.
    for (DashboardTile *tile : std::as_const(m_tiles))
        tile->setFixedSize(windowWidthFraction(this, 0.25), windowHeightFraction(this, 0.18));
    m_grid->setHorizontalSpacing(windowWidthFraction(this, 0.05));
    m_grid->setVerticalSpacing(windowHeightFraction(this, 0.05));
}

void DashoboardView::enableTilesWithTargets()
{
    // Without a navigator every tile is disabled, the session tile included. With one, an empty
    // target enables its tile with no route lookup.
    const Navigator *navigator = Navigator::of(this);
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setEnabled(navigator && (m_targets[i].isEmpty() || navigator->hasRoute(m_targets[i])));
}

} // namespace vantora
