/*
 * Splits an encoded document into its top-level fields once, then decodes single values on
 * request. The constructor walks all name and value pairs, recording where each lies; value()
 * finds one by name, and the typed readers decode its bytes. Names and values are views, so the
 * document's bytes must outlive this object and each Value taken from it.
 */
#include "core/backend/stored_fields.h"

#include "core/backend/encoded_value_reader.h"

namespace vantora {

namespace {

// The value at the start of a reader, and the reader moved past it.
StoredFields::Value nextValue(EncodedValueReader &reader)
{
    // Taken before the tag is read, so that the view includes it; readerAfterTag() relies on that.
    const char *start = reader.position();
    const quint8 tag = reader.byte();
    reader.skip(tag);
    return {kindOfTag(tag), QByteArrayView(start, reader.position())};
}

EncodedValueReader readerAfterTag(const StoredFields::Value &value)
{
    EncodedValueReader reader(value.bytes.data(), value.bytes.data() + value.bytes.size());
    reader.byte();
    return reader;
}

} // namespace

StoredFields::StoredFields(QByteArrayView document)
{
    EncodedValueReader reader = EncodedValueReader::open(document);
    const quint64 count = reader.varint();
    for (quint64 i = 0; i < count; ++i) {
        const QByteArrayView name = reader.textBytes();
        m_fields.append({name, nextValue(reader)});
    }
    reader.expectEnd();
}

StoredFields::Value StoredFields::value(QLatin1StringView name) const
{
    // Field names are ASCII, so their UTF-8 bytes are their Latin-1 ones.
    const QByteArrayView wanted(name.data(), name.size());
    for (const Field &field : m_fields) {
        if (field.name == wanted)
            return field.value;
    }
    // The result has no bytes, not even a tag, so callers must check the kind before using a typed
    // reader.
    return {};
}

QString StoredFields::text(const Value &value) const
{
    return readerAfterTag(value).text();
}

bool StoredFields::boolean(const Value &value) const
{
    // The tag alone carries a boolean; no payload follows to be read.
    return quint8(value.bytes.front()) == TagTrue;
}

qint64 StoredFields::integer(const Value &value) const
{
    return readerAfterTag(value).signedVarint();
}

DocumentReference StoredFields::reference(const Value &value) const
{
    return DocumentReference{readerAfterTag(value).text(EncodedValueReader::TextUse::Unique)};
}

QDateTime StoredFields::timestamp(const Value &value) const
{
    return QDateTime::fromMSecsSinceEpoch(readerAfterTag(value).signedVarint(), Qt::UTC);
}

// A nested list or map comes back as one item spanning all its bytes, so a nested list can be
// passed to items() again. A count of 0 gives an empty array.
QVarLengthArray<StoredFields::Value, 8> StoredFields::items(const Value &list) const
{
    EncodedValueReader reader = readerAfterTag(list);
    QVarLengthArray<Value, 8> values;
    for (quint64 n = reader.varint(); n > 0; --n)
        values.append(nextValue(reader));
    return values;
}

} // namespace vantora
