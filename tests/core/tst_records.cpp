/*
 * Checks how the record types turn stored documents into fields and back, with no backend
 * involved. The data functions pair small type-erased callables, made from templates, with
 * documents or key lists, so one test body covers many record types. Key names are compared with
 * lists spelt out here, while values go through fromJson and toJson and are compared with the
 * input. Other tests cover what a reader must refuse, what it drops, and how null, empty and
 * absent values stay distinct or fall together.
 */
#include "core/backend/backend_error.h"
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

using namespace vantora;

namespace {

using Reader = std::function<DocumentData(const DocumentData &)>;
using Keys = std::function<QStringList()>;

// Wraps read-then-write for one record type in a std::function, so that different types fit the
// same test column. The identifier doc1 is handed to fromJson and shows up in the failure messages
// that wrongTypeFailsNamingDocumentAndField() looks for, as in Student/doc1.
template<class Record>
Reader roundTrip()
{
    return [](const DocumentData &data) { return Record::fromJson(data, QStringLiteral("doc1")).toJson(); };
}

// A student with every key present and each awkward kind of value: empty text for the group, null
// for the level, a reference for the parent, and a history that mixes null, empty text and a real
// identifier. Tests that need a student without a history remove oldGroups from it.
DocumentData fullStudent()
{
    return {{QStringLiteral("id"), QStringLiteral("s1")},
            {QStringLiteral("name"), QStringLiteral("Sam")},
            {QStringLiteral("familyName"), QStringLiteral("Reed")},
            {QStringLiteral("school"), QStringLiteral("Oak School")},
            {QStringLiteral("schoolLevel"), QStringLiteral("5th")},
            {QStringLiteral("dateOfBirth"), QStringLiteral("5 / 9 / 2014")},
            {QStringLiteral("group"), QStringLiteral("")},
            {QStringLiteral("level"), QVariant()},
            {QStringLiteral("image"), QStringLiteral("file:///p.png")},
            {QStringLiteral("joinDate"), QStringLiteral("Fri, 1/5/2024")},
            {QStringLiteral("parent"), QVariant::fromValue(DocumentReference{QStringLiteral("Parent/p1")})},
            {QStringLiteral("oldGroups"), QVariantList{QVariant(), QStringLiteral(""), QStringLiteral("g1")}}};
}

// Every collection's keys, in declaration order, as the stored documents spell them
// ("proffession" included). Written out here, not taken from the records, so that a
// key misspelt in a record fails.
const QStringList kStudentKeys{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("familyName"),
                               QStringLiteral("school"), QStringLiteral("schoolLevel"),
                               QStringLiteral("dateOfBirth"), QStringLiteral("group"), QStringLiteral("level"),
                               QStringLiteral("image"), QStringLiteral("joinDate"), QStringLiteral("parent"),
                               QStringLiteral("oldGroups")};
// Takes indexes 0 to 10, id to parent, and so leaves out oldGroups at index 11. It must stay below
// kStudentKeys, since constants in one source file are initialized from top to bottom, and a key
// inserted before parent needs the count raised.
const QStringList kPreRegisteredKeys = kStudentKeys.mid(0, 11);
const QStringList kParentKeys{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("familyName"),
                              QStringLiteral("phoneNumber"), QStringLiteral("additionalPhoneNumber"),
                              QStringLiteral("email"), QStringLiteral("proffession"), QStringLiteral("address"),
                              QStringLiteral("image")};
const QStringList kTeacherKeys{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("familyName"),
                               QStringLiteral("phoneNumber"), QStringLiteral("email"), QStringLiteral("address"),
                               QStringLiteral("image"), QStringLiteral("joinDate")};
const QStringList kGroupKeys{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("sessionId"),
                             QStringLiteral("level"), QStringLiteral("sublevel"), QStringLiteral("teacher")};
const QStringList kSessionKeys{QStringLiteral("id"), QStringLiteral("startDate"), QStringLiteral("endDate"),
                               QStringLiteral("isCurrent")};
// The four marks come before id here, unlike the other lists; the order matters because
// keysAreTheStoredNames() compares it.
const QStringList kGradeKeys{QStringLiteral("reading"), QStringLiteral("writing"), QStringLiteral("listening"),
                             QStringLiteral("speaking"), QStringLiteral("id"), QStringLiteral("student"),
                             QStringLiteral("teacher"), QStringLiteral("session"), QStringLiteral("observation"),
                             QStringLiteral("date")};
const QStringList kPaymentKeys{QStringLiteral("id"), QStringLiteral("date"), QStringLiteral("student"),
                               QStringLiteral("amount"), QStringLiteral("sessionId")};
const QStringList kEventKeys{QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("startDate"),
                             QStringLiteral("endDate"), QStringLiteral("description")};
// Messages have no id key of their own.
const QStringList kMessageKeys{QStringLiteral("senderId"), QStringLiteral("receiverId"), QStringLiteral("message"),
                               QStringLiteral("senderEmail"), QStringLiteral("time")};

// Defers the call to the static keys(), so that the lists of different record types fit one column
// type.
template<class Record>
Keys keysOf()
{
    return [] { return Record::keys(); };
}

// Takes the keys from a default-constructed record, whose fields were never filled in. A writer
// that skipped unset fields would therefore come out short against the stored names.
template<class Record>
Keys writtenKeysOf()
{
    return [] { return Record().toJson().keys(); };
}

// Gives each key its own text, such as "email value" for email, so that a record which mixes up
// two fields fails the comparison. It suits only records whose fields are all text; sessions and
// messages need documents written by hand.
DocumentData textDocument(const QStringList &keys)
{
    DocumentData data;
    for (const QString &key : keys)
        data.insert(key, QString(key + QStringLiteral(" value")));
    return data;
}

} // namespace

class RecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripsEveryKey_data();
    void roundTripsEveryKey();
    void absentAndNullReadTheSame_data();
    void absentAndNullReadTheSame();
    void wrongTypeFailsNamingDocumentAndField_data();
    void wrongTypeFailsNamingDocumentAndField();
    void keysAreInDeclarationOrder();
    void keysAreTheStoredNames_data();
    void keysAreTheStoredNames();
    void studentFromPreRegistrationWritesNullHistory();
    void unknownKeysAreDropped();
    void parentReferenceGivesIdentifier();
};

void RecordsTest::roundTripsEveryKey_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<DocumentData>("document");

    QTest::newRow("student") << roundTrip<StudentModel>() << fullStudent();
    // The round trip compares the key sets exactly, so a key that pre-registrations do not have
    // must not be in the input.
    DocumentData pre = fullStudent();
    pre.remove(QStringLiteral("oldGroups"));
    QTest::newRow("pre-registered") << roundTrip<PreRegistered>() << pre;
    QTest::newRow("parent") << roundTrip<ParentModel>() << textDocument(kParentKeys);
    QTest::newRow("teacher") << roundTrip<TeacherModel>() << textDocument(kTeacherKeys);
    QTest::newRow("group") << roundTrip<GroupModel>() << textDocument(kGroupKeys);
    QTest::newRow("grade") << roundTrip<GradeModel>() << textDocument(kGradeKeys);
    QTest::newRow("payment") << roundTrip<PaymentModel>() << textDocument(kPaymentKeys);
    QTest::newRow("event") << roundTrip<EventModel>() << textDocument(kEventKeys);
    // isCurrent is a boolean, and text there is refused, so textDocument() cannot serve. False
    // also shows that a stored false is not taken for an unset value.
    QTest::newRow("session") << roundTrip<SessionModel>()
                             << DocumentData{{QStringLiteral("id"), QStringLiteral("x")},
                                             {QStringLiteral("startDate"), QStringLiteral("2024-01-05")},
                                             {QStringLiteral("endDate"), QStringLiteral("2024-06-30")},
                                             {QStringLiteral("isCurrent"), false}};
    // The time is a date value, 13:45:12.123 UTC on 5 January 2024; the odd milliseconds would
    // reveal a reader or writer that rounds to whole seconds.
    QTest::newRow("message") << roundTrip<MessageModel>()
                             << DocumentData{{QStringLiteral("senderId"), QStringLiteral("u")},
                                             {QStringLiteral("receiverId"), QStringLiteral("p")},
                                             {QStringLiteral("message"), QStringLiteral("Hello")},
                                             {QStringLiteral("senderEmail"), QStringLiteral("a@b.c")},
                                             {QStringLiteral("time"),
                                              QDateTime::fromMSecsSinceEpoch(1704462312123, Qt::UTC)}};
}

void RecordsTest::roundTripsEveryKey()
{
    QFETCH(Reader, reader);
    QFETCH(DocumentData, document);
    const DocumentData written = reader(document);
    // Comparing the keys first catches both a lost key and an added one. The loop below walks only
    // the input's keys and would miss an addition.
    QCOMPARE(written.keys(), document.keys());
    // Checked key by key so that a failure prints the key at fault.
    for (auto it = document.cbegin(); it != document.cend(); ++it)
        QVERIFY2(valuesEqual(written.value(it.key()), it.value()), qPrintable(it.key()));
}

