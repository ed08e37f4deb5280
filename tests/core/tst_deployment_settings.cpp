/*
 * Checks how DeploymentSettings travels between memory and a JSON file: saving, loading, the
 * defaults, the resolving of paths and the errors raised for bad input. The tests work in a
 * temporary folder that is new for every run of a test function, and they usually put a file there
 * with writeSettings and load it back. Failures arrive as a BackendError, whose message
 * errorMessageOf turns into a string to compare. The environment variable VANTORA_SETTINGS and
 * Qt's standard paths are state of the whole process, so the setup and cleanup slots keep both
 * under control.
 */
#include "core/backend/backend_error.h"
#include "core/backend/deployment_settings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantora;

// Qt Test fills the table of a test from the slot with the same name plus "_data", then runs the
// test once per row. init() and cleanup() surround every single row, so rows share neither files
// nor environment.
class TestDeploymentSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void saveAndLoadRoundTrip();
    void savedFileIsPrivateAndHasEveryKey();
    void filePathFollowsEnvironment_data();
    void filePathFollowsEnvironment();
    void loadDefaultReadsFileNamedByEnvironment();
    void absentValuesTakeDefaults();
    void directoriesAreResolved_data();
    void directoriesAreResolved();
    void schoolIdentity_data();
    void schoolIdentity();
    void schoolIdentityIsSavedWhenSet();
    void missingFileIsReported();
    void malformedJsonIsReported_data();
    void malformedJsonIsReported();
    void nonTextValueIsReported_data();
    void nonTextValueIsReported();
    void currencyIsReadWithItsDefaults_data();
    void currencyIsReadWithItsDefaults();

private:
    // Overwrites the same deployment.json on each call, so a test holds at most one such file at a
    // time.
    QString writeSettings(const QByteArray &json);

    // Created in init() and dropped in cleanup(). It is null outside a running test, so the
    // helpers that use it can't be called from initTestCase() or from a "_data" slot.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The same text is typed out again inside the raw JSON rows below, because a raw literal can't
// take in a constant. Change them together, or the check that an error message hides the password
// passes without testing anything.
const QString secret = QStringLiteral("Initial-Secret-4242");

// Returns an empty string when the call throws nothing, so a load that wrongly succeeds fails the
// comparison with the expected message. Exceptions of other types aren't caught here and end the
// test as unexpected.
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

// Asks for the location at each call instead of keeping it in a constant: a constant would be set
// before initTestCase() turns the test mode on and would name the user's real folder.
QString dataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace

void TestDeploymentSettings::initTestCase()
{
    // Moves the standard locations to ones meant for tests, so that the default paths computed
    // here don't point at the settings and data of the person running them.
    QStandardPaths::setTestModeEnabled(true);
}

void TestDeploymentSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A value inherited from the shell that starts the tests would otherwise decide filePath() and
    // loadDefault().
    qunsetenv("VANTORA_SETTINGS");
}

void TestDeploymentSettings::cleanup()
{
    // Repeated here so that a value set by the last test doesn't outlive it. Resetting m_dir then
    // deletes the folder with all that was written in it.
    qunsetenv("VANTORA_SETTINGS");
    m_dir.reset();
}

QString TestDeploymentSettings::writeSettings(const QByteArray &json)
{
    const QString path = m_dir->filePath(QStringLiteral("deployment.json"));
    QFile file(path);
    // A short write counts as a failure too. qFatal is used since the QVERIFY macros leave with a
    // plain return, which a function returning a QString can't do.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
        qFatal("cannot write the settings file");
    // The file is closed as it goes out of scope, which flushes its buffer, so the caller can load
    // the path at once.
    return path;
}

