/*
 * Turns stored blobs into model records by walking each blob once from front to back. A constant
 * table per record type maps stored field names to text members, and the shared decode loop fills
 * those members directly. Fields of other kinds go to a small per-type callback, and whatever
 * neither of them takes is skipped. All of them move the same BlobCursor, so each value has to be
 * consumed exactly once, in the order name, tag, value.
 */
#include "hand_decoder.h"

#include "blob_cursor.h"

#include <array>

namespace vantora::bench::hand {

namespace {

// One row of a lookup table: the field name as stored in the blob, and the record member that
// receives its text.
template<class Record>
struct HandField
{
    QByteArrayView name;
    OptionalText Record::*member;
};

// A linear search that yields a null member pointer for an unknown name, which decode treats as a
// field that is not plain text.
template<class Record, std::size_t N>
OptionalText Record::*memberNamed(const std::array<HandField<Record>, N> &fields, QByteArrayView name)
{
    for (const HandField<Record> &field : fields) {
        if (field.name == name)
            return field.member;
    }
    return nullptr;
}

// readOther(record, name, tag, cursor) takes the fields that are not plain text and
// returns whether it consumed the value.
template<class Record, std::size_t N, class ReadOther>
Record decode(QByteArrayView blob, const std::array<HandField<Record>, N> &fields, ReadOther readOther)
{
    // Members whose field does not occur in the blob keep the state they have in a
    // default-constructed record. If a name occurred twice with text, the later value would
    // replace the earlier one.
    Record record;
    BlobCursor cursor(blob);
    for (quint64 n = cursor.fieldCount(); n > 0; --n) {
        const QByteArrayView name = cursor.name();
        const quint8 tag = cursor.tag();
        // Both the name and the tag must fit. A known text field stored with another tag, such as
        // a list under "name", is offered to readOther and then skipped, so the member stays
        // absent. A callback that returns false must leave the cursor where it was, because skip
        // then steps over the whole value; one that returns true must have read all of it, or the
        // next name would be read from the wrong place.
        if (OptionalText Record::*member = memberNamed(fields, name); member && tag == BlobCursor::Text)
            record.*member = cursor.text();
        else if (!readOther(record, name, tag, cursor))
            cursor.skip(tag);
    }
    return record;
}

template<class Record, std::size_t N>
Record decode(QByteArrayView blob, const std::array<HandField<Record>, N> &fields)
{
    // For records made of text fields alone: the callback declines everything without touching the
    // cursor, so unknown fields are skipped.
    return decode(blob, fields, [](Record &, QByteArrayView, quint8, BlobCursor &) { return false; });
}

TextList textList(BlobCursor &cursor)
{
    TextList list;
    for (quint64 n = cursor.listSize(); n > 0; --n) {
        const quint8 tag = cursor.tag();
        if (tag == BlobCursor::Text) {
            list.append(cursor.text());
        } else {
            // An element that is not text is stepped over but still gets an absent entry, so
            // positions and length match the stored list. For example, the elements "a", a truth
            // value and "b" give three entries with the middle one absent.
            cursor.skip(tag);
            list.append(std::nullopt);
        }
    }
    return list;
}

// Names are compared byte for byte with those in the blob. The array size has to follow the number
// of rows: too many rows do not compile, while too few leave trailing entries with an empty name
// and a null member. The parent and oldGroups fields are left out because they are not plain text;
// student handles them in its callback.
const std::array<HandField<StudentModel>, 10> kStudentFields{{
    {"id", &StudentModel::id}, {"name", &StudentModel::name}, {"familyName", &StudentModel::familyName},
    {"school", &StudentModel::school}, {"schoolLevel", &StudentModel::schoolLevel},
    {"dateOfBirth", &StudentModel::dateOfBirth}, {"group", &StudentModel::group},
    {"level", &StudentModel::level}, {"image", &StudentModel::image}, {"joinDate", &StudentModel::joinDate},
}};

// The spelling "proffession" is part of the lookup, so changing it here alone would stop the field
// from matching blobs that use it.
const std::array<HandField<ParentModel>, 9> kParentFields{{
    {"id", &ParentModel::id}, {"name", &ParentModel::name}, {"familyName", &ParentModel::familyName},
    {"phoneNumber", &ParentModel::phoneNumber}, {"additionalPhoneNumber", &ParentModel::additionalPhoneNumber},
    {"email", &ParentModel::email}, {"proffession", &ParentModel::proffession},
    {"address", &ParentModel::address}, {"image", &ParentModel::image},
}};

const std::array<HandField<PaymentModel>, 5> kPaymentFields{{
    {"id", &PaymentModel::id}, {"date", &PaymentModel::date}, {"student", &PaymentModel::student},
    {"amount", &PaymentModel::amount}, {"sessionId", &PaymentModel::sessionId},
}};

const std::array<HandField<GradeModel>, 10> kGradeFields{{
    {"reading", &GradeModel::reading}, {"writing", &GradeModel::writing},
    {"listening", &GradeModel::listening}, {"speaking", &GradeModel::speaking}, {"id", &GradeModel::id},
    {"student", &GradeModel::student}, {"teacher", &GradeModel::teacher}, {"session", &GradeModel::session},
    {"observation", &GradeModel::observation}, {"date", &GradeModel::date},
}};

const std::array<HandField<GroupModel>, 6> kGroupFields{{
    {"id", &GroupModel::id}, {"name", &GroupModel::name}, {"sessionId", &GroupModel::sessionId},
    {"level", &GroupModel::level}, {"sublevel", &GroupModel::sublevel}, {"teacher", &GroupModel::teacher},
}};

const std::array<HandField<TeacherModel>, 8> kTeacherFields{{
    {"id", &TeacherModel::id}, {"name", &TeacherModel::name}, {"familyName", &TeacherModel::familyName},
    {"phoneNumber", &TeacherModel::phoneNumber}, {"email", &TeacherModel::email},
    {"address", &TeacherModel::address}, {"image", &TeacherModel::image}, {"joinDate", &TeacherModel::joinDate},
}};

const std::array<HandField<SessionModel>, 3> kSessionFields{{
    {"id", &SessionModel::id}, {"startDate", &SessionModel::startDate}, {"endDate", &SessionModel::endDate},
}};

const std::array<HandField<EventModel>, 5> kEventFields{{
    {"id", &EventModel::id}, {"title", &EventModel::title}, {"startDate", &EventModel::startDate},
    {"endDate", &EventModel::endDate}, {"description", &EventModel::description},
}};

const std::array<HandField<MessageModel>, 4> kMessageFields{{
    {"senderId", &MessageModel::senderId}, {"receiverId", &MessageModel::receiverId},
    {"message", &MessageModel::message}, {"senderEmail", &MessageModel::senderEmail},
}};

// The parent reference is not in the table; readParent takes it, as it does for students.
const std::array<HandField<PreRegistered>, 10> kPreRegisteredFields{{
    {"id", &PreRegistered::id}, {"name", &PreRegistered::name}, {"familyName", &PreRegistered::familyName},
    {"school", &PreRegistered::school}, {"schoolLevel", &PreRegistered::schoolLevel},
    {"dateOfBirth", &PreRegistered::dateOfBirth}, {"group", &PreRegistered::group},
    {"level", &PreRegistered::level}, {"image", &PreRegistered::image}, {"joinDate", &PreRegistered::joinDate},
}};

// The "parent" reference of a student or a pre-registration.
template<class Record>
bool readParent(Record &record, QByteArrayView name, quint8 tag, BlobCursor &cursor)
{
    // Nothing is read from the cursor before this check, so on false the caller can still try
    // other fields or skip the value.
    if (tag != BlobCursor::Reference || name != "parent")
        return false;
    record.parent = DocumentReference{cursor.text()};
    return true;
}

} // namespace

StudentModel student(QByteArrayView blob)
{
    return decode(blob, kStudentFields,
                  [](StudentModel &record, QByteArrayView name, quint8 tag, BlobCursor &cursor) {
                      if (readParent(record, name, tag, cursor))
                          return true;
                      // Tried only after readParent has declined, which leaves the cursor still in
                      // front of the value.
                      if (tag == BlobCursor::List && name == "oldGroups") {
                          record.oldGroups = textList(cursor);
                          return true;
                      }
                      return false;
                  });
}

ParentModel parent(QByteArrayView blob) { return decode(blob, kParentFields); }
PaymentModel payment(QByteArrayView blob) { return decode(blob, kPaymentFields); }
GradeModel grade(QByteArrayView blob) { return decode(blob, kGradeFields); }
GroupModel group(QByteArrayView blob) { return decode(blob, kGroupFields); }
TeacherModel teacher(QByteArrayView blob) { return decode(blob, kTeacherFields); }
EventModel event(QByteArrayView blob) { return decode(blob, kEventFields); }

SessionModel session(QByteArrayView blob)
{
    return decode(blob, kSessionFields, [](SessionModel &record, QByteArrayView name, quint8 tag, BlobCursor &) {
        // The tag itself carries the truth value, so there is nothing more to read and the cursor
        // is not used. With any other tag the field is skipped and isCurrent keeps its default.
        if ((tag == BlobCursor::True || tag == BlobCursor::False) && name == "isCurrent") {
            record.isCurrent = tag == BlobCursor::True;
            return true;
        }
        return false;
    });
}

MessageModel message(QByteArrayView blob)
{
    return decode(blob, kMessageFields, [](MessageModel &record, QByteArrayView name, quint8 tag, BlobCursor &cursor) {
        if (tag == BlobCursor::Timestamp && name == "time") {
            // The stored number counts milliseconds since the Unix epoch, so 1500 becomes 1.5
            // seconds past midnight on 1 January 1970, UTC.
            record.time = QDateTime::fromMSecsSinceEpoch(cursor.signedInteger(), Qt::UTC);
            return true;
        }
        return false;
    });
}

PreRegistered preRegistration(QByteArrayView blob)
{
    // readParent already has the signature of the callback, so it is passed directly without a
    // lambda around it.
    return decode(blob, kPreRegisteredFields, readParent<PreRegistered>);
}

OptionalText textField(QByteArrayView blob, QByteArrayView name)
{
    BlobCursor cursor(blob);
    for (quint64 n = cursor.fieldCount(); n > 0; --n) {
        const QByteArrayView field = cursor.name();
        const quint8 tag = cursor.tag();
        // Returns at the first match and leaves the rest of the blob unread, which is cheaper than
        // decoding a whole record for one field. A field of that name with another tag does not
        // end the search.
        if (tag == BlobCursor::Text && field == name)
            return cursor.text();
        cursor.skip(tag);
    }
    return std::nullopt;
}

} // namespace vantora::bench::hand