// The rows take in the field kinds that differ: text, a reference and a list in the student, a
// boolean in the session, a date in the message.
void RecordsTest::absentAndNullReadTheSame_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("student") << roundTrip<StudentModel>() << StudentModel::keys();
    QTest::newRow("parent") << roundTrip<ParentModel>() << ParentModel::keys();
    QTest::newRow("session") << roundTrip<SessionModel>() << SessionModel::keys();
    QTest::newRow("message") << roundTrip<MessageModel>() << MessageModel::keys();
}

void RecordsTest::absentAndNullReadTheSame()
{
    QFETCH(Reader, reader);
    QFETCH(QStringList, keys);
    DocumentData nulls;
    for (const QString &key : keys)
        nulls.insert(key, QVariant());
    const DocumentData fromEmpty = reader({});
    const DocumentData fromNulls = reader(nulls);
    // Even a record read from an empty document writes all its keys. This also gives the checks
    // below their meaning, since value() returns an invalid QVariant for a key that is not there
    // at all.
    QCOMPARE(fromEmpty.keys(), nulls.keys());
    for (const QString &key : keys) {
        // Invalid means null: an unset field must not come back as empty text, false or a default
        // date.
        QVERIFY(!fromEmpty.value(key).isValid());
        QVERIFY(!fromNulls.value(key).isValid());
    }
}

void RecordsTest::wrongTypeFailsNamingDocumentAndField_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("documentPath");

    QTest::newRow("number in a student's name") << roundTrip<StudentModel>() << QStringLiteral("name")
                                                << QVariant(qint64(12)) << QStringLiteral("Student/doc1");
    // The text spells a correct path, but only a DocumentReference is accepted; nothing is
    // converted.
    QTest::newRow("text as a parent reference") << roundTrip<StudentModel>() << QStringLiteral("parent")
                                                << QVariant(QStringLiteral("Parent/p1"))
                                                << QStringLiteral("Student/doc1");
    // The list itself has the right type and only its element is wrong, so the elements must be
    // checked too. The failure names the list's field.
    QTest::newRow("number in a history") << roundTrip<StudentModel>() << QStringLiteral("oldGroups")
                                         << QVariant(QVariantList{qint64(3)}) << QStringLiteral("Student/doc1");
    // Amounts are stored as text, and a number is refused rather than formatted.
    QTest::newRow("double in an amount") << roundTrip<PaymentModel>() << QStringLiteral("amount")
                                         << QVariant(12.5) << QStringLiteral("Payment/doc1");
    QTest::newRow("text as isCurrent") << roundTrip<SessionModel>() << QStringLiteral("isCurrent")
                                       << QVariant(QStringLiteral("true")) << QStringLiteral("Session/doc1");
    QTest::newRow("boolean in a group's teacher") << roundTrip<GroupModel>() << QStringLiteral("teacher")
                                                  << QVariant(true) << QStringLiteral("Group/doc1");
}

void RecordsTest::wrongTypeFailsNamingDocumentAndField()
{
    QFETCH(Reader, reader);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, documentPath);
    try {
        // One field is enough, because absent fields read as null without failing; the wrong type
        // is the only possible cause.
        reader({{field, value}});
        QFAIL("the read should have failed");
    } catch (const BackendError &error) {
        QVERIFY2(error.message().contains(documentPath), qPrintable(error.message()));
        // The quotes keep a short field from matching inside a longer one: "name" with its quotes
        // is not found in "familyName".
        QVERIFY2(error.message().contains(QLatin1Char('"') + field + QLatin1Char('"')), qPrintable(error.message()));
    }
}

// Pins the order of keys(), which the sorted keys of a written map cannot show.
void RecordsTest::keysAreInDeclarationOrder()
{
    QCOMPARE(StudentModel::keys(),
             (QStringList{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("familyName"),
                          QStringLiteral("school"), QStringLiteral("schoolLevel"), QStringLiteral("dateOfBirth"),
                          QStringLiteral("group"), QStringLiteral("level"), QStringLiteral("image"),
                          QStringLiteral("joinDate"), QStringLiteral("parent"), QStringLiteral("oldGroups")}));
    // A pre-registration has the student's fields in the same order, all but the last, the
    // history.
    QCOMPARE(PreRegistered::keys(), StudentModel::keys().mid(0, 11));
    QCOMPARE(GradeModel::keys(),
             (QStringList{QStringLiteral("reading"), QStringLiteral("writing"), QStringLiteral("listening"),
                          QStringLiteral("speaking"), QStringLiteral("id"), QStringLiteral("student"),
                          QStringLiteral("teacher"), QStringLiteral("session"), QStringLiteral("observation"),
                          QStringLiteral("date")}));
    // The spelling is that of the stored documents. Correcting it in the record would make the
    // stored value an unknown key, which is dropped on reading and so lost at the next write.
    QCOMPARE(ParentModel::keys().at(6), QStringLiteral("proffession"));
}

