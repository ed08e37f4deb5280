#pragma once

#include "core/backend/backend_error.h"

#include <QString>

namespace vantora {

// "collection/id" of a document the data services read or write; an empty identifier
// is refused rather than addressing the collection itself.
inline QString documentPath(const QString &collection, const QString &id)
{
    if (id.isEmpty())
        throw BackendError(QStringLiteral("A document of %1 needs an identifier.").arg(collection));
    return collection + QLatin1Char('/') + id;
}

} // namespace vantora