void TestDeploymentSettings::saveAndLoadRoundTrip()
{
    // Each field gets a value of its own, so two keys swapped in save() or load() show up as a
    // mismatch.
    DeploymentSettings saved;
    saved.apiKey = QStringLiteral("key-1");
    saved.appId = QStringLiteral("app-2");
    saved.messagingSenderId = QStringLiteral("sender-3");
    saved.projectId = QStringLiteral("project-4");
    saved.storageBucket = QStringLiteral("bucket-5");
    saved.initialAccountPassword = secret;
    saved.defaultPictureUrl = QStringLiteral("https://pictures.example/default.png");
    saved.placeholderPictureUrl = QStringLiteral("qrc:/placeholder.svg");
    // The umlaut shows that text outside ASCII survives the way to the file and back.
    saved.windowTitle = QStringLiteral("Sprachschule Müller");
    // Both directories are absolute, since load() resolves relative ones against the folder of the
    // settings file and the comparison below would then fail.
    saved.dataDirectory = m_dir->filePath(QStringLiteral("data"));
    saved.profileDirectory = m_dir->filePath(QStringLiteral("profiles/ann"));
    // "new folder" doesn't exist yet, so save() has to create the parent folder itself.
    const QString path = m_dir->filePath(QStringLiteral("new folder/deployment.json"));

    saved.save(path);
    const DeploymentSettings loaded = DeploymentSettings::load(path);

    QCOMPARE(loaded.apiKey, saved.apiKey);
    QCOMPARE(loaded.appId, saved.appId);
    QCOMPARE(loaded.messagingSenderId, saved.messagingSenderId);
    QCOMPARE(loaded.projectId, saved.projectId);
    QCOMPARE(loaded.storageBucket, saved.storageBucket);
    QCOMPARE(loaded.initialAccountPassword, saved.initialAccountPassword);
    QCOMPARE(loaded.defaultPictureUrl, saved.defaultPictureUrl);
    QCOMPARE(loaded.placeholderPictureUrl, saved.placeholderPictureUrl);
    QCOMPARE(loaded.windowTitle, saved.windowTitle);
    QCOMPARE(loaded.dataDirectory, saved.dataDirectory);
    QCOMPARE(loaded.profileDirectory, saved.profileDirectory);
    // The database and the storage folder have no keys of their own; both are derived from
    // dataDirectory.
    QCOMPARE(loaded.databasePath(), saved.dataDirectory + QStringLiteral("/vantora.sqlite3"));
    QCOMPARE(loaded.storageDirectory(), saved.dataDirectory + QStringLiteral("/storage"));
}

void TestDeploymentSettings::savedFileIsPrivateAndHasEveryKey()
{
    DeploymentSettings settings;
    settings.initialAccountPassword = secret;
    const QString path = m_dir->filePath(QStringLiteral("deployment.json"));
    settings.save(path);

    // Only the read and write bits of group and others are looked at. The owner's bits are left
    // out of the mask, as they may differ without harm to the test.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Parses the file directly instead of calling load(), which would fill in defaults and hide a
    // key that was never written.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    QStringList keys = object.keys();
    keys.sort();
    // The list is exact, so a key added to save() must be added here, in sorted order. schoolName,
    // schoolAddress and schoolLogo aren't in it: the settings saved here leave them empty, and
    // empty ones aren't written.
    const QStringList expected = {
        QStringLiteral("apiKey"), QStringLiteral("appId"), QStringLiteral("backend"), QStringLiteral("currency"),
        QStringLiteral("currencyDecimals"), QStringLiteral("dataDirectory"),
        QStringLiteral("defaultPictureUrl"), QStringLiteral("initialAccountPassword"),
        QStringLiteral("messagingSenderId"), QStringLiteral("placeholderPictureUrl"),
        QStringLiteral("profileDirectory"), QStringLiteral("projectId"),
        QStringLiteral("storageBucket"), QStringLiteral("windowTitle")};
    QCOMPARE(keys, expected);
    QCOMPARE(object.value(QLatin1String("initialAccountPassword")).toString(), secret);
}

void TestDeploymentSettings::filePathFollowsEnvironment_data()
{
    // "set" keeps a variable that doesn't exist apart from one that exists and is empty. Both must
    // lead to the default path.
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("usesValue");

    QTest::newRow("unset") << false << QByteArray() << false;
    QTest::newRow("empty") << true << QByteArray() << false;
    QTest::newRow("a path") << true << QByteArray("/srv/vantora/school.json") << true;
}

void TestDeploymentSettings::filePathFollowsEnvironment()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(bool, usesValue);
    if (set)
        qputenv("VANTORA_SETTINGS", value);

    const QString expected = usesValue
            ? QString::fromLocal8Bit(value)
            : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    + QStringLiteral("/vantora/deployment.json");
    // defaultFilePath() must give the same answer in every row, even when the variable names
    // another file; only filePath() follows the variable.
    QCOMPARE(DeploymentSettings::defaultFilePath(),
             QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                 + QStringLiteral("/vantora/deployment.json"));
    QCOMPARE(DeploymentSettings::filePath(), expected);
}

