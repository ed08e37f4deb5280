/*
 * Turns the bytes of an intake file into a plan of document creations, without touching the store.
 * The parser checks the size and outer shape, then hands the entries in file order to one Planner,
 * which collects the batch and remembers the ids already used. The checking helpers throw through
 * invalid() at the first fault, so a plan is returned only when every entry has passed. Parents
 * that are merely referred to are listed in the plan for the caller to check.
 */
#include "intake_parser.h"

#include "command_context.h"
#include "core/backend/document_id.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/model/parent_model.h"
#include "core/model/pre_registration_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace vantora::admin {

namespace {

// Compared exactly, including case: "KET" is accepted and "ket" is refused.
const QStringList kLevels{QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                          QStringLiteral("Flayers"), QStringLiteral("KET"), QStringLiteral("PET"),
                          QStringLiteral("FCE"), QStringLiteral("CAE")};

// Marked noreturn because callers rely on it to end the check: the code after a call assumes the
// value is good.
[[noreturn]] void invalid(const QString &where, const QString &what)
{
    throw CommandError{QStringLiteral("%1: %2").arg(where, what)};
}

// Anchored whole: a plain '$' would also accept an id that ends in a line break.
bool isSafeId(const QString &id)
{
    static const QRegularExpression safe(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,64}")));
    return safe.match(id).hasMatch();
}

// A missing key gives an undefined value, which is not a string, so it is refused just like a
// wrong type.
QString checkedId(const QJsonObject &object, const QString &key, const QString &where)
{
    const QJsonValue id = object.value(key);
    if (!id.isString() || !isSafeId(id.toString()))
        invalid(where, QStringLiteral("\"%1\" must be 1 to 64 letters, digits, '-' or '_'").arg(key));
    return id.toString();
}

// Only an absent "id" gets a generated one. An "id" that is present but null or empty is refused,
// so a mistake in the sending program does not turn into a random identifier.
QString checkedId(const QJsonObject &object, const QString &where)
{
    if (!object.contains(QStringLiteral("id")))
        return newDocumentId();
    return checkedId(object, QStringLiteral("id"), where);
}

// JSON null becomes an invalid QVariant, meaning no value; for a required field textFields then
// treats it as missing. The length is counted in UTF-16 units, and exactly MaxFieldLength is still
// accepted.
QVariant checkedText(const QString &key, const QJsonValue &value, const QString &where)
{
    if (value.isNull())
        return {};
    if (!value.isString())
        invalid(where, QStringLiteral("\"%1\" must be text").arg(key));
    const QString text = value.toString();
    if (text.size() > IntakeParser::MaxFieldLength)
        invalid(where, QStringLiteral("\"%1\" has %2 characters; at most %3 are accepted")
                           .arg(key).arg(text.size()).arg(IntakeParser::MaxFieldLength));
    if (!text.isValidUtf16())
        invalid(where, QStringLiteral("\"%1\" holds a lone UTF-16 surrogate, which is not a character").arg(key));
    return text;
}

// Copies the known text fields; every other type or unknown key is refused.
DocumentData textFields(const QJsonObject &object, const QStringList &allowed, const QStringList &required,
                        const QString &where)
{
    DocumentData data;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.contains(it.key()))
            invalid(where, QStringLiteral("unknown field \"%1\"").arg(it.key()));
        data.insert(it.key(), checkedText(it.key(), it.value(), where));
    }
    // Checked after copying, so one test covers a key that is absent, null or an empty string.
    for (const QString &key : required)
        if (data.value(key).toString().isEmpty())
            invalid(where, QStringLiteral("\"%1\" is required").arg(key));
    return data;
}

// Holds the state shared by all entries of one file: the growing plan and the ids seen so far. Use
// a new one for each file, or ids from an earlier file would count as duplicates.
class Planner
{
public:
    IntakePlan plan;

