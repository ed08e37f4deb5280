#pragma once

#include "core/backend/batched_document_store.h"

#include <QStringList>

namespace vantora {

class SqliteConnection;
class SqliteStoreFile;
class SqliteWatchSource;
class StoreWatchPoller;
class StoreWatchRegistry;

// The document store in one SQLite file, shared safely by several connections and
// processes. Documents are kept as binary blobs; queries go through an index of every
// top-level scalar field and of the scalar elements of top-level lists.
class SqliteDocumentStore : public BatchedDocumentStore
{
public:
    explicit SqliteDocumentStore(const QString &databasePath);
    // Shares the file with the backend's other components.
    explicit SqliteDocumentStore(std::shared_ptr<SqliteStoreFile> file);
    ~SqliteDocumentStore() override;
    SqliteDocumentStore(const SqliteDocumentStore &) = delete;
    SqliteDocumentStore &operator=(const SqliteDocumentStore &) = delete;

    QString identity() override;
    QList<Document> allDocuments() override;
    QList<Document> documentsAfter(const QString &afterPath, int limit) override;

    void pollWatches() override;

    std::optional<StoredDocument> getStored(const QString &path) override;
    QList<StoredDocument> queryStored(const Query &query) override;
    QList<StoredDocument> getAllStored(const QString &collectionPath, const QStringList &ids) override;
    QList<StoredDocument> pageStored(const QString &collectionPath, const QString &afterId, int limit) override;
    qint64 count(const Query &where) override;
    QList<ValueCount> countBy(const Query &where, const QString &groupField) override;
    QList<SearchTokenHit> searchTokens(const SearchTokenQuery &query) override;
    QStringList searchNameWords(const QStringList &variants) override;
    QList<SearchTokenHit> searchTokensDescending(const QString &collection, const QString &from, const QString &to,
                                                 const SearchTokenHit &before, int limit) override;
    std::unique_ptr<WatchHandle> watchChanges(const QString &collectionPath, std::function<void()> onChange,
                                              std::function<void(const QString &)> onError) override;
    std::unique_ptr<WatchHandle> watchDocuments(const QString &collectionPath,
                                                std::function<void(const ChangedDocuments &)> onChange,
                                                std::function<void(const QString &)> onError) override;
    std::unique_ptr<WatchHandle> watchStored(const QString &collectionPath,
                                             std::function<void(const QList<StoredDocument> &)> onChange,
                                             std::function<void(const QString &)> onError) override;

    // SQLite's plan for the query, one line per step; lets tests prove that no
    // collection is scanned.
    QStringList queryPlan(const Query &query);
    // The same for countBy().
    QStringList countByPlan(const Query &where, const QString &groupField);

protected:
    void write(const QList<WriteOperation> &operations) override;

private:
    std::shared_ptr<SqliteStoreFile> m_file;
    SqliteConnection *m_connection;
    std::shared_ptr<StoreWatchRegistry> m_watches;
    std::unique_ptr<SqliteWatchSource> m_watchSource;
    std::unique_ptr<StoreWatchPoller> m_poller;
};

} // namespace vantora