void RecordsTest::keysAreTheStoredNames_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<Keys>("written");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("Student") << keysOf<StudentModel>() << writtenKeysOf<StudentModel>() << kStudentKeys;
    QTest::newRow("PreRegistered") << keysOf<PreRegistered>() << writtenKeysOf<PreRegistered>() << kPreRegisteredKeys;
    QTest::newRow("Parent") << keysOf<ParentModel>() << writtenKeysOf<ParentModel>() << kParentKeys;
    QTest::newRow("Teacher") << keysOf<TeacherModel>() << writtenKeysOf<TeacherModel>() << kTeacherKeys;
    QTest::newRow("Group") << keysOf<GroupModel>() << writtenKeysOf<GroupModel>() << kGroupKeys;
    QTest::newRow("Session") << keysOf<SessionModel>() << writtenKeysOf<SessionModel>() << kSessionKeys;
    QTest::newRow("Grade") << keysOf<GradeModel>() << writtenKeysOf<GradeModel>() << kGradeKeys;
    QTest::newRow("Payment") << keysOf<PaymentModel>() << writtenKeysOf<PaymentModel>() << kPaymentKeys;
    QTest::newRow("Event") << keysOf<EventModel>() << writtenKeysOf<EventModel>() << kEventKeys;
    QTest::newRow("message") << keysOf<MessageModel>() << writtenKeysOf<MessageModel>() << kMessageKeys;
}

// Checks one record type from both sides: the list it declares, in order, and the keys its writer
// puts out. A field added to a record must be added to the constant above as well.
void RecordsTest::keysAreTheStoredNames()
{
    QFETCH(Keys, keys);
    QFETCH(Keys, written);
    QFETCH(QStringList, stored);
    QCOMPARE(keys(), stored);
    // The writer writes exactly these keys (a map lists them sorted).
    QStringList sorted = stored;
    // Sorting a copy leaves the declared order intact for the comparison above.
    sorted.sort();
    QCOMPARE(written(), sorted);
}

// A document without a history, as a pre-registration has it, gives a student whose history is
// unset, not an empty list. When written, the key is there with null.
void RecordsTest::studentFromPreRegistrationWritesNullHistory()
{
    DocumentData admitted = fullStudent();
    admitted.remove(QStringLiteral("oldGroups"));
    const StudentModel student = StudentModel::fromJson(admitted);
    QVERIFY(!student.oldGroups.has_value());
    const DocumentData written = student.toJson();
    // Needed before the next check, because value() would give the same invalid QVariant if the
    // key were missing.
    QVERIFY(written.contains(QStringLiteral("oldGroups")));
    QVERIFY(!written.value(QStringLiteral("oldGroups")).isValid());
}

// A record carries only the fields it declares, so reading a document and writing the record back
// in full loses anything else stored there.
void RecordsTest::unknownKeysAreDropped()
{
    DocumentData grade = textDocument(GradeModel::keys());
    grade.insert(QStringLiteral("group"), QStringLiteral("g1"));
    QVERIFY(!GradeModel::fromJson(grade).toJson().contains(QStringLiteral("group")));
}

void RecordsTest::parentReferenceGivesIdentifier()
{
    const StudentModel student = StudentModel::fromJson(fullStudent());
    // parentId() gives the last part of the reference: Parent/p1 becomes p1.
    QCOMPARE(student.parentId(), OptionalText(QStringLiteral("p1")));
    QCOMPARE(student.oldGroups->size(), 3);
    // Null and empty text are different values and both survive reading: the first entry is unset,
    // the second is present but empty. The group and level below show the same difference for
    // plain fields.
    QVERIFY(!student.oldGroups->at(0).has_value());
    QCOMPARE(student.oldGroups->at(1), OptionalText(QString()));
    QCOMPARE(student.group, OptionalText(QString()));
    QVERIFY(!student.level.has_value());
}

QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
