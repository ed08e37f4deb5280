/*
 * Feeds JSON files to the tool's intake command and checks that a faulty file changes nothing,
 * while a good one stores its entries and links them to their parents. init puts one parent and
 * one pre-registration in a fresh backend and keeps copies of both. The data rows build files with
 * entry and file, intake writes each to disk and runs the tool, and the tests compare the stored
 * documents with those copies or with the expected links.
 */
#include "core/model/parent_model.h"
#include "core/model/pre_registration_model.h"
#include "support/admin_tool.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QFile>
#include <QTest>

using namespace vantora;
using namespace vantora::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Puts the arguments into the JSON text as they are, without escaping. Callers rely on this to
// pass JSON escapes such as \n inside an id; a bare quote in an argument would break the entry.
QByteArray entry(const QByteArray &id, const QByteArray &parentId, const QByteArray &name = "Zoe")
{
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "familyName": "Lee", "parent": {"id": ")" + parentId
           + R"(", "name": "Ann", "familyName": "Bob Lee", "phoneNumber": "0555", "email": "lee@x.test"}})";
}

// The comma goes before each entry except the first, so one entry gets none and an empty list
// still gives a valid empty array.
QByteArray file(const QList<QByteArray> &entries)
{
    QByteArray json = R"({"preRegistrations": [)";
    for (qsizetype i = 0; i < entries.size(); ++i)
        json += (i ? "," : "") + entries.at(i);
    return json + "]}";
}

} // namespace

// The intake only adds records, and refuses a whole file for any one fault, on the
// embedded store and on a server.
class AdminIntakeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup() { m_backend.reset(); }

    void refusesTheWholeFileNamingTheCause_data();
    void refusesTheWholeFileNamingTheCause();
    void siblingsShareAParentGivenEarlierInTheFile();

private:
    AdminOutcome intake(const QByteArray &json);
    std::unique_ptr<TempBackend> m_backend;
    // The two documents as init wrote them, kept so that a refused intake can be shown to have
    // left their contents alone, not just their number.
    DocumentData m_storedParent;
    DocumentData m_storedPreRegistration;
};

void AdminIntakeTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
    ParentModel parent;
    parent.id = s("family1");
    parent.name = s("Stored Mother");
    m_storedParent = parent.toJson();
    m_backend->set(s("Parent/family1"), m_storedParent);
    PreRegistered pre;
    pre.id = s("pre1");
    pre.name = s("Stored Child");
    pre.parent = DocumentReference{s("Parent/family1")};
    m_storedPreRegistration = pre.toJson();
    m_backend->set(s("PreRegistered/pre1"), m_storedPreRegistration);
}

AdminOutcome AdminIntakeTest::intake(const QByteArray &json)
{
    const QString path = m_backend->path() + s("/intake.json");
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(json);
    // Closing writes out what QFile still buffers; the tool must find the whole text when it opens
    // the path.
    out.close();
    return runAdmin(*m_backend, {s("intake"), path});
}

