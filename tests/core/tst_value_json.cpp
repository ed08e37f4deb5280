/*
 * Checks the typed JSON form of values, in which types that plain JSON cannot tell apart are
 * wrapped in an object with a tag such as $integer or $timestamp. Values go through toTypedJson
 * into JSON text and back through fromTypedJson, and the result is compared with the normalized
 * original. A separate table feeds in malformed input and looks for the complaint. The rows with
 * expected JSON serve two tests, writing and reading back.
 */
#include "core/backend/backend_error.h"
#include "core/backend/value_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <limits>

using namespace vantora;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Makes the variant hold a qint64 rather than the int that a plain literal would give.
QVariant integer(qint64 n) { return QVariant::fromValue(n); }

// Wraps the value in an array because a QJsonDocument takes an array or an object at its top, not
// a bare value. This is why the expected texts have an outer pair of brackets: null gives [null].
QByteArray compact(const QJsonValue &json)
{
    return QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
}

// Undoes the wrapping of compact. Text that is not valid JSON gives an empty array, whose first()
// is undefined.
QJsonValue parse(const QByteArray &text)
{
    const QJsonDocument document = QJsonDocument::fromJson('[' + text + ']');
    return document.array().first();
}

// Through text, as an export file would carry it.
QJsonValue throughText(const QJsonValue &json)
{
    return QJsonDocument::fromJson(compact(json)).array().first();
}

bool isNan(const QVariant &value)
{
    return valueKind(value) == ValueKind::Double && std::isnan(value.toDouble());
}

} // namespace

class ValueJsonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesTypedJson_data();
    void writesTypedJson();
    void readsBackExactly_data();
    void readsBackExactly();
    void readsNonFiniteDoubles();
    void rejectsMalformedInput_data();
    void rejectsMalformedInput();
    void documentRoundTrip();
};

void ValueJsonTest::writesTypedJson_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("null") << QVariant() << QByteArray("[null]");
    QTest::newRow("boolean") << QVariant(true) << QByteArray("[true]");
    QTest::newRow("text") << QVariant(s("12")) << QByteArray("[\"12\"]");
    QTest::newRow("empty text") << QVariant(QString()) << QByteArray("[\"\"]");
    QTest::newRow("integer") << integer(12) << QByteArray("[{\"$integer\":\"12\"}]");
    // A JSON number read as a double would round this to 9223372036854775808, so integers are
    // written as digits in a string.
    QTest::newRow("large integer") << integer(std::numeric_limits<qint64>::max())
                                   << QByteArray("[{\"$integer\":\"9223372036854775807\"}]");
    QTest::newRow("double") << QVariant(1.5) << QByteArray("[{\"$double\":1.5}]");
    // JSON has no number for NaN or the infinities, so the tag holds a word instead.
    QTest::newRow("not a number") << QVariant(std::nan("")) << QByteArray("[{\"$double\":\"NaN\"}]");
    QTest::newRow("minus infinity") << QVariant(-std::numeric_limits<double>::infinity())
                                    << QByteArray("[{\"$double\":\"-Infinity\"}]");
    QTest::newRow("timestamp") << QVariant(QDateTime::fromMSecsSinceEpoch(1704462312123, Qt::UTC))
                               << QByteArray("[{\"$timestamp\":\"2024-01-05T13:45:12.123Z\"}]");
    // 14:45:12.123 at an offset of 3600 seconds is 13:45:12.123 in UTC: the instant is kept, the
    // zone is not.
    QTest::newRow("timestamp in another zone")
        << QVariant(QDateTime(QDate(2024, 1, 5), QTime(14, 45, 12, 123), Qt::OffsetFromUTC, 3600))
        << QByteArray("[{\"$timestamp\":\"2024-01-05T13:45:12.123Z\"}]");
    QTest::newRow("reference") << QVariant::fromValue(DocumentReference{s("Parent/abc")})
                               << QByteArray("[{\"$reference\":\"Parent/abc\"}]");
    QTest::newRow("list") << QVariant(QVariantList{QVariant(), s("a"), integer(1)})
                          << QByteArray("[[null,\"a\",{\"$integer\":\"1\"}]]");
    QTest::newRow("map") << QVariant(QVariantMap{{s("a"), true}}) << QByteArray("[{\"a\":true}]");
    // Without the $map wrapper this map would look the same as the integer 1 when read back.
    QTest::newRow("map that looks tagged") << QVariant(QVariantMap{{s("$integer"), s("1")}})
                                           << QByteArray("[{\"$map\":{\"$integer\":\"1\"}}]");
}

