#pragma once

#include "core/backend/batched_document_store.h"

#include <QStringList>

namespace vantora {

class PostgresConnection;
class PostgresWatchSource;
class StoreWatchPoller;
class StoreWatchRegistry;

// The document store on the school's PostgreSQL server, with the embedded store's
// semantics: the same encoded documents, the same field index for equality and
// array-contains queries, identifier order, one transaction per batch, and watches
// that see every machine's changes.
class PostgresDocumentStore : public BatchedDocumentStore
{
public:
    explicit PostgresDocumentStore(std::shared_ptr<PostgresConnection> connection);
    ~PostgresDocumentStore() override;
    PostgresDocumentStore(const PostgresDocumentStore &) = delete;
    PostgresDocumentStore &operator=(const PostgresDocumentStore &) = delete;

    QString identity() override;
    QList<Document> allDocuments() override;
    QList<Document> documentsAfter(const QString &afterPath, int limit) override;

    void pollWatches() override;
    void settleAfterBulkWrite() override;

    std::optional<StoredDocument> getStored(const QString &path) override;
    QList<SearchTokenHit> searchTokens(const SearchTokenQuery &query) override;
    QStringList searchNameWords(const QStringList &variants) override;
    QList<SearchTokenHit> searchTokensDescending(const QString &collection, const QString &from, const QString &to,
                                                 const SearchTokenHit &before, int limit) override;
    QList<StoredDocument> queryStored(const Query &query) override;
    qint64 count(const Query &where) override;
    QList<ValueCount> countBy(const Query &where, const QString &groupField) override;
    QList<StoredDocument> getAllStored(const QString &collectionPath, const QStringList &ids) override;
    QList<StoredDocument> pageStored(const QString &collectionPath, const QString &afterId, int limit) override;
    std::unique_ptr<WatchHandle> watchChanges(const QString &collectionPath, std::function<void()> onChange,
                                              std::function<void(const QString &)> onError) override;
    std::unique_ptr<WatchHandle> watchDocuments(const QString &collectionPath,
                                                std::function<void(const ChangedDocuments &)> onChange,
                                                std::function<void(const QString &)> onError) override;
    std::unique_ptr<WatchHandle> watchStored(const QString &collectionPath,
                                             std::function<void(const QList<StoredDocument> &)> onChange,
                                             std::function<void(const QString &)> onError) override;

    // The server's plan for the query with sequential scans disabled; lets tests prove
    // that an index answers it.
    QStringList queryPlan(const Query &query);
    // The same for countBy().
    QStringList countByPlan(const Query &where, const QString &groupField);

protected:
    void write(const QList<WriteOperation> &operations) override;

private:
    std::shared_ptr<PostgresConnection> m_connection;
    std::shared_ptr<StoreWatchRegistry> m_watches;
    std::unique_ptr<PostgresWatchSource> m_watchSource;
    std::unique_ptr<StoreWatchPoller> m_poller;
};

} // namespace vantora