void AdminIntakeTest::refusesTheWholeFileNamingTheCause_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("message");

    // A faultless entry placed first in the rows below. It puts the fault at index 1, the position
    // the messages must name, and it would show up in the store if the tool wrote entries before
    // checking the whole file.
    const QByteArray good = entry("new1", "newParent1");
    QTest::newRow("stored parent id") << file({good, entry("new2", "family1")})
                                      << QStringList{s("preRegistrations[1].parent"), s("\"family1\""), s("already stored")};
    QTest::newRow("stored pre-registration id") << file({good, entry("pre1", "newParent2")})
                                                << QStringList{s("preRegistrations[1]"), s("\"pre1\""), s("already stored")};
    // The parents differ, so the repeated "new1" is the only clash; the next row turns this round,
    // with two entry ids and one parent id.
    QTest::newRow("pre-registration id twice") << file({good, entry("new1", "newParent2")})
                                               << QStringList{s("preRegistrations[1]"), s("\"new1\""), s("twice")};
    QTest::newRow("parent id twice") << file({good, entry("new2", "newParent1")})
                                     << QStringList{s("preRegistrations[1].parent"), s("\"newParent1\""), s("twice")};
    // One character over the limit of 1000.
    QTest::newRow("field too long") << file({good, entry("new2", "newParent2", QByteArray(1001, 'a'))})
                                    << QStringList{s("preRegistrations[1]"), s("\"name\""), s("at most 1000")};
    QTest::newRow("lone surrogate") << file({good, entry("new2", "newParent2", "Zo\\ud800e")})
                                    << QStringList{s("preRegistrations[1]"), s("\"name\""), s("lone UTF-16 surrogate")};
    // The JSON escape becomes a real line break once parsed, so the id is "new2" plus one unwanted
    // last character.
    QTest::newRow("id ending in a line break") << file({good, entry("new2\\n", "newParent2")})
                                               << QStringList{s("preRegistrations[1]"), s("\"id\" must be")};
    QTest::newRow("parent id ending in a line break") << file({good, entry("new2", "newParent2\\n")})
                                                      << QStringList{s("preRegistrations[1].parent"), s("\"id\" must be")};
    // The text starts with the id of a stored parent, but the slash makes it a path and not an id.
    QTest::newRow("stored parent named by a path")
        << file({good, R"({"id": "new2", "name": "Tom", "familyName": "Lee", "parentId": "family1/x"})"})
        << QStringList{s("preRegistrations[1]"), s("\"parentId\" must be")};
    // One entry over the limit of 10000. They name the stored parent and carry no ids of their
    // own, so nothing but their number is wrong.
    QList<QByteArray> many(10001, R"({"name": "N", "familyName": "F", "parentId": "family1"})");
    QTest::newRow("too many entries") << file(many) << QStringList{s("10001"), s("at most 10000")};
    // Spaces after the closing brace are legal JSON, so only the size is at fault: 8388608 spaces
    // plus the entry itself come to more than 8 MB.
    QTest::newRow("file too large") << file({good}) + QByteArray(8 * 1024 * 1024, ' ')
                                    << QStringList{s("larger than 8 MB")};
}

void AdminIntakeTest::refusesTheWholeFileNamingTheCause()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, message);
    const AdminOutcome outcome = intake(json);
    QCOMPARE(outcome.exitCode, 1);
    for (const QString &part : std::as_const(message))
        QVERIFY2(outcome.err.contains(part), qPrintable(outcome.err));
    QVERIFY(!outcome.out.contains(s("Stored")));
    const QList<Document> parents = m_backend->all(s("Parent"));
    const QList<Document> preRegistrations = m_backend->all(s("PreRegistered"));
    // One document in each collection means that nothing was added; the comparisons after it show
    // that the stored ones were not overwritten either.
    QCOMPARE(parents.size(), 1);
    QCOMPARE(preRegistrations.size(), 1);
    QVERIFY(valuesEqual(parents.first().data, m_storedParent));
    QVERIFY(valuesEqual(preRegistrations.first().data, m_storedPreRegistration));
}

void AdminIntakeTest::siblingsShareAParentGivenEarlierInTheFile()
{
    // Covers the three ways to name a parent: kid1 brings a new one along, kid2 refers to that one
    // by id before it is in the store, and kid3 refers to one stored by init.
    const AdminOutcome outcome = intake(file({entry("kid1", "newFamily"),
                                              R"({"id": "kid2", "name": "Tom", "familyName": "Lee", "parentId": "newFamily"})",
                                              R"({"id": "kid3", "name": "Sam", "familyName": "Kay", "parentId": "family1"})"}));
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.out.contains(s("Stored 3")), qPrintable(outcome.out));
    for (const char *kid : {"kid1", "kid2"})
        QCOMPARE(PreRegistered::fromJson(m_backend->get(s("PreRegistered/") + s(kid))->data).parentId(),
                 OptionalText(s("newFamily")));
    QCOMPARE(PreRegistered::fromJson(m_backend->get(s("PreRegistered/kid3"))->data).parentId(),
             OptionalText(s("family1")));
    // family1 from init and newFamily from kid1; kid2 must not have produced a second copy.
    QCOMPARE(m_backend->all(s("Parent")).size(), 2);
}

QTEST_GUILESS_MAIN(AdminIntakeTest)
#include "tst_admin_intake.moc"
