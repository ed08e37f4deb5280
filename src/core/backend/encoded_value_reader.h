#pragma once

#include "core/backend/encoded_value_tag.h"

#include <QByteArrayView>

namespace vantora {

class DocumentDecoder;

// Reads the encoded value format (value_codec.h) from a range of bytes. Every read checks
// that the bytes hold what it reads and throws BackendError for damaged data; with a
// DocumentDecoder, field names and short texts are shared through it.
class EncodedValueReader
{
public:
    enum class TextUse { Key, Value, Unique };

    EncodedValueReader(const char *begin, const char *end, DocumentDecoder *decoder = nullptr)
        : m_pos(begin), m_end(end), m_decoder(decoder) {}
    // A reader past the format version byte of a whole encoded document or value.
    static EncodedValueReader open(QByteArrayView bytes, DocumentDecoder *decoder = nullptr);

    bool atEnd() const { return m_pos == m_end; }
    const char *position() const { return m_pos; }
    void expectEnd() const;

    quint8 byte()
    {
        need(1);
        return quint8(*m_pos++);
    }
    quint64 varint()
    {
        // Most counts and sizes fit in one byte; they are read here, inline.
        if (m_pos != m_end && !(quint8(*m_pos) & 0x80))
            return quint8(*m_pos++);
        return longVarint();
    }
    // An integer or a timestamp's milliseconds.
    qint64 signedVarint();
    QString text(TextUse use = TextUse::Value);
    // The bytes of a text, not yet made a QString.
    QByteArrayView textBytes()
    {
        const quint64 size = varint();
        need(size);
        const char *start = m_pos;
        m_pos += size;
        return QByteArrayView(start, qsizetype(size));
    }
    double real();
    QVariantMap map();
    QVariant value();
    // Reads past one value starting with `tag`, checking it as value() would.
    void skip(quint8 tag);

    [[noreturn]] static void damaged();

private:
    void need(quint64 size) const
    {
        if (quint64(m_end - m_pos) < size)
            damaged();
    }
    quint64 longVarint();
    QVariantList list();

    const char *m_pos;
    const char *m_end;
    DocumentDecoder *m_decoder;
    int m_depth = 0;
};

} // namespace vantora
