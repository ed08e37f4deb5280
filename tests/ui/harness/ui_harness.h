#pragma once

#include <QJsonObject>

#include "my_app.h"
#include "support/temp_backend.h"
#include "support/window/window_driver.h"

#include <QTest>

namespace vantora::test {

inline const QString kAdminEmail = QStringLiteral("head@school.test");
inline const QString kAdminPassword = QStringLiteral("Correct-Horse-9");

// The real main window on a temporary store, under the offscreen platform, driven
// through the WindowDriver.
class UiHarness : public WindowDriver
{
public:
    explicit UiHarness(BackendKind kind = BackendKind::Embedded);
    ~UiHarness() override;

    TempBackend &backend() { return *m_backend; }
    MyApp &app() { return *m_app; }

    // Runs start-up and waits until the home screen (or a start-up message) shows.
    bool start();
    // An administrator account, listed in "admin", optionally with a teacher record.
    void seedAdministrator(const QString &email = kAdminEmail, const QString &password = kAdminPassword,
                           bool withTeacherRecord = false);
    // Signs in through the backend, as a remembered sign-in would be.
    void signInDirectly(const QString &email = kAdminEmail, const QString &password = kAdminPassword);
    // Starts the window and signs in through the login screen.
    bool startSignedIn();
    // Stores the document from another process, as another program or staff computer
    // would; `fields` in the typed JSON of exports ({"$reference": "Parent/p1"}, ...).
    bool setInAnotherProcess(const QString &path, const QJsonObject &fields);

private:
    std::unique_ptr<TempBackend> m_backend;
    std::unique_ptr<MyApp> m_app;
};

} // namespace vantora::test
