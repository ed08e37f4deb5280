#include "core/services/rollover_record.h"

#include "core/backend/backend_error.h"

namespace vantora {

namespace {

[[noreturn]] void malformed(const QString &documentId, QLatin1StringView field)
{
    throw BackendError(QStringLiteral("The rollover record %1 cannot be read: its field \"%2\" is not as the program "
                                      "writes it.")
                           .arg(documentId, field));
}

QVariant requiredOf(const DocumentData &data, QLatin1StringView key, ValueKind kind, const QString &documentId)
{
    const QVariant value = data.value(key);
    if (valueKind(value) != kind)
        malformed(documentId, key);
    return value;
}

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
    record.id = documentId;
    record.at = requiredOf(data, Key::at, ValueKind::Timestamp, documentId).toDateTime();
    record.by = data.value(Key::by).toString();
    record.sessionId = requiredOf(data, Key::sessionId, ValueKind::Text, documentId).toString();
    record.previousSessionId = data.value(Key::previousSessionId).toString();
    for (const QVariant &item : requiredOf(data, Key::previousSessionIds, ValueKind::List, documentId).toList()) {
        if (valueKind(item) != ValueKind::Text)
            malformed(documentId, Key::previousSessionIds);
        record.previousSessionIds.append(item.toString());
    }
    record.backupFile = data.value(Key::backup).toString();
    for (const QVariant &item : requiredOf(data, Key::created, ValueKind::List, documentId).toList()) {
        const QVariantMap map = item.toMap();
        if (valueKind(item) != ValueKind::Map || valueKind(map.value(Key::path)) != ValueKind::Text
            || valueKind(map.value(Key::data)) != ValueKind::Map)
            malformed(documentId, Key::created);
        record.created.append({map.value(Key::path).toString(), map.value(Key::data).toMap()});
    }
    for (const QVariant &item : requiredOf(data, Key::students, ValueKind::List, documentId).toList()) {
        const QVariantMap map = item.toMap();
        if (valueKind(item) != ValueKind::Map || valueKind(map.value(Key::id)) != ValueKind::Text
            || valueKind(map.value(Key::before)) != ValueKind::Map || valueKind(map.value(Key::after)) != ValueKind::Map)
            malformed(documentId, Key::students);
        record.students.append(
            {map.value(Key::id).toString(), map.value(Key::before).toMap(), map.value(Key::after).toMap()});
    }
    record.undone = data.value(Key::undone).toBool();
    return record;
}

} // namespace vantora
