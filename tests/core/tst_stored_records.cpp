/*
 * Reads the same document twice, as a DocumentData map through fromJson and as encoded bytes
 * wrapped in StoredFields through fromStored, and compares what toJson writes back. Table rows
 * name a record type as text; recordReaders turns the name into a template instance, and outcomeOf
 * turns a refusal into text so that two refusals can be compared like two records. The second test
 * alters the bytes of one encoded document and checks that StoredFields accepts or refuses as
 * decodeDocument does.
 */
#include "core/backend/backend_error.h"
#include "core/backend/stored_fields.h"
#include "core/backend/value_codec.h"
#include "core/model/event_model.h"
#include "core/model/grade_model.h"
#include "core/model/group_model.h"
#include "core/model/message_model.h"
#include "core/model/parent_model.h"
#include "core/model/payment_model.h"
#include "core/model/pre_registration_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/model/teacher_model.h"

#include <QTest>

#include <functional>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// What reading a document gave: the record written back, or the error's message.
struct Outcome
{
    // Stays empty when the reading was refused; error stays empty when it was not.
    DocumentData record;
    QString error;
};

using Reading = std::function<DocumentData(const DocumentData &data, const QString &documentId)>;

// Builds a reading that goes through both forms and returns the record only if they agree. A
// refusal by either form leaves the function as a BackendError.
template<class Record>
Reading bothWays()
{
    return [](const DocumentData &data, const QString &documentId) {
        const DocumentData fromMap = Record::fromJson(data, documentId).toJson();
        const QByteArray bytes = encodeDocument(data);
        const DocumentData fromStored = Record::fromStored(StoredFields(bytes), documentId).toJson();
        // QVERIFY returns without a value on failure, which does not fit a function returning
        // DocumentData, so a difference is reported by throwing.
        if (!valuesEqual(fromMap, fromStored))
            throw BackendError(u"the stored form read otherwise"_s);
        return fromStored;
    };
}

// Reads one form, chosen by stored, and catches a BackendError into the outcome. Other exceptions
// pass through. The instances share one signature, so they fit the OutcomeOf pointer.
template<class Record>
Outcome outcomeOf(bool stored, const DocumentData &data, const QString &documentId)
{
    try {
        if (!stored)
            return {Record::fromJson(data, documentId).toJson(), {}};
        const QByteArray bytes = encodeDocument(data);
        return {Record::fromStored(StoredFields(bytes), documentId).toJson(), {}};
    } catch (const BackendError &error) {
        return {{}, error.message()};
    }
}

using OutcomeOf = Outcome (*)(bool, const DocumentData &, const QString &);

// Maps the record names used in the data rows to their readers. A name that is not listed gives a
// null pointer from value(), which the test checks before calling.
const QMap<QString, OutcomeOf> &recordReaders()
{
    static const QMap<QString, OutcomeOf> readers{
        {u"Student"_s, &outcomeOf<StudentModel>},   {u"PreRegistered"_s, &outcomeOf<PreRegistered>},
        {u"Parent"_s, &outcomeOf<ParentModel>},     {u"Teacher"_s, &outcomeOf<TeacherModel>},
        {u"Group"_s, &outcomeOf<GroupModel>},       {u"Session"_s, &outcomeOf<SessionModel>},
        {u"Grade"_s, &outcomeOf<GradeModel>},       {u"Payment"_s, &outcomeOf<PaymentModel>},
        {u"Event"_s, &outcomeOf<EventModel>},       {u"Message"_s, &outcomeOf<MessageModel>},
    };
    return readers;
}

QVariant ref(const QString &path) { return QVariant::fromValue(DocumentReference{path}); }

QVariant at(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); }

} // namespace

// Records read from the stored bytes exactly as from the map of values: the same fields,
// the same refusals with the same messages, and damaged bytes refused as the codec does.
class StoredRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsTheMapDoes_data();
    void readsAsTheMapDoes();
    void damagedBytesAreRefusedAsTheCodecRefusesThem();
};

