#pragma once

#include <QByteArrayView>
#include <QString>

namespace vantora::bench {

// Walks a document blob of the store's data column without building a QVariantMap:
// version byte, field count, then name and tagged value per field.
class BlobCursor
{
public:
    // The value tags of the store's format.
    enum Tag : quint8 {
        Null = 0, False = 1, True = 2, Integer = 3, Double = 4, Text = 5,
        Timestamp = 6, Reference = 7, List = 8, Map = 9,
    };

    // Throws BackendError unless the blob starts with the known format version.
    explicit BlobCursor(QByteArrayView blob);

    quint64 fieldCount() { return varint(); }
    QByteArrayView name() { return chunk(); }
    quint8 tag() { return byte(); }
    quint64 listSize() { return varint(); }
    // The value of an Integer or Timestamp whose tag was just read (zigzag encoded).
    qint64 signedInteger();
    // The text of a Text or Reference value whose tag was just read.
    QString text();
    void skip(quint8 tag);

private:
    quint8 byte();
    quint64 varint();
    QByteArrayView chunk();
    void need(quint64 size) const;

    const char *m_pos;
    const char *m_end;
};

} // namespace vantora::bench
