/*
 * Sorts QVariants into the store's value kinds and builds normalisation and strict comparison on
 * that sorting. Normalising walks the value recursively and returns a converted copy, leaving the
 * input untouched; a rejected part throws from inside the walk, so the caller gets the whole
 * result or nothing. Comparison takes the same recursive route through lists and maps.
 */
#include "core/backend/value.h"

#include "core/backend/backend_error.h"

namespace vantora {

ValueKind valueKind(const QVariant &value)
{
    if (!value.isValid())
        return ValueKind::Null;
    switch (value.typeId()) {
    case QMetaType::Bool: return ValueKind::Boolean;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return ValueKind::Integer;
    case QMetaType::Double: case QMetaType::Float: return ValueKind::Double;
    case QMetaType::QString: return ValueKind::Text;
    case QMetaType::QDateTime: return ValueKind::Timestamp;
    case QMetaType::QVariantList: return ValueKind::List;
    // A string list counts as a list too; toList() later turns it into a QVariantList of texts.
    case QMetaType::QStringList: return ValueKind::List;
    case QMetaType::QVariantMap: return ValueKind::Map;
    // A variant holding nullptr is valid, so the check at the top does not catch it.
    case QMetaType::Nullptr: return ValueKind::Null;
    default: break;
    }
    // The id of a custom metatype is not a compile-time constant here, so it cannot be a case
    // label above.
    if (value.typeId() == qMetaTypeId<DocumentReference>())
        return ValueKind::Reference;
    return ValueKind::Unsupported;
}

QString valueKindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Null: return QStringLiteral("null");
    case ValueKind::Boolean: return QStringLiteral("boolean");
    case ValueKind::Integer: return QStringLiteral("integer");
    case ValueKind::Double: return QStringLiteral("double");
    case ValueKind::Text: return QStringLiteral("text");
    case ValueKind::Timestamp: return QStringLiteral("timestamp");
    case ValueKind::Reference: return QStringLiteral("reference");
    case ValueKind::List: return QStringLiteral("list");
    case ValueKind::Map: return QStringLiteral("map");
    case ValueKind::Unsupported: break;
    }
    return QStringLiteral("unsupported");
}

namespace {

QString checkedText(const QString &text)
{
    // SQLite and the encoder keep UTF-8, where a lone surrogate would silently turn into '?'.
    if (!text.isValidUtf16())
        throw BackendError(QStringLiteral("The text \"%1\" holds a lone UTF-16 surrogate, which is not a character;"
                                          " it cannot be stored")
                               .arg(text.left(40)));
    return text;
}

QVariant normalized(const QVariant &value, int depth);

DocumentData normalizedMap(const DocumentData &data, int depth)
{
    DocumentData out;
    // Field names go through the same surrogate check as texts, since they are stored as UTF-8 as
    // well.
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        out.insert(checkedText(it.key()), normalized(it.value(), depth + 1));
    return out;
}

QVariant normalized(const QVariant &value, int depth)
{
    // The depth counts the lists and maps around a value, and scalars are checked too: an integer
    // inside 100 nested lists is at depth 100 and passes, one inside 101 throws. In a document the
    // fields start at depth 1, because the document itself is a map.
    if (depth > MaxValueDepth)
        throw BackendError(QStringLiteral("A value nested more than %1 levels deep cannot be stored").arg(MaxValueDepth));
    switch (valueKind(value)) {
    case ValueKind::Null: return QVariant();
    case ValueKind::Boolean: return value.toBool();
    case ValueKind::Integer: return QVariant::fromValue(value.toLongLong());
    case ValueKind::Double: return value.toDouble();
    case ValueKind::Text: return checkedText(value.toString());
    case ValueKind::Timestamp: {
        // The instant stays the same and only its representation changes: 12:00 at +02:00 becomes
        // 10:00 UTC.
        QDateTime utc = value.toDateTime().toUTC();
        return utc;
    }
    case ValueKind::Reference:
        // Called only for its exception; the reference itself is returned unchanged.
        checkedText(value.value<DocumentReference>().path);
        return value;
    case ValueKind::List: {
        QVariantList out;
        const QVariantList in = value.toList();
        out.reserve(in.size());
        for (const QVariant &item : in)
            out.append(normalized(item, depth + 1));
        return out;
    }
    case ValueKind::Map: return normalizedMap(value.toMap(), depth);
    case ValueKind::Unsupported: break;
    }
    throw BackendError(QStringLiteral("A value of type %1 cannot be stored")
                           .arg(QString::fromLatin1(value.typeName())));
}

} // namespace

QVariant normalizedValue(const QVariant &value)
{
    return normalized(value, 0);
}

DocumentData normalizedDocument(const DocumentData &data)
{
    return normalizedMap(data, 0);
}

bool valuesEqual(const QVariant &a, const QVariant &b)
{
    const ValueKind kind = valueKind(a);
    // Kinds are compared rather than C++ types, so an int 1 equals a qint64 1, while an integer 1
    // and a double 1.0 already differ here.
    if (kind != valueKind(b))
        return false;
    switch (kind) {
    case ValueKind::Null: return true;
    case ValueKind::Boolean: return a.toBool() == b.toBool();
    case ValueKind::Integer: return a.toLongLong() == b.toLongLong();
    // Plain floating-point comparison: NaN is unequal even to itself, and 0.0 equals -0.0.
    case ValueKind::Double: return a.toDouble() == b.toDouble();
    case ValueKind::Text: return a.toString() == b.toString();
    case ValueKind::Timestamp: return a.toDateTime() == b.toDateTime();
    case ValueKind::Reference: return a.value<DocumentReference>() == b.value<DocumentReference>();
    case ValueKind::List: {
        const QVariantList la = a.toList(), lb = b.toList();
        if (la.size() != lb.size())
            return false;
        for (qsizetype i = 0; i < la.size(); ++i)
            if (!valuesEqual(la[i], lb[i]))
                return false;
        return true;
    }
    case ValueKind::Map: {
        const QVariantMap ma = a.toMap(), mb = b.toMap();
        // Keys come out sorted, so insertion order plays no part. Once the key lists match, the
        // lookups below cannot miss.
        if (ma.keys() != mb.keys())
            return false;
        for (auto it = ma.cbegin(); it != ma.cend(); ++it)
            if (!valuesEqual(it.value(), mb.value(it.key())))
                return false;
        return true;
    }
    case ValueKind::Unsupported: break;
    }
    // Two values of unsupported types are unequal, even when they are the same object.
    return false;
}

} // namespace vantora
