#include "my_app.h"

#include "core/backend/account_email.h"
#include "core/backend/backend_error.h"
#include "core/backend/search_index_progress.h"
#include "core/backend/sqlite/daily_backup.h"
#include "core/backend/sqlite/sqlite_busy_error.h"
#include "core/backend/sqlite/sqlite_busy_wait.h"
#include "core/fresh_settings.h"
#include "core/services/firebase_connect.h"
#include "main_window.h"
#include "route_arguments.h"
#include "route_names.h"
#include "screens/custom_screen1.h"
#include "screens/login_screen.h"
#include "screens/message_screen.h"
#include "screens/new_school_screen.h"
#include "screens/student_information_screen.h"
#include "toolkit/failure_text.h"
#include "toolkit/fonts.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "views/add_student_view.h"
#include "views/add_teacher_view.h"
#include "views/edit_event.h"
#include "views/edit_teacher.h"
#include "views/event_info.h"
#include "views/groups_view.h"
#include "views/parent_info.h"
#include "views/students_list.h"
#include "views/sub_levels_view.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>

namespace vantora {

namespace {
// Start-up tries again this often while another program holds the store's lock, or
// while the school's server cannot be reached.
constexpr int kStoreRetryMs = 2000;
} // namespace

// Pairs each route name with a function that builds a new screen. Screens that take no argument
// ignore the QVariant; the others unpack it themselves or through fromRouteArgument().
QList<QPair<QString, Navigator::RouteBuilder>> MyApp::routeTable()
{
    // Screens not built yet are left out: pushing their names shows a clear message.
    return {
        {routes::studentInformationScreen(),
         [](const QVariant &argument) -> QWidget * {
             // A QVariant holding no StudentModel yields a default-constructed one, so the screen
             // opens with an empty record rather than failing here.
             return new StudentInformationScreen(argument.value<StudentModel>());
         }},
        {routes::parentInfo(), [](const QVariant &) -> QWidget * { return new ParentInformation; }},
        {routes::eventInfo(), [](const QVariant &) -> QWidget * { return new EventInfo; }},
        {routes::editEvent(), [](const QVariant &argument) -> QWidget * { return EditEvent::fromRouteArgument(argument); }},
        {routes::addStudent(),
         [](const QVariant &argument) -> QWidget * { return AddStudent::fromRouteArgument(argument); }},
        {routes::customScreen1(), [](const QVariant &) -> QWidget * { return new CustomScreen1; }},
        {routes::loginScreen(), [](const QVariant &) -> QWidget * { return new LoginScreen; }},
        {routes::subLevels(), [](const QVariant &argument) -> QWidget * { return new SublevelsView(argument); }},
        {routes::groupsView(), [](const QVariant &argument) -> QWidget * { return new GroupsView(argument); }},
        {routes::studentLists(), [](const QVariant &argument) -> QWidget * { return new StudentsList(argument); }},
        {routes::addTeacher(), [](const QVariant &) -> QWidget * { return new AddTeacher; }},
        {routes::editTeacher(), [](const QVariant &argument) -> QWidget * { return EditTeacher::fromRouteArgument(argument); }},
    };
}

MyApp::MyApp(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<StudentModel>();
}

MyApp::~MyApp()
{
    SqliteBusyWait::setNotice({});
    SearchIndexProgress::setNotice({});
}

void MyApp::start()
{
    const QString path = DeploymentSettings::filePath();
    // A dangling link names a file that someone meant: it is reported, not replaced.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        openWindow(QStringLiteral("Vantora"));
        offerNewSchool(path);
        return;
    }
    DeploymentSettings settings;
    try {
        settings = DeploymentSettings::loadDefault();
    } catch (const std::exception &error) {
        openWindow(QStringLiteral("Vantora"));
        showFailure(QStringLiteral("Vantora cannot start"), failureText(error));
        return;
    }
    start(settings);
}

void MyApp::start(const DeploymentSettings &settings)
{
    openBackend(settings);
    openWindow(settings.windowTitle.isEmpty() ? QStringLiteral("Vantora") : settings.windowTitle);
    openData();
}

