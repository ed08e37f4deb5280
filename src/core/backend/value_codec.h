#pragma once

#include "core/backend/value.h"

#include <QByteArray>
#include <QHash>

namespace vantora {

// Compact binary form of document values for the store's data column. Every value kind
// round-trips exactly (an integer stays an integer, 1.0 stays a double, "" stays text).
// Encoding expects normalised values (normalizedDocument) and throws BackendError for
// anything else; decoding throws BackendError for damaged data.
QByteArray encodeDocument(const DocumentData &data);
DocumentData decodeDocument(const QByteArray &bytes);

QByteArray encodeValue(const QVariant &value);
QVariant decodeValue(const QByteArray &bytes);

// Decodes many documents in a row, sharing one copy of the field names and short texts
// that repeat from document to document: a collection of 50,000 documents otherwise
// spends most of its decoding time allocating the same strings again.
class DocumentDecoder
{
public:
    DocumentData decode(const QByteArray &bytes);

    // Look up or add a string; used by the decoder's reader. Documents of one collection
    // mostly list the same field names in the same order, so a field name is first
    // compared with the one found at the same position in the previous document.
    QString shared(const char *utf8, qsizetype size);
    QString sharedFieldName(const char *utf8, qsizetype size);

private:
    struct RecentName
    {
        QByteArray utf8;
        QString text;
    };

    QHash<QByteArray, QString> m_strings;
    QList<RecentName> m_recentNames;
    qsizetype m_nameIndex = 0;
};

} // namespace vantora
