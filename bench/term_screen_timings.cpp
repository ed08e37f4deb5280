#include "term_screen_timings.h"

#include "screen_timer.h"
#include "sql_database.h"
#include "sql_query.h"
#include "term_plan.h"

#include "views/archive_view_students_model.h"
#include "views/pre_registration_view_model.h"
#include "const/custom_button.h"
#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "views/archive_view_selectors.h"
#include "views/archive_view.h"
#include "views/pre_registration_view.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QListView>
#include <QProcess>

#include <functional>
#include <memory>
#include <optional>

namespace vantora::bench {

namespace {

// The intake tool as a second process, and a look at the store beside it.
struct IntakeRun
{
    QString settingsFile;
    QString folder;
    // Whether the pre-registration of that identifier is in the store yet.
    std::function<bool(const QString &)> stored;
};

// Every card of the page lists its parent.
bool pageShown(const PreRegistrationView &page, int rows)
{
    const PreRegistrationViewModel *model = page.model();
    // The count is checked first: a page still filling has fewer rows, and their lines need no
    // look.
    if (model->rowCount() != rows)
        return false;
    for (int row = 0; row < rows; ++row)
        for (const CardLine &line : model->linesAt(row))
            if (line.state == CardLine::State::Loading)
                return false;
    return true;
}

Measurement timePreRegistrationPage(const DeploymentSettings &settings, const SchoolFixture &)
{
    auto make = [] { return new PreRegistrationView; };
    auto shown = [](QWidget &screen) {
        return pageShown(static_cast<const PreRegistrationView &>(screen), TermPlan::PreRegistrations);
    };
    return timeScreen(QStringLiteral("screen: pre-registration page, 1,000"), TermPlan::PreRegistrations, 300.0,
                      settings, make, shown);
}

// Whether the document is in the store, read on a connection of its own as any other
// program would: the moment it turns true is the moment the intake's write committed.
bool stored(SqlQuery &lookup, const QString &id)
{
    // Held in a local because start() binds the bytes without copying them; a temporary would be
    // gone before next() reads it.
    const QByteArray utf8 = id.toUtf8();
    lookup.start({"PreRegistered", utf8});
    const bool found = lookup.next();
    // A found row leaves the statement mid-read; ending it here keeps no snapshot open between two
    // polls.
    lookup.finish();
    return found;
}

// The same on the school's server, through a backend of its own.
bool storedOnServer(BackendApp &app, const QString &id)
{
    QFuture<bool> found = app.run([id](BackendApp &a) {
        return a.store().getStored(PreRegistered::collection() + u'/' + id).has_value();
    });
    found.waitForFinished();
    return found.result();
}

// One intake by another process while the page is open: the time from the moment its
// write is in the store until the card with its parent is on the page. The tool's own
// run (start, reading, writing) is printed beside it. The pre-registration is removed
// again, so that the store stays as built.
double intakeUntilShown(PreRegistrationView &page, const IntakeRun &tool, int run)
{
    const QString id = QStringLiteral("benchIntake%1x%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(run);
    const QString input = QDir(tool.folder).filePath(QStringLiteral("bench-intake.json"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    const QString json = QStringLiteral(R"({"preRegistrations": [{"id": "%1", "name": "Bench", "familyName": "Intake",)"
                                        R"( "parentId": "%2"}]})");
    file.write(json.arg(id, *SchoolPlan::parent(7).id).toUtf8());
    file.close();

    QProcess intake;
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    intake.start(QStringLiteral(VANTORA_ADMIN_BINARY), {QStringLiteral("--settings"), tool.settingsFile,
                                                         QStringLiteral("intake"), input});
    double storedMs = -1;
    double shownMs = -1;
    double exitedMs = -1;
    const auto now = [&sinceLaunch] { return double(sinceLaunch.nsecsElapsed()) / 1e6; };
    const bool done = pumpUntil([&] {
        if (storedMs < 0 && tool.stored(id))
            storedMs = now();
        const int row = page.model()->rowOf(id);
        if (shownMs < 0 && row >= 0 && page.model()->linesAt(row).value(1).state == CardLine::State::Text)
            shownMs = now();
        if (exitedMs < 0 && intake.state() == QProcess::NotRunning)
            exitedMs = now();
        return storedMs >= 0 && shownMs >= 0 && exitedMs >= 0;
    });
    const double ms = qMax(0.0, shownMs - storedMs);
    std::printf("  intake %d: stored %.1f ms after launch, card shown %.1f ms later; the tool ran %.1f ms\n", run,
                storedMs, ms, exitedMs);
    QFutureWatcher<void> removal;
    removal.setFuture(FirebaseConnect().deletePreRegistered(id));
    pumpUntil([&] { return removal.isFinished() && page.model()->rowOf(id) < 0; });
    if (!done || intake.exitCode() != 0)
        std::fprintf(stderr, "intake failed: %s\n", intake.readAllStandardError().constData());
    return done && intake.exitCode() == 0 ? ms : -1;
}

Measurement timeIntake(const DeploymentSettings &settings, const SchoolFixture &)
{
    const QString settingsFile = QDir(settings.dataDirectory).filePath(QStringLiteral("bench-settings.json"));
    settings.save(settingsFile);
    // The embedded file is read directly; a school's server through a second backend.
    std::optional<SqlDatabase> watcher;
    std::optional<SqlQuery> lookup;
    std::unique_ptr<BackendApp> second;
    IntakeRun tool{settingsFile, settings.dataDirectory, {}};
    if (settings.backend == BackendKind::Server) {
        second = std::make_unique<BackendApp>(settings);
        tool.stored = [&second](const QString &id) { return storedOnServer(*second, id); };
    } else {
        watcher.emplace(settings.databasePath());
        lookup.emplace(*watcher, "SELECT 1 FROM documents WHERE collection = ?1 AND id = ?2");
        tool.stored = [&lookup](const QString &id) { return stored(*lookup, id); };
    }
    BackendApp::initializeDefault(settings);
    loadApplicationFonts();
    QList<double> times;
    {
        PreRegistrationView page;
        page.resize(1280, 720);
        page.show();
        pumpUntil([&] { return pageShown(page, TermPlan::PreRegistrations); });
        intakeUntilShown(page, tool, 0); // warm-up
        for (int run = 1; run <= ScreenRuns; ++run)
            times.append(intakeUntilShown(page, tool, run));
    }
    BackendApp::defaultApp().waitForIdle();
    BackendApp::shutdownDefault();
    return screenMeasurement(QStringLiteral("screen: intake stored until shown"), 1, times, 500.0);
}

// Chooses the item as a user does, so that the selectors react.
void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so it is sent by
    // hand.
    Q_EMIT box->activated(index);
}

Measurement timeArchiveSearch(const DeploymentSettings &settings, const SchoolFixture &fixture)
{
    BackendApp::initializeDefault(settings);
    loadApplicationFonts();
    QList<double> times;
    qsizetype rows = 0;
    {
        ArchiveView archive;
        archive.resize(1280, 720);
        archive.show();
        ArchiveViewSelectors *selectors = archive.selectors();
        const GroupModel &group = fixture.archiveGroup;
        pumpUntil([&] { return selectors->sessionState()->state() == LoadStateView::State::Content; });
        // The boxes are set in the order a user would follow, session, level, sub-level, then
        // group. The session box is searched once its list has loaded, and the group box once it
        // is enabled and filled, since a search in an empty box finds nothing.
        choose(selectors->sessionBox(), selectors->sessionBox()->findData(*group.sessionId));
        choose(selectors->levelBox(), selectors->levelBox()->findText(*group.level));
        choose(selectors->sublevelBox(), selectors->sublevelBox()->findText(*group.sublevel));
        pumpUntil([&] { return selectors->groupBox()->isEnabled() && selectors->groupBox()->count() > 0; });
        choose(selectors->groupBox(), selectors->groupBox()->findData(*group.id));
        // Counts from 0 up to and including ScreenRuns: one warm-up and ScreenRuns timed searches.
        for (int run = 0; run <= ScreenRuns; ++run) {
            QElapsedTimer clock;
            clock.start();
            selectors->searchButton()->click();
            const bool shown = pumpUntil([&] {
                return archive.studentsState()->state() == LoadStateView::State::Content
                       && archive.studentList()->isVisible();
            });
            if (run > 0) // the first is the warm-up
                times.append(shown ? double(clock.nsecsElapsed()) / 1e6 : -1);
        }
        // Read inside the scope, while the view and its model still exist.
        rows = archive.studentsModel()->rowCount();
    }
    BackendApp::defaultApp().waitForIdle();
    BackendApp::shutdownDefault();
    return screenMeasurement(QStringLiteral("screen: archive search, past group"), rows, times, 100.0);
}

} // namespace

QList<ScreenTiming> termScreenTimings()
{
    return {timePreRegistrationPage, timeIntake, timeArchiveSearch};
}

} // namespace vantora::bench
