/*
 * Decodes a document blob in place and only moves forward, so the caller must read the parts in
 * the order they are stored and follow each tag with the matching read or with skip(). Names are
 * returned as views into the blob, which has to outlive them and the cursor.
 */
#include "blob_cursor.h"

#include "core/backend/backend_error.h"

namespace vantora::bench {

namespace {
constexpr char FormatVersion = 1;

[[noreturn]] void damaged()
{
    throw BackendError(QStringLiteral("A stored document is damaged"));
}
} // namespace

BlobCursor::BlobCursor(QByteArrayView blob) : m_pos(blob.data()), m_end(blob.data() + blob.size())
{
    if (byte() != quint8(FormatVersion))
        damaged();
}

QString BlobCursor::text()
{
    const QByteArrayView utf8 = chunk();
    return QString::fromUtf8(utf8);
}

qint64 BlobCursor::signedInteger()
{
    const quint64 v = varint();
    // Even values are zero or positive, odd ones negative: v = 4 gives 2, and v = 3 gives 1 ^ -1 =
    // -2.
    return qint64(v >> 1) ^ -qint64(v & 1);
}

void BlobCursor::skip(quint8 valueTag)
{
    switch (valueTag) {
    case Null: case False: case True: return;
    case Integer: case Timestamp: varint(); return;
    case Double: need(8); m_pos += 8; return;
    case Text: case Reference: chunk(); return;
    case List:
        for (quint64 n = varint(); n > 0; --n)
            skip(byte());
        return;
    case Map:
        for (quint64 n = varint(); n > 0; --n) {
            chunk();
            skip(byte());
        }
        return;
    default: damaged();
    }
}

quint8 BlobCursor::byte()
{
    need(1);
    return quint8(*m_pos++);
}

quint64 BlobCursor::varint()
{
    quint64 result = 0;
    // Ten bytes at most, low bits first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
    for (int shift = 0; shift < 64; shift += 7) {
        const quint8 b = byte();
        result |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80))
            return result;
    }
    damaged();
}

QByteArrayView BlobCursor::chunk()
{
    const quint64 size = varint();
    need(size);
    const QByteArrayView view(m_pos, qsizetype(size));
    m_pos += size;
    return view;
}

void BlobCursor::need(quint64 size) const
{
    // Compares with what is left instead of adding to m_pos, which a huge size could overflow.
    if (quint64(m_end - m_pos) < size)
        damaged();
}

} // namespace vantora::bench
