#include "support/store_faults.h"

#include "core/backend/sqlite_connection.h"

namespace vantora::test {

namespace {
QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
} // namespace

void refuseWrites(const QString &databasePath, const QString &collectionGlob, const QString &reason)
{
    // Every write of a document, update or not, stores its data with one INSERT.
    SqliteConnection connection(databasePath);
    const QString sql = QStringLiteral("CREATE TRIGGER IF NOT EXISTS refuse_writes BEFORE INSERT ON documents"
                                       " WHEN NEW.collection GLOB %1 BEGIN SELECT RAISE(ABORT, %2); END")
                            .arg(quoted(collectionGlob), quoted(reason));
    connection.exec(sql.toUtf8().constData());
}

} // namespace vantora::test
