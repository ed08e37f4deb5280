// Renders the program's screens with the demo school to PNG files, without a display.
#include "core/backend/backend_error.h"
#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/session_model.h"
#include "my_app.h"
#include "toolkit/fonts.h"
#include "tour_steps.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vantora;

namespace {

// Both directories lie under the given folder. main passes a temporary one, so a run starts
// without data from earlier runs and its files go away with the folder.
DeploymentSettings settingsIn(const QString &folder)
{
    DeploymentSettings settings;
    settings.projectId = QStringLiteral("vantora-screenshots");
    settings.initialAccountPassword = QStringLiteral("screenshot-initial-password");
    // The qrc: addresses point into the program's own resources, so these two pictures need no
    // network.
    settings.defaultPictureUrl = QStringLiteral("qrc:/assets/images/default_picture.svg");
    settings.placeholderPictureUrl = QStringLiteral("qrc:/assets/images/placeholder_picture.svg");
    settings.windowTitle = QStringLiteral("Vantora");
    settings.dataDirectory = folder + QStringLiteral("/data");
    settings.profileDirectory = folder + QStringLiteral("/profile");
    return settings;
}

// Seeds the demo school and picks a student who is in a group.
TourSample prepareDemo(BackendApp &app)
{
    // The work is handed to the backend app with run(), and the sample comes back through the
    // result read at the end.
    auto seeded = app.run([](BackendApp &a) {
        TourSample prepared;
        prepared.credentials = seedDemoSchool(a);
        for (const Document &document : a.store().query(Query{StudentModel::collection(), {}})) {
            StudentModel student = StudentModel::fromJson(document.data, document.id);
            // A group may be missing or present but empty; both are passed over. The first student
            // with a real group ends the search, and without one the sample keeps its default
            // student and an empty group id.
            if (student.group && !student.group->isEmpty()) {
                prepared.student = student;
                prepared.groupId = *student.group;
                break;
            }
        }
        // first() needs at least one match, so the seeding must leave a session marked as current.
        prepared.currentSessionId =
            a.store().query(Query{SessionModel::collection(), {}}.where(SessionModel::Key::isCurrent, true)).first().id;
        // A student with marks in the current term, for the report card.
        const QList<Document> marks =
            a.store().query(Query{GradeModel::collection(), {}}.where(GradeModel::Key::session, prepared.currentSessionId));
        // The fallback is set first: with no marks in the current session, or when the marked
        // student's document can't be found, the report card steps use the same student as the
        // others.
        prepared.gradedStudent = prepared.student;
        if (!marks.isEmpty())
            if (const std::optional<Document> graded =
                    a.store().get(StudentModel::collection() + u'/' + marks.first().data.value(GradeModel::Key::student).toString()))
                prepared.gradedStudent = StudentModel::fromJson(graded->data, graded->id);
        return prepared;
    });
    seeded.waitForFinished(); // before the window exists: nothing to keep responsive yet
    return seeded.result();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Saves every screen of Vantora, filled with a demo school, as PNG files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("where the PNG files go (default: screenshots)"));
    parser.process(application);
    const QString folder = parser.positionalArguments().value(0, QStringLiteral("screenshots"));

    // Declared before the app and the tour, so it is destroyed after them and the data stays in
    // place while they exist.
    QTemporaryDir deployment;
    DeploymentSettings settings = settingsIn(deployment.path());
    // What the printed documents show of the school: its name, address and the program's
    // logo, drawn in dark blue on the white page.
    settings.schoolName = QStringLiteral("Vantora Language School");
    settings.schoolAddress = QStringLiteral("12 Palm Street\nOran");
    loadApplicationFonts();
    QFile logo(QStringLiteral(":/assets/images/logo.svg"));
    QFile darkLogo(deployment.filePath(QStringLiteral("logo.svg")));
    // The copy is the SVG text with each "#FFFFFF" replaced. If either file fails to open or
    // nothing is written, schoolLogo keeps its default value.
    if (logo.open(QIODevice::ReadOnly) && darkLogo.open(QIODevice::WriteOnly)
        && darkLogo.write(logo.readAll().replace("#FFFFFF", "#0B2C6A")) > 0)
        settings.schoolLogo = darkLogo.fileName();
    // Closing flushes the buffered bytes, so whoever opens the logo by its name later reads the
    // whole file.
    darkLogo.close();
    // Replaces a value inherited from the caller's environment, for this process only.
    qputenv("VANTORA_SETTINGS", QByteArray());
    MyApp app;
    // The steps keep a pointer to this object, so it is declared before the tour and outlives it.
    TourContext context;
    try {
        // The default app has to exist before it can be seeded, and the seeding comes before
        // start-up so that the tour can log in with the seeded credentials.
        BackendApp::initializeDefault(settings);
        context.sample = prepareDemo(BackendApp::defaultApp());
    } catch (const BackendError &error) {
        std::fprintf(stderr, "Cannot seed the demo school: %s\n", qPrintable(error.message()));
        return 1;
    }
    app.start(settings);
    context.window = app.window();
    ScreenshotTour tour(app.window(), QDir(folder));
    // The steps run in the order they are added. The shell steps come first because they log in,
    // and the search steps read the sample while being added, so it must already be filled.
    addShellSteps(tour, context);
    addSearchSteps(tour, context);
    addStudentSteps(tour, context);
    addPaymentSteps(tour, context);
    addDeskSteps(tour, context);
    addTermSteps(tour, context);
    addTeacherSteps(tour, context);
    addEventSteps(tour, context);
    addNextTermSteps(tour, context);
    addReportSteps(tour, context);
    // The exit code is 0 only when each step became ready in time and its picture was saved;
    // otherwise it is 1.
    QObject::connect(&tour, &ScreenshotTour::finished, &application, [&tour] {
        QApplication::exit(tour.failures() == 0 ? 0 : 1);
    });
    // A single shot, because a second start() would run the next step while the current one is
    // still being polled.
    QObject::connect(&app, &MyApp::started, &tour, &ScreenshotTour::start, Qt::SingleShotConnection);
    return QApplication::exec();
}
