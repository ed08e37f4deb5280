#pragma once

#include "core/backend/document_store.h"
#include "core/backend/value_codec.h"

namespace vantora {

// Turns the rows a read finds (collection, identifier, data column) into what the read
// returns: a Document, decoded, or a StoredDocument, as stored. One builder serves one
// read, so that decoding shares its strings across the rows.
template<class Row>
class DocumentRowBuilder;

template<>
class DocumentRowBuilder<Document>
{
public:
    Document make(QString id, const QString &collection, const QByteArray &bytes)
    {
        QString path = collection + QLatin1Char('/') + id;
        return {std::move(id), std::move(path), m_decoder.decode(bytes)};
    }

private:
    DocumentDecoder m_decoder;
};

template<>
class DocumentRowBuilder<StoredDocument>
{
public:
    StoredDocument make(QString id, const QString &, QByteArray bytes)
    {
        // The bytes may point into the driver's result, which dies with the read; a copy
        // of its own is made then, and only then.
        bytes.detach();
        return {std::move(id), std::move(bytes)};
    }
};

} // namespace vantora
