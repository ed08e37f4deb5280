#pragma once

#include "core/backend/accounts.h"
#include "core/backend/accounts_and_documents_writer.h"
#include "core/backend/deployment_settings.h"
#include "core/backend/document_store.h"
#include "core/backend/file_storage.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>
#include <mutex>

namespace vantora {

// The backend of one deployment: document store, accounts and file storage, all used
// on one worker thread of their own. Operations are scheduled with run() and come back
// as QFutures; nothing here blocks the thread that owns the app.
class BackendApp : public QObject
{
    Q_OBJECT

public:
    explicit BackendApp(DeploymentSettings settings, QObject *parent = nullptr);
    ~BackendApp() override;

    // The app that screens and data services use unless given another.
    static BackendApp &defaultApp();
    static bool hasDefaultApp();
    // Replaces the default app (the previous one is destroyed).
    static BackendApp &initializeDefault(const DeploymentSettings &settings);
    static void shutdownDefault();

    const DeploymentSettings &settings() const { return m_settings; }

    // Runs work(app) on the worker thread. The work also holds a lock: a caller that
    // waits on the future may run a job that has not started yet on its own thread
    // (QFuture::waitForFinished does), and the components must never run on two at once.
    template<class Work>
    auto run(Work work)
    {
        return QtConcurrent::run(&m_pool, [this, work = std::move(work)]() mutable {
            std::lock_guard<std::recursive_mutex> lock(m_workMutex);
            return work(*this);
        });
    }

    // Runs work on a thread of its own beside the worker, for a long job that opens its own
    // connections (the daily backup), so that it holds up no operation. The app waits for
    // it when destroyed.
    template<class Work>
    auto runAside(Work work)
    {
        return QtConcurrent::run(&m_asidePool, std::move(work));
    }

    // The components, opened on first use. Use them only inside run(), except watch
    // registration which is safe from any thread.
    DocumentStore &store();
    Accounts &accounts();
    FileStorage &storage();
    // New accounts and documents in one transaction, for seeding a school.
    AccountsAndDocumentsWriter &accountsAndDocuments();

    // Registers a watch and keeps watches polled (about every 100 ms) while any exists.
    std::unique_ptr<WatchHandle> watch(const QString &collectionPath,
                                       std::function<void(const QList<Document> &)> onChange,
                                       std::function<void(const QString &)> onError);
    // The same, delivering the documents as stored (DocumentStore::watchStored).
    std::unique_ptr<WatchHandle> watchStored(const QString &collectionPath,
                                             std::function<void(const QList<StoredDocument> &)> onChange,
                                             std::function<void(const QString &)> onError);

    // The same, signalling changes only (DocumentStore::watchChanges).
    std::unique_ptr<WatchHandle> watchChanges(const QString &collectionPath, std::function<void()> onChange,
                                              std::function<void(const QString &)> onError);
    // The same, telling which documents changed (DocumentStore::watchDocuments).
    std::unique_ptr<WatchHandle> watchDocuments(const QString &collectionPath,
                                                std::function<void(const ChangedDocuments &)> onChange,
                                                std::function<void(const QString &)> onError);

    // Waits until every scheduled operation has finished; for tools and tests only.
    void waitForIdle();

Q_SIGNALS:
    // The signed-in user changed (sign-in, sign-out, deletion of the current account).
    void currentUserChanged(const std::optional<vantora::AuthUser> &user);

private:
    class CountedWatch;
    void openComponents();
    std::unique_ptr<WatchHandle> keepPolled(std::unique_ptr<WatchHandle> inner);
    void pollWatches();

    DeploymentSettings m_settings;
    QThreadPool m_pool;
    QThreadPool m_asidePool;
    std::recursive_mutex m_workMutex;
    std::once_flag m_openOnce;
    std::unique_ptr<DocumentStore> m_store;
    std::unique_ptr<Accounts> m_accounts;
    std::unique_ptr<FileStorage> m_storage;
    std::unique_ptr<AccountsAndDocumentsWriter> m_accountsAndDocuments;
    std::atomic<int> m_watchCount{0};
    std::atomic<bool> m_pollPending{false};
    QTimer m_pollTimer;
};

} // namespace vantora
