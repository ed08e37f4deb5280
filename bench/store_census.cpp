#include "store_census.h"

#include "school_plan.h"
#include "sql_database.h"
#include "sql_query.h"

#include "core/backend/value_codec.h"

#include <QFileInfo>
#include <QMap>

namespace vantora::bench {

namespace {

// Counting walks every document: without the memory map and the large page cache,
// the walk leaves no trace in the peak memory reported for the reads.
void keepSmall(SqlDatabase &db)
{
    db.exec("PRAGMA mmap_size = 0");
    db.exec("PRAGMA cache_size = -2000");
}

bool hasDocumentsTable(SqlDatabase &db)
{
    SqlQuery query(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'documents'");
    query.start({});
    const bool found = query.next() && query.integer(0) > 0;
    query.finish();
    return found;
}

QMap<QString, qint64> countsByCollection(SqlDatabase &db)
{
    QMap<QString, qint64> counts;
    if (!hasDocumentsTable(db))
        return counts;
    SqlQuery query(db, "SELECT collection, count(*) FROM documents GROUP BY collection");
    query.start({});
    while (query.next()) {
        // Messages are kept per sender: "messages/<sender>/message".
        const QString collection = QString::fromUtf8(query.text(0));
        const QString key = collection.startsWith(QStringLiteral("messages/")) ? QStringLiteral("messages") : collection;
        counts[key] += query.integer(1);
    }
    return counts;
}

// A few students read back as the plan makes them: a store of an older layout with the
// same counts is not mistaken for this one.
bool holdsPlannedStudents(SqlDatabase &db)
{
    SqlQuery query(db, "SELECT data FROM documents WHERE collection = 'Student' AND id = ?1");
    for (const int index : {0, 1000, SchoolPlan::Students - 1}) {
        const StudentModel planned = SchoolPlan::student(index);
        const QByteArray id = planned.id->toUtf8();
        query.start({id});
        if (!query.next())
            return false;
        const DocumentData stored = decodeDocument(query.blob(0).toByteArray());
        query.finish();
        if (StudentModel::fromJson(stored).toJson() != planned.toJson())
            return false;
    }
    return true;
}

} // namespace

StoreCensus::State StoreCensus::inspect(const QString &databasePath)
{
    if (!QFileInfo::exists(databasePath))
        return State::Empty;
    SqlDatabase db(databasePath);
    keepSmall(db);
    const QMap<QString, qint64> counts = countsByCollection(db);
    if (counts.isEmpty())
        return State::Empty;
    return counts == SchoolPlan::expectedCounts() && holdsPlannedStudents(db) ? State::School : State::Other;
}

QString StoreCensus::describe(const QString &databasePath)
{
    SqlDatabase db(databasePath);
    keepSmall(db);
    QStringList parts;
    const QMap<QString, qint64> counts = countsByCollection(db);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
    return parts.join(QStringLiteral(", "));
}

} // namespace vantora::bench
