#pragma once

#include "core/backend/document_store.h"

namespace vantora {

// Documents read into records, in the order given; a field of the wrong type fails the
// whole list (BackendError), as any read of that record would.
template<class Record>
QList<Record> recordsOf(const QList<Document> &documents)
{
    QList<Record> records;
    records.reserve(documents.size());
    for (const Document &document : documents)
        records.append(Record::fromJson(document.data, document.id));
    return records;
}

} // namespace vantora
