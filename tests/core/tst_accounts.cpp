#include "core/backend/backend_error.h"
#include "core/backend/sqlite_accounts.h"
#include "core/backend/sqlite_connection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;

using OptionalUser = std::optional<AuthUser>;

// Argon2id at interactive cost takes a noticeable fraction of a second per password, so
// every test creates only the accounts it needs.
class TestAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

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
    void newSignInReplacesPreviousToken();
    void deletingCurrentUserSignsOutAndNotifies();
    void deletingAnotherUserKeepsSignIn();
    void deletingUnknownAccountFails();
    void accountsAreTiedToOneRecordEach();
    void listenersHearEveryChangeOfCurrentUser();
    void listenerMayQueryAccounts();

private:
    std::unique_ptr<SqliteAccounts> open() const;
    QString tokenFile() const { return QDir(m_profile).filePath(QStringLiteral("session-token")); }
    QList<QByteArray> storedTokenHashes() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_database;
    QString m_profile;
};

namespace {

const QString annEmail = QStringLiteral("ann@example.com");
const QString annPassword = QStringLiteral("Ann's correct horse");
const QString bobEmail = QStringLiteral("bob@example.org");
const QString bobPassword = QStringLiteral("Bob battery staple");

const QString wrongCredentials = QStringLiteral("The email address or the password is wrong.");
const QString inUse = QStringLiteral("The email address is already in use by another account.");
const QString badlyFormatted = QStringLiteral("The email address is badly formatted.");

template<typename Call>
QString errorMessageOf(Call call)
{
    try {
        call();
    } catch (const BackendError &error) {
        return error.message();
    }
    return {};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

void TestAccounts::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = m_dir->filePath(QStringLiteral("data/vantora.sqlite3"));
    m_profile = m_dir->filePath(QStringLiteral("profile"));
}

void TestAccounts::cleanup()
{
    m_dir.reset();
}

std::unique_ptr<SqliteAccounts> TestAccounts::open() const
{
    return std::make_unique<SqliteAccounts>(m_database, m_profile);
}

QList<QByteArray> TestAccounts::storedTokenHashes() const
{
    SqliteConnection connection(m_database);
    SqliteStatement &query = connection.prepare("SELECT token_hash FROM sign_in_tokens");
    QList<QByteArray> hashes;
    while (query.step())
        hashes.append(query.blob(0));
    query.reset();
    return hashes;
}

void TestAccounts::createdAccountHasRandomUidAndIsNotSignedIn()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    const AuthUser bob = accounts->createAccount(bobEmail, bobPassword);

    static const QRegularExpression uidPattern(QStringLiteral("^[A-Za-z0-9]{28}$"));
    QVERIFY2(uidPattern.match(ann.uid).hasMatch(), qPrintable(ann.uid));
    QVERIFY2(uidPattern.match(bob.uid).hasMatch(), qPrintable(bob.uid));
    QVERIFY(ann.uid != bob.uid);
    QCOMPARE(ann.email, annEmail);
    QCOMPARE(accounts->currentUser(), OptionalUser());
    QVERIFY(!QFile::exists(tokenFile()));
    QCOMPARE(accounts->findByEmail(annEmail), OptionalUser(ann));
    QCOMPARE(accounts->findByEmail(QStringLiteral("BOB@Example.ORG")), OptionalUser(bob));
    QCOMPARE(accounts->findByEmail(QStringLiteral("carl@example.com")), OptionalUser());
}

void TestAccounts::signInIsRememberedAcrossInstances()
{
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
    QCOMPARE(open()->currentUser(), OptionalUser());
}

void TestAccounts::signInIgnoresLetterCaseOfAddress()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(QStringLiteral("Ann.Smith@Example.com"), annPassword);
    QCOMPARE(accounts->signIn(QStringLiteral("ann.smith@EXAMPLE.COM"), annPassword), ann);
    QCOMPARE(accounts->currentUser()->email, QStringLiteral("Ann.Smith@Example.com"));
}

