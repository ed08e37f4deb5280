#pragma once

#include "core/backend/document_store.h"
#include "core/backend/stored_fields.h"

#include <QHash>

#include <memory>

namespace vantora {

// Turns each delivery of a live list into records, reading again only the documents
// whose stored bytes differ from the delivery before: one student changed among 50,000
// costs one record, not 50,000. Copies share their memory of the last delivery; calls
// come one at a time (the watch's thread).
template<class Record>
class ReusingRecordDecoder
{
public:
    QList<Record> operator()(const QList<StoredDocument> &documents) const
    {
        Delivery next;
        next.records.reserve(documents.size());
        next.bytes.reserve(documents.size());
        next.rowOf.reserve(documents.size());
        for (const StoredDocument &document : documents) {
            const qsizetype before = m_last->rowOf.value(document.id, -1);
            if (before >= 0 && m_last->bytes[before] == document.bytes)
                next.records.append(m_last->records[before]);
            else
                next.records.append(Record::fromStored(StoredFields(document.bytes), document.id));
            next.rowOf.insert(document.id, next.records.size() - 1);
            next.bytes.append(document.bytes);
        }
        // Only a whole delivery replaces the last one: a document that fails leaves it.
        *m_last = std::move(next);
        return m_last->records;
    }

private:
    struct Delivery
    {
        QList<Record> records;
        QList<QByteArray> bytes;
        QHash<QString, qsizetype> rowOf;
    };

    std::shared_ptr<Delivery> m_last = std::make_shared<Delivery>();
};

} // namespace vantora
