/*
 * Runs the application on a temporary backend and lends its window to the WindowDriver base. Tests
 * seed accounts and documents first, then start the window on the same backend's settings.
 * Documents can also be written by a helper process while it runs.
 */
#include "ui_harness.h"

#include "support/helper_process.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace vantora::test {

// The base class is built before m_app, so its lambda looks the window up at each call and must
// not run during construction.
UiHarness::UiHarness(BackendKind kind)
    : WindowDriver([this] { return m_app->window(); })
    , m_backend(std::make_unique<TempBackend>(kind))
    , m_app(std::make_unique<MyApp>())
{
    qputenv("VANTORA_SETTINGS", m_backend->settingsFile().toUtf8());
}

UiHarness::~UiHarness()
{
    m_app.reset();
}

bool UiHarness::start()
{
    // Watched before start(), which may emit the signal before it returns; wait() alone would miss
    // that.
    QSignalSpy started(m_app.get(), &MyApp::started);
    m_app->start(m_backend->settings());
    return started.count() > 0 || started.wait(15000);
}

void UiHarness::seedAdministrator(const QString &email, const QString &password, bool withTeacherRecord)
{
    m_backend->createAccount(email, password);
    m_backend->set(QStringLiteral("admin/") + email.section(QLatin1Char('@'), 0, 0), {{QStringLiteral("email"), email}});
    const QString teacherId = QStringLiteral("teacher-") + email.section(QLatin1Char('@'), 0, 0);
    if (withTeacherRecord)
        m_backend->set(QStringLiteral("Teacher/") + teacherId,
                       {{QStringLiteral("id"), teacherId},
                        {QStringLiteral("name"), QStringLiteral("Hana")},
                        {QStringLiteral("familyName"), QStringLiteral("Salem")},
                        {QStringLiteral("email"), email}});
}

void UiHarness::signInDirectly(const QString &email, const QString &password)
{
    m_backend->signIn(email, password);
}

bool UiHarness::startSignedIn()
{
    // Signs in at the backend before start-up, so the account must already be seeded.
    signInDirectly();
    return start() && waitFor([this] { return find(QStringLiteral("customScreen1")) != nullptr
                                              || top()->objectName() == QLatin1String("customScreen1"); });
}

bool UiHarness::setInAnotherProcess(const QString &path, const QJsonObject &fields)
{
    const auto writer = HelperProcess::helper({QStringLiteral("set"), m_backend->settings().databasePath(), path,
                                               QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact))});
    return writer->finish() && writer->exitCode() == 0;
}

} // namespace vantora::test
