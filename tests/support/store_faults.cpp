/*
 * Makes a store refuse writes to one collection: a helper process does it to an embedded database
 * file, a trigger to a server database. Nothing here lifts the refusal again.
 */
#include "support/store_faults.h"

#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QProcess>

namespace vantora::test {

bool refuseWrites(const QString &databasePath, const QString &collection, const QString &message)
{
    QProcess helper;
    helper.start(QStringLiteral(VANTORA_TEST_HELPER_BINARY),
                 {QStringLiteral("refuse"), databasePath, collection, message});
    // A helper that can't start, takes over a minute, crashes or exits with another code than 0
    // gives false.
    return helper.waitForFinished(60000) && helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
}

bool refuseWritesTo(TempBackend &backend, const QString &collection)
{
    if (backend.settings().backend == BackendKind::Embedded)
        return refuseWrites(backend.settings().databasePath(), collection, kRefusedByStore);
    // The function and trigger names are fixed, so this works once per database: a second call
    // fails because refuse_writes() exists. Deletes don't fire the trigger.
    TestServer::exec(backend.settings().server.database,
                     QStringLiteral("CREATE FUNCTION refuse_writes() RETURNS trigger LANGUAGE plpgsql AS"
                                    " $$BEGIN RAISE EXCEPTION '%1'; END$$;"
                                    " CREATE TRIGGER refuse_writes BEFORE INSERT OR UPDATE ON documents FOR EACH ROW"
                                    " WHEN (NEW.collection = '%2') EXECUTE FUNCTION refuse_writes();")
                         .arg(kRefusedByStore, collection));
    return true;
}

} // namespace vantora::test
