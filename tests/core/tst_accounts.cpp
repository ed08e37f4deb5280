/*
 * Checks the life of an account and of a sign-in on each backend, from creation through sign-in to
 * sign-out, with the errors on the way. A sign-in has two halves, a secret in the token file and
 * its hash in a table, and the tests damage or compare these halves to prove that both are needed.
 * Many tests open a second instance on the same storage, which stands for a restart or for another
 * running program. Helpers such as open(), messageOf() and storedTokenHashes() come from the
 * shared base class.
 */
#include "support/accounts_test_base.h"
#include "support/temp_backend.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

// Creating accounts, signing in and out, and what is kept of a password or a sign-in.
class TestAccounts : public AccountsTestBase
{
    Q_OBJECT

private Q_SLOTS:
    // These are global data rows: every test function runs once for each backend row, combined
    // with its own data rows where it has some.
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { tearDownCase(); }

    void createdAccountHasRandomUidAndIsNotSignedIn();
    void signInIsRememberedAcrossInstances();
    void signInIgnoresLetterCaseOfAddress();
    void signOutInAnotherInstanceEndsSignIn();
    void errorTexts_data();
    void errorTexts();
    void malformedAddressesAreRefused_data();
    void malformedAddressesAreRefused();
    void wellFormedAddressesAreAccepted_data();
    void wellFormedAddressesAreAccepted();
    void emptyPasswordIsRefused();
    void passwordIsStoredNowhere();
    void tokenFileHoldsTheSecretAndTableOnlyItsHash();
    void unusableTokenFileMeansNobodySignedIn_data();
    void unusableTokenFileMeansNobodySignedIn();
};

void TestAccounts::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    // The storage is set up anew for each row and taken down in cleanup(), so the tests can reuse
    // the same addresses without clashing.
    QVERIFY(setUpCase(backend));
}

void TestAccounts::createdAccountHasRandomUidAndIsNotSignedIn()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    const AuthUser bob = accounts->createAccount(bobEmail, bobPassword);

    // The anchors make this a check of the whole uid: exactly 28 ASCII letters or digits.
    static const QRegularExpression uidPattern(QStringLiteral("^[A-Za-z0-9]{28}$"));
    QVERIFY2(uidPattern.match(ann.uid).hasMatch(), qPrintable(ann.uid));
    QVERIFY2(uidPattern.match(bob.uid).hasMatch(), qPrintable(bob.uid));
    QVERIFY(ann.uid != bob.uid);
    QCOMPARE(ann.email, annEmail);
    QCOMPARE(accounts->currentUser(), OptionalUser());
    // Creating an account must not sign anybody in, so there is no token file yet.
    QVERIFY(!QFile::exists(tokenFile()));
    QCOMPARE(accounts->findByEmail(annEmail), OptionalUser(ann));
    // The lookup ignores letter case in the whole address, the part before the at sign included.
    QCOMPARE(accounts->findByEmail(QStringLiteral("BOB@Example.ORG")), OptionalUser(bob));
    QCOMPARE(accounts->findByEmail(QStringLiteral("carl@example.com")), OptionalUser());
}

void TestAccounts::signInIsRememberedAcrossInstances()
{
    // Declared outside the blocks because it is compared after the first instance is gone. Each
    // block ends the life of its instance, so the next one can know the user from storage alone.
    AuthUser ann;
    {
        auto accounts = open();
        ann = accounts->createAccount(annEmail, annPassword);
        QCOMPARE(accounts->signIn(annEmail, annPassword), ann);
        QCOMPARE(accounts->currentUser(), OptionalUser(ann));
    }
    {
        auto restarted = open();
        QCOMPARE(restarted->currentUser(), OptionalUser(ann));
        restarted->signOut();
        QCOMPARE(restarted->currentUser(), OptionalUser());
        QVERIFY(!QFile::exists(tokenFile()));
        QVERIFY(storedTokenHashes().isEmpty());
    }
    // A third instance shows that the sign-out was stored too, and not just noted in the instance
    // that did it.
    QCOMPARE(open()->currentUser(), OptionalUser());
}

void TestAccounts::signInIgnoresLetterCaseOfAddress()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(QStringLiteral("Ann.Smith@Example.com"), annPassword);
    QCOMPARE(accounts->signIn(QStringLiteral("ann.smith@EXAMPLE.COM"), annPassword), ann);
    // Case is ignored for matching only. The account keeps the address as it was written at
    // creation.
    QCOMPARE(accounts->currentUser()->email, QStringLiteral("Ann.Smith@Example.com"));
}

void TestAccounts::signOutInAnotherInstanceEndsSignIn()
{
    auto first = open();
    auto second = open();
    const AuthUser ann = first->createAccount(annEmail, annPassword);
    first->signIn(annEmail, annPassword);
    // The second instance was opened before the account existed, yet it has to see the sign-in. An
    // implementation that reads the user once on opening would fail here and again after the
    // sign-out below.
    QCOMPARE(second->currentUser(), OptionalUser(ann));

    second->signOut();

    QCOMPARE(first->currentUser(), OptionalUser());
}