void TestAccounts::signOutInAnotherInstanceEndsSignIn()
{
    auto first = open();
    auto second = open();
    const AuthUser ann = first->createAccount(annEmail, annPassword);
    first->signIn(annEmail, annPassword);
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

    QTest::newRow("sign-in, unknown address") << false << bobEmail << annPassword << wrongCredentials;
    QTest::newRow("sign-in, wrong password") << false << annEmail << bobPassword << wrongCredentials;
    QTest::newRow("sign-in, password in other case")
        << false << annEmail << annPassword.toUpper() << wrongCredentials;
    QTest::newRow("sign-in, empty password") << false << annEmail << QString() << wrongCredentials;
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
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);

    const QString message = errorMessageOf([&] {
        if (create)
            accounts->createAccount(email, password);
        else
            accounts->signIn(email, password);
    });

    QCOMPARE(message, expected);
    QCOMPARE(accounts->currentUser(), OptionalUser());
    if (create) // the existing account is untouched
        QCOMPARE(accounts->findByEmail(email), OptionalUser(ann));
}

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
    QTest::newRow("no-break space") << QStringLiteral("ann\u00a0@example.com");
}

void TestAccounts::malformedAddressesAreRefused()
{
    QFETCH(QString, email);
    auto accounts = open();
    QCOMPARE(errorMessageOf([&] { accounts->createAccount(email, annPassword); }), badlyFormatted);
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
    QCOMPARE(user.email, email);
    QCOMPARE(accounts->findByEmail(email), OptionalUser(user));
}

void TestAccounts::emptyPasswordIsRefused()
{
    auto accounts = open();
    const QString message = errorMessageOf([&] { accounts->createAccount(annEmail, QString()); });
    QCOMPARE(message, QStringLiteral("The password must not be empty."));
    QCOMPARE(accounts->findByEmail(annEmail), OptionalUser());
}

void TestAccounts::passwordIsStoredNowhere()
{
    const QString password = QStringLiteral("Quartz-Zebra-7781");
    const QList<QByteArray> encodings = {password.toUtf8(),
                                         QByteArray(reinterpret_cast<const char *>(password.utf16()),
                                                    password.size() * 2)};
    auto searchAllFiles = [&] {
        QDirIterator it(m_dir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int searched = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray bytes = readAll(path);
            for (const QByteArray &encoded : encodings)
                QVERIFY2(!bytes.contains(encoded), qPrintable(path));
            ++searched;
        }
        QVERIFY(searched >= 2); // the database and the token file at least
    };

    auto accounts = open();
    accounts->createAccount(annEmail, password);
    accounts->signIn(annEmail, password);
    searchAllFiles(); // with the write-ahead log still present
    accounts.reset();
    searchAllFiles();
    QVERIFY(QFile::exists(tokenFile()));
}

void TestAccounts::tokenFileHoldsTheSecretAndTableOnlyItsHash()
{
    auto accounts = open();
    accounts->createAccount(annEmail, annPassword);
    accounts->signIn(annEmail, annPassword);

    const QByteArray fileContent = readAll(tokenFile());
    const QByteArray token = QByteArray::fromBase64(fileContent.trimmed());
    QCOMPARE(token.size(), 32);
    const QList<QByteArray> hashes = storedTokenHashes();
    QCOMPARE(hashes.size(), 1);
    QVERIFY(!hashes.first().isEmpty());
    QVERIFY(hashes.first() != token);
    QVERIFY(!fileContent.contains(hashes.first().toBase64()));
    QVERIFY(!fileContent.contains(hashes.first().toHex()));

    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(tokenFile()) & others, QFileDevice::Permissions());
}

void TestAccounts::unusableTokenFileMeansNobodySignedIn_data()
{
    QTest::addColumn<QString>("content"); // "stored hash": the table's value itself

    QTest::newRow("empty") << QString();
    QTest::newRow("not base64") << QStringLiteral("%%% not a token %%%");
    QTest::newRow("too short") << QString::fromLatin1(QByteArray(16, 'x').toBase64());
    QTest::newRow("unknown token") << QString::fromLatin1(QByteArray(32, 'x').toBase64());
    QTest::newRow("hash copied from the table") << QStringLiteral("stored hash");
}

