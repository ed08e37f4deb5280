/*
 * Converts a rollover's record to its stored document and back, with the same keys on both sides.
 * Reading is strict about what the undo acts on, namely the moment, the terms, the created
 * documents and the student changes, and lenient about the rest, which falls back to empty or
 * false.
 */
#include "core/services/rollover_record.h"

#include "core/services/written_record_fields.h"

namespace vantora {

namespace {

// An empty text is stored as null, and toString() turns that null back into an empty text on
// reading.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

DocumentData RolloverRecord::toDocument() const
{
    QVariantList createdItems;
    for (const RolloverCreated &item : created)
        createdItems.append(QVariantMap{{Key::path, item.path}, {Key::data, item.data}});
    QVariantList studentItems;
    for (const RolloverStudentChange &change : students)
        studentItems.append(QVariantMap{{Key::id, change.studentId}, {Key::before, change.before},
                                        {Key::after, change.after}});
    QVariantList previous;
    for (const QString &previousId : previousSessionIds)
        previous.append(previousId);
    // The keys `undoneAt` and `undoneBy` are not written here: the undo adds them when it marks
    // the record.
    return {{Key::id, id},
            {Key::at, at.toUTC()},
            {Key::by, by},
            {Key::sessionId, sessionId},
            {Key::previousSessionId, previousSessionId},
            {Key::previousSessionIds, previous},
            {Key::backup, textOrNull(backupFile)},
            {Key::created, createdItems},
            {Key::students, studentItems},
            {Key::undone, undone}};
}

RolloverRecord RolloverRecord::fromDocument(const DocumentData &data, const QString &documentId)
{
    RolloverRecord record;
    // The identifier is taken from the document itself, not from its stored `id` field.
    record.id = documentId;
    const WrittenRecordFields fields(data, QStringLiteral("rollover record"), documentId);
    record.at = fields.required(Key::at, ValueKind::Timestamp).toDateTime();
    record.by = data.value(Key::by).toString();
    record.sessionId = fields.required(Key::sessionId, ValueKind::Text).toString();
    record.previousSessionId = data.value(Key::previousSessionId).toString();
    for (const QVariant &item : fields.required(Key::previousSessionIds, ValueKind::List).toList()) {
        // The kind is checked first because toString() would quietly turn a number into a text
        // that looks like an identifier.
        if (valueKind(item) != ValueKind::Text)
            fields.malformed(Key::previousSessionIds);
        record.previousSessionIds.append(item.toString());
    }
    record.backupFile = data.value(Key::backup).toString();
    record.created = fields.createdDocuments<RolloverCreated>(Key::created);
    for (const QVariant &item : fields.required(Key::students, ValueKind::List).toList()) {
        const QVariantMap map = item.toMap();
        // toMap() gives an empty map for a value of another kind. An empty `before` means that the
        // student had neither field, so without this check the undo would remove both from the
        // student.
        if (valueKind(item) != ValueKind::Map || valueKind(map.value(Key::id)) != ValueKind::Text
            || valueKind(map.value(Key::before)) != ValueKind::Map || valueKind(map.value(Key::after)) != ValueKind::Map)
            fields.malformed(Key::students);
        record.students.append(
            {map.value(Key::id).toString(), map.value(Key::before).toMap(), map.value(Key::after).toMap()});
    }
    record.undone = data.value(Key::undone).toBool();
    return record;
}

} // namespace vantora
