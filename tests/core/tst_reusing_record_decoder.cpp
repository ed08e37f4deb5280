#include "core/backend/backend_error.h"
#include "core/backend/value_codec.h"
#include "core/model/student_model.h"
#include "core/services/reusing_record_decoder.h"

#include <QTest>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

StoredDocument stored(const QString &id, const QString &familyName)
{
    const DocumentData data{{StudentModel::Key::id, id},
                            {StudentModel::Key::familyName, familyName},
                            {StudentModel::Key::level, u"Flyers"_s}};
    return {id, encodeDocument(data)};
}

// Whether two records hold the very same text of the family name, not an equal copy.
bool sameText(const StudentModel &a, const StudentModel &b)
{
    return a.familyName && b.familyName && a.familyName->constData() == b.familyName->constData();
}

} // namespace

// Each delivery of a live list gives every record as stored, reading again only the
// documents whose bytes changed.
class ReusingRecordDecoderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unchangedRecordsAreReusedAndChangedOnesReadAgain();
    void aDeliveryThatFailsKeepsTheOneBefore();
};

void ReusingRecordDecoderTest::unchangedRecordsAreReusedAndChangedOnesReadAgain()
{
    const ReusingRecordDecoder<StudentModel> decode;
    const QList<StudentModel> first = decode({stored(u"a"_s, u"Bena"_s), stored(u"b"_s, u"Cheri"_s),
                                              stored(u"c"_s, u"Dali"_s)});
    QCOMPARE(first.size(), 3);

    // b changed, c removed, d added, and the order is the delivery's own.
    const QList<StudentModel> second = decode({stored(u"d"_s, u"Ezzi"_s), stored(u"a"_s, u"Bena"_s),
                                               stored(u"b"_s, u"Changed"_s)});
    QCOMPARE(second.size(), 3);
    QCOMPARE(second[0].id, u"d"_s);
    QCOMPARE(second[1].id, u"a"_s);
    QCOMPARE(second[2].familyName, u"Changed"_s);
    QVERIFY(sameText(second[1], first[0]));
    QVERIFY(!sameText(second[2], first[1]));

    // A copy of the decoder goes on from the same last delivery; a document that comes
    // back after it was removed is read again.
    const ReusingRecordDecoder<StudentModel> copy = decode;
    const QList<StudentModel> third = copy({stored(u"a"_s, u"Bena"_s), stored(u"c"_s, u"Dali"_s)});
    QVERIFY(sameText(third[0], second[1]));
    QCOMPARE(third[1].familyName, u"Dali"_s);
    QVERIFY(!sameText(third[1], first[2]));
}

void ReusingRecordDecoderTest::aDeliveryThatFailsKeepsTheOneBefore()
{
    const ReusingRecordDecoder<StudentModel> decode;
    const QList<StudentModel> first = decode({stored(u"a"_s, u"Bena"_s), stored(u"b"_s, u"Cheri"_s)});

    StoredDocument wrongType = stored(u"b"_s, u"x"_s);
    wrongType.bytes = encodeDocument({{StudentModel::Key::familyName, 7}});
    StoredDocument damaged = stored(u"b"_s, u"x"_s);
    damaged.bytes.chop(2);
    for (const StoredDocument &bad : {wrongType, damaged}) {
        try {
            decode({stored(u"a"_s, u"Bena"_s), bad});
            QFAIL("a document that cannot be read must fail the delivery");
        } catch (const BackendError &error) {
            QVERIFY(!error.message().isEmpty());
        }
    }
    const QList<StudentModel> after = decode({stored(u"a"_s, u"Bena"_s), stored(u"b"_s, u"Cheri"_s)});
    QVERIFY(sameText(after[0], first[0]));
    QVERIFY(sameText(after[1], first[1]));
}

QTEST_GUILESS_MAIN(ReusingRecordDecoderTest)
#include "tst_reusing_record_decoder.moc"