void TestAccounts::errorTexts_data()
{
    QTest::addColumn<bool>("create"); // else sign in
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");

    // An unknown address and a wrong password give the same text, so the message does not reveal
    // which addresses have accounts.
    QTest::newRow("sign-in, unknown address") << false << bobEmail << annPassword << wrongCredentials;
    QTest::newRow("sign-in, wrong password") << false << annEmail << bobPassword << wrongCredentials;
    QTest::newRow("sign-in, password in other case")
        << false << annEmail << annPassword.toUpper() << wrongCredentials;
    QTest::newRow("sign-in, empty password") << false << annEmail << QString() << wrongCredentials;
    // The format counts before the lookup: an address without an at sign is reported as badly
    // formatted, not as wrong credentials.
    QTest::newRow("sign-in, malformed address")
        << false << QStringLiteral("ann.example.com") << annPassword << badlyFormatted;
    QTest::newRow("create, address in use") << true << annEmail << bobPassword << inUse;
    QTest::newRow("create, address in use in other case")
        << true << QStringLiteral("ANN@Example.Com") << bobPassword << inUse;
}

void TestAccounts::errorTexts()
{
    QFETCH(bool, create);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    auto accounts = open();
    // This account is what the "address in use" rows collide with and what the wrong password rows
    // are tried against.
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);

    const QString message = messageOf([&] {
        if (create)
            accounts->createAccount(email, password);
        else
            accounts->signIn(email, password);
    });

    QCOMPARE(message, expected);
    // Neither a failed creation nor a failed sign-in may leave somebody signed in.
    QCOMPARE(accounts->currentUser(), OptionalUser());
    if (create) // the existing account is untouched
        QCOMPARE(accounts->findByEmail(email), OptionalUser(ann));
}

// Together the rows pin the rule down: one at sign, something before it, a domain with at least
// two labels and none of them empty, and no blanks or control characters anywhere. Blanks at
// either end are refused rather than trimmed.
void TestAccounts::malformedAddressesAreRefused_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("empty") << QString();
    QTest::newRow("no at sign") << QStringLiteral("ann.example.com");
    QTest::newRow("no local part") << QStringLiteral("@example.com");
    QTest::newRow("no domain") << QStringLiteral("ann@");
    QTest::newRow("no top-level domain") << QStringLiteral("ann@example");
    QTest::newRow("trailing dot") << QStringLiteral("ann@example.");
    QTest::newRow("empty label") << QStringLiteral("ann@example..com");
    QTest::newRow("leading dot in domain") << QStringLiteral("ann@.com");
    QTest::newRow("two at signs") << QStringLiteral("ann@home@example.com");
    QTest::newRow("blank inside") << QStringLiteral("ann smith@example.com");
    QTest::newRow("leading blank") << QStringLiteral(" ann@example.com");
    QTest::newRow("trailing blank") << QStringLiteral("ann@example.com ");
    QTest::newRow("tab") << QStringLiteral("ann\t@example.com");
    QTest::newRow("control character") << QStringLiteral("ann\u0001@example.com");
    QTest::newRow("DEL") << QStringLiteral("ann@exam\u007fple.com");
    // This blank lies outside ASCII, so a test for plain spaces and tabs would let it through.
    // Refusing everything outside ASCII is no way out, since accented letters have to be accepted.
    QTest::newRow("no-break space") << QStringLiteral("ann\u00a0@example.com");
}

void TestAccounts::malformedAddressesAreRefused()
{
    QFETCH(QString, email);
    auto accounts = open();
    QCOMPARE(messageOf([&] { accounts->createAccount(email, annPassword); }), badlyFormatted);
    // A refused address must not leave an account behind.
    QCOMPARE(accounts->findByEmail(email), OptionalUser());
}

void TestAccounts::wellFormedAddressesAreAccepted_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("plain") << QStringLiteral("a@b.co");
    QTest::newRow("dots, plus and subdomains")
        << QStringLiteral("first.last+school@mail.example.co.uk");
    QTest::newRow("non-ASCII") << QStringLiteral("zoë@exämple.de");
}

void TestAccounts::wellFormedAddressesAreAccepted()
{
    QFETCH(QString, email);
    auto accounts = open();
    const AuthUser user = accounts->createAccount(email, annPassword);
    // The address comes back exactly as given, with its plus sign, dots and accented letters
    // unchanged.
    QCOMPARE(user.email, email);
    QCOMPARE(accounts->findByEmail(email), OptionalUser(user));
}

