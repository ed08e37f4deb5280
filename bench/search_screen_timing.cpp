/*
 * Times the shell's search from a changed text to its painted results, with one timing for each
 * kind of query. A run first settles the field on the text without its last character, then sets
 * the whole text and pumps events until the popup has painted the results for it. One screen
 * serves all runs of a query, inside one start and shutdown of the default backend app.
 */
#include "search_screen_timing.h"

#include "screen_timer.h"
#include "search_queries.h"

#include "components/search_results_model.h"
#include "components/search_results_popup.h"
#include "components/shell_search.h"
#include "const/custom_text_form_field.h"
#include "screens/custom_screen1.h"

namespace vantora::bench {

namespace {

constexpr int KeystrokeRuns = 15;

// Comparing the text rejects results left from the previous one. Painting comes last in the chain,
// so it happens only once the right results are in, and its time counts in the run.
bool showsResultsFor(ShellSearch &search, const QString &text)
{
    SearchResultsPopup *popup = search.popup();
    return popup->isVisible() && popup->model()->results().text == text && paintedNow(*popup);
}

// The field shows `text` and its results, the keyboard on it.
bool settleOn(ShellSearch &search, const QString &text)
{
    search.field()->setText(text);
    // A blank text is settled once the popup is hidden. The one-letter query comes this way, as
    // nothing is left of it without its last character.
    if (text.trimmed().isEmpty())
        return pumpUntil([&] { return !search.popup()->isVisible(); });
    return pumpUntil([&] { return showsResultsFor(search, text); });
}

Measurement timeKeystroke(const SearchQuery &query, const DeploymentSettings &settings)
{
    BackendApp::initializeDefault(settings);
    loadApplicationFonts();
    QList<double> times;
    qsizetype rows = 0;
    {
        // The enclosing block destroys the screen before the backend app is waited for and shut
        // down below.
        auto screen = std::make_unique<CustomScreen1>();
        screen->resize(1280, 720);
        screen->show();
        screen->activateWindow();
        ShellSearch &search = *screen->search();
        search.focusField();
        pumpUntil([&] { return exposed(*screen) && search.field()->editor()->hasFocus(); });
        const QString before = query.text.chopped(1);
        for (int run = 0; run <= KeystrokeRuns; ++run) {
            // The loop makes KeystrokeRuns + 1 = 16 passes and drops the time of the first. A
            // field that does not settle is recorded even in that first pass, and a single -1
            // turns the whole measurement into a miss.
            if (!settleOn(search, before)) {
                times.append(-1);
                continue;
            }
            QElapsedTimer clock;
            clock.start();
            search.field()->setText(query.text);
            const bool shown = pumpUntil([&] { return showsResultsFor(search, query.text); });
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            rows = search.popup()->model()->rowCount();
            if (run > 0) // the first is the warm-up
                times.append(shown ? ms : -1);
        }
    }
    BackendApp::defaultApp().waitForIdle();
    BackendApp::shutdownDefault();
    const double target = settings.backend == BackendKind::Server ? 50.0 : 16.0;
    return screenMeasurement(QStringLiteral("screen: search, keystroke to results painted, %1").arg(query.label), rows,
                             times, target);
}

} // namespace

QList<ScreenTiming> searchScreenTimings()
{
    QList<ScreenTiming> timings;
    // The real fixture arrives only when a timing runs, but an empty one already tells how many
    // queries there are. The index is captured by value because the loop is over by then.
    for (qsizetype index = 0; index < searchQueries(SchoolFixture{}).size(); ++index) {
        timings.append([index](const DeploymentSettings &settings, const SchoolFixture &fixture) {
            return timeKeystroke(searchQueries(fixture).at(index), settings);
        });
    }
    return timings;
}

} // namespace vantora::bench
