#pragma once

#include "core/backend/backend_app.h"
#include "core/backend/backend_error.h"

#include <QFuture>
#include <QTemporaryDir>

#include <memory>

namespace vantora::test {

inline const QString kInitialPassword = QStringLiteral("initial-Password-for-tests");

class TestDatabase;

// A deployment in a temporary folder, installed as the default backend app: the
// embedded store there, or an empty database of the test server.
class TempBackend
{
public:
    explicit TempBackend(BackendKind kind = BackendKind::Embedded);
    ~TempBackend();

    BackendApp &app() { return BackendApp::defaultApp(); }
    const DeploymentSettings &settings() const { return m_settings; }
    QString path() const { return m_dir.path(); }
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("deployment.json")); }

    // Synchronous helpers for seeding and checking, run on the worker thread.
    void set(const QString &path, const DocumentData &data);
    std::optional<Document> get(const QString &path);
    void remove(const QString &path);
    QList<Document> all(const QString &collection);
    AuthUser createAccount(const QString &email, const QString &password = kInitialPassword);
    void signIn(const QString &email, const QString &password = kInitialPassword);
    std::optional<AuthUser> currentUser();
    std::optional<AuthUser> findAccount(const QString &email);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_database;
    DeploymentSettings m_settings;
};

DeploymentSettings settingsIn(const QString &folder);

// Waits for the future and returns its result; rethrows its failure.
template<class T>
T await(QFuture<T> future)
{
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

// The failure message of a future expected to fail, or an empty text when it succeeded.
template<class T>
QString failureOf(QFuture<T> future)
{
    try {
        await(future);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// The message of the BackendError a synchronous call throws, or an empty text when it
// succeeds.
template<class Call>
QString messageOf(Call call)
{
    try {
        call();
    } catch (const BackendError &error) {
        return error.message();
    }
    return {};
}

} // namespace vantora::test
