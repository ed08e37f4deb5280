#include "core/backend/value_codec.h"

#include "core/backend/backend_error.h"

#include <QtEndian>

#include <cstring>
#include <map>

namespace vantora {

namespace {

// Bumped if the layout ever changes; stored as the first byte of every blob.
constexpr char FormatVersion = 1;

// On-disk tags: never renumber.
enum Tag : quint8 {
    TagNull = 0,
    TagFalse = 1,
    TagTrue = 2,
    TagInteger = 3,
    TagDouble = 4,
    TagText = 5,
    TagTimestamp = 6,
    TagReference = 7,
    TagList = 8,
    TagMap = 9,
};

quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

class Writer
{
public:
    QByteArray out;

    void byte(quint8 b) { out.append(char(b)); }

    void varint(quint64 v)
    {
        while (v >= 0x80) {
            byte(quint8(v | 0x80));
            v >>= 7;
        }
        byte(quint8(v));
    }

    void text(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        varint(quint64(utf8.size()));
        out.append(utf8);
    }

    void real(double d)
    {
        quint64 bits;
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

// Field names, and texts up to this many bytes (levels, group names, states...), are
// shared through a DocumentDecoder; longer texts are mostly unique.
constexpr qsizetype SharedTextLimit = 12;
// Beyond this many distinct strings the cache would mostly hold one-off names.
constexpr qsizetype SharedStringsLimit = 4096;
// Field names remembered by their position in the document.
constexpr qsizetype RecentNamesLimit = 256;

class Reader
{
public:
    Reader(const char *begin, const char *end, DocumentDecoder *decoder = nullptr)
        : m_pos(begin), m_end(end), m_decoder(decoder) {}

    bool atEnd() const { return m_pos == m_end; }

    quint8 byte()
    {
        need(1);
        return quint8(*m_pos++);
    }

    quint64 varint()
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

    enum class TextUse { Key, Value, Unique };

    QString text(TextUse use = TextUse::Value)
    {
        const quint64 size = varint();
        need(size);
        const char *start = m_pos;
        m_pos += size;
        if (m_decoder && use == TextUse::Key)
            return m_decoder->sharedFieldName(start, qsizetype(size));
        if (m_decoder && use == TextUse::Value && size <= quint64(SharedTextLimit))
            return m_decoder->shared(start, qsizetype(size));
        return QString::fromUtf8(start, qsizetype(size));
    }

    double real()
    {
        need(sizeof(quint64));
        quint64 bits = qFromLittleEndian<quint64>(m_pos);
        m_pos += sizeof bits;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

    QVariantMap map()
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

    QVariant value()
    {
        switch (byte()) {
        case TagNull: return QVariant();
        case TagFalse: return false;
        case TagTrue: return true;
        case TagInteger: return QVariant::fromValue(unzigzag(varint()));
        case TagDouble: return real();
        case TagText: return text();
        case TagTimestamp: return QDateTime::fromMSecsSinceEpoch(unzigzag(varint()), Qt::UTC);
        case TagReference: return QVariant::fromValue(DocumentReference{text(TextUse::Unique)});
        case TagList: return list();
        case TagMap: return map();
        default: break;
        }
        damaged();
    }

    [[noreturn]] static void damaged()
    {
        throw BackendError(QStringLiteral("A stored document is damaged and cannot be read"));
    }

private:
    void need(quint64 size) const
    {
        if (quint64(m_end - m_pos) < size)
            damaged();
    }

    QVariantList list()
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

    // Nothing deeper is ever written; damaged data must not exhaust the stack.
    class DepthGuard
    {
    public:
        explicit DepthGuard(int &depth) : m_depth(depth)
        {
            if (++m_depth > MaxValueDepth + 1)
                damaged();
        }
        ~DepthGuard() { --m_depth; }
        DepthGuard(const DepthGuard &) = delete;
        DepthGuard &operator=(const DepthGuard &) = delete;

    private:
        int &m_depth;
    };

    const char *m_pos;
    const char *m_end;
    DocumentDecoder *m_decoder;
    int m_depth = 0;
};

Reader openBlob(const QByteArray &bytes, DocumentDecoder *decoder = nullptr)
{
    Reader reader(bytes.constData(), bytes.constData() + bytes.size(), decoder);
    if (reader.atEnd() || char(reader.byte()) != FormatVersion)
        Reader::damaged();
    return reader;
}

void expectEnd(const Reader &reader)
{
    if (!reader.atEnd())
        Reader::damaged();
}

} // namespace

QByteArray encodeDocument(const DocumentData &data)
{
    Writer writer;
    writer.out.reserve(256);
    writer.out.append(FormatVersion);
    writer.map(data);
    return writer.out;
}

DocumentData decodeDocument(const QByteArray &bytes)
{
    Reader reader = openBlob(bytes);
    DocumentData data = reader.map();
    expectEnd(reader);
    return data;
}

DocumentData DocumentDecoder::decode(const QByteArray &bytes)
{
    m_nameIndex = 0;
    Reader reader = openBlob(bytes, this);
    DocumentData data = reader.map();
    expectEnd(reader);
    return data;
}

QString DocumentDecoder::shared(const char *utf8, qsizetype size)
{
    const QByteArray probe = QByteArray::fromRawData(utf8, size);
    const auto found = m_strings.constFind(probe);
    if (found != m_strings.cend())
        return *found;
    QString text = QString::fromUtf8(utf8, size);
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
    if (index < m_recentNames.size())
        m_recentNames[index] = {QByteArray(utf8, size), text};
    else if (index < RecentNamesLimit)
        m_recentNames.append({QByteArray(utf8, size), text});
    return text;
}

QByteArray encodeValue(const QVariant &value)
{
    Writer writer;
    writer.out.append(FormatVersion);
    writer.value(value);
    return writer.out;
}

QVariant decodeValue(const QByteArray &bytes)
{
    Reader reader = openBlob(bytes);
    QVariant value = reader.value();
    expectEnd(reader);
    return value;
}

} // namespace vantora
