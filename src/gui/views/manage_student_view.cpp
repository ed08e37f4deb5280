/*
 * Lets the user pick a level from four tiles, with a toggle that switches between two families of
 * levels. The same four tiles serve both families: showFamily rewrites their titles and the names
 * behind them from m_overTwelve, so the tiles must be built before it first runs. A click looks up
 * the name at the tile's position and passes it to the sub-levels route. Buttons below the tiles
 * import or export the students as a whole.
 */
#include "views/manage_student_view.h"

#include "components/list_export.h"
#include "const/custom_button.h"
#include "const/custom_manage_student_container.h"
#include "const/custom_toggle_button.h"
#include "core/services/firebase_connect.h"
#include "route_names.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/window_size_follower.h"
#include "views/import_students_view.h"
#include "window_metrics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
// The label is what the tile shows; the name is what the route receives.
struct Level
{
    QString label;
    QString name;
};

// The tile "Flyers" hands on "Flayers": the groups of that level are stored under it.
const QList<Level> &youngLearners()
{
    // Built on the first call and kept, so the reference handed out stays valid. showFamily
    // indexes it by tile, so it needs an entry for each of the four tiles.
    static const QList<Level> levels{{QStringLiteral("Pre-Starters"), QStringLiteral("Pre-Starters")},
                                     {QStringLiteral("Starters"), QStringLiteral("Starters")},
                                     {QStringLiteral("Movers"), QStringLiteral("Movers")},
                                     {QStringLiteral("Flyers"), QStringLiteral("Flayers")}};
    return levels;
}

const QList<Level> &overTwelve()
{
    static const QList<Level> levels{{QStringLiteral("KET"), QStringLiteral("KET")},
                                     {QStringLiteral("PET"), QStringLiteral("PET")},
                                     {QStringLiteral("FCE"), QStringLiteral("FCE")},
                                     {QStringLiteral("CAE"), QStringLiteral("CAE")}};
    return levels;
}
} // namespace

ManageStudentView::ManageStudentView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("manageStudentView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    m_toggle = new CustomToggleButton(QStringLiteral("Young Learners"), QStringLiteral("Over 12"), this);
    m_toggle->setObjectName(QStringLiteral("familyToggle"));
    // 18 logical pixels, so that "Young Learners" fits its half.
    m_toggle->setFontSize(13.5);
    connect(m_toggle, &CustomToggleButton::toggled, this, &ManageStudentView::toggle);
    column->addWidget(m_toggle, 0, Qt::AlignHCenter);

    m_tileBox = new QWidget(this);
    auto *grid = new QGridLayout(m_tileBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(20);
    for (int i = 0; i < 4; ++i) {
        auto *tile = new CustomManageStudentContainer(QString(), m_tileBox);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Fills two columns row by row: tile 2 lands in row 1, column 0, and tile 3 in row 1,
        // column 1.
        grid->addWidget(tile, i / 2, i % 2);
        // Captures the position and not the name, so that a click follows the family shown at that
        // moment.
        connect(tile, &QAbstractButton::clicked, this, [this, i] { changeRoute({m_levelNames.value(i)}); });
        m_tiles.append(tile);
    }
    column->addStretch(1);
    column->addWidget(m_tileBox, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The school's students as a whole: imported from a file, or exported to one.
    auto *whole = new QHBoxLayout;
    whole->addStretch(1);
    auto *import = CustomButton::outlined(QStringLiteral("Import Students"), palette::darkBlue(), {}, QFont::Bold, this);
    import->setObjectName(QStringLiteral("importStudentsButton"));
    import->setAccessibleName(QStringLiteral("Import Students"));
    connect(import, &QAbstractButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(new ImportStudentsView);
    });
    whole->addWidget(import);
    whole->addSpacing(20);
    whole->addWidget(ListExport::button(this, QStringLiteral("students"),
                                        [] { return FirebaseConnect().getStudentsSheet(); }));
    whole->addStretch(1);
    column->addLayout(whole);
    // Gives the tiles, created above without titles, their first family.
    showFamily();
    new WindowSizeFollower(this, [this] { applySizes(); });
}

void ManageStudentView::toggle()
{
    m_overTwelve = !m_overTwelve;
    showFamily();
}

void ManageStudentView::changeRoute(const QVariantList &levelArgument)
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushNamed(routes::subLevels(), levelArgument);
}

void ManageStudentView::showFamily()
{
    m_toggle->setToggled(m_overTwelve);
    const QList<Level> &levels = m_overTwelve ? overTwelve() : youngLearners();
    // Emptied first, since the names are appended: otherwise positions 0 to 3 would still give the
    // previous family.
    m_levelNames.clear();
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->setTitle(levels[i].label);
        // The object name changes with the family too, so a tile can be found as "KET" only while
        // the over-twelve levels are shown.
        m_tiles[i]->setObjectName(levels[i].label);
        // The fourth young learners' tile thus reads "Flyers" but opens "Flayers".
        m_levelNames.append(levels[i].name);
    }
}

void ManageStudentView::applySizes()
{
    m_toggle->setMetrics(windowWidthFraction(this, 0.6), windowHeightFraction(this, 0.14),
                         windowWidthFraction(this, 0.14), windowHeightFraction(this, 0.12));
    // The tiles expand to fill this fixed box, so their size follows from it and the grid's
    // spacing; the stretches above and below take up the remaining height.
    m_tileBox->setFixedSize(windowWidthFraction(this, 0.5), windowHeightFraction(this, 0.7));
}

} // namespace vantora
