/*
 * Checks how accounts change over time: a second sign-in, deletion, the link between an account
 * and a record, and the calls made to listeners. Each test opens accounts on a freshly set up
 * backend, makes a change, then compares what the instance reports with what is stored in the
 * token file and the table of token hashes. Several tests open a second instance to prove that the
 * result was stored and is not just remembered by the first.
 */
#include "core/backend/backend_error.h"
#include "support/accounts_test_base.h"
#include "support/temp_backend.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;

// A new sign-in, deleted accounts, the ties of accounts to records, and who hears of it.
class TestAccountChanges : public AccountsTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { tearDownCase(); }

    void newSignInReplacesPreviousToken();
    void deletingCurrentUserSignsOutAndNotifies();
    void deletingAnotherUserKeepsSignIn();
    void deletingUnknownAccountFails();
    void accountsAreTiedToOneRecordEach();
    void listenersHearEveryChangeOfCurrentUser();
    void listenerMayQueryAccounts();
};

// Runs before every test function and data row. When the set-up fails here, QtTest does not run
// the test function itself.
void TestAccountChanges::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    QVERIFY(setUpCase(backend));
}

void TestAccountChanges::newSignInReplacesPreviousToken()
{
    auto accounts = open();
    accounts->createAccount(annEmail, annPassword);
    const AuthUser bob = accounts->createAccount(bobEmail, bobPassword);
    accounts->signIn(annEmail, annPassword);
    const QByteArray firstToken = readAll(tokenFile());

    // There is no sign-out in between: the second sign-in alone has to replace the token file and
    // drop Ann's stored hash, which leaves one hash instead of two.
    accounts->signIn(bobEmail, bobPassword);

    QCOMPARE(accounts->currentUser(), OptionalUser(bob));
    QVERIFY(readAll(tokenFile()) != firstToken);
    QCOMPARE(storedTokenHashes().size(), 1);
}

void TestAccountChanges::deletingCurrentUserSignsOutAndNotifies()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    accounts->signIn(annEmail, annPassword);
    QList<OptionalUser> heard;
    // Added after the sign-in, so the list holds nothing but what the deletion causes.
    accounts->addUserListener([&](const OptionalUser &user) { heard.append(user); });

    accounts->deleteAccount(ann.uid);

    // One call with an empty user is expected, neither none nor a repeated one.
    QCOMPARE(heard, QList<OptionalUser>{OptionalUser()});
    QCOMPARE(accounts->currentUser(), OptionalUser());
    QCOMPARE(accounts->findByEmail(annEmail), OptionalUser());
    QVERIFY(!QFile::exists(tokenFile()));
    QVERIFY(storedTokenHashes().isEmpty());
    // A deleted account fails with the same text as a wrong password, so the message does not tell
    // that the account is gone.
    QCOMPARE(messageOf([&] { accounts->signIn(annEmail, annPassword); }), wrongCredentials);
    // A fresh instance has to agree, which shows that the sign-in was not kept in storage.
    QCOMPARE(open()->currentUser(), OptionalUser());
}

void TestAccountChanges::deletingAnotherUserKeepsSignIn()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    const AuthUser bob = accounts->createAccount(bobEmail, bobPassword);
    accounts->signIn(annEmail, annPassword);
    QList<OptionalUser> heard;
    accounts->addUserListener([&](const OptionalUser &user) { heard.append(user); });

    // Bob is not the current user, so his deletion must not reach the listeners or touch Ann's
    // sign-in.
    accounts->deleteAccount(bob.uid);

    QVERIFY(heard.isEmpty());
    QCOMPARE(accounts->currentUser(), OptionalUser(ann));
    QCOMPARE(accounts->findByEmail(bobEmail), OptionalUser());
    // The address is free again.
    QVERIFY(accounts->createAccount(bobEmail, bobPassword).uid != bob.uid);
}

void TestAccountChanges::deletingUnknownAccountFails()
{
    auto accounts = open();
    const QString message = messageOf([&] { accounts->deleteAccount(QStringLiteral("nobody")); });
    // The unknown uid has to appear in the error text, so that the caller can see which one was
    // meant.
    QVERIFY2(message.contains(QLatin1String("nobody")), qPrintable(message));
}

