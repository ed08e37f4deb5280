#pragma once

#include "core/backend/value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vantora {

struct Document
{
    QString id;
    QString path;      // full path, e.g. "messages/uid/message/xyz"
    DocumentData data;
};

// A document as the store keeps it: its fields still encoded (encodeDocument), for
// readers that build their records straight from the bytes.
struct StoredDocument
{
    QString id;
    QByteArray bytes;
};

enum class FilterOp { Equal, ArrayContains, In };

struct QueryFilter
{
    QString field;
    FilterOp op = FilterOp::Equal;
    QVariant value; // In: a QVariantList of the values
};

// At most four filters: Equal filters and at most one In filter, or exactly one
// ArrayContains filter; results come in identifier order (by code point, see
// identifier_order.h).
struct Query
{
    // An In filter lists one to this many values.
    static constexpr int MaxInValues = 30;

    QString collection; // a collection path: "Student" or "messages/uid/message"
    QList<QueryFilter> filters;

    Query &where(const QString &field, const QVariant &value)
    {
        filters.append({field, FilterOp::Equal, value});
        return *this;
    }
    Query &whereArrayContains(const QString &field, const QVariant &value)
    {
        filters.append({field, FilterOp::ArrayContains, value});
        return *this;
    }
    // The field equals one of the values.
    Query &whereIn(const QString &field, const QVariantList &values)
    {
        filters.append({field, FilterOp::In, values});
        return *this;
    }
};

struct WriteOperation
{
    // Create is Set that fails when the document already exists. UpdateMatching is Update
    // of every document that query matches when the batch starts, read inside the batch's
    // transaction; batches holding one run one at a time on the collection, so that a
    // read-then-write cannot interleave with another machine's. Require writes nothing:
    // the whole batch fails with `refusal` unless the document exists and holds the
    // given field values where the batch finds it, so that a write can depend on what
    // another machine may change meanwhile (a payment on the term that is current).
    enum class Kind { Set, Update, Delete, Create, UpdateMatching, Require };
    Kind kind = Kind::Set;
    QString path;       // document path; unused by UpdateMatching
    DocumentData data;  // Set, Create: the whole document; Update, UpdateMatching: the changed
                        // fields; Require: the values the document must hold
    Query query;        // UpdateMatching only
    QString refusal;    // Require only: the failure's message
};

// A group of writes that are all applied or none.
class WriteBatch
{
public:
    WriteBatch &set(const QString &path, const DocumentData &data)
    {
        m_ops.append({WriteOperation::Kind::Set, path, data, {}, {}});
        return *this;
    }
    WriteBatch &update(const QString &path, const DocumentData &fields)
    {
        m_ops.append({WriteOperation::Kind::Update, path, fields, {}, {}});
        return *this;
    }
    // Fails, and with it the whole batch, when the document already exists.
    WriteBatch &create(const QString &path, const DocumentData &data)
    {
        m_ops.append({WriteOperation::Kind::Create, path, data, {}, {}});
        return *this;
    }
    WriteBatch &remove(const QString &path)
    {
        m_ops.append({WriteOperation::Kind::Delete, path, {}, {}, {}});
        return *this;
    }
    // Updates the fields of every document the query matches as the batch starts.
    WriteBatch &updateMatching(const Query &query, const DocumentData &fields)
    {
        m_ops.append({WriteOperation::Kind::UpdateMatching, QString(), fields, query, {}});
        return *this;
    }
    // Fails the whole batch with `refusal` unless the document exists and each of the
    // fields holds that value (type and value, as in queries) where the batch finds it.
    WriteBatch &require(const QString &path, const DocumentData &fields, const QString &refusal)
    {
        m_ops.append({WriteOperation::Kind::Require, path, fields, {}, refusal});
        return *this;
    }
    // The other batch's writes after these.
    WriteBatch &append(const WriteBatch &other)
    {
        m_ops.append(other.m_ops);
        return *this;
    }
    const QList<WriteOperation> &operations() const { return m_ops; }
    bool isEmpty() const { return m_ops.isEmpty(); }

private:
    QList<WriteOperation> m_ops;
};

// A lookup in the search index (search_index_fields.h): the tokens of a collection's
// documents that equal one of `tokens` or begin with one of `prefixes`.
struct SearchTokenQuery
{
    QString collection;
    QStringList tokens;
    QStringList prefixes;
    // Only tokens of these documents, when not empty.
    QStringList amongIds;
    // At most this many rows for the tokens together and for each prefix, the first in
    // token and identifier order; 0 for all.
    int limit = 0;
};

// One value of a field and how many documents hold it (DocumentStore::countBy).
struct ValueCount
{
    QVariant value;
    qint64 count = 0;
};

struct SearchTokenHit
{
    QString id;
    QString token;

    friend bool operator==(const SearchTokenHit &, const SearchTokenHit &) = default;
};

// Which documents of a collection changed (written, updated or removed), as told to a
// page that patches what it shows. When the store could not tell them all (too many at
// once, or some were missed while it could not be reached), `unknown` is set and the
// page reads everything again.
struct ChangedDocuments
{
    QStringList ids;
    bool unknown = false;
};

// Cancels its watch when destroyed.
class WatchHandle
{
public:
    virtual ~WatchHandle() = default;
};

// The document database. Synchronous; every method throws BackendError on failure.
// One instance is used from one thread at a time.
class DocumentStore
{
public:
    virtual ~DocumentStore() = default;

    // A fresh 20-character identifier; nothing is written.
    virtual QString newId() = 0;

