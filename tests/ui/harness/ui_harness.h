#pragma once

#include "main_window.h"
#include "my_app.h"
#include "support/temp_backend.h"
#include "toolkit/navigator.h"

#include <QAbstractButton>
#include <QTest>

#include <functional>

namespace vantora {
class CustomTextFormField;
}

namespace vantora::test {

inline const QString kAdminEmail = QStringLiteral("head@school.test");
inline const QString kAdminPassword = QStringLiteral("Correct-Horse-9");

// The real main window on a temporary store, under the offscreen platform.
class UiHarness
{
public:
    UiHarness();
    ~UiHarness();

    TempBackend &backend() { return *m_backend; }
    MyApp &app() { return *m_app; }
    MainWindow *window() const { return m_app->window(); }
    Navigator *navigator() const { return window()->navigator(); }
    QWidget *top() const;

    // Runs start-up and waits until the home screen (or a start-up message) shows.
    bool start();
    // An administrator account, listed in "admin", optionally with a teacher record.
    void seedAdministrator(const QString &email = kAdminEmail, const QString &password = kAdminPassword,
                           bool withTeacherRecord = false);
    // Signs in through the backend, as a remembered sign-in would be.
    void signInDirectly(const QString &email = kAdminEmail, const QString &password = kAdminPassword);
    // Starts the window and signs in through the login screen.
    bool startSignedIn();

    // The visible widget of that objectName inside the top route, or nullptr.
    QWidget *find(const QString &objectName) const;
    template<class T>
    T *find(const QString &objectName) const { return qobject_cast<T *>(find(objectName)); }
    // Every visible widget of that objectName inside the top route.
    QList<QWidget *> findAll(const QString &objectName) const;
    // The visible button inside the top route whose text is `text`.
    QAbstractButton *buttonWithText(const QString &text) const;
    bool textShown(const QString &text) const;

    static void click(QWidget *widget);
    static void type(CustomTextFormField *field, const QString &text);
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000);

    // Saves the window as a PNG (for looking at a screen).
    void grab(const QString &fileName) const;
    // Saves it as <name>.png in the folder named by VANTORA_UI_GRABS, once pending
    // layouts and paints have settled; does nothing when the variable is not set.
    void grabIfAsked(const QString &name) const;

private:
    std::unique_ptr<TempBackend> m_backend;
    std::unique_ptr<MyApp> m_app;
};

} // namespace vantora::test
