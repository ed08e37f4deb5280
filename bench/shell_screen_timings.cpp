/*
 * Times the screens that lead from the login to the groups of a sub-level. Login and dashboard
 * open a whole MainWindow on a route, while the other three build their view alone. timeScreen
 * polls each condition until it holds: first the expected widgets or tile titles must be there,
 * then paintedNow must succeed, so the time includes layout and a paint.
 */
#include "shell_screen_timings.h"

#include "screen_timer.h"

#include "const/custom_button.h"
#include "const/custom_manage_student_container.h"
#include "const/custom_text_form_field.h"
#include "main_window.h"
#include "my_app.h"
#include "route_names.h"
#include "screens/login_screen.h"
#include "views/dashboard_tile.h"
#include "views/groups_view.h"
#include "views/manage_student_view.h"
#include "views/sub_levels_view.h"

#include <algorithm>

namespace vantora::bench {

namespace {

// The program's window opened on `route`, as the program opens its home screen.
QWidget *windowOn(const QString &route)
{
    // The caller owns the window; openUntilShown keeps it in a unique_ptr. The navigator gets its
    // route table before it is asked for a route by name.
    auto *window = new MainWindow;
    window->navigator()->setRouteTable(MyApp::routeTable());
    window->navigator()->pushNamedAndRemoveAll(route);
    return window;
}

// findChild gives null while a widget is not built yet, so null means not usable. isVisible also
// needs the ancestors to be shown, so a field on a hidden page does not pass.
bool usable(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled();
}

// The titles of the tiles on screen, sorted.
QStringList visibleTileTitles(const QWidget &screen)
{
    QStringList titles;
    for (const CustomManageStudentContainer *tile : screen.findChildren<CustomManageStudentContainer *>())
        if (tile->isVisible())
            titles.append(tile->title());
    // findChildren follows the object tree, not the titles, so both sides are sorted before they
    // are compared.
    titles.sort();
    return titles;
}

// Shown once the tiles on screen carry exactly these titles.
auto showsTiles(QStringList titles)
{
    // For the levels this gives Flyers, Movers, Pre-Starters, Starters. A missing, extra or
    // repeated tile makes the lists differ.
    titles.sort();
    // Captured by value, since the condition runs long after this function has returned.
    return [titles](QWidget &screen) {
        if (visibleTileTitles(screen) != titles)
            return false;
        // Still false while the window is not exposed, in which case the next poll tries again.
        return paintedNow(screen);
    };
}

Measurement timeLogin(const DeploymentSettings &settings, const SchoolFixture &)
{
    auto make = [] { return windowOn(routes::loginScreen()); };
    auto shown = [](QWidget &window) {
        // Null until the route's screen exists. The button is then looked up by object name inside
        // the login screen, not in the whole window.
        const auto *login = window.findChild<LoginScreen *>();
        if (!login || !usable(login->emailField()) || !usable(login->passwordField())
            || !usable(login->findChild<CustomButton *>(QStringLiteral("loginButton"))))
            return false;
        return paintedNow(window);
    };
    return timeScreen(QStringLiteral("screen: login, until usable"), 1, 100.0, settings, make, shown);
}

// Every tile of the home screen can be pressed: each opens a route of the window.
Measurement timeDashboard(const DeploymentSettings &settings, const SchoolFixture &)
{
    auto make = [] { return windowOn(routes::customScreen1()); };
    auto shown = [](QWidget &window) {
        const QList<DashboardTile *> tiles = window.findChildren<DashboardTile *>();
        // The count matters as well: all_of holds for an empty list, so without it a window with
        // no tiles yet would pass.
        if (tiles.size() != 4 || !std::all_of(tiles.begin(), tiles.end(), usable))
            return false;
        return paintedNow(window);
    };
    return timeScreen(QStringLiteral("screen: dashboard, tiles ready"), 4, 100.0, settings, make, shown);
}

Measurement timeLevels(const DeploymentSettings &settings, const SchoolFixture &)
{
    // The order is free, as showsTiles sorts; the size is also the number of rows reported.
    const QStringList youngLearners{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"),
                                    QStringLiteral("Movers"), QStringLiteral("Flyers")};
    return timeScreen(QStringLiteral("screen: manage students, levels"), youngLearners.size(), 100.0, settings,
                      [] { return new ManageStudentView; }, showsTiles(youngLearners));
}

Measurement timeSublevels(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const QVariant argument = QVariantList{fixture.level};
    QStringList sublevels;
    // Expects Level 1 to Level 4; a fifth visible tile would keep the condition false.
    for (int number = 1; number <= 4; ++number)
        sublevels.append(QStringLiteral("Level %1").arg(number));
    return timeScreen(QStringLiteral("screen: sub-levels of a level"), sublevels.size(), 100.0, settings,
                      [argument] { return new SublevelsView(argument); }, showsTiles(sublevels));
}

Measurement timeGroups(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    const QVariant argument = QVariantList{fixture.level, fixture.sublevel};
    // The expected names are those of the current session's groups, so an additional group from a
    // past session on screen would prevent a match.
    return timeScreen(QStringLiteral("screen: groups of a sub-level"), fixture.rosterCellGroupNames.size(), 100.0,
                      settings, [argument] { return new GroupsView(argument); },
                      showsTiles(fixture.rosterCellGroupNames));
}

} // namespace

QList<ScreenTiming> shellScreenTimings()
{
    // screenTimings() places these after the event and term screens, and their order here decides
    // their indexes there.
    return {timeLogin, timeDashboard, timeLevels, timeSublevels, timeGroups};
}

} // namespace vantora::bench