void ValueJsonTest::writesTypedJson()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, json);
    QCOMPARE(compact(toTypedJson(value)), json);
}

void ValueJsonTest::readsBackExactly_data()
{
    // Reuses the rows with expected JSON. The rows added here leave that column empty, as the
    // reading test does not fetch it.
    writesTypedJson_data();
    QTest::newRow("whole double") << QVariant(2.0) << QByteArray();
    QTest::newRow("smallest integer") << integer(std::numeric_limits<qint64>::min()) << QByteArray();
    QTest::newRow("nested") << QVariant(QVariantMap{
        {s("list"), QVariantList{QVariantMap{{s("$reference"), 1.25}}, QVariantList{QVariant()}}},
        {s("$map"), QVariantMap()}}) << QByteArray();
}

void ValueJsonTest::readsBackExactly()
{
    QFETCH(QVariant, value);
    const QVariant back = fromTypedJson(throughText(toTypedJson(value)));
    // The written form drops a timestamp's zone, so the result is compared with the normalized
    // value, not the original.
    const QVariant expected = normalizedValue(value);
    // NaN never equals itself.
    const bool same = isNan(expected) ? isNan(back) : valuesEqual(back, expected);
    QVERIFY2(same, compact(toTypedJson(back)).constData());
}

void ValueJsonTest::readsNonFiniteDoubles()
{
    QVERIFY(isNan(fromTypedJson(parse("{\"$double\":\"NaN\"}"))));
    QCOMPARE(fromTypedJson(parse("{\"$double\":\"Infinity\"}")).toDouble(),
             std::numeric_limits<double>::infinity());
}

void ValueJsonTest::rejectsMalformedInput_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown tag") << QByteArray("{\"$money\":\"1\"}") << s("$money");
    QTest::newRow("integer as number") << QByteArray("{\"$integer\":12}") << s("$integer");
    QTest::newRow("integer with letters") << QByteArray("{\"$integer\":\"12a\"}") << s("12a");
    QTest::newRow("double as word") << QByteArray("{\"$double\":\"many\"}") << s("many");
    QTest::newRow("timestamp as garbage") << QByteArray("{\"$timestamp\":\"yesterday\"}") << s("yesterday");
    QTest::newRow("empty reference") << QByteArray("{\"$reference\":\"\"}") << s("$reference");
    QTest::newRow("map tag without object") << QByteArray("{\"$map\":[]}") << s("$map");
    QTest::newRow("inside a list") << QByteArray("[1,{\"$integer\":\"x\"}]") << s("$integer");
}

void ValueJsonTest::rejectsMalformedInput()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    const QJsonValue value = parse(json);
    // An undefined value means the row's text is not even valid JSON, so it would not test the
    // tags.
    QVERIFY(!value.isUndefined());
    try {
        (void)fromTypedJson(value);
        QFAIL("malformed typed JSON was accepted");
    } catch (const BackendError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

// Covers a document as a whole, with a null under a key that starts with $ and a whole double,
// 3000.0, that must not come back as an integer.
void ValueJsonTest::documentRoundTrip()
{
    const DocumentData document{{s("name"), s("Sam")},
                                {s("age"), integer(9)},
                                {s("fee"), 3000.0},
                                {s("$odd key"), QVariant()},
                                {s("parent"), QVariant::fromValue(DocumentReference{s("Parent/p1")})}};
    const QByteArray text = QJsonDocument(documentToTypedJson(document)).toJson();
    const DocumentData back = documentFromTypedJson(QJsonDocument::fromJson(text).object());
    QVERIFY2(valuesEqual(back, document), text.constData());
}

QTEST_GUILESS_MAIN(ValueJsonTest)
#include "tst_value_json.moc"