    // Settles the parent before the entry's own fields, so a new parent's creation stands ahead of
    // the pre-registration that refers to it in the batch.
    void addEntry(const QJsonObject &object, const QString &where)
    {
        const QString id = newId(m_preRegistrationIds, checkedId(object, where), where);
        // Equal answers mean both keys or neither, and both cases are refused.
        if (object.contains(QStringLiteral("parent")) == object.contains(QStringLiteral("parentId")))
            invalid(where, QStringLiteral("give either \"parent\" or \"parentId\""));
        QString parentId;
        if (object.value(QStringLiteral("parent")).isObject())
            parentId = addParent(object.value(QStringLiteral("parent")).toObject(), where + QStringLiteral(".parent"));
        else if (object.value(QStringLiteral("parentId")).isString())
            parentId = referParent(checkedId(object, QStringLiteral("parentId"), where), where);
        else
            invalid(where, QStringLiteral("\"parent\" must be an object and \"parentId\" text"));

        // The parent keys are already dealt with and are not plain text fields, so they are taken
        // out of a copy; textFields would refuse them otherwise.
        QJsonObject fields = object;
        fields.remove(QStringLiteral("parent"));
        fields.remove(QStringLiteral("parentId"));
        QStringList allowed = PreRegistered::keys();
        allowed.removeAll(QStringLiteral("parent"));
        const DocumentData data =
            textFields(fields, allowed, {QStringLiteral("name"), QStringLiteral("familyName")}, where);
        // An absent or null level is left unset, but an empty string is a valid QVariant and is
        // refused because it is not in the list.
        const QVariant level = data.value(QStringLiteral("level"));
        if (level.isValid() && !kLevels.contains(level.toString()))
            invalid(where, QStringLiteral("\"level\" must be one of %1").arg(kLevels.join(QStringLiteral(", "))));
        PreRegistered record = PreRegistered::fromJson(data, id);
        // Set explicitly because the id may have been generated and so be absent from the fields.
        record.id = id;
        record.parent = DocumentReference{QStringLiteral("Parent/") + parentId};
        // An admitted child shows when it joined: the day of intake unless the file says.
        if (!record.joinDate || record.joinDate->isEmpty())
            record.joinDate = date_text::yMEd(Clock::today());
        plan.batch.create(QStringLiteral("PreRegistered/") + id, record.toJson());
        plan.preRegistrations.append({id, where});
    }

private:
    // The caller passes the set for its kind of document: a parent and a pre-registration may
    // share an id, since their paths differ, but two parents may not.
    static QString newId(QSet<QString> &seen, const QString &id, const QString &where)
    {
        if (seen.contains(id))
            invalid(where, QStringLiteral("the id \"%1\" is given twice in the file").arg(id));
        seen.insert(id);
        return id;
    }

    QString addParent(const QJsonObject &object, const QString &where)
    {
        const QString id = newId(m_parentIds, checkedId(object, where), where);
        const DocumentData fields =
            textFields(object, ParentModel::keys(),
                       {QStringLiteral("name"), QStringLiteral("familyName"), QStringLiteral("phoneNumber"),
                        QStringLiteral("email")},
                       where);
        ParentModel parent = ParentModel::fromJson(fields, id);
        parent.id = id;
        plan.batch.create(QStringLiteral("Parent/") + id, parent.toJson());
        plan.parents.append({id, where});
        return id;
    }

    // A parent given earlier in the same file, or one already stored.
    QString referParent(const QString &id, const QString &where)
    {
        // Order in the file matters. If entry 0 has "parentId": "p1" and entry 1 creates parent
        // p1, entry 0 is still listed as needing a stored parent. Several entries naming the same
        // stored parent are each listed, with their own place in the file.
        if (!m_parentIds.contains(id))
            plan.storedParents.append({id, where});
        return id;
    }

    QSet<QString> m_preRegistrationIds;
    QSet<QString> m_parentIds;
};

} // namespace

IntakePlan IntakeParser::parse(const QByteArray &json, const QString &fileName)
{
    // Tested before parsing, so an oversized file costs no JSON work.
    if (json.size() > MaxFileBytes)
        throw CommandError{QStringLiteral("%1 is larger than %2 MB, the most an intake file may hold. Split it"
                                          " into smaller files.")
                               .arg(fileName).arg(MaxFileBytes / (1024 * 1024))};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw CommandError{QStringLiteral("%1 is not valid JSON: %2 (at byte %3)")
                               .arg(fileName, error.errorString()).arg(error.offset)};
    // object() is empty for a document that is a list, so this lookup is harmless before the
    // isObject test below.
    const QJsonValue entries = document.object().value(QStringLiteral("preRegistrations"));
    if (!document.isObject() || !entries.isArray())
        throw CommandError{QStringLiteral("%1 must hold an object with a \"preRegistrations\" list.").arg(fileName)};
    const QJsonArray list = entries.toArray();
    if (list.size() > MaxEntries)
        throw CommandError{QStringLiteral("%1 holds %2 pre-registrations; at most %3 are accepted in one file.")
                               .arg(fileName).arg(list.size()).arg(MaxEntries)};
    Planner planner;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Counted from zero, so the third entry is reported as preRegistrations[2].
        const QString where = QStringLiteral("preRegistrations[%1]").arg(i);
        if (!list.at(i).isObject())
            invalid(where, QStringLiteral("must be an object"));
        planner.addEntry(list.at(i).toObject(), where);
    }
    // A member of a local object is not moved automatically on return; without std::move the whole
    // plan would be copied.
    return std::move(planner.plan);
}

} // namespace vantora::admin