void TestDeploymentSettings::loadDefaultReadsFileNamedByEnvironment()
{
    const QString path = writeSettings(R"({"windowTitle": "From the environment"})");
    // The variable holds bytes, not a QString, so the path is encoded the way Qt encodes file
    // names.
    qputenv("VANTORA_SETTINGS", QFile::encodeName(path));
    QCOMPARE(DeploymentSettings::loadDefault().windowTitle, QStringLiteral("From the environment"));
}

// Covers two ways of giving no value: windowTitle and dataDirectory are present but empty, the
// other keys are missing. The title and the directories have defaults, while apiKey and the
// password simply stay empty.
void TestDeploymentSettings::absentValuesTakeDefaults()
{
    const DeploymentSettings settings = DeploymentSettings::load(
        writeSettings(R"({"windowTitle": "", "dataDirectory": ""})"));

    QCOMPARE(settings.windowTitle, QStringLiteral("Vantora"));
    QCOMPARE(settings.apiKey, QString());
    QCOMPARE(settings.initialAccountPassword, QString());
    QCOMPARE(settings.dataDirectory, dataLocation() + QStringLiteral("/vantora"));
    // The default profile folder lies within the data directory, so it moves along when
    // dataDirectory is set, as the first row of directoriesAreResolved_data shows.
    QCOMPARE(settings.profileDirectory, dataLocation() + QStringLiteral("/vantora/profile"));
    QCOMPARE(settings.databasePath(), dataLocation() + QStringLiteral("/vantora/vantora.sqlite3"));
    QCOMPARE(settings.storageDirectory(), dataLocation() + QStringLiteral("/vantora/storage"));
}

void TestDeploymentSettings::directoriesAreResolved_data()
{
    QTest::addColumn<QString>("dataDirectory");
    QTest::addColumn<QString>("profileDirectory");
    QTest::addColumn<QString>("expectedData"); // relative to the settings folder
    QTest::addColumn<QString>("expectedProfile");

    // An empty profile directory follows the data directory: "data" gives "data/profile".
    QTest::newRow("relative data, default profile")
        << QStringLiteral("data") << QString() << QStringLiteral("data")
        << QStringLiteral("data/profile");
    QTest::newRow("both relative") << QStringLiteral("./school/data") << QStringLiteral("../me")
                                   << QStringLiteral("school/data") << QStringLiteral("../me");
    // A relative profile directory belongs to the folder of the settings file, not to the data
    // directory: "profile" does not become "/srv/vantora/profile".
    QTest::newRow("absolute data, relative profile")
        << QStringLiteral("/srv/vantora") << QStringLiteral("profile") << QStringLiteral("/srv/vantora")
        << QStringLiteral("profile");
}

void TestDeploymentSettings::directoriesAreResolved()
{
    QFETCH(QString, dataDirectory);
    QFETCH(QString, profileDirectory);
    QFETCH(QString, expectedData);
    QFETCH(QString, expectedProfile);
    QJsonObject object;
    object.insert(QLatin1String("dataDirectory"), dataDirectory);
    // A null QString is stored as an empty JSON text, not as null, so the row without a profile
    // directory takes the default instead of being refused as a value that isn't text.
    object.insert(QLatin1String("profileDirectory"), profileDirectory);

    const DeploymentSettings settings =
        DeploymentSettings::load(writeSettings(QJsonDocument(object).toJson()));

    // absoluteFilePath() returns an absolute path unchanged, so one expression serves both kinds
    // of row. cleanPath() then folds the dots: with the settings in /tmp/x, "../me" becomes
    // "/tmp/me".
    const QDir folder(m_dir->path());
    QCOMPARE(settings.dataDirectory, QDir::cleanPath(folder.absoluteFilePath(expectedData)));
    QCOMPARE(settings.profileDirectory, QDir::cleanPath(folder.absoluteFilePath(expectedProfile)));
}

