/*
 * Reads documents in bulk and compares and names them for the rollover's undo. Long value lists
 * are cut into several queries whose results are joined, either decoded or as stored bytes. The
 * comparisons decide whether a document is still as it was written, and the describing functions
 * put its name into the message when it is not.
 */
#include "core/services/rollover_documents.h"

#include "core/model/group_model.h"
#include "core/model/session_model.h"
#include "core/model/student_model.h"
#include "core/services/document_path.h"
#include "core/services/term_promotion.h"

namespace vantora::rollover_documents {

namespace {
QString textOf(const DocumentData &data, QLatin1StringView field)
{
    // A field that is missing or not text gives an empty string, so a malformed document can still
    // be named in a message.
    const QVariant value = data.value(field);
    return valueKind(value) == ValueKind::Text ? value.toString() : QString();
}
} // namespace

namespace {
QList<Query> inChunks(const QString &collection, const QString &field, const QStringList &values)
{
    QList<Query> queries;
    // If the limit were 30, 65 values would give queries of 30, 30 and 5, since mid() stops at the
    // end of the list. An empty list gives no query at all.
    for (qsizetype from = 0; from < values.size(); from += Query::MaxInValues) {
        QVariantList chunk;
        for (const QString &value : values.mid(from, Query::MaxInValues))
            chunk.append(value);
        queries.append(Query{collection, {}}.whereIn(field, chunk));
    }
    return queries;
}
} // namespace

QList<Document> whereIn(DocumentStore &store, const QString &collection, const QString &field,
                        const QStringList &values)
{
    // Results are joined without removing duplicates: a value listed twice, in two different
    // chunks, would bring its documents twice.
    QList<Document> found;
    for (const Query &query : inChunks(collection, field, values))
        found += store.query(query);
    return found;
}

QList<StoredDocument> storedWhereIn(DocumentStore &store, const QString &collection, const QString &field,
                                    const QStringList &values)
{
    QList<StoredDocument> found;
    for (const Query &query : inChunks(collection, field, values))
        found += store.queryStored(query);
    return found;
}

QHash<QString, DocumentData> byIds(DocumentStore &store, const QString &collection, const QStringList &ids)
{
    QHash<QString, DocumentData> found;
    if (ids.isEmpty())
        return found;
    for (const Document &document : store.getAll(collection, ids))
        found.insert(document.id, document.data);
    return found;
}

QString describe(const QString &collection, const QString &id, const DocumentData &data)
{
    QString name;
    if (collection == StudentModel::collection()) {
        name = QStringList{textOf(data, StudentModel::Key::name), textOf(data, StudentModel::Key::familyName)}
                   .join(u' ')
                   .trimmed();
    } else if (collection == GroupModel::collection()) {
        const QString step =
            TermPromotion::shownStep(textOf(data, GroupModel::Key::level), textOf(data, GroupModel::Key::sublevel));
        name = QStringList{textOf(data, GroupModel::Key::name), step.trimmed()}.join(QStringLiteral(", "));
    } else if (collection == SessionModel::collection()) {
        name = textOf(data, SessionModel::Key::startDate) + QStringLiteral(" – ")
            + textOf(data, SessionModel::Key::endDate);
    }
    name = name.trimmed();
    // The texts are filled in by one arg() call, so a "%1" inside a name is left as it is.
    return name.isEmpty() ? QStringLiteral("%1 %2").arg(collection, id)
                          : QStringLiteral("%1 %2 (%3)").arg(collection, name, id);
}

QString describePath(const QString &path, const DocumentData &data)
{
    // The last segment is the identifier and all before it the collection: "Student/st1" gives
    // "Student" and "st1".
    return describe(path.section(u'/', 0, -2), path.section(u'/', -1), data);
}

bool sameField(const DocumentData &a, const DocumentData &b, QLatin1StringView field)
{
    const auto inA = a.constFind(field);
    const auto inB = b.constFind(field);
    // Absent from both counts as the same, absent from one as different, so a field stored as null
    // is not equal to a missing one.
    if (inA == a.cend() || inB == b.cend())
        return (inA == a.cend()) == (inB == b.cend());
    return valuesEqual(inA.value(), inB.value());
}

bool sameFields(const DocumentData &a, const DocumentData &b)
{
    // With equal sizes, finding each key of `a` in `b` proves that `b` has no extra key, so one
    // pass is enough.
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || !valuesEqual(it.value(), other.value()))
            return false;
    }
    return true;
}

QStringList shortened(const QStringList &lines, int shown)
{
    // With `shown` at 10, ten lines come back untouched, and twelve become ten followed by "… and
    // 2 more."
    if (lines.size() <= shown)
        return lines;
    QStringList kept = lines.mid(0, shown);
    kept.append(QStringLiteral("… and %1 more.").arg(lines.size() - shown));
    return kept;
}

} // namespace vantora::rollover_documents
