#include "pre_registration_intake.h"

#include "core/backend/document_id.h"
#include "core/model/parent_model.h"
#include "core/model/pre_registration_model.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace vantora::admin {

namespace {

const QStringList kLevels{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                          QStringLiteral("Flayers"), QStringLiteral("KET"), QStringLiteral("PET"),
                          QStringLiteral("FCE"), QStringLiteral("CAE")};

[[noreturn]] void invalid(const QString &where, const QString &what)
{
    throw CommandError{QStringLiteral("%1: %2").arg(where, what)};
}

QString checkedId(const QJsonObject &object, const QString &where)
{
    if (!object.contains(QStringLiteral("id")))
        return newDocumentId();
    const QJsonValue id = object.value(QStringLiteral("id"));
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (!id.isString() || !safe.match(id.toString()).hasMatch())
        invalid(where, QStringLiteral("\"id\" must be 1 to 64 letters, digits, '-' or '_'"));
    return id.toString();
}

// Copies the known text fields; every other type or unknown key is refused.
DocumentData textFields(const QJsonObject &object, const QStringList &allowed, const QStringList &required,
                        const QString &where)
{
    DocumentData data;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.contains(it.key()))
            invalid(where, QStringLiteral("unknown field \"%1\"").arg(it.key()));
        if (!it.value().isString() && !it.value().isNull())
            invalid(where, QStringLiteral("\"%1\" must be text").arg(it.key()));
        data.insert(it.key(), it.value().isNull() ? QVariant() : QVariant(it.value().toString()));
    }
    for (const QString &key : required)
        if (data.value(key).toString().isEmpty())
            invalid(where, QStringLiteral("\"%1\" is required").arg(key));
    return data;
}

QString addParent(const QJsonObject &object, const QString &where, WriteBatch &batch)
{
    const QString id = checkedId(object, where);
    QStringList allowed = ParentModel::keys();
    const DocumentData fields =
        textFields(object, allowed,
                   {QStringLiteral("name"), QStringLiteral("familyName"), QStringLiteral("phoneNumber"),
                    QStringLiteral("email")},
                   where);
    ParentModel parent = ParentModel::fromJson(fields, id);
    parent.id = id;
    batch.set(QStringLiteral("Parent/") + id, parent.toJson());
    return id;
}

void addPreRegistration(const QJsonObject &object, const QString &where, WriteBatch &batch,
                        const std::function<bool(const QString &)> &parentExists)
{
    const QString id = checkedId(object, where);
    QString parentId;
    if (object.contains(QStringLiteral("parent")) == object.contains(QStringLiteral("parentId")))
        invalid(where, QStringLiteral("give either \"parent\" or \"parentId\""));
    QJsonObject fields = object;
    if (object.value(QStringLiteral("parent")).isObject()) {
        parentId = addParent(object.value(QStringLiteral("parent")).toObject(), where + QStringLiteral(".parent"), batch);
    } else if (object.value(QStringLiteral("parentId")).isString()) {
        parentId = object.value(QStringLiteral("parentId")).toString();
        if (!parentExists(parentId))
            invalid(where, QStringLiteral("no stored parent has the id \"%1\"").arg(parentId));
    } else {
        invalid(where, QStringLiteral("\"parent\" must be an object and \"parentId\" text"));
    }
    fields.remove(QStringLiteral("parent"));
    fields.remove(QStringLiteral("parentId"));
    QStringList allowed = PreRegistered::keys();
    allowed.removeAll(QStringLiteral("parent"));
    const DocumentData data = textFields(fields, allowed, {QStringLiteral("name"), QStringLiteral("familyName")}, where);
    const QVariant level = data.value(QStringLiteral("level"));
    if (level.isValid() && !kLevels.contains(level.toString()))
        invalid(where, QStringLiteral("\"level\" must be one of %1").arg(kLevels.join(QStringLiteral(", "))));
    PreRegistered record = PreRegistered::fromJson(data, id);
    record.id = id;
    record.parent = DocumentReference{QStringLiteral("Parent/") + parentId};
    batch.set(QStringLiteral("PreRegistered/") + id, record.toJson());
}

QJsonArray readEntries(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandError{QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString())};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw CommandError{QStringLiteral("%1 is not valid JSON: %2 (at byte %3)")
                               .arg(fileName, error.errorString()).arg(error.offset)};
    const QJsonValue entries = document.object().value(QStringLiteral("preRegistrations"));
    if (!document.isObject() || !entries.isArray())
        throw CommandError{QStringLiteral("%1 must hold an object with a \"preRegistrations\" list.").arg(fileName)};
    return entries.toArray();
}

} // namespace

void runIntake(CommandContext &context)
{
    if (context.arguments.size() != 1)
        throw CommandError{QStringLiteral("Usage: vantora-admin intake FILE.json"), 2};
    const QJsonArray entries = readEntries(context.arguments.first());
    const QSet<QString> storedParents = runNow(context.app, [](BackendApp &a) {
        QSet<QString> ids;
        for (const Document &document : a.store().query(Query{QStringLiteral("Parent"), {}}))
            ids.insert(document.id);
        return ids;
    });
    WriteBatch batch;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = QStringLiteral("preRegistrations[%1]").arg(i);
        if (!entries.at(i).isObject())
            invalid(where, QStringLiteral("must be an object"));
        addPreRegistration(entries.at(i).toObject(), where, batch,
                           [&storedParents](const QString &id) { return storedParents.contains(id); });
    }
    auto future = context.app.run([batch](BackendApp &a) { a.store().commit(batch); });
    future.waitForFinished();
    context.out << "Stored " << entries.size() << " pre-registration(s).\n";
}

} // namespace vantora::admin