void TestDeploymentSettings::schoolIdentity_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("logo"); // relative to the settings folder, or absolute

    // A file without the school keys must still load, with all three values empty.
    QTest::newRow("a file of before: none") << QByteArray(R"({"windowTitle": "Vantora"})") << QString() << QString()
                                           << QString();
    // In the raw literal "\n" is a backslash and an n, which the JSON parser turns into a line
    // break. The expected text holds the real line break.
    QTest::newRow("all three")
        << QByteArray(R"({"schoolName": "Oak English", "schoolAddress": "1 Main St\nOran", "schoolLogo": "logo.png"})")
        << QStringLiteral("Oak English") << QStringLiteral("1 Main St\nOran") << QStringLiteral("logo.png");
    QTest::newRow("logo in a folder above") << QByteArray(R"({"schoolLogo": "../pictures/./logo.svg"})") << QString()
                                            << QString() << QStringLiteral("../pictures/logo.svg");
    QTest::newRow("absolute logo") << QByteArray(R"({"schoolLogo": "/srv/school/logo.png"})") << QString() << QString()
                                   << QStringLiteral("/srv/school/logo.png");
    QTest::newRow("empty texts") << QByteArray(R"({"schoolName": "", "schoolLogo": ""})") << QString() << QString()
                                 << QString();
}

void TestDeploymentSettings::schoolIdentity()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, logo);

    const DeploymentSettings settings = DeploymentSettings::load(writeSettings(json));

    QCOMPARE(settings.schoolName, name);
    QCOMPARE(settings.schoolAddress, address);
    // An empty logo must stay empty. Resolving it like the others would give the settings folder
    // itself, as if that were the picture.
    QCOMPARE(settings.schoolLogo, logo.isEmpty() ? QString() : QDir::cleanPath(QDir(m_dir->path()).absoluteFilePath(logo)));
}

// Completes savedFileIsPrivateAndHasEveryKey, where these keys are left out for being empty. An
// accent, a line break and an absolute logo path must all come back unchanged.
void TestDeploymentSettings::schoolIdentityIsSavedWhenSet()
{
    DeploymentSettings saved;
    saved.schoolName = QStringLiteral("École Les Pins");
    saved.schoolAddress = QStringLiteral("12 rue des Pins\nAlger");
    saved.schoolLogo = m_dir->filePath(QStringLiteral("logo.png"));
    const QString path = m_dir->filePath(QStringLiteral("deployment.json"));
    saved.save(path);

    const DeploymentSettings loaded = DeploymentSettings::load(path);
    QCOMPARE(loaded.schoolName, saved.schoolName);
    QCOMPARE(loaded.schoolAddress, saved.schoolAddress);
    QCOMPARE(loaded.schoolLogo, saved.schoolLogo);
}

void TestDeploymentSettings::missingFileIsReported()
{
    const QString path = m_dir->filePath(QStringLiteral("absent.json"));
    const QString message = errorMessageOf([&] { DeploymentSettings::load(path); });
    // The whole message is compared, so a file that is absent can't be reported as one that isn't
    // valid JSON.
    QCOMPARE(message, QStringLiteral("The deployment settings file is missing: %1").arg(path));
}

void TestDeploymentSettings::malformedJsonIsReported_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expectedPhrase");

    const QString notJson = QStringLiteral("is not valid JSON");
    QTest::newRow("empty file") << QByteArray() << notJson;
    // Holds the password in a file that can't be parsed, to catch a message that quotes the
    // content it failed on.
    QTest::newRow("unclosed object")
        << QByteArray(R"({"initialAccountPassword": "Initial-Secret-4242")") << notJson;
    QTest::newRow("missing value") << QByteArray(R"({"apiKey": })") << notJson;
    // This one parses correctly but isn't an object, hence the other phrase.
    QTest::newRow("array") << QByteArray(R"(["apiKey"])") << QStringLiteral("must hold a JSON object");
}

void TestDeploymentSettings::malformedJsonIsReported()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expectedPhrase);
    const QString path = writeSettings(json);

    const QString message = errorMessageOf([&] { DeploymentSettings::load(path); });

    // The message must name the file and the reason, yet never show the password, which may stand
    // in the broken text.
    QVERIFY2(message.contains(path), qPrintable(message));
    QVERIFY2(message.contains(expectedPhrase), qPrintable(message));
    QVERIFY2(!message.contains(secret), "the message shows the initial account password");
}