void TestAccounts::unusableTokenFileMeansNobodySignedIn()
{
    QFETCH(QString, content);
    auto accounts = open();
    accounts->createAccount(annEmail, annPassword);
    accounts->signIn(annEmail, annPassword);
    const QByteArray replacement = content == u"stored hash"
            ? storedTokenHashes().value(0).toBase64()
            : content.toLatin1();

    QFile file(tokenFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(replacement);
    file.close();

    QCOMPARE(accounts->currentUser(), OptionalUser());
    QCOMPARE(open()->currentUser(), OptionalUser());
}

void TestAccounts::newSignInReplacesPreviousToken()
{
    auto accounts = open();
    accounts->createAccount(annEmail, annPassword);
    const AuthUser bob = accounts->createAccount(bobEmail, bobPassword);
    accounts->signIn(annEmail, annPassword);
    const QByteArray firstToken = readAll(tokenFile());

    accounts->signIn(bobEmail, bobPassword);

    QCOMPARE(accounts->currentUser(), OptionalUser(bob));
    QVERIFY(readAll(tokenFile()) != firstToken);
    QCOMPARE(storedTokenHashes().size(), 1);
}

void TestAccounts::deletingCurrentUserSignsOutAndNotifies()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    accounts->signIn(annEmail, annPassword);
    QList<OptionalUser> heard;
    accounts->addUserListener([&](const OptionalUser &user) { heard.append(user); });

    accounts->deleteAccount(ann.uid);

    QCOMPARE(heard, QList<OptionalUser>{OptionalUser()});
    QCOMPARE(accounts->currentUser(), OptionalUser());
    QCOMPARE(accounts->findByEmail(annEmail), OptionalUser());
    QVERIFY(!QFile::exists(tokenFile()));
    QVERIFY(storedTokenHashes().isEmpty());
    QCOMPARE(errorMessageOf([&] { accounts->signIn(annEmail, annPassword); }), wrongCredentials);
    QCOMPARE(open()->currentUser(), OptionalUser());
}

void TestAccounts::deletingAnotherUserKeepsSignIn()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    const AuthUser bob = accounts->createAccount(bobEmail, bobPassword);
    accounts->signIn(annEmail, annPassword);
    QList<OptionalUser> heard;
    accounts->addUserListener([&](const OptionalUser &user) { heard.append(user); });

    accounts->deleteAccount(bob.uid);

    QVERIFY(heard.isEmpty());
    QCOMPARE(accounts->currentUser(), OptionalUser(ann));
    QCOMPARE(accounts->findByEmail(bobEmail), OptionalUser());
    // The address is free again.
    QVERIFY(accounts->createAccount(bobEmail, bobPassword).uid != bob.uid);
}

void TestAccounts::deletingUnknownAccountFails()
{
    auto accounts = open();
    const QString message = errorMessageOf([&] { accounts->deleteAccount(QStringLiteral("nobody")); });
    QVERIFY2(message.contains(QLatin1String("nobody")), qPrintable(message));
}

void TestAccounts::accountsAreTiedToOneRecordEach()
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

    QVERIFY(errorMessageOf([&] { accounts->linkRecord(QStringLiteral("nobody"), first); }).contains(u"nobody"));
    QCOMPARE(accounts->findByRecord(first), OptionalUser());

    accounts->deleteAccount(bob.uid);
    QCOMPARE(accounts->findByRecord(second), OptionalUser());
    QCOMPARE(accounts->recordOf(bob.uid), std::optional<QString>());
}

void TestAccounts::listenersHearEveryChangeOfCurrentUser()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    const AuthUser bob = accounts->createAccount(bobEmail, bobPassword);
    QList<OptionalUser> first;
    QList<OptionalUser> second;
    accounts->addUserListener([&](const OptionalUser &user) { first.append(user); });
    const int secondId = accounts->addUserListener([&](const OptionalUser &user) { second.append(user); });

    accounts->signIn(annEmail, annPassword);
    accounts->signIn(bobEmail, bobPassword);
    accounts->signOut();
    accounts->signOut(); // nobody was signed in: no change
    QVERIFY_THROWS_EXCEPTION(BackendError, accounts->signIn(annEmail, bobPassword));
    accounts->removeUserListener(secondId);
    accounts->signIn(annEmail, annPassword);

    const QList<OptionalUser> expected = {ann, bob, OptionalUser(), ann};
    QCOMPARE(first, expected);
    QCOMPARE(second, expected.mid(0, 3));
}

void TestAccounts::listenerMayQueryAccounts()
{
    auto accounts = open();
    const AuthUser ann = accounts->createAccount(annEmail, annPassword);
    QList<OptionalUser> seenInside;
    accounts->addUserListener([&](const OptionalUser &) {
        seenInside.append(accounts->currentUser());
        accounts->addUserListener([](const OptionalUser &) {});
    });

    accounts->signIn(annEmail, annPassword);
    accounts->signOut();

    QCOMPARE(seenInside, (QList<OptionalUser>{ann, OptionalUser()}));
}

QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"
