#pragma once

#include "core/backend/deployment_settings.h"
#include "toolkit/navigator.h"

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace vantora {

class MainWindow;
class MessageScreen;

// Start-up and the table of named routes. Start-up opens the backend from the
// deployment settings, shows the window, then lands on the login screen or, for a
// remembered sign-in of an administrator, on the main shell. Without a settings file it
// offers to create a school (NewSchoolScreen) and then shows the login screen.
class MyApp : public QObject
{
    Q_OBJECT

public:
    explicit MyApp(QObject *parent = nullptr);
    ~MyApp() override;

    // Reads the settings named by VANTORA_SETTINGS (or the standard place); when that
    // file does not exist, shows the page that creates a school.
    void start();
    void start(const DeploymentSettings &settings);

    MainWindow *window() const { return m_window.get(); }
    static QList<QPair<QString, Navigator::RouteBuilder>> routeTable();

Q_SIGNALS:
    // The home screen (login or main shell), the new-school page or a start-up message
    // is shown.
    void started();

private:
    void openWindow(const QString &title);
    void openBackend(const DeploymentSettings &settings);
    void offerNewSchool(const QString &settingsPath);
    // Writes new settings to settingsPath (as `vantora-admin init-settings` does), opens
    // their store and adds the first administrator (the job of `vantora-admin admin add`),
    // then shows the login screen. A failure removes the settings file again.
    QFuture<void> createSchool(const QString &settingsPath, const QString &email, const QString &password);
    void chooseHomeScreen();
    // A remembered sign-in stays only for an address listed as administrator.
    void keepAdministrator(const QString &email);
    void showHome(bool signedIn);
    void showFailure(const QString &what, const QString &message);
    void openData();
    // A failure to open: on a school's server, which may be away for a while or not yet
    // ready, start-up says so and tries again by itself.
    void failToOpen(const QString &what, const QString &message);
    void waitForStore(const QString &message);
    void showIndexProgress(qint64 done, qint64 total);
    void makeDailyBackup();

    std::unique_ptr<MainWindow> m_window;
    QPointer<MessageScreen> m_message;
    bool m_starting = false;
    QString m_lastServerFailure; // printed once, not at every try
};

} // namespace vantora