void MyApp::openBackend(const DeploymentSettings &settings)
{
    BackendApp::initializeDefault(settings);
    m_starting = true;
    // A wait for another program's write is said in the window while start-up lasts.
    SqliteBusyWait::setNotice([self = QPointer<MyApp>(this)](const QString &message) {
        // Called on the backend's worker: the application object outlives this one.
        QMetaObject::invokeMethod(qApp, [self, message] {
            if (self)
                self->waitForStore(message);
        }, Qt::QueuedConnection);
    });
    // Building the search index of a store written by an older version takes a while on
    // a large school: the window says how far it is.
    SearchIndexProgress::setNotice([self = QPointer<MyApp>(this)](qint64 done, qint64 total) {
        QMetaObject::invokeMethod(qApp, [self, done, total] {
            if (self)
                self->showIndexProgress(done, total);
        }, Qt::QueuedConnection);
    });
}

void MyApp::offerNewSchool(const QString &settingsPath)
{
    m_window->navigator()->pushNamedAndRemoveAll(routes::newSchool(), settingsPath);
    Q_EMIT started();
}

QFuture<void> MyApp::createSchool(const QString &settingsPath, const QString &email, const QString &password)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const auto fail = [promise](const QString &message) {
        promise->setException(std::make_exception_ptr(BackendError(message)));
        promise->finish();
    };
    // Checked before anything is written, by the rule the accounts follow.
    if (!AccountEmail::isWellFormed(email)) {
        fail(QStringLiteral("The email address is badly formatted."));
        return promise->future();
    }
    // Read back once written, so that the school opens as every later start reads it.
    whenFinished(
        QtConcurrent::run([settingsPath] {
            if (QFileInfo::exists(settingsPath))
                throw BackendError(QStringLiteral("Deployment settings were written to %1 meanwhile;"
                                                  " start Vantora again to use them.").arg(settingsPath));
            freshDeploymentSettings().save(settingsPath);
            return DeploymentSettings::load(settingsPath);
        }),
        this,
        [this, settingsPath, email, password, promise, fail](const DeploymentSettings &settings) {
            openBackend(settings);
            whenFinished(
                FirebaseConnect().addAdministrator(email, password), this,
                [this, promise](bool) {
                    promise->finish();
                    showHome(false);
                },
                [settingsPath, fail](const QString &message) {
                    // Without an administrator nobody could sign in: the next start offers this page again.
                    QFile::remove(settingsPath);
                    fail(message);
                });
        },
        fail);
    return promise->future();
}

// The store is opened before the first read, so that a store another program keeps
// locked for long is waited for and tried again, never given up for good.
void MyApp::openData()
{
    whenFinished(
        BackendApp::defaultApp().run([](BackendApp &app) {
            try {
                app.store();
                // On a school's server, reaching it is part of opening the data: the first
                // screen says so when it is away, also without a remembered sign-in.
                if (app.settings().backend == BackendKind::Server)
                    app.store().identity();
                return false;
            } catch (const SqliteBusyError &) {
                return true;
            }
        }),
        this,
        [this](bool busy) {
            if (!busy) {
                chooseHomeScreen();
                return;
            }
            waitForStore(QStringLiteral("Another program is still writing to Vantora's data."
                                        " Vantora tries again every few seconds."));
            QTimer::singleShot(kStoreRetryMs, this, &MyApp::openData);
        },
        [this](const QString &message) { failToOpen(QStringLiteral("Vantora cannot open its data"), message); });
}

void MyApp::failToOpen(const QString &what, const QString &message)
{
    if (BackendApp::defaultApp().settings().backend != BackendKind::Server) {
        showFailure(what, message);
        return;
    }
    QString reason = message;
    if (!reason.isEmpty())
        reason[0] = reason[0].toUpper();
    if (!reason.endsWith(u'.'))
        reason += u'.';
    m_message->showWaiting(QStringLiteral("Vantora is waiting for the school's server"),
                           reason + QStringLiteral(" Vantora tries again every few seconds and opens by itself"
                                                   " once the server answers."));
    if (message != m_lastServerFailure)
        std::fprintf(stderr, "%s: %s\n", what.toLocal8Bit().constData(), message.toLocal8Bit().constData());
    m_lastServerFailure = message;
    QTimer::singleShot(kStoreRetryMs, this, &MyApp::openData);
}

