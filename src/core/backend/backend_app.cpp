/*
 * Owns the backend components and the threads that use them. The components are opened together on
 * first access, and work reaches them through run(), which queues it on a pool of one thread.
 * Watches are registered with the store and wrapped in a counting handle; while the count is above
 * zero, a timer queues polls on that same worker. Changes of the signed-in user travel the other
 * way, from the accounts listener to a signal emitted on the app's own thread.
 */
#include "core/backend/backend_app.h"

#include "core/backend/backend_components.h"
#include "core/backend/backend_error.h"

namespace vantora {

namespace {
BackendApp *defaultInstance = nullptr;
constexpr int kPollIntervalMs = 100;
} // namespace

// Keeps the app's count of live watches, so polling runs only while one exists.
class BackendApp::CountedWatch : public WatchHandle
{
public:
    // Refers to the app's counter, so a handle must be destroyed before the app is.
    CountedWatch(std::unique_ptr<WatchHandle> inner, std::atomic<int> &count)
        : m_inner(std::move(inner)), m_count(count)
    {
        ++m_count;
    }
    ~CountedWatch() override { --m_count; }

private:
    std::unique_ptr<WatchHandle> m_inner;
    std::atomic<int> &m_count;
};

BackendApp::BackendApp(DeploymentSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings))
{
    // Lets the signal's argument be copied into queued connections to receivers on other threads.
    qRegisterMetaType<std::optional<vantora::AuthUser>>();
    // One worker thread that never expires: the components are used from it alone.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    m_asidePool.setMaxThreadCount(1);
    m_pollTimer.setInterval(kPollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &BackendApp::pollWatches);
}

BackendApp::~BackendApp()
{
    m_pollTimer.stop();
    // Queued jobs hold a pointer to this app, so both pools must run dry before the members are
    // destroyed.
    m_asidePool.waitForDone();
    m_pool.waitForDone();
    if (defaultInstance == this)
        defaultInstance = nullptr;
}

BackendApp &BackendApp::defaultApp()
{
    if (!defaultInstance)
        throw BackendError(QStringLiteral("The backend has not been initialised."));
    return *defaultInstance;
}

bool BackendApp::hasDefaultApp()
{
    return defaultInstance != nullptr;
}

BackendApp &BackendApp::initializeDefault(const DeploymentSettings &settings)
{
    // The old app is destroyed first, which waits for its jobs, so the two never work side by
    // side.
    shutdownDefault();
    defaultInstance = new BackendApp(settings);
    return *defaultInstance;
}

void BackendApp::shutdownDefault()
{
    delete defaultInstance;
    defaultInstance = nullptr;
}

void BackendApp::openComponents()
{
    // If opening throws, the flag stays unset and the next access tries again. The members are
    // filled only after everything has opened, so no half-opened set is ever visible.
    std::call_once(m_openOnce, [this] {
        BackendComponents components = openBackendComponents(m_settings);
        components.accounts->addUserListener([this](const std::optional<AuthUser> &user) {
            // The listener runs on whichever thread changed the user, usually the worker; queuing
            // the call moves the signal to the app's thread.
            QMetaObject::invokeMethod(this, [this, user] { Q_EMIT currentUserChanged(user); },
                                      Qt::QueuedConnection);
        });
        m_store = std::move(components.store);
        m_accounts = std::move(components.accounts);
        m_storage = std::move(components.storage);
        m_accountsAndDocuments = std::move(components.accountsAndDocuments);
    });
}

DocumentStore &BackendApp::store()
{
    openComponents();
    return *m_store;
}

Accounts &BackendApp::accounts()
{
    openComponents();
    return *m_accounts;
}

FileStorage &BackendApp::storage()
{
    openComponents();
    return *m_storage;
}

AccountsAndDocumentsWriter &BackendApp::accountsAndDocuments()
{
    openComponents();
    return *m_accountsAndDocuments;
}

std::unique_ptr<WatchHandle> BackendApp::watch(const QString &collectionPath,
                                               std::function<void(const QList<Document> &)> onChange,
                                               std::function<void(const QString &)> onError)
{
    return keepPolled(store().watch(collectionPath, std::move(onChange), std::move(onError)));
}

std::unique_ptr<WatchHandle> BackendApp::watchStored(const QString &collectionPath,
                                                     std::function<void(const QList<StoredDocument> &)> onChange,
                                                     std::function<void(const QString &)> onError)
{
    return keepPolled(store().watchStored(collectionPath, std::move(onChange), std::move(onError)));
}

std::unique_ptr<WatchHandle> BackendApp::watchChanges(const QString &collectionPath, std::function<void()> onChange,
                                                      std::function<void(const QString &)> onError)
{
    return keepPolled(store().watchChanges(collectionPath, std::move(onChange), std::move(onError)));
}

std::unique_ptr<WatchHandle> BackendApp::watchDocuments(const QString &collectionPath,
                                                        std::function<void(const ChangedDocuments &)> onChange,
                                                        std::function<void(const QString &)> onError)
{
    return keepPolled(store().watchDocuments(collectionPath, std::move(onChange), std::move(onError)));
}

std::unique_ptr<WatchHandle> BackendApp::keepPolled(std::unique_ptr<WatchHandle> inner)
{
    // Counted before pollWatches() below, which would otherwise see zero watches and stop the
    // timer just started.
    auto handle = std::make_unique<CountedWatch>(std::move(inner), m_watchCount);
    if (!m_pollTimer.isActive())
        m_pollTimer.start();
    pollWatches(); // the first delivery should not wait for the timer
    return handle;
}

void BackendApp::pollWatches()
{
    // Destroying the last handle only lowers the count; the timer stops itself here at its next
    // tick.
    if (m_watchCount.load() == 0) {
        m_pollTimer.stop();
        return;
    }
    // At most one poll waits in the queue. If another job occupies the worker for 350 ms, the
    // ticks at 100, 200 and 300 ms queue one poll: the first sets the flag and the other two
    // return.
    if (m_pollPending.exchange(true))
        return;
    run([](BackendApp &app) {
        // Cleared before polling, so that a tick during a long poll can queue the next one, and an
        // exception from the store cannot leave the flag set and end polling for good.
        app.m_pollPending = false;
        app.store().pollWatches();
    });
}

void BackendApp::waitForIdle()
{
    // Covers the worker's queue only; jobs started with runAside() may still be running.
    m_pool.waitForDone();
}

} // namespace vantora