void TestAccounts::emptyPasswordIsRefused()
{
    auto accounts = open();
    const QString message = messageOf([&] { accounts->createAccount(annEmail, QString()); });
    QCOMPARE(message, QStringLiteral("The password must not be empty."));
    // The refusal has to come before anything is stored.
    QCOMPARE(accounts->findByEmail(annEmail), OptionalUser());
}

void TestAccounts::passwordIsStoredNowhere()
{
    const QString password = QStringLiteral("Quartz-Zebra-7781");
    // The password could be stored in either encoding, and a search for one would miss the other.
    // Its 17 characters give 17 bytes in UTF-8 and 34 in UTF-16.
    const QList<QByteArray> encodings = {password.toUtf8(),
                                         QByteArray(reinterpret_cast<const char *>(password.utf16()),
                                                    password.size() * 2)};
    auto searchAllFiles = [&] {
        if (m_server) // what the server holds, written out to its files
            TestServer::exec(m_server->name(), QStringLiteral("CHECKPOINT"));
        int searched = 0;
        for (const QString &folder : storageFolders()) {
            // Hidden files and subfolders are included, so that a side file of the database cannot
            // escape the search.
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QByteArray bytes = readAll(path);
                for (const QByteArray &encoded : encodings)
                    QVERIFY2(!bytes.contains(encoded), qPrintable(path));
                ++searched;
            }
        }
        QVERIFY(searched >= 2); // the database and the token file at least
    };

    auto accounts = open();
    accounts->createAccount(annEmail, password);
    accounts->signIn(annEmail, password);
    searchAllFiles(); // with the write-ahead log still present
    // Closing the instance may move data between the files, for example from the log into the
    // database, so the search is repeated afterwards.
    accounts.reset();
    searchAllFiles();
    // No sign-out took place, so the token file has to outlive the instance. This also confirms
    // that it was there to be searched.
    QVERIFY(QFile::exists(tokenFile()));
}

void TestAccounts::tokenFileHoldsTheSecretAndTableOnlyItsHash()
{
    auto accounts = open();
    accounts->createAccount(annEmail, annPassword);
    accounts->signIn(annEmail, annPassword);

    const QByteArray fileContent = readAll(tokenFile());
    // The file holds the token as base64 text, and trimming allows for a line end after it.
    // Decoded, it must be 32 bytes.
    const QByteArray token = QByteArray::fromBase64(fileContent.trimmed());
    QCOMPARE(token.size(), 32);
    const QList<QByteArray> hashes = storedTokenHashes();
    QCOMPARE(hashes.size(), 1);
    QVERIFY(!hashes.first().isEmpty());
    // The table must not hold the token itself, and the next two checks make sure that the file
    // does not hold the hash in either common text form.
    QVERIFY(hashes.first() != token);
    QVERIFY(!fileContent.contains(hashes.first().toBase64()));
    QVERIFY(!fileContent.contains(hashes.first().toHex()));

    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // The mask leaves out the owner's rights, which may be set. Nothing may remain for the group
    // or for others, so no other ordinary user can read or change the token.
    QCOMPARE(QFile::permissions(tokenFile()) & others, QFileDevice::Permissions());
}

void TestAccounts::unusableTokenFileMeansNobodySignedIn_data()
{
    QTest::addColumn<QString>("content"); // "stored hash": the table's value itself

    QTest::newRow("empty") << QString();
    QTest::newRow("not base64") << QStringLiteral("%%% not a token %%%");
    // Valid base64, but it decodes to 16 bytes where a real token has 32.
    QTest::newRow("too short") << QString::fromLatin1(QByteArray(16, 'x').toBase64());
    // The right length this time, so it can fail only because its hash is not in the table.
    QTest::newRow("unknown token") << QString::fromLatin1(QByteArray(32, 'x').toBase64());
    // The real value exists only after the sign-in, so this text is a marker that the test swaps
    // for the stored hash. Knowing the table's content must not be enough to be signed in.
    QTest::newRow("hash copied from the table") << QStringLiteral("stored hash");
}

void TestAccounts::unusableTokenFileMeansNobodySignedIn()
{
    QFETCH(QString, content);
    auto accounts = open();
    accounts->createAccount(annEmail, annPassword);
    accounts->signIn(annEmail, annPassword);
    // The marker is replaced by the stored hash in base64, the same form in which the file holds a
    // real token.
    const QByteArray replacement = content == u"stored hash"
            ? storedTokenHashes().value(0).toBase64()
            : content.toLatin1();

    // Only the file is replaced, and the hash from the sign-in stays in the table. The content of
    // the file alone therefore decides the result.
    QFile file(tokenFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(replacement);
    file.close();

    // The instance that signed in has to notice the changed file too, so it cannot rely on the
    // user it remembers.
    QCOMPARE(accounts->currentUser(), OptionalUser());
    QCOMPARE(open()->currentUser(), OptionalUser());
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"