void StoredRecordsTest::readsAsTheMapDoes_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<DocumentData>("data");
    QTest::addColumn<QString>("documentId");
    QTest::addColumn<QString>("error"); // a part of the expected message; empty: read

    // The null between g1 and g2 and the nested map under unknown must not cause a refusal: the
    // rows using this document expect it to be read.
    const DocumentData student{{u"id"_s, u"s1"_s},        {u"name"_s, u"Amel"_s},
                               {u"familyName"_s, u"Bena"_s}, {u"level"_s, u"Flyers"_s},
                               {u"parent"_s, ref(u"Parent/p1"_s)},
                               {u"oldGroups"_s, QVariantList{u"g1"_s, QVariant(), u"g2"_s}},
                               {u"unknown"_s, QVariantMap{{u"deep"_s, QVariantList{1, 2.5, true}}}}};
    QTest::newRow("student, every kind of field") << u"Student"_s << student << u"s1"_s << QString();
    QTest::newRow("student, nothing stored") << u"Student"_s << DocumentData{} << u"s1"_s << QString();
    QTest::newRow("student, nulls") << u"Student"_s
                                    << DocumentData{{u"name"_s, QVariant()}, {u"parent"_s, QVariant()},
                                                    {u"oldGroups"_s, QVariant()}}
                                    << u"s1"_s << QString();
    QTest::newRow("pre-registration") << u"PreRegistered"_s << student << u"s1"_s << QString();
    // é, ✓ and 𝄞 take two, three and four bytes in UTF-8, and 𝄞 is two units in a QString, so a
    // length counted in the wrong unit would show here.
    QTest::newRow("parent with text everywhere")
        << u"Parent"_s
        << DocumentData{{u"name"_s, u"Nadia"_s}, {u"email"_s, u"n@x.test"_s}, {u"proffession"_s, u"é ✓ 𝄞"_s}}
        << u"p1"_s << QString();
    QTest::newRow("session, current") << u"Session"_s << DocumentData{{u"isCurrent"_s, true}, {u"startDate"_s, u"1/2/2026"_s}}
                                      << u"x"_s << QString();
    QTest::newRow("session, ended") << u"Session"_s << DocumentData{{u"isCurrent"_s, false}} << u"x"_s << QString();
    // The last three digits, 123, are milliseconds, so a stored form that kept whole seconds would
    // differ from the map on this row.
    QTest::newRow("message with its time")
        << u"Message"_s << DocumentData{{u"time"_s, at(1704462312123)}, {u"message"_s, u"Hello"_s}} << u"m"_s
        << QString();
    for (const QString &record : {u"Teacher"_s, u"Group"_s, u"Grade"_s, u"Payment"_s, u"Event"_s}) {
        QTest::addRow("%s, id only", qPrintable(record)) << record << DocumentData{{u"id"_s, u"a"_s}} << u"a"_s
                                                        << QString();
    }

    QTest::newRow("a number for a name") << u"Student"_s << DocumentData{{u"name"_s, 5}} << u"s1"_s
                                         << u"Cannot read Student/s1: the field \"name\" holds a value of type "
                                            "integer where text is expected"_s;
    QTest::newRow("text for the parent") << u"Student"_s << DocumentData{{u"parent"_s, u"Parent/p1"_s}} << u"s1"_s
                                         << u"\"parent\" holds"_s;
    // A null in this list is accepted above, but a number is not: the list is refused because of
    // its second element, 3.5.
    QTest::newRow("a number in the old groups")
        << u"Student"_s << DocumentData{{u"oldGroups"_s, QVariantList{u"g"_s, 3.5}}} << u"s1"_s
        << u"where a list of texts is expected"_s;
    QTest::newRow("text for the old groups") << u"Student"_s << DocumentData{{u"oldGroups"_s, u"g"_s}} << u"s1"_s
                                             << u"where a list is expected"_s;
    QTest::newRow("text for current") << u"Session"_s << DocumentData{{u"isCurrent"_s, u"true"_s}} << u"x"_s
                                      << u"a truth value"_s;
    QTest::newRow("text for the time") << u"Message"_s << DocumentData{{u"time"_s, u"today"_s}} << u"m"_s
                                       << u"Cannot read messages/.../message/m"_s;
    QTest::newRow("a map for an amount") << u"Payment"_s << DocumentData{{u"amount"_s, QVariantMap{}}} << u"y"_s
                                         << u"\"amount\""_s;
    // With an empty documentId the message takes p9 from the stored id field. The false under name
    // is there to cause the refusal.
    QTest::newRow("without an identifier, the stored id names it")
        << u"Parent"_s << DocumentData{{u"id"_s, u"p9"_s}, {u"name"_s, false}} << QString() << u"Parent/p9:"_s;
    // Here the number 4 under id is itself what is refused, as name is proper text, so no id is
    // left to name the document by.
    QTest::newRow("without any identifier") << u"Parent"_s << DocumentData{{u"id"_s, 4}, {u"name"_s, u"x"_s}}
                                            << QString() << u"Parent/(no id):"_s;
}

