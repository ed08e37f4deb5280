#include "my_app.h"

#include "core/services/firebase_connect.h"
#include "main_window.h"
#include "route_arguments.h"
#include "route_names.h"
#include "screens/custom_screen1.h"
#include "screens/login_screen.h"
#include "screens/message_screen.h"
#include "screens/student_information_screen.h"
#include "toolkit/failure_text.h"
#include "toolkit/fonts.h"
#include "toolkit/when_finished.h"
#include "views/add_student_view.h"
#include "views/add_teacher_view.h"
#include "views/edit_teacher.h"
#include "views/groups_view.h"
#include "views/parent_info.h"
#include "views/students_list.h"
#include "views/sub_levels_view.h"

#include <QApplication>

namespace vantora {

QList<QPair<QString, Navigator::RouteBuilder>> MyApp::routeTable()
{
    // Screens not built yet are left out: pushing their names shows a clear message.
    return {
        {routes::studentInformationScreen(),
         [](const QVariant &argument) -> QWidget * {
             return new StudentInformationScreen(argument.value<StudentModel>());
         }},
        {routes::parentInfo(), [](const QVariant &) -> QWidget * { return new ParentInformation; }},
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

MyApp::~MyApp() = default;

void MyApp::start()
{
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
    BackendApp::initializeDefault(settings);
    openWindow(settings.windowTitle.isEmpty() ? QStringLiteral("Vantora") : settings.windowTitle);
    chooseHomeScreen();
}

void MyApp::openWindow(const QString &title)
{
    loadApplicationFonts();
    // Every text of the program is set in Montserrat, also where a control keeps its own font.
    QApplication::setFont(textFont(QApplication::font().pointSizeF()));
    m_window = std::make_unique<MainWindow>();
    m_window->setWindowTitle(title);
    m_window->navigator()->setRouteTable(routeTable());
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
        [this](const QString &message) { showFailure(QStringLiteral("Vantora cannot open its data"), message); });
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
        [this](const QString &message) {
            showFailure(QStringLiteral("Vantora cannot read its administrators"), message);
        });
}

void MyApp::showHome(bool signedIn)
{
    m_window->navigator()->pushNamedAndRemoveAll(signedIn ? routes::customScreen1() : routes::loginScreen());
    Q_EMIT started();
}

void MyApp::showFailure(const QString &what, const QString &message)
{
    if (m_message)
        m_message->showMessage(what, message);
    Q_EMIT started();
}

} // namespace vantora