// The tie is one to one and is read from both sides. With t1 and t2, Ann moves from t1 to t2, then
// Bob takes t2, which leaves Ann with no record and t1 free.
void TestAccountChanges::accountsAreTiedToOneRecordEach()
{
    const QString first = QStringLiteral("Teacher/t1");
    const QString second = QStringLiteral("Teacher/t2");
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    const AuthUser bob = accounts->createAccount(bobEmail, bobPassword);
    QCOMPARE(accounts->findByRecord(first), OptionalUser());
    QCOMPARE(accounts->recordOf(ann.uid), std::optional<QString>());

    accounts->linkRecord(ann.uid, first);
    QCOMPARE(accounts->findByRecord(first), OptionalUser(ann));
    QCOMPARE(accounts->recordOf(ann.uid), std::optional(first));
    // Kept in the file, not in the instance.
    QCOMPARE(open()->findByRecord(first), OptionalUser(ann));

    // A new tie of the account replaces its old one...
    accounts->linkRecord(ann.uid, second);
    QCOMPARE(accounts->findByRecord(first), OptionalUser());
    QCOMPARE(accounts->findByRecord(second), OptionalUser(ann));
    // ...and so does a new tie of the record.
    accounts->linkRecord(bob.uid, second);
    QCOMPARE(accounts->findByRecord(second), OptionalUser(bob));
    QCOMPARE(accounts->recordOf(ann.uid), std::optional<QString>());

    // A failed link must leave no trace, so the record named in it is still untied afterwards.
    QVERIFY(messageOf([&] { accounts->linkRecord(QStringLiteral("nobody"), first); }).contains(u"nobody"));
    QCOMPARE(accounts->findByRecord(first), OptionalUser());

    // Deleting the account also removes its tie, otherwise the record would point to a user who no
    // longer exists.
    accounts->deleteAccount(bob.uid);
    QCOMPARE(accounts->findByRecord(second), OptionalUser());
    QCOMPARE(accounts->recordOf(bob.uid), std::optional<QString>());
}

void TestAccountChanges::listenersHearEveryChangeOfCurrentUser()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    const AuthUser bob = accounts->createAccount(bobEmail, bobPassword);
    QList<OptionalUser> first;
    QList<OptionalUser> second;
    accounts->addUserListener([&](const OptionalUser &user) { first.append(user); });
    // The id is kept because this listener is removed before the last sign-in, while the first one
    // stays.
    const int secondId = accounts->addUserListener([&](const OptionalUser &user) { second.append(user); });

    accounts->signIn(annEmail, annPassword);
    accounts->signIn(bobEmail, bobPassword);
    accounts->signOut();
    accounts->signOut(); // nobody was signed in: no change
    // Bob's password does not fit Ann's address. The failed attempt has to throw without calling a
    // listener.
    QVERIFY_THROWS_EXCEPTION(BackendError, accounts->signIn(annEmail, bobPassword));
    accounts->removeUserListener(secondId);
    accounts->signIn(annEmail, annPassword);

    // Going straight from Ann to Bob gives no empty user in between. The first list gets all four
    // entries, and the second stops after three because its listener was removed before Ann signed
    // in again.
    const QList<OptionalUser> expected = {ann, bob, OptionalUser(), ann};
    QCOMPARE(first, expected);
    QCOMPARE(second, expected.mid(0, 3));
}

void TestAccountChanges::listenerMayQueryAccounts()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    QList<OptionalUser> seenInside;
    // The listener calls back into the object that is notifying it, both to query and to add
    // another listener. A lock held during the calls, or a loop over the live listener list, could
    // hang or break here.
    accounts->addUserListener([&](const OptionalUser &) {
        seenInside.append(accounts->currentUser());
        accounts->addUserListener([](const OptionalUser &) {});
    });

    accounts->signIn(annEmail, annPassword);
    accounts->signOut();

    // Seeing Ann and then nobody proves that the current user is already updated when the
    // listeners are called.
    QCOMPARE(seenInside, (QList<OptionalUser>{ann, OptionalUser()}));
}

QTEST_GUILESS_MAIN(TestAccountChanges)
#include "tst_account_changes.moc"
