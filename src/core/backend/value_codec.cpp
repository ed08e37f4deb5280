/*
 * Writes values as a version marker followed by tagged bytes, and reads them back through
 * EncodedValueReader. A document is a bare map without a tag, whereas a single value starts with
 * its tag, so bytes from encodeDocument() and encodeValue() need their own decoding counterpart.
 * Each decoding function finishes with expectEnd() once the content is read. DocumentDecoder
 * follows the same path but hands itself to the reader as a string cache that lives on between
 * documents.
 */
#include "core/backend/value_codec.h"

#include "core/backend/backend_error.h"
#include "core/backend/encoded_value_reader.h"

#include <QtEndian>

#include <cstring>

namespace vantora {

namespace {

// Interleaves negative and positive numbers so that small magnitudes give short varints: 0, -1, 1,
// -2 become 0, 1, 2, 3. For a negative v the right shift gives all ones, which flips the bits.
quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }

class Writer
{
public:
    QByteArray out;

    void byte(quint8 b) { out.append(char(b)); }

    void varint(quint64 v)
    {
        // Seven bits per byte, lowest first, with the high bit set while more follow: 300 is
        // written as AC 02.
        while (v >= 0x80) {
            byte(quint8(v | 0x80));
            v >>= 7;
        }
        byte(quint8(v));
    }

    void text(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        // The length counts UTF-8 bytes, not QString units: "é" is one unit but has length 2.
        varint(quint64(utf8.size()));
        out.append(utf8);
    }

    void real(double d)
    {
        quint64 bits;
        // Copying the bit pattern keeps every double exact, including -0.0 and NaN; the fixed byte
        // order makes the data independent of the machine.
        std::memcpy(&bits, &d, sizeof bits);
        const quint64 le = qToLittleEndian(bits);
        out.append(reinterpret_cast<const char *>(&le), sizeof le);
    }

    void map(const QVariantMap &m)
    {
        varint(quint64(m.size()));
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            text(it.key());
            value(it.value());
        }
    }

    void value(const QVariant &v)
    {
        switch (valueKind(v)) {
        case ValueKind::Null: byte(TagNull); return;
        case ValueKind::Boolean: byte(v.toBool() ? TagTrue : TagFalse); return;
        case ValueKind::Integer: byte(TagInteger); varint(zigzag(v.toLongLong())); return;
        case ValueKind::Double: byte(TagDouble); real(v.toDouble()); return;
        case ValueKind::Text: byte(TagText); text(v.toString()); return;
        case ValueKind::Timestamp: timestamp(v.toDateTime()); return;
        case ValueKind::Reference: byte(TagReference); text(v.value<DocumentReference>().path); return;
        case ValueKind::List: list(v.toList()); return;
        case ValueKind::Map: byte(TagMap); map(v.toMap()); return;
        case ValueKind::Unsupported: break;
        }
        throw BackendError(QStringLiteral("A value of type %1 cannot be stored")
                               .arg(QString::fromLatin1(v.typeName())));
    }

private:
    void timestamp(const QDateTime &t)
    {
        // Without this check an invalid time would be written as if it were a real instant.
        if (!t.isValid())
            throw BackendError(QStringLiteral("An invalid timestamp cannot be stored"));
        byte(TagTimestamp);
        varint(zigzag(t.toMSecsSinceEpoch()));
    }

    void list(const QVariantList &l)
    {
        byte(TagList);
        varint(quint64(l.size()));
        for (const QVariant &item : l)
            value(item);
    }
};

// Beyond this many distinct strings the cache would mostly hold one-off names.
constexpr qsizetype SharedStringsLimit = 4096;
// Field names remembered by their position in the document.
constexpr qsizetype RecentNamesLimit = 256;

} // namespace

QByteArray encodeDocument(const DocumentData &data)
{
    Writer writer;
    writer.out.reserve(256);
    writer.out.append(EncodedFormatVersion);
    writer.map(data);
    return writer.out;
}

DocumentData decodeDocument(const QByteArray &bytes)
{
    EncodedValueReader reader = EncodedValueReader::open(bytes);
    DocumentData data = reader.map();
    reader.expectEnd();
    return data;
}

DocumentData DocumentDecoder::decode(const QByteArray &bytes)
{
    // Names are matched by their position in the document, so the count must restart for each one.
    m_nameIndex = 0;
    EncodedValueReader reader = EncodedValueReader::open(bytes, this);
    DocumentData data = reader.map();
    reader.expectEnd();
    return data;
}

QString DocumentDecoder::shared(const char *utf8, qsizetype size)
{
    // Wraps the caller's bytes without copying them, so a hit needs no new buffer. The wrapper is
    // valid only as long as those bytes, which is why the insertion below makes its own copy.
    const QByteArray probe = QByteArray::fromRawData(utf8, size);
    const auto found = m_strings.constFind(probe);
    if (found != m_strings.cend())
        return *found;
    QString text = QString::fromUtf8(utf8, size);
    // A full cache evicts nothing: known strings stay shared, new ones are returned without being
    // kept.
    if (m_strings.size() < SharedStringsLimit)
        m_strings.insert(QByteArray(utf8, size), text);
    return text;
}

QString DocumentDecoder::sharedFieldName(const char *utf8, qsizetype size)
{
    const qsizetype index = m_nameIndex++;
    if (index < m_recentNames.size()) {
        const RecentName &recent = m_recentNames[index];
        if (recent.utf8.size() == size && std::memcmp(recent.utf8.constData(), utf8, size_t(size)) == 0)
            return recent.text;
    }
    QString text = shared(utf8, size);
    // On a mismatch the slot takes the new name, so the next document is compared with this one.
    // Positions are visited in order, so an append lands exactly at index; from position 256 on,
    // only the hash lookup is used.
    if (index < m_recentNames.size())
        m_recentNames[index] = {QByteArray(utf8, size), text};
    else if (index < RecentNamesLimit)
        m_recentNames.append({QByteArray(utf8, size), text});
    return text;
}

QByteArray encodeValue(const QVariant &value)
{
    Writer writer;
    writer.out.append(EncodedFormatVersion);
    writer.value(value);
    return writer.out;
}

QVariant decodeValue(const QByteArray &bytes)
{
    EncodedValueReader reader = EncodedValueReader::open(bytes);
    QVariant value = reader.value();
    reader.expectEnd();
    return value;
}

} // namespace vantora
