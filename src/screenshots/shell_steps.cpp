/*
 * Queues the steps that log in and walk through the main shell. A failed login comes first, then
 * the one with the demo school's credentials, on which the rest of the tour depends. After that
 * the side bar is extended, its pages are visited by clicking the cells, and a student page is
 * opened and closed again.
 */
#include "tour_steps.h"

#include "route_arguments.h"
#include "route_names.h"
#include "screens/custom_screen1.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "toolkit/side_bar_toggle.h"

namespace vantora {

namespace {
SideBar *shellSideBar(const TourContext &context)
{
    return qobject_cast<SideBar *>(context.find(QStringLiteral("sideBar")));
}
} // namespace

void addShellSteps(ScreenshotTour &tour, TourContext &context)
{
    TourContext *c = &context;
    // Has no action, as start-up itself brings up the login screen; the step only waits for it.
    tour.add({QStringLiteral("01-login"), nullptr,
              [c] { return c->topName() == QLatin1String("loginScreen"); }});
    tour.add({QStringLiteral("02-login-wrong-address"),
              [c] {
                  c->fill(QStringLiteral("emailField"), QStringLiteral("someone@else.test"));
                  c->fill(QStringLiteral("passwordField"), QStringLiteral("secret"));
                  c->click(QStringLiteral("loginButton"));
              },
              [c] { return c->find(QStringLiteral("alertTitle")) != nullptr; }});
    tour.add({QStringLiteral("03-dashboard"),
              [c] {
                  // The alert of the failed login is still open and is closed before the form is
                  // filled again.
                  c->click(QStringLiteral("alertButton_Ok"));
                  c->fill(QStringLiteral("emailField"), c->sample.credentials.email);
                  c->fill(QStringLiteral("passwordField"), c->sample.credentials.password);
                  c->click(QStringLiteral("loginButton"));
              },
              [c] { return c->topName() == QLatin1String("customScreen1"); }});
    tour.add({QStringLiteral("04-side-bar-extended"),
              [c] {
                  // The bar is also at rest before the toggle takes effect, so the condition asks
                  // for both the end of the animation and the full width of 200.
                  if (SideBar *bar = shellSideBar(*c))
                      bar->toggleButton()->click();
              },
              [c] { SideBar *bar = shellSideBar(*c); return bar && !bar->isAnimating() && bar->width() == 200; }});
    // Must follow the order of the side bar's cells from the second one on, as the names only
    // label the pictures.
    const QStringList names{QStringLiteral("manage-students"), QStringLiteral("manage-teachers"),
                            QStringLiteral("events"), QStringLiteral("payments"),
                            QStringLiteral("pre-registration"), QStringLiteral("archive")};
    for (int i = 0; i < names.size(); ++i) {
        // Cell 0 is the dashboard, already photographed, so counting starts at 1: the first
        // picture is "05-shell-1-manage-students". The lambdas copy the number, since the loop
        // variable is gone when they run.
        const int index = i + 1;
        tour.add({QStringLiteral("05-shell-%1-%2").arg(index).arg(names[i]),
                  [c, index] {
                      if (SideBar *bar = shellSideBar(*c))
                          bar->cells().at(index)->click();
                  },
                  [c, index] {
                      auto *shell = qobject_cast<CustomScreen1 *>(c->top());
                      return shell && shell->selectedIndex() == index;
                  }});
    }
    tour.add({QStringLiteral("06-student-information-shell"),
              [c] {
                  // Puts the shell back on its first page, so that this is what the next step
                  // returns to.
                  if (SideBar *bar = shellSideBar(*c))
                      bar->cells().at(0)->click();
                  c->navigator()->pushNamed(routes::studentInformationScreen(),
                                            QVariant::fromValue(c->sample.student));
              },
              [c] { return c->topName() == QLatin1String("studentInformationScreen"); }});
    tour.add({QStringLiteral("07-back-to-shell"),
              [c] { c->click(QStringLiteral("backButton")); },
              [c] { return c->topName() == QLatin1String("customScreen1"); }});
}

} // namespace vantora
