#include "core/services/import_record.h"

#include "core/backend/backend_error.h"
#include "core/model/parent_model.h"
#include "core/model/student_model.h"

namespace vantora {

namespace {

[[noreturn]] void malformed(const QString &documentId, QLatin1StringView field)
{
    throw BackendError(QStringLiteral("The import record %1 cannot be read: its field \"%2\" is not as the program "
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

int countOf(const QList<ImportRecord::Created> &created, const QString &collection)
{
    int count = 0;
    for (const ImportRecord::Created &item : created)
        count += item.path.startsWith(collection + u'/') ? 1 : 0;
    return count;
}

} // namespace

int ImportRecord::studentsCreated() const
{
    return countOf(created, StudentModel::collection());
}

int ImportRecord::parentsCreated() const
{
    return countOf(created, ParentModel::collection());
}

DocumentData ImportRecord::toDocument() const
{
    QVariantList createdItems;
    createdItems.reserve(created.size());
    for (const Created &item : created)
        createdItems.append(QVariantMap{{Key::path, item.path}, {Key::data, item.data}});
    QVariantList accountItems;
    accountItems.reserve(accounts.size());
    for (const Account &account : accounts)
        accountItems.append(
            QVariantMap{{Key::uid, account.uid}, {Key::email, account.email}, {Key::record, account.record}});
    return {{Key::id, id},
            {Key::at, at.toUTC()},
            {Key::by, by},
            {Key::fileName, fileName},
            {Key::created, createdItems},
            {Key::accounts, accountItems},
            {Key::undone, undone}};
}

ImportRecord ImportRecord::fromDocument(const DocumentData &data, const QString &documentId)
{
    ImportRecord record;
    record.id = documentId;
    record.at = requiredOf(data, Key::at, ValueKind::Timestamp, documentId).toDateTime();
    record.by = data.value(Key::by).toString();
    record.fileName = data.value(Key::fileName).toString();
    for (const QVariant &item : requiredOf(data, Key::created, ValueKind::List, documentId).toList()) {
        const QVariantMap map = item.toMap();
        if (valueKind(item) != ValueKind::Map || valueKind(map.value(Key::path)) != ValueKind::Text
            || valueKind(map.value(Key::data)) != ValueKind::Map)
            malformed(documentId, Key::created);
        record.created.append({map.value(Key::path).toString(), map.value(Key::data).toMap()});
    }
    for (const QVariant &item : requiredOf(data, Key::accounts, ValueKind::List, documentId).toList()) {
        const QVariantMap map = item.toMap();
        if (valueKind(item) != ValueKind::Map || valueKind(map.value(Key::uid)) != ValueKind::Text
            || valueKind(map.value(Key::record)) != ValueKind::Text)
            malformed(documentId, Key::accounts);
        record.accounts.append(
            {map.value(Key::uid).toString(), map.value(Key::email).toString(), map.value(Key::record).toString()});
    }
    record.undone = data.value(Key::undone).toBool();
    return record;
}

} // namespace vantora
