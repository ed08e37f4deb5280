/*
 * Converts values to JSON and back without losing their kind. Integers, doubles, timestamps and
 * references become an object with a single '$' key naming the kind, while null, booleans, texts,
 * lists and ordinary maps stay plain JSON. Both directions switch on the kind and recurse through
 * the list and map helpers, so nested values follow the same form. Input that does not fit its tag
 * throws BackendError.
 */
#include "core/backend/value_json.h"

#include "core/backend/backend_error.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace vantora {

namespace {

const QString IntegerTag = QStringLiteral("$integer");
const QString DoubleTag = QStringLiteral("$double");
const QString TimestampTag = QStringLiteral("$timestamp");
const QString ReferenceTag = QStringLiteral("$reference");
const QString MapTag = QStringLiteral("$map");

QJsonObject tagged(const QString &tag, const QJsonValue &value)
{
    return QJsonObject{{tag, value}};
}

QJsonValue doubleToJson(double d)
{
    // JSON numbers cannot express NaN or infinity, so these travel as text; doubleFromJson()
    // accepts exactly the same three spellings.
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return d;
}

// A map with a '$' key of its own could be mistaken for a tagged value: {"$integer": "5"} would
// read back as the integer 5. Wrapped as {"$map": {"$integer": "5"}} it stays a map. One such key
// is enough, whatever else the map holds.
bool needsMapTag(const QVariantMap &map)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (it.key().startsWith(QLatin1Char('$')))
            return true;
    return false;
}

QJsonValue mapToJson(const QVariantMap &map)
{
    const QJsonObject object = documentToTypedJson(map);
    if (needsMapTag(map))
        return tagged(MapTag, object);
    return object;
}

QJsonArray listToJson(const QVariantList &list)
{
    QJsonArray array;
    for (const QVariant &item : list)
        array.append(toTypedJson(item));
    return array;
}

// Being noreturn lets doubleFromJson() end with this call instead of a return statement.
[[noreturn]] void malformed(const QString &tag, const QJsonValue &value)
{
    const QString shown = value.isString() ? value.toString() : QStringLiteral("a non-text value");
    throw BackendError(QStringLiteral("Malformed typed JSON: %1 cannot hold %2").arg(tag, shown));
}

qint64 integerFromJson(const QJsonValue &value)
{
    bool ok = false;
    const qint64 n = value.toString().toLongLong(&ok);
    // A JSON number is refused here even when it is whole; only decimal text that fits a qint64 is
    // accepted.
    if (!value.isString() || !ok)
        malformed(IntegerTag, value);
    return n;
}

double doubleFromJson(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    const QString text = value.toString();
    if (text == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("Infinity"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    malformed(DoubleTag, value);
}

QDateTime timestampFromJson(const QJsonValue &value)
{
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!value.isString() || !time.isValid())
        malformed(TimestampTag, value);
    // The text may carry another offset, so it is brought to the UTC form that document values
    // use.
    return time.toUTC();
}

DocumentReference referenceFromJson(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        malformed(ReferenceTag, value);
    return {value.toString()};
}

QVariant taggedFromJson(const QString &tag, const QJsonValue &value)
{
    if (tag == IntegerTag)
        return QVariant::fromValue(integerFromJson(value));
    if (tag == DoubleTag)
        return doubleFromJson(value);
    if (tag == TimestampTag)
        return timestampFromJson(value);
    if (tag == ReferenceTag)
        return QVariant::fromValue(referenceFromJson(value));
    if (tag == MapTag && value.isObject())
        return documentFromTypedJson(value.toObject());
    if (tag == MapTag)
        malformed(tag, value);
    // An unknown '$' key is refused rather than read as a map, since the writer wraps such maps in
    // $map.
    throw BackendError(QStringLiteral("Malformed typed JSON: unknown tag %1").arg(tag));
}

QVariant objectFromJson(const QJsonObject &object)
{
    // Only a lone '$' key marks a tag; an object with two or more members is read as a plain map,
    // even if some names start with '$'.
    if (object.size() == 1 && object.constBegin().key().startsWith(QLatin1Char('$')))
        return taggedFromJson(object.constBegin().key(), object.constBegin().value());
    return documentFromTypedJson(object);
}

QVariantList listFromJson(const QJsonArray &array)
{
    QVariantList list;
    list.reserve(array.size());
    for (const QJsonValue &item : array)
        list.append(fromTypedJson(item));
    return list;
}

} // namespace

QJsonValue toTypedJson(const QVariant &value)
{
    switch (valueKind(value)) {
    case ValueKind::Null: return QJsonValue::Null;
    case ValueKind::Boolean: return value.toBool();
    // Written as text because a reader that holds JSON numbers as doubles is exact only up to
    // 2^53: 9007199254740993 would come back as 9007199254740992.
    case ValueKind::Integer: return tagged(IntegerTag, QString::number(value.toLongLong()));
    case ValueKind::Double: return tagged(DoubleTag, doubleToJson(value.toDouble()));
    case ValueKind::Text: return value.toString();
    case ValueKind::Timestamp:
        return tagged(TimestampTag, value.toDateTime().toUTC().toString(Qt::ISODateWithMs));
    case ValueKind::Reference: return tagged(ReferenceTag, value.value<DocumentReference>().path);
    case ValueKind::List: return listToJson(value.toList());
    case ValueKind::Map: return mapToJson(value.toMap());
    case ValueKind::Unsupported: break;
    }
    throw BackendError(QStringLiteral("A value of type %1 cannot be exported")
                           .arg(QString::fromLatin1(value.typeName())));
}

// The top level is never wrapped in $map, and documentFromTypedJson() looks for no tag there, so
// '$' field names of a document survive the round trip.
QJsonObject documentToTypedJson(const DocumentData &data)
{
    QJsonObject object;
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        object.insert(it.key(), toTypedJson(it.value()));
    return object;
}

QVariant fromTypedJson(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Null: return QVariant();
    case QJsonValue::Bool: return json.toBool();
    // An untagged number becomes a double, even a whole one like 5; an integer needs its tag.
    case QJsonValue::Double: return json.toDouble();
    case QJsonValue::String: return json.toString();
    case QJsonValue::Array: return listFromJson(json.toArray());
    case QJsonValue::Object: return objectFromJson(json.toObject());
    case QJsonValue::Undefined: break;
    }
    throw BackendError(QStringLiteral("Malformed typed JSON: undefined value"));
}

DocumentData documentFromTypedJson(const QJsonObject &json)
{
    DocumentData data;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it)
        data.insert(it.key(), fromTypedJson(it.value()));
    return data;
}

} // namespace vantora
