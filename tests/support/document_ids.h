#pragma once

#include "core/backend/document_store.h"

#include <QStringList>

namespace vantora::test {

// The identifiers of documents, in the order given.
inline QStringList idsOf(const QList<Document> &documents)
{
    QStringList ids;
    for (const Document &document : documents)
        ids.append(document.id);
    return ids;
}

} // namespace vantora::test