void TestDeploymentSettings::nonTextValueIsReported_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");

    QTest::newRow("number") << QByteArray(R"({"apiKey": 5})") << QStringLiteral("apiKey");
    QTest::newRow("boolean") << QByteArray(R"({"windowTitle": true})") << QStringLiteral("windowTitle");
    QTest::newRow("object") << QByteArray(R"({"dataDirectory": {}})") << QStringLiteral("dataDirectory");
    // An explicit null is refused, unlike a missing key or an empty text, which take the default.
    QTest::newRow("null") << QByteArray(R"({"profileDirectory": null})")
                          << QStringLiteral("profileDirectory");
    QTest::newRow("array holding the secret")
        << QByteArray(R"({"initialAccountPassword": ["Initial-Secret-4242"]})")
        << QStringLiteral("initialAccountPassword");
    QTest::newRow("school name") << QByteArray(R"({"schoolName": 12})") << QStringLiteral("schoolName");
    QTest::newRow("school address") << QByteArray(R"({"schoolAddress": ["1 Main St"]})")
                                    << QStringLiteral("schoolAddress");
    QTest::newRow("school logo") << QByteArray(R"({"schoolLogo": false})") << QStringLiteral("schoolLogo");
    // The password is valid here and another key is wrong: the error must name storageBucket.
    QTest::newRow("beside the secret")
        << QByteArray(R"({"initialAccountPassword": "Initial-Secret-4242", "storageBucket": 1})")
        << QStringLiteral("storageBucket");
}

void TestDeploymentSettings::nonTextValueIsReported()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    const QString path = writeSettings(json);

    const QString message = errorMessageOf([&] { DeploymentSettings::load(path); });

    // Being an exact comparison, this also rules out that the refused value, such as the password
    // within the array, appears in the message. Passing both arguments in one arg() call keeps a
    // "%1" or "%2" inside the path from being replaced.
    QCOMPARE(message, QStringLiteral("The value of \"%1\" in the deployment settings file %2 must be text.")
                          .arg(key, path));
}


// Rows with a failure text expect load() to throw, so their code and decimals are only fillers. A
// blank code falls back to the default, whereas a bad number of decimals is refused and not
// replaced: 1.5 isn't whole, 7 is above 4 and "2" is text.
void TestDeploymentSettings::currencyIsReadWithItsDefaults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("failure");
    QTest::newRow("absent") << QByteArray("{}") << QStringLiteral("DZD") << 2 << QString();
    QTest::newRow("given") << QByteArray(R"({"currency": "EUR", "currencyDecimals": 2})") << QStringLiteral("EUR") << 2
                           << QString();
    QTest::newRow("no minor unit") << QByteArray(R"({"currency": "JPY", "currencyDecimals": 0})") << QStringLiteral("JPY")
                                   << 0 << QString();
    QTest::newRow("blank code") << QByteArray(R"({"currency": " "})") << QStringLiteral("DZD") << 2 << QString();
    QTest::newRow("fractional decimals") << QByteArray(R"({"currencyDecimals": 1.5})") << QString() << 0
                                         << QStringLiteral("whole number from 0 to 4");
    QTest::newRow("too many decimals") << QByteArray(R"({"currencyDecimals": 7})") << QString() << 0
                                       << QStringLiteral("whole number from 0 to 4");
    QTest::newRow("decimals as text") << QByteArray(R"({"currencyDecimals": "2"})") << QString() << 0
                                      << QStringLiteral("whole number from 0 to 4");
}

void TestDeploymentSettings::currencyIsReadWithItsDefaults()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, code);
    QFETCH(int, decimals);
    QFETCH(QString, failure);
    const QString path = writeSettings(json);
    try {
        const DeploymentSettings settings = DeploymentSettings::load(path);
        // Reached only when load() accepted the file, which is wrong for a row that names a
        // failure.
        QVERIFY2(failure.isEmpty(), "the settings should have been refused");
        QCOMPARE(settings.money().code(), code);
        QCOMPARE(settings.money().decimals(), decimals);
        // Saved and read again, they stay.
        settings.save(path);
        // Zero is the telling case: if the 0 of JPY were taken for an absent value, it would come
        // back as 2.
        QCOMPARE(DeploymentSettings::load(path).money().decimals(), decimals);
    } catch (const BackendError &error) {
        // The test for an empty failure is needed because every string contains the empty one;
        // without it an unexpected error would pass.
        QVERIFY2(!failure.isEmpty() && error.message().contains(failure), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TestDeploymentSettings)
#include "tst_deployment_settings.moc"