    // What this store is, the same however it is reached (a file through a link, a
    // server by another host name) and different for a copy: a tool refuses to copy a
    // school onto itself by comparing them.
    virtual QString identity() = 0;

    virtual void set(const QString &path, const DocumentData &data) = 0;
    // Fails when the document does not exist.
    virtual void update(const QString &path, const DocumentData &fields) = 0;
    virtual void remove(const QString &path) = 0;
    // Returns the new document's identifier.
    virtual QString add(const QString &collectionPath, const DocumentData &data) = 0;
    virtual void commit(const WriteBatch &batch) = 0;

    // The reads. Each store answers them with the documents as stored (the *Stored
    // methods); the decoded reads are made from those, so that there is one read path.

    // The document as stored; nullopt when it is missing.
    virtual std::optional<StoredDocument> getStored(const QString &path) = 0;
    // At most four filters: see Query.
    virtual QList<StoredDocument> queryStored(const Query &query) = 0;
    // The documents of the collection whose identifiers are among `ids`, in identifier
    // order (identifierLess); identifiers that name no document are left out. One read
    // for the whole list.
    virtual QList<StoredDocument> getAllStored(const QString &collectionPath, const QStringList &ids);
    // Up to `limit` documents of the collection whose identifiers come after `afterId`
    // (from the first when it is empty), in identifier order (identifierLess): a large
    // collection read a part at a time, each page going on after the last identifier of
    // the one before. These two defaults are correct but slow (pageStored() reads the
    // whole collection each time); stores answer both directly.
    virtual QList<StoredDocument> pageStored(const QString &collectionPath, const QString &afterId, int limit);
    // Calls onChange with every document of the collection at once and after every change
    // to it, including changes committed by other processes; onError when a read fails.
    // The callbacks run on the thread that calls pollWatches() (see below).
    virtual std::unique_ptr<WatchHandle> watchStored(const QString &collectionPath,
                                                     std::function<void(const QList<StoredDocument> &)> onChange,
                                                     std::function<void(const QString &)> onError) = 0;

    // The same reads, decoded; they fail as the stored reads do, and when a document
    // cannot be decoded.
    std::optional<Document> get(const QString &path);
    QList<Document> query(const Query &query);
    QList<Document> getAll(const QString &collectionPath, const QStringList &ids);
    QList<Document> page(const QString &collectionPath, const QString &afterId, int limit);
    std::unique_ptr<WatchHandle> watch(const QString &collectionPath,
                                       std::function<void(const QList<Document> &)> onChange,
                                       std::function<void(const QString &)> onError);

    // Aggregates, counted by the store from its field index without reading a document.
    // How many documents the query matches (see Query).
    virtual qint64 count(const Query &where);
    // How many of the documents the query matches hold each value of `groupField`, a
    // top-level field holding one value (null, a truth value, a number, a text, a
    // timestamp or a reference); documents without the field, or with a list or a map in
    // it, are not counted. Values keep their types apart (text "1" and integer 1 are two
    // entries), ordered by type (as IndexKind numbers them), then value (texts by code
    // point). These two defaults read the documents; stores answer both directly.
    virtual QList<ValueCount> countBy(const Query &where, const QString &groupField);

    // The search index's rows that the query asks for, in token and identifier order.
    virtual QList<SearchTokenHit> searchTokens(const SearchTokenQuery &query) = 0;
    // The index rows of the collection with `from` <= token < `to`, from the last: those
    // before `before` in (token, identifier) order (from the very last when its token is
    // empty), at most `limit`. For lists shown newest first.
    virtual QList<SearchTokenHit> searchTokensDescending(const QString &collection, const QString &from,
                                                         const QString &to, const SearchTokenHit &before,
                                                         int limit) = 0;
    // The name words of the search index that have one of these deletion variants.
    virtual QStringList searchNameWords(const QStringList &variants) = 0;

    // Every document of every collection, by path; for export.
    virtual QList<Document> allDocuments() = 0;
    // Up to limit documents in the order of allDocuments() (by collection path, then
    // identifier), after the document at afterPath, or from the first when it is empty;
    // for copying a whole school a part at a time.
    virtual QList<Document> documentsAfter(const QString &afterPath, int limit) = 0;

    // Calls onChange after every change to the collection, including changes committed
    // by other processes, without reading its documents: for a page that reads what it
    // shows by other means and only needs to know when to read again. No call for the
    // state at registration; onError when the store cannot be read, and onChange again
    // once it can, since changes may have been missed meanwhile. The default watches the
    // documents; stores answer directly.
    virtual std::unique_ptr<WatchHandle> watchChanges(const QString &collectionPath, std::function<void()> onChange,
                                                      std::function<void(const QString &)> onError);

    // The same, telling which documents changed: onChange after each change with their
    // identifiers, in no particular order. The default tells nothing but that something
    // changed (unknown); stores answer directly.
    virtual std::unique_ptr<WatchHandle> watchDocuments(const QString &collectionPath,
                                                        std::function<void(const ChangedDocuments &)> onChange,
                                                        std::function<void(const QString &)> onError);

    // A whole school was just written: a store that keeps figures for its planner, or
    // maps of what it has tidied, brings them up to date now, so that the first reads are
    // not planned on guesses about empty tables.
    virtual void settleAfterBulkWrite() {}

    // Delivers pending watch notifications: the first delivery of new watches, and one
    // delivery per watched collection that changed since its last delivery.
    virtual void pollWatches() = 0;
};

} // namespace vantora