void MyApp::showIndexProgress(qint64 done, qint64 total)
{
    if (!m_starting || !m_message)
        return;
    const int percent = total > 0 ? int(done * 100 / total) : 100;
    m_message->showWaiting(QStringLiteral("Vantora is preparing its search"),
                           QStringLiteral("%1 of %2 records (%3 %)").arg(done).arg(total).arg(percent));
}

void MyApp::waitForStore(const QString &message)
{
    // A late notice must not replace a failure text, and m_message turns null by itself once its
    // screen is deleted.
    if (!m_starting || !m_message)
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    m_message->showWaiting(QStringLiteral("Vantora is waiting for its data"), message);
}

void MyApp::makeDailyBackup()
{
    // Serves both outcomes of the backup: the finished call hands over a text that is empty on
    // success, the failed call hands over its error. Either way a non-empty text is reported, and
    // start-up is not affected.
    const auto report = [this](const QString &failure) {
        if (failure.isEmpty())
            return;
        const QString message = QStringLiteral("Today's backup could not be made: ") + failure;
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        if (m_window)
            SnackBar::show(m_window.get(), message, 10000);
    };
    whenFinished(scheduleDailyBackup(BackendApp::defaultApp()), this, report, report);
}

void MyApp::openWindow(const QString &title)
{
    loadApplicationFonts();
    // Every text of the program is set in Montserrat, also where a control keeps its own font.
    QApplication::setFont(textFont(QApplication::font().pointSizeF()));
    m_window = std::make_unique<MainWindow>();
    m_window->setWindowTitle(title);
    QList<QPair<QString, Navigator::RouteBuilder>> table = routeTable();
    table.append({routes::newSchool(), [this](const QVariant &argument) -> QWidget * {
                      const QString settingsPath = argument.toString();
                      return new NewSchoolScreen(settingsPath,
                                                 [this, settingsPath](const QString &email, const QString &password) {
                                                     return createSchool(settingsPath, email, password);
                                                 });
                  }});
    m_window->navigator()->setRouteTable(table);
    m_message = new MessageScreen;
    m_window->navigator()->push(m_message);
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

void MyApp::chooseHomeScreen()
{
    // A remembered sign-in is kept only for an address listed as administrator.
    whenFinished(
        FirebaseConnect().currentUser(), this,
        [this](const std::optional<AuthUser> &user) {
            if (user)
                keepAdministrator(user->email);
            else
                showHome(false);
        },
        [this](const QString &message) { failToOpen(QStringLiteral("Vantora cannot open its data"), message); });
}

void MyApp::keepAdministrator(const QString &email)
{
    whenFinished(
        FirebaseConnect().getAdminEmails(), this,
        [this, email](const QStringList &admins) {
            if (admins.contains(email)) {
                showHome(true);
                return;
            }
            whenFinished(
                FirebaseConnect().signOut(), this, [this] { showHome(false); },
                [this](const QString &message) { showFailure(QStringLiteral("Vantora cannot sign out"), message); });
        },
        [this](const QString &message) { failToOpen(QStringLiteral("Vantora cannot read its administrators"), message); });
}

void MyApp::showHome(bool signedIn)
{
    // Cleared before the routes are replaced, so that a wait notice arriving later is ignored.
    m_starting = false;
    m_window->navigator()->pushNamedAndRemoveAll(signedIn ? routes::customScreen1() : routes::loginScreen());
    // Begun only once a home screen is reached, so a start-up that ends in a failure schedules no
    // backup.
    makeDailyBackup();
    Q_EMIT started();
}

void MyApp::showFailure(const QString &what, const QString &message)
{
    m_starting = false;
    // Also on standard error: the reason stays readable after the window is gone.
    std::fprintf(stderr, "%s: %s\n", what.toLocal8Bit().constData(), message.toLocal8Bit().constData());
    // The message is also printed above because the screen may already be gone here.
    if (m_message)
        m_message->showMessage(what, message);
    Q_EMIT started();
}

} // namespace vantora
