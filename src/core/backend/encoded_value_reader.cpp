#include "core/backend/encoded_value_reader.h"

#include "core/backend/backend_error.h"
#include "core/backend/value_codec.h"

#include <QtEndian>

#include <cstring>
#include <map>

namespace vantora {

namespace {

// Field names, and texts up to this many bytes (levels, group names, states...), are
// shared through a DocumentDecoder; longer texts are mostly unique.
constexpr qsizetype SharedTextLimit = 12;

// Nothing deeper is ever written; damaged data must not exhaust the stack.
class DepthGuard
{
public:
    explicit DepthGuard(int &depth) : m_depth(depth)
    {
        if (++m_depth > MaxValueDepth + 1)
            EncodedValueReader::damaged();
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};

} // namespace

EncodedValueReader EncodedValueReader::open(QByteArrayView bytes, DocumentDecoder *decoder)
{
    EncodedValueReader reader(bytes.data(), bytes.data() + bytes.size(), decoder);
    if (reader.atEnd() || char(reader.byte()) != EncodedFormatVersion)
        damaged();
    return reader;
}

void EncodedValueReader::expectEnd() const
{
    if (!atEnd())
        damaged();
}

void EncodedValueReader::damaged()
{
    throw BackendError(QStringLiteral("A stored document is damaged and cannot be read"));
}

quint64 EncodedValueReader::longVarint()
{
    quint64 result = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const quint8 b = byte();
        result |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80))
            return result;
    }
    damaged();
}

qint64 EncodedValueReader::signedVarint()
{
    const quint64 v = varint();
    return qint64(v >> 1) ^ -qint64(v & 1);
}

QString EncodedValueReader::text(TextUse use)
{
    const QByteArrayView utf8 = textBytes();
    if (m_decoder && use == TextUse::Key)
        return m_decoder->sharedFieldName(utf8.data(), utf8.size());
    if (m_decoder && use == TextUse::Value && utf8.size() <= SharedTextLimit)
        return m_decoder->shared(utf8.data(), utf8.size());
    return QString::fromUtf8(utf8);
}

double EncodedValueReader::real()
{
    need(sizeof(quint64));
    const quint64 bits = qFromLittleEndian<quint64>(m_pos);
    m_pos += sizeof bits;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

QVariantMap EncodedValueReader::map()
{
    const DepthGuard guard(m_depth);
    // Filled as a std::map and handed over whole: keys were written in map order, so
    // each one is placed at the end with a single comparison.
    std::map<QString, QVariant> m;
    const quint64 count = varint();
    for (quint64 i = 0; i < count; ++i) {
        QString key = text(TextUse::Key);
        m.emplace_hint(m.end(), std::move(key), value());
    }
    return QVariantMap(std::move(m));
}

QVariantList EncodedValueReader::list()
{
    const DepthGuard guard(m_depth);
    QVariantList l;
    const quint64 count = varint();
    // A damaged count must not trigger a huge allocation: each item takes at least a byte.
    need(count);
    l.reserve(qsizetype(count));
    for (quint64 i = 0; i < count; ++i)
        l.append(value());
    return l;
}

QVariant EncodedValueReader::value()
{
    switch (byte()) {
    case TagNull: return QVariant();
    case TagFalse: return false;
    case TagTrue: return true;
    case TagInteger: return QVariant::fromValue(signedVarint());
    case TagDouble: return real();
    case TagText: return text();
    case TagTimestamp: return QDateTime::fromMSecsSinceEpoch(signedVarint(), Qt::UTC);
    case TagReference: return QVariant::fromValue(DocumentReference{text(TextUse::Unique)});
    case TagList: return list();
    case TagMap: return map();
    default: break;
    }
    damaged();
}

void EncodedValueReader::skip(quint8 tag)
{
    switch (tag) {
    case TagNull:
    case TagFalse:
    case TagTrue: return;
    case TagInteger:
    case TagTimestamp: varint(); return;
    case TagDouble: real(); return;
    case TagText:
    case TagReference: textBytes(); return;
    case TagList:
    case TagMap: {
        const DepthGuard guard(m_depth);
        const quint64 count = varint();
        for (quint64 i = 0; i < count; ++i) {
            if (tag == TagMap)
                textBytes();
            skip(byte());
        }
        return;
    }
    default: break;
    }
    damaged();
}

} // namespace vantora
