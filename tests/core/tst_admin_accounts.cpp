/*
 * Runs the admin tool on a temporary backend and checks which accounts and documents it leaves,
 * both when an administrator is added and when the demo fails, is killed or succeeds. init builds
 * a new TempBackend for the backend kind of the current global row, and cleanup drops it after the
 * test. A test prepares accounts in this process, runs the tool on the same backend, then reads
 * the result back through m_backend.
 */
#include "core/services/firebase_connect.h"
#include "support/admin_tool.h"
#include "support/helper_process.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QRandomGenerator>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString kDemoAdmin = s("admin@demo-school.test");
const QString kDemoTeacher = s("samia@demo-school.test");

} // namespace

// Administrators and the demo school: the accounts the tool creates or changes, on the
// embedded store and on a server.
class AdminAccountsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { m_backend.reset(); }

    void addingAnExistingAccountGivesItThePasswordTyped();
    void demoFailingPartWayLeavesNothingAndCanRunAgain();
    void demoKilledPartWayLeavesAllOrNothing();

private:
    bool storeIsEmpty();
    std::unique_ptr<TempBackend> m_backend;
};

void AdminAccountsTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
}

bool AdminAccountsTest::storeIsEmpty()
{
    return await(m_backend->app().run([](BackendApp &a) { return a.store().allDocuments(); })).isEmpty();
}

void AdminAccountsTest::addingAnExistingAccountGivesItThePasswordTyped()
{
    // A teacher's account starts with the deployment's shared initial password.
    const QString email = s("teacher@school.test");
    m_backend->createAccount(email);
    m_backend->signIn(email);
    QVERIFY(m_backend->currentUser());

    const AdminOutcome added = runAdmin(*m_backend, {s("admin"), s("add"), email}, "Typed-Secret-42\n");
    QCOMPARE(added.exitCode, 0);
    QVERIFY2(added.out.contains(s("Added administrator")), qPrintable(added.out));
    QVERIFY2(added.out.contains(s("now has the password typed")), qPrintable(added.out));

    FirebaseConnect service;
    QVERIFY(!m_backend->currentUser()); // the sign-in made with the shared password is over
    // failureOf gives an empty string for a sign-in that worked, so this line expects some text
    // and the next one expects none.
    QVERIFY(!failureOf(service.signIn(email, kInitialPassword)).isEmpty());
    QCOMPARE(failureOf(service.signIn(email, s("Typed-Secret-42"))), QString());
    QCOMPARE(await(service.getAdminEmails()), QStringList{email});

    // An address without an account has no earlier password to replace, so the note about it must
    // be missing.
    const AdminOutcome fresh = runAdmin(*m_backend, {s("admin"), s("add"), s("new@school.test")}, "Another-Secret-7\n");
    QCOMPARE(fresh.exitCode, 0);
    QVERIFY2(!fresh.out.contains(s("now has the password typed")), qPrintable(fresh.out));
}

void AdminAccountsTest::demoFailingPartWayLeavesNothingAndCanRunAgain()
{
    // The demo administrator's address already has an account: the demo fails on it
    // last, after every teacher's and parent's account.
    const AuthUser taken = m_backend->createAccount(kDemoAdmin);
    const AdminOutcome failed = runAdmin(*m_backend, {s("demo")});
    QCOMPARE(failed.exitCode, 1);
    QVERIFY2(failed.err.contains(kDemoAdmin) && failed.err.contains(s("already in use")), qPrintable(failed.err));
    // The account made above is not a document, so the store counts as empty while that account
    // still exists.
    QVERIFY(storeIsEmpty());
    QVERIFY(!m_backend->findAccount(kDemoTeacher));

    // With the blocking account gone, the same command must succeed, which it could not if the
    // failed run had left other addresses taken.
    await(m_backend->app().run([uid = taken.uid](BackendApp &a) { a.accounts().deleteAccount(uid); }));
    const AdminOutcome again = runAdmin(*m_backend, {s("demo")});
    QCOMPARE(again.exitCode, 0);
    QVERIFY(m_backend->findAccount(kDemoAdmin));
    QVERIFY(m_backend->findAccount(kDemoTeacher));
    QVERIFY(!m_backend->all(s("Student")).isEmpty());
}

void AdminAccountsTest::demoKilledPartWayLeavesAllOrNothing()
{
    m_backend->app().waitForIdle();
    const auto demo = HelperProcess::admin({s("--settings"), m_backend->settingsFile(), s("demo")});
    QVERIFY(demo->process().waitForStarted());
    // bounded leaves out its upper end, so the kill comes after 200 to 1999 ms. The point it hits
    // differs from run to run, and the checks below accept either outcome.
    QTest::qWait(QRandomGenerator::global()->bounded(200, 2000));
    demo->kill();

    // Student documents decide which outcome it was, and both accounts and the whole store must
    // then agree. Students without the teacher's account, for example, fail the second comparison.
    const bool seeded = !m_backend->all(s("Student")).isEmpty();
    QCOMPARE(m_backend->findAccount(kDemoAdmin).has_value(), seeded);
    QCOMPARE(m_backend->findAccount(kDemoTeacher).has_value(), seeded);
    QCOMPARE(storeIsEmpty(), !seeded);
    // A second demo on a seeded store is refused, so the rerun is tried only when nothing was
    // left.
    if (!seeded)
        QCOMPARE(runAdmin(*m_backend, {s("demo")}).exitCode, 0);
}

QTEST_GUILESS_MAIN(AdminAccountsTest)
#include "tst_admin_accounts.moc"
