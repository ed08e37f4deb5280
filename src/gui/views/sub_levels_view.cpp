/*
 * Shows four tiles in a two-by-two grid and opens the groups route for the one clicked. The level
 * name arrives in the route argument and is passed on together with the tile's number.
 */
#include "views/sub_levels_view.h"

#include "const/app_bar.h"
#include "const/custom_manage_student_container.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/navigator.h"
#include "toolkit/window_size_follower.h"
#include "window_metrics.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace vantora {

// An empty argument list gives an empty level name, because value(0) falls back to a default where
// at(0) would assert.
SublevelsView::SublevelsView(const QVariant &argument, QWidget *parent)
    : QWidget(parent), m_level(textListArgument(argument).value(0))
{
    setObjectName(QStringLiteral("sublevelsView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppBar(QStringLiteral("Sub Levels"), true, this));

    m_tileBox = new QWidget(this);
    auto *grid = new QGridLayout(m_tileBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(20);
    for (int number = 1; number <= 4; ++number) {
        const QString title = QStringLiteral("Level ") + QString::number(number);
        auto *tile = new CustomManageStudentContainer(title, m_tileBox);
        tile->setObjectName(title);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Numbers 1 to 4 fill the grid row by row; 3, for example, goes to row 2 / 2 = 1 and
        // column 2 % 2 = 0.
        grid->addWidget(tile, (number - 1) / 2, (number - 1) % 2);
        connect(tile, &QAbstractButton::clicked, this, [this, number] { _changeRoute(number); });
    }
    column->addStretch(1);
    column->addWidget(m_tileBox, 0, Qt::AlignHCenter);
    column->addStretch(1);
    new WindowSizeFollower(this, [this] { applySizes(); });
}

void SublevelsView::_changeRoute(int number)
{
    // Without a navigator the click does nothing. The argument holds the level first, then the
    // number as text.
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushNamed(routes::groupsView(), QVariantList{m_level, QString::number(number)});
}

void SublevelsView::applySizes()
{
    // A window of 1000 by 800 gives a tile box of 500 by 560.
    m_tileBox->setFixedSize(windowWidthFraction(this, 0.5), windowHeightFraction(this, 0.7));
}

} // namespace vantora
