#pragma once

#include <QString>

namespace vantora {

// Where a document lives: its collection path and its identifier.
struct DocumentKey
{
    QString collection; // "Student", "messages/uid/message"
    QString id;

    QString path() const { return collection + QLatin1Char('/') + id; }
};

// Both throw BackendError naming the path when it is malformed: empty segments, control
// characters, or the wrong number of segments (collections odd, documents even).
DocumentKey parseDocumentPath(const QString &path);
QString checkedCollectionPath(const QString &path);

} // namespace vantora
