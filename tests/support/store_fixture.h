#pragma once

#include "core/backend/document_store.h"
#include "core/backend/server_settings.h"

#include <QMetaType>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

Q_DECLARE_METATYPE(vantora::BackendKind)

namespace vantora::test {

// One store for a table of store tests, on either backend: the embedded store in a
// folder, or a fresh database of the test server. What the tests must do behind the
// store's back (damage a document, read a plan, change the schema version) differs.
class StoreFixture
{
public:
    virtual ~StoreFixture() = default;

    // Adds the global "backend" column, one row per backend, for initTestCase_data().
    static void addBackendRows();
    // The fixture of a backend; a test of the server backend first checks that the test
    // server runs (VANTORA_NEED_TEST_SERVER).
    static std::unique_ptr<StoreFixture> create(BackendKind kind, const QString &folder);

    // A new store over the same data, with its own connection.
    virtual std::unique_ptr<DocumentStore> open() = 0;
    // Replaces the stored bytes of every document of the collection by damaged ones.
    virtual void damageCollection(const QString &collection) = 0;
    // The store's plan for the query, one line per step.
    virtual QStringList queryPlan(DocumentStore &store, const Query &query) = 0;
    // What is wrong with the plan (a step that scans or sorts a whole table), if anything.
    virtual QString planFault(const QStringList &plan) = 0;
    virtual void setSchemaVersion(int version) = 0;
    // Empties the search index and marks it as built by other rules, as in a store of an
    // older version.
    virtual void forgetSearchIndex() = 0;
    // Makes the stores' news of changed documents fail, as when the file's log can't be
    // read (embedded) or every connection to the server drops (server); then mends it.
    virtual void loseChangeNews() = 0;
    virtual void mendChangeNews() = 0;
};

// A fresh store of either backend in a folder of its own, for a test's init(); the
// store goes first, then the fixture, then the folder.
struct StoreUnderTest
{
    explicit StoreUnderTest(BackendKind kind)
        : fixture(StoreFixture::create(kind, folder.path())), store(fixture->open()) {}

    QTemporaryDir folder;
    std::unique_ptr<StoreFixture> fixture;
    std::unique_ptr<DocumentStore> store;
};

} // namespace vantora::test
