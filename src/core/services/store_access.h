#pragma once

#include "core/backend/backend_app.h"
#include "core/backend/backend_error.h"
#include "core/services/record_stream.h"

#include <QPointer>

#include <optional>

// What the data services' operations share on the worker thread: document paths,
// reading documents into records, and live lists.
namespace vantora::store_access {

inline QString pathOf(const QString &collection, const QString &id)
{
    if (id.isEmpty())
        throw BackendError(QStringLiteral("A document of %1 needs an identifier.").arg(collection));
    return collection + QLatin1Char('/') + id;
}

template<class Record>
QList<Record> recordsOf(const QList<Document> &documents)
{
    QList<Record> records;
    records.reserve(documents.size());
    for (const Document &document : documents)
        records.append(Record::fromJson(document.data, document.id));
    return records;
}

template<class Record>
QList<Record> readAll(DocumentStore &store, const Query &query)
{
    return recordsOf<Record>(store.query(query));
}

template<class Record>
std::optional<Record> readOne(DocumentStore &store, const QString &collection, const QString &id)
{
    const std::optional<Document> document = store.get(pathOf(collection, id));
    if (!document)
        return std::nullopt;
    return Record::fromJson(document->data, document->id);
}

// A live list of one collection, owned by `owner`. decode(documents) turns every delivery
// into the stream's records on the worker thread; a BackendError it throws fails the
// delivery. Deliveries reach the stream on the app's thread, and only while it lives.
template<class Record, class Decode>
RecordStream<Record> *openStream(BackendApp &app, const QString &collection, QObject *owner, Decode decode)
{
    auto *stream = new RecordStream<Record>(owner);
    QPointer<RecordStream<Record>> guard(stream);
    BackendApp *appPointer = &app;
    auto post = [appPointer, guard](auto apply) {
        QMetaObject::invokeMethod(appPointer, [guard, apply = std::move(apply)] {
            if (guard)
                apply(*guard);
        }, Qt::QueuedConnection);
    };
    auto onChange = [post, decode](const QList<Document> &documents) {
        try {
            const QList<Record> records = decode(documents);
            post([records](RecordStream<Record> &s) { s.deliver(records); });
        } catch (const BackendError &error) {
            post([message = error.message()](RecordStream<Record> &s) { s.fail(message); });
        }
    };
    auto onError = [post](const QString &message) {
        post([message](RecordStream<Record> &s) { s.fail(message); });
    };
    try {
        stream->setWatch(app.watch(collection, onChange, onError));
    } catch (const BackendError &error) {
        post([message = error.message()](RecordStream<Record> &s) { s.fail(message); });
    }
    return stream;
}

} // namespace vantora::store_access
