/*
 * Sets up a whole deployment for one test and offers blocking calls on it. The constructor
 * completes the settings, saves them and starts the default app; the destructor shuts that app
 * down. Each helper queues a lambda on the app and waits for its future, so it returns once the
 * work is done and rethrows a failure in the test's own thread.
 */
#include "support/temp_backend.h"

#include "support/test_server.h"

#include <QDir>

namespace vantora::test {

// Only fills in values and creates nothing on disk. For the folder "/tmp/x" the data directory is
// "/tmp/x/data".
DeploymentSettings settingsIn(const QString &folder)
{
    DeploymentSettings settings;
    settings.apiKey = QStringLiteral("test-api-key");
    settings.projectId = QStringLiteral("vantora-test");
    settings.initialAccountPassword = kInitialPassword;
    settings.defaultPictureUrl = QStringLiteral("qrc:/assets/images/default_picture.svg");
    settings.placeholderPictureUrl = QStringLiteral("qrc:/assets/images/placeholder_picture.svg");
    settings.windowTitle = QStringLiteral("Vantora");
    settings.dataDirectory = QDir(folder).filePath(QStringLiteral("data"));
    settings.profileDirectory = QDir(folder).filePath(QStringLiteral("profile"));
    return settings;
}

TempBackend::TempBackend(BackendKind kind)
{
    m_settings = settingsIn(m_dir.path());
    if (kind == BackendKind::Server) {
        m_database = std::make_unique<TestDatabase>();
        m_settings.backend = BackendKind::Server;
        m_settings.server = m_database->settings();
    }
    // The backend and server settings must be in place by now, because both the saved file and the
    // app are made from them.
    m_settings.save(settingsFile());
    BackendApp::initializeDefault(m_settings);
}

TempBackend::~TempBackend()
{
    // Runs before the members are destroyed, so the app is shut down before the test database is
    // dropped and the folder removed.
    BackendApp::shutdownDefault();
}

void TempBackend::set(const QString &path, const DocumentData &data)
{
    // Path and data are captured by value, as the lambda runs on another thread.
    await(app().run([path, data](BackendApp &a) { a.store().set(path, data); }));
}

std::optional<Document> TempBackend::get(const QString &path)
{
    return await(app().run([path](BackendApp &a) { return a.store().get(path); }));
}

void TempBackend::remove(const QString &path)
{
    await(app().run([path](BackendApp &a) { a.store().remove(path); }));
}

QList<Document> TempBackend::all(const QString &collection)
{
    return await(app().run([collection](BackendApp &a) { return a.store().query(Query{collection, {}}); }));
}

AuthUser TempBackend::createAccount(const QString &email, const QString &password)
{
    return await(app().run([email, password](BackendApp &a) { return a.accounts().createAccount(email, password); }));
}

void TempBackend::signIn(const QString &email, const QString &password)
{
    await(app().run([email, password](BackendApp &a) { a.accounts().signIn(email, password); }));
}

std::optional<AuthUser> TempBackend::currentUser()
{
    return await(app().run([](BackendApp &a) { return a.accounts().currentUser(); }));
}

std::optional<AuthUser> TempBackend::findAccount(const QString &email)
{
    return await(app().run([email](BackendApp &a) { return a.accounts().findByEmail(email); }));
}

} // namespace vantora::test
