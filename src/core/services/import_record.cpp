#include "core/services/import_record.h"

#include "core/services/written_record_fields.h"
#include "core/model/parent_model.h"
#include "core/model/student_model.h"

namespace vantora {

namespace {

int countOf(const QList<ImportRecord::Created> &created, const QString &collection)
{
    int count = 0;
    // The slash is part of the prefix, so a collection "ab" does not count a path such as "abc/1".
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
    // `undone` is written even when false because ImportUndo::latest() looks for records by that
    // value. undoneAt and undoneBy are left out here; ImportUndo::undo() adds them.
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
    // The document's own identifier is used, not the stored `id` field.
    record.id = documentId;
    const WrittenRecordFields fields(data, QStringLiteral("import record"), documentId);
    record.at = fields.required(Key::at, ValueKind::Timestamp).toDateTime();
    record.by = data.value(Key::by).toString();
    record.fileName = data.value(Key::fileName).toString();
    record.created = fields.createdDocuments<ImportRecord::Created>(Key::created);
    for (const QVariant &item : fields.required(Key::accounts, ValueKind::List).toList()) {
        const QVariantMap map = item.toMap();
        // The uid and record must be text, since undo removes accounts by them. The e-mail is not
        // checked, as it only serves messages, and reads as empty when absent.
        if (valueKind(item) != ValueKind::Map || valueKind(map.value(Key::uid)) != ValueKind::Text
            || valueKind(map.value(Key::record)) != ValueKind::Text)
            fields.malformed(Key::accounts);
        record.accounts.append(
            {map.value(Key::uid).toString(), map.value(Key::email).toString(), map.value(Key::record).toString()});
    }
    // A missing value reads as false, that is, not undone.
    record.undone = data.value(Key::undone).toBool();
    return record;
}

} // namespace vantora
