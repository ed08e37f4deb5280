/*
 * Gives store tests one set of operations over two backends, so the same test runs on an SQLite
 * file and on a PostgreSQL database. create() picks the fixture, and open() makes stores over its
 * data. The methods that damage or alter that data use a raw connection of their own, past any
 * open store, and rely on the table and column names of the schema. Stores should go before their
 * fixture, since the server one drops its database when destroyed.
 */
#include "support/store_fixture.h"

#include "core/backend/server/postgres_connection.h"
#include "core/backend/server/postgres_document_store.h"
#include "core/backend/server/postgres_schema.h"
#include "core/backend/sqlite/sqlite_connection.h"
#include "core/backend/sqlite/sqlite_document_store.h"
#include "support/test_server.h"

#include <QDir>
#include <QTest>

#include <algorithm>

namespace vantora::test {

namespace {

const QByteArray damagedBytes("\x01\xff", 2);

class EmbeddedFixture : public StoreFixture
{
public:
    explicit EmbeddedFixture(const QString &folder) : m_path(QDir(folder).filePath(QStringLiteral("store.db"))) {}

    std::unique_ptr<DocumentStore> open() override { return std::make_unique<SqliteDocumentStore>(m_path); }

    void damageCollection(const QString &collection) override
    {
        SqliteConnection raw(m_path);
        raw.prepare("UPDATE documents SET data = ?1 WHERE collection = ?2").bindBlob(1, damagedBytes).bind(2, collection).run();
    }

    QStringList queryPlan(DocumentStore &store, const Query &query) override
    {
        // The cast to a reference throws std::bad_cast when the store belongs to the other
        // backend.
        return dynamic_cast<SqliteDocumentStore &>(store).queryPlan(query);
    }

    QString planFault(const QStringList &plan) override
    {
        // SQLite reports a full read as a step starting with SCAN, and a sort that no index serves
        // as USE TEMP B-TREE. The first such step is returned as the fault.
        for (const QString &step : plan)
            if (step.startsWith(QLatin1String("SCAN")) || step.contains(QLatin1String("TEMP B-TREE")))
                return step;
        // A plan without scans must also show that it reaches the documents, so an empty plan is a
        // fault too. SQLite names a table by its alias, hence "SEARCH d "; the closing space keeps
        // out longer names that begin with d.
        const bool readsDocumentsByKey = std::any_of(plan.cbegin(), plan.cend(), [](const QString &step) {
            return step.contains(QLatin1String("documents")) || step.startsWith(QLatin1String("SEARCH d "));
        });
        return readsDocumentsByKey ? QString() : QStringLiteral("the documents are not read by their key");
    }

    // This is an update, so it changes nothing while meta has no schema_version row.
    void setSchemaVersion(int version) override
    {
        SqliteConnection raw(m_path);
        raw.prepare("UPDATE meta SET value = ?1 WHERE key = 'schema_version'").bind(1, qint64(version)).run();
    }

    void forgetSearchIndex() override
    {
        SqliteConnection raw(m_path);
        raw.exec("DELETE FROM search_tokens");
        raw.exec("DELETE FROM meta WHERE key = 'search_index'");
    }

    void loseChangeNews() override
    {
        SqliteConnection raw(m_path);
        // Renaming keeps the logged rows, so mendChangeNews() brings them back with the table. The
        // two calls must alternate, as each needs the name the other leaves.
        raw.exec("ALTER TABLE document_changes RENAME TO document_changes_away");
    }

    void mendChangeNews() override
    {
        SqliteConnection raw(m_path);
        raw.exec("ALTER TABLE document_changes_away RENAME TO document_changes");
    }

private:
    QString m_path;
};

class ServerFixture : public StoreFixture
{
public:
    std::unique_ptr<DocumentStore> open() override
    {
        return std::make_unique<PostgresDocumentStore>(PostgresSchema::openConnection(m_database.settings()));
    }

    void damageCollection(const QString &collection) override
    {
        PostgresConnection raw(m_database.settings());
        raw.exec("UPDATE documents SET data = $1 WHERE collection = $2",
                 PostgresParams().bytes(damagedBytes).text(collection));
    }

    QStringList queryPlan(DocumentStore &store, const Query &query) override
    {
        return dynamic_cast<PostgresDocumentStore &>(store).queryPlan(query);
    }

    // The plan is made with sequential scans disabled: one that remains has no index.
    QString planFault(const QStringList &plan) override
    {
        // Only scans count here; unlike the embedded check, a sort is not reported.
        for (const QString &step : plan)
            if (step.contains(QLatin1String("Seq Scan")))
                return step;
        return QString();
    }

    void setSchemaVersion(int version) override
    {
        PostgresConnection raw(m_database.settings());
        raw.exec("UPDATE meta SET value = $1 WHERE key = 'schema_version'",
                 PostgresParams().text(QString::number(version)));
    }

    void forgetSearchIndex() override
    {
        PostgresConnection raw(m_database.settings());
        raw.exec("DELETE FROM search_tokens");
        raw.exec("DELETE FROM meta WHERE key = 'search_index'");
    }

    void loseChangeNews() override
    {
        PostgresConnection raw(m_database.settings());
        // Ends every session on this database but the one asking. The call only signals them, so
        // they may last a moment longer.
        raw.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                 " WHERE datname = current_database() AND pid <> pg_backend_pid()");
    }

    // Nothing needs undoing, as the server itself kept running and takes new connections.
    void mendChangeNews() override {}

private:
    TestDatabase m_database;
};

} // namespace

void StoreFixture::addBackendRows()
{
    QTest::addColumn<BackendKind>("backend");
    QTest::newRow("embedded") << BackendKind::Embedded;
    QTest::newRow("server") << BackendKind::Server;
}

std::unique_ptr<StoreFixture> StoreFixture::create(BackendKind kind, const QString &folder)
{
    if (kind == BackendKind::Embedded)
        return std::make_unique<EmbeddedFixture>(folder);
    // The server fixture creates its database on construction, so the test server must be running
    // by now. It has no use for the folder.
    return std::make_unique<ServerFixture>();
}

} // namespace vantora::test