void StoredRecordsTest::readsAsTheMapDoes()
{
    QFETCH(QString, record);
    QFETCH(DocumentData, data);
    QFETCH(QString, documentId);
    QFETCH(QString, error);
    const OutcomeOf read = recordReaders().value(record);
    QVERIFY(read);
    const Outcome fromMap = read(false, data, documentId);
    const Outcome fromStored = read(true, data, documentId);
    // Errors are compared first: after two refusals both records are empty and would compare equal
    // whatever the messages said.
    QCOMPARE(fromStored.error, fromMap.error);
    QVERIFY2(valuesEqual(fromStored.record, fromMap.record), qPrintable(record));
    if (error.isEmpty()) {
        QVERIFY2(fromStored.error.isEmpty(), qPrintable(fromStored.error));
        // Two empty records would pass the comparison above, so a successful read must also have
        // written something back.
        QVERIFY(!fromStored.record.isEmpty());
    } else {
        QVERIFY2(fromStored.error.contains(error), qPrintable(fromStored.error));
    }
}

void StoredRecordsTest::damagedBytesAreRefusedAsTheCodecRefusesThem()
{
    const DocumentData data{{u"name"_s, u"Amel"_s},
                            {u"parent"_s, ref(u"Parent/p1"_s)},
                            {u"oldGroups"_s, QVariantList{u"g1"_s, QVariant()}},
                            {u"n"_s, -7},
                            {u"when"_s, at(5)},
                            {u"m"_s, QVariantMap{{u"x"_s, 1.5}}}};
    const QByteArray whole = encodeDocument(data);
    const Reading read = bothWays<StudentModel>();
    QVERIFY(valuesEqual(read(data, u"s"_s), StudentModel::fromJson(data, u"s"_s).toJson()));

    // Every cut and every byte changed: the stored fields refuse exactly what the codec refuses.
    QList<QByteArray> damaged;
    for (qsizetype size = 0; size < whole.size(); ++size)
        damaged.append(whole.left(size));
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // Where the replacement equals the byte already there, the copy is still the whole
        // document and both readers should accept it. This is why the codec is asked about each
        // input below instead of expecting a refusal.
        for (const char replacement : {'\x00', '\x09', '\x7f', '\xff'}) {
            QByteArray changed = whole;
            changed[i] = replacement;
            damaged.append(changed);
        }
    }
    // One extra byte after a complete document covers input that is too long.
    damaged.append(whole + '\x00');
    for (const QByteArray &bytes : std::as_const(damaged)) {
        bool codecRefuses = false;
        try {
            decodeDocument(bytes);
        } catch (const BackendError &) {
            codecRefuses = true;
        }
        try {
            // Constructing StoredFields must already refuse damage; no field is read here.
            StoredFields fields(bytes);
            QVERIFY2(!codecRefuses, bytes.toHex().constData());
        } catch (const BackendError &error) {
            QVERIFY2(codecRefuses, bytes.toHex().constData());
            QCOMPARE(error.message(), u"A stored document is damaged and cannot be read"_s);
        }
    }
}

// QTEST_GUILESS_MAIN runs the tests on a QCoreApplication, so no display is needed. The moc output
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(StoredRecordsTest)
#include "tst_stored_records.moc"
