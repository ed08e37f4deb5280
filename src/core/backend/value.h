#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Document values are QVariants of exactly these types:
//   null          an invalid QVariant (QVariant())
//   boolean       bool
//   integer       qint64
//   double        double
//   text          QString
//   timestamp     QDateTime (UTC, millisecond precision)
//   reference     vantora::DocumentReference
//   list          QVariantList
//   map           QVariantMap
// A document is a QVariantMap of field name to value.

namespace vantora {

// A reference to another document, by its full path ("Parent/abc").
struct DocumentReference
{
    QString path;

    QString id() const { return path.section(QLatin1Char('/'), -1); }
    QString collection() const { return path.section(QLatin1Char('/'), 0, -2); }
    friend bool operator==(const DocumentReference &, const DocumentReference &) = default;
};

using DocumentData = QVariantMap;

enum class ValueKind { Null, Boolean, Integer, Double, Text, Timestamp, Reference, List, Map, Unsupported };

ValueKind valueKind(const QVariant &value);
QString valueKindName(ValueKind kind);

// Lists and maps inside a value nest at most this deep.
constexpr int MaxValueDepth = 100;

// Normalises the integer and floating types a caller may hand in (int, uint, float...)
// to the store's own (qint64, double); throws BackendError for a type the store cannot
// hold, for text with a lone UTF-16 surrogate, and for values nested deeper than
// MaxValueDepth.
QVariant normalizedValue(const QVariant &value);
DocumentData normalizedDocument(const DocumentData &data);

// Type and value must both match: 1 and 1.0 differ, "1" and 1 differ.
bool valuesEqual(const QVariant &a, const QVariant &b);

} // namespace vantora

Q_DECLARE_METATYPE(vantora::DocumentReference)
