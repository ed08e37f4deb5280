#include "core/backend/backend_error.h"
#include "core/services/import_record.h"
#include "core/services/rollover_record.h"

#include <QTest>

using namespace vantora;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Holds one created item and one account, the counts failureOf() looks for. The id i1 has to agree
// with failureOf() and with the expected messages.
DocumentData importDocument()
{
    ImportRecord record;
    record.id = s("i1");
    record.at = QDateTime(QDate(2026, 9, 1), QTime(9, 0), Qt::UTC);
    record.by = s("office@school.test");
    record.created = {{s("Student/s1"), {{s("name"), s("Lea")}}}};
    record.accounts = {{s("u1"), s("p@school.test"), s("Parent/p1")}};
    return record.toDocument();
}

DocumentData rolloverDocument()
{
    RolloverRecord record;
    record.id = s("r1");
    record.at = QDateTime(QDate(2026, 9, 1), QTime(9, 0), Qt::UTC);
    record.sessionId = s("t2");
    record.previousSessionIds = {s("t1")};
    record.created = {{s("Group/g1"), {{s("name"), s("KET 1")}}}};
    record.students = {{s("s1"), {{s("group"), s("g0")}}, {{s("group"), s("g1")}}}};
    return record.toDocument();
}

// Reads the record back and returns what it failed with; empty when it was read.
QString failureOf(bool rollover, const DocumentData &data)
{
    // Only a BackendError becomes a string to compare; another kind of exception leaves this
    // function.
    try {
        if (rollover) {
            const RolloverRecord read = RolloverRecord::fromDocument(data, s("r1"));
            // A wrong count gives a text no row expects, so a record read with an entry missing
            // fails the "as written" row too.
            return read.created.size() == 1 && read.students.size() == 1 ? QString() : s("read wrongly");
        }
        const ImportRecord read = ImportRecord::fromDocument(data, s("i1"));
        return read.created.size() == 1 && read.accounts.size() == 1 ? QString() : s("read wrongly");
    } catch (const BackendError &error) {
        return error.message();
    }
}

} // namespace

// The records the program keeps of its own imports and rollovers, read back: a field
// that is not as written says which record and which field.
class WrittenRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void badFieldNamesTheRecordAndTheField_data();
    void badFieldNamesTheRecordAndTheField();
};

void WrittenRecordsTest::badFieldNamesTheRecordAndTheField_data()
{
    QTest::addColumn<bool>("rollover");
    QTest::addColumn<QString>("field");
    // Put in the field's place; an invalid value takes the field away.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // The %1 is filled in by each row: arg("at") makes the message say its field "at".
    const QString importFailure = s("The import record i1 cannot be read: its field \"%1\" is not as the program writes it.");
    const QString rolloverFailure =
        s("The rollover record r1 cannot be read: its field \"%1\" is not as the program writes it.");
    QTest::newRow("import as written") << false << s("by") << QVariant(s("someone")) << QString();
    QTest::newRow("import without its time") << false << s("at") << QVariant() << importFailure.arg(s("at"));
    QTest::newRow("import created item not a map")
        << false << s("created") << QVariant(QVariantList{s("Student/s1")}) << importFailure.arg(s("created"));
    QTest::newRow("import created item without data")
        << false << s("created") << QVariant(QVariantList{QVariantMap{{s("path"), s("Student/s1")}}})
        << importFailure.arg(s("created"));
    QTest::newRow("import account without uid")
        << false << s("accounts") << QVariant(QVariantList{QVariantMap{{s("record"), s("Parent/p1")}}})
        << importFailure.arg(s("accounts"));
    QTest::newRow("rollover as written") << true << s("by") << QVariant(s("someone")) << QString();
    // QVariant could convert the number 2 to the text "2"; the row demands an error instead of
    // that conversion.
    QTest::newRow("rollover term a number") << true << s("sessionId") << QVariant(qint64(2)) << rolloverFailure.arg(s("sessionId"));
    QTest::newRow("rollover earlier terms hold a number")
        << true << s("previousSessionIds") << QVariant(QVariantList{qint64(1)}) << rolloverFailure.arg(s("previousSessionIds"));
    // The data map is present, though empty, so that the numeric path is the one thing wrong with
    // this item.
    QTest::newRow("rollover created path a number")
        << true << s("created") << QVariant(QVariantList{QVariantMap{{s("path"), qint64(1)}, {s("data"), QVariantMap{}}}})
        << rolloverFailure.arg(s("created"));
    QTest::newRow("rollover student without before")
        << true << s("students") << QVariant(QVariantList{QVariantMap{{s("id"), s("s1")}, {s("after"), QVariantMap{}}}})
        << rolloverFailure.arg(s("students"));
}

void WrittenRecordsTest::badFieldNamesTheRecordAndTheField()
{
    QFETCH(bool, rollover);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    DocumentData data = rollover ? rolloverDocument() : importDocument();
    if (value.isValid())
        data.insert(field, value);
    else
        data.remove(field);
    QCOMPARE(failureOf(rollover, data), expected);
}

QTEST_GUILESS_MAIN(WrittenRecordsTest)
#include "tst_written_records.moc"
