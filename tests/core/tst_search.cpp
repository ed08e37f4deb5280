// The search on both backends: what each rule of matching finds and in which order,
// and that the index follows every write, another process's and a deletion included.

#include "core/services/firebase_connect.h"
#include "support/helper_process.h"
#include "support/small_school.h"
#include "support/store_fixture.h"
#include "support/temp_backend.h"
#include "support/test_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// Tells results apart by kind as well as title in the compared lines. A kind not listed here falls
// through to the empty label, so its line would begin with a bare colon.
QString kindLabel(SearchResult::Kind kind)
{
    switch (kind) {
    case SearchResult::Kind::Student: return u"Student"_s;
    case SearchResult::Kind::Family: return u"Family"_s;
    case SearchResult::Kind::Teacher: return u"Teacher"_s;
    case SearchResult::Kind::Group: return u"Group"_s;
    }
    return {};
}

// "Kind: title" of every result, in order.
QStringList found(const QString &text)
{
    QStringList lines;
    // The 8 limits each kind separately. The fixture holds four students, two families, one
    // teacher and three groups, so nothing is cut and the lists compared are complete.
    for (const SearchResult &result : await(FirebaseConnect().search(text, 8)).results)
        lines.append(kindLabel(result.kind) + u": "_s + result.title);
    return lines;
}

// Data of a student. The parent goes in as a DocumentReference, not as text, and the level is
// Starters for everyone, whatever the group, which the "starters" row relies on.
DocumentData person(const QString &name, const QString &familyName, const QString &parentId, const QString &group)
{
    return {{u"name"_s, name},
            {u"familyName"_s, familyName},
            {u"group"_s, group},
            {u"level"_s, u"Starters"_s},
            {u"parent"_s, QVariant::fromValue(DocumentReference{u"Parent/"_s + parentId})}};
}

} // namespace

// The backend rows are global data, so QTest runs each test function, and each row of its own
// data, once per backend. Every such run gets a new school from init().
class SearchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { StoreFixture::addBackendRows(); }
    void init();
    void cleanup();

    void findsByEachRule_data();
    void findsByEachRule();
    void resultsCarryWhatOpeningNeeds();
    void followsWritesAndDeletions();
    void findsWhatAnotherProcessWrote();
    void perKindLimitKeepsTheBest();

private:
    // Valid only between init() and cleanup(), while the pointer is set.
    TempBackend &backend() { return *m_backend; }

    std::unique_ptr<TempBackend> m_backend;
};

// Runs before every single row, so a test may rename, delete or end a term without changing what
// the next one finds.
void SearchTest::init()
{
    QFETCH_GLOBAL(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    m_backend = std::make_unique<TempBackend>(backend);
    // Three groups share the name Group 1. g0 has the level and sub-level of g1 too and differs in
    // its term, s0, which is not the current one, so only the term rule can keep it out of the
    // results.
    SmallSchool(*m_backend)
        .session(u"s0"_s, false)
        .session(u"s1"_s, true)
        .teacher(u"t1"_s, u"Nadia"_s, u"Haddad"_s)
        .group(u"g1"_s, u"Group 1"_s, u"s1"_s, u"Starters"_s, u"2"_s, u"t1"_s)
        .group(u"g2"_s, u"Group 1"_s, u"s1"_s, u"Flyers"_s, u"1"_s)
        .group(u"g0"_s, u"Group 1"_s, u"s0"_s, u"Starters"_s, u"2"_s);
    // Written again after the builder, which is given no phone or e-mail address for the teacher.
    // The names are repeated because set() replaces the document.
    m_backend->set(u"Teacher/t1"_s, {{u"id"_s, u"t1"_s}, {u"name"_s, u"Nadia"_s}, {u"familyName"_s, u"Haddad"_s},
                                    {u"phoneNumber"_s, u"0770 11 22 33"_s}, {u"email"_s, u"nadia@school.test"_s}});
    // In a parent document the two name fields hold two people, and the title of a family joins
    // them with an ampersand: "Karim Larbi & Amina Larbi".
    m_backend->set(u"Parent/p1"_s, {{u"id"_s, u"p1"_s}, {u"familyName"_s, u"Karim Larbi"_s},
                                   {u"name"_s, u"Amina Larbi"_s}, {u"phoneNumber"_s, u"0555 526 589"_s},
                                   {u"additionalPhoneNumber"_s, u"0661 22 33 44"_s},
                                   {u"email"_s, u"larbi@family.test"_s}});
    m_backend->set(u"Parent/p2"_s, {{u"id"_s, u"p2"_s}, {u"familyName"_s, u"Yacine Benaïssa"_s}, {u"name"_s, u"Sara"_s},
                                   {u"phoneNumber"_s, u"0550 12 34 56"_s}});
    // The names are chosen around the word karim: Karima begins with it and Karin is one letter
    // away. Three of the four students belong to p2, and st3 has no group.
    m_backend->set(u"Student/st1"_s, person(u"Lea"_s, u"Benaïssa"_s, u"p2"_s, u"g1"_s));
    m_backend->set(u"Student/st2"_s, person(u"Sami"_s, u"Larbi"_s, u"p1"_s, u"g2"_s));
    m_backend->set(u"Student/st3"_s, person(u"Karima"_s, u"Zidane"_s, u"p2"_s, QString()));
    m_backend->set(u"Student/st4"_s, person(u"Karin"_s, u"Meziane"_s, u"p2"_s, u"g1"_s));
}

// Released here and not by the assignment in init(), which would build the next backend while the
// old one still existed.
void SearchTest::cleanup()
{
    m_backend.reset();
}

void SearchTest::findsByEachRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QString karimFamily = u"Family: Karim Larbi & Amina Larbi"_s;
    QTest::newRow("accents do not matter") << u"benaissa"_s
                                           << QStringList{u"Student: Lea Benaïssa"_s, u"Family: Yacine Benaïssa & Sara"_s};
    QTest::newRow("nor letter case") << u"BENAÏSSA lea"_s << QStringList{u"Student: Lea Benaïssa"_s};
    QTest::newRow("nor the order of words") << u"larbi karim"_s << QStringList{karimFamily};
    // Results stay grouped by kind, so the family comes last although it holds the exact word.
    // Among the students Karima, which begins with karim, comes before Karin, which is only close
    // to it.
    QTest::newRow("exact before beginning before close")
        << u"karim"_s << QStringList{u"Student: Karima Zidane"_s, u"Student: Karin Meziane"_s, karimFamily};
    // One letter from karim, but two from karima and from karin, so the students stay out.
    QTest::newRow("a letter missing") << u"Karm"_s << QStringList{karimFamily};
    QTest::newRow("a letter added") << u"Flayers"_s << QStringList{u"Group: Flyers 1 – Group 1"_s};
    QTest::newRow("two letters swapped") << u"Smai"_s << QStringList{u"Student: Sami Larbi"_s};
    QTest::newRow("a letter wrong") << u"Hadxad"_s << QStringList{u"Teacher: Haddad Nadia"_s};
    QTest::newRow("two mistakes find nothing") << u"Hxdxad"_s << QStringList{};
    QTest::newRow("the beginning of a word") << u"benai"_s
                                             << QStringList{u"Student: Lea Benaïssa"_s, u"Family: Yacine Benaïssa & Sara"_s};
    QTest::newRow("phone without blanks") << u"0555526589"_s << QStringList{karimFamily};
    QTest::newRow("phone with other blanks") << u"05 55 52 65 89"_s << QStringList{karimFamily};
    // Matched from the end of the number: 526589 is how 0555526589 ends, and no stored number
    // begins with it.
    QTest::newRow("the last digits") << u"526 589"_s << QStringList{karimFamily};
    // Punctuation is dropped like blanks: 066122 is the beginning of the additional number
    // 0661223344.
    QTest::newRow("the mother's phone") << u"0661-22"_s << QStringList{karimFamily};
    QTest::newRow("a teacher's phone") << u"0770112233"_s << QStringList{u"Teacher: Haddad Nadia"_s};
    // Searched as the words larbi, family and test. Sami Larbi matches only the first of them, so
    // he is not found.
    QTest::newRow("an e-mail address") << u"larbi@family.test"_s << QStringList{karimFamily};
    // Every student has the level Starters and none is found: the level counts for groups only. g0
    // is left out by its term.
    QTest::newRow("groups of the current term only") << u"starters"_s << QStringList{u"Group: Starters 2 – Group 1"_s};
    QTest::newRow("groups by title") << u"group 1"_s
                                     << QStringList{u"Group: Flyers 1 – Group 1"_s, u"Group: Starters 2 – Group 1"_s};
    // Lea is one student and Larbi another student and a family. No single document has both
    // words.
    QTest::newRow("every word must match") << u"lea larbi"_s << QStringList{};
    // No letter or digit is left of this text, and that gives an empty result, not everything.
    QTest::newRow("nothing to search") << u" - "_s << QStringList{};
}

void SearchTest::findsByEachRule()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(found(text), expected);
}

void SearchTest::resultsCarryWhatOpeningNeeds()
{
    const QList<SearchResult> results = await(FirebaseConnect().search(u"Yacine"_s, 8)).results;
    // Checked before first(), which needs a list that is not empty. A failed QCOMPARE leaves the
    // method.
    QCOMPARE(results.size(), 1);
    const SearchResult &family = results.first();
    QCOMPARE(family.parent.id, OptionalText(u"p2"_s));
    QStringList children;
    for (const StudentModel &child : family.children)
        children.append(child.name.value_or(QString()));
    // Sorted by name and not by id, which would put Lea (st1) first.
    QCOMPARE(children, (QStringList{u"Karima"_s, u"Karin"_s, u"Lea"_s}));
    // A family also carries a student, the first child in that same order: Karima, st3.
    QCOMPARE(family.student.id, OptionalText(u"st3"_s));
    QVERIFY2(family.detail.contains(u"Children: Karima Zidane, Karin Meziane, Lea Benaïssa"_s), qPrintable(family.detail));

    const SearchResult student = await(FirebaseConnect().search(u"lea"_s, 8)).results.first();
    QCOMPARE(student.student.id, OptionalText(u"st1"_s));
    QCOMPARE(student.detail, u"Starters 2 – Group 1 · Starters"_s);
    const SearchResult group = await(FirebaseConnect().search(u"starters"_s, 8)).results.first();
    QCOMPARE(group.group.id, OptionalText(u"g1"_s));
    // g0 has the same title, so the term shows that the right group came back.
    QCOMPARE(group.group.sessionId, OptionalText(u"s1"_s));
    QCOMPARE(group.detail, u"Teacher: Haddad Nadia"_s);
}

void SearchTest::followsWritesAndDeletions()
{
    // A renamed student is found by the new name only.
    await(FirebaseConnect().updateStudent(u"st2"_s, {{u"name"_s, u"Samir"_s}}));
    QCOMPARE(found(u"samir"_s), QStringList{u"Student: Samir Larbi"_s});
    // The old name still finds him because samir begins with sami, not because an old entry was
    // left.
    QCOMPARE(found(u"sami larbi"_s), QStringList{u"Student: Samir Larbi"_s}); // by its beginning
    // This found Sami before the change. Against samir it has two mistakes, the swapped letters
    // and the missing r.
    QCOMPARE(found(u"smai"_s), QStringList{});
    // A student replaced whole, and a student removed.
    backend().set(u"Student/st1"_s, person(u"Léa"_s, u"Haddad"_s, u"p2"_s, u"g1"_s));
    QCOMPARE(found(u"benaissa"_s), QStringList{u"Family: Yacine Benaïssa & Sara"_s});
    // The title keeps the accent as stored, while the match ignores it.
    QCOMPARE(found(u"lea haddad"_s), QStringList{u"Student: Léa Haddad"_s});
    await(FirebaseConnect().deleteStudent(u"st1"_s));
    QCOMPARE(found(u"lea"_s), QStringList{});
    // A group of a term that stops being current is no longer offered.
    await(FirebaseConnect().endCurrentSession());
    QCOMPARE(found(u"starters"_s), QStringList{});
}

void SearchTest::findsWhatAnotherProcessWrote()
{
    // No parent, group or level: a student with names alone must be found too.
    const QJsonObject student{{u"name"_s, u"Zoé"_s}, {u"familyName"_s, u"Ouali"_s}};
    const auto writer = HelperProcess::helper({u"set-school"_s, backend().settingsFile(), u"Student/x9"_s,
                                               QString::fromUtf8(QJsonDocument(student).toJson(QJsonDocument::Compact))});
    // The helper must have ended before the search, which then runs without any waiting or retry.
    QVERIFY(writer->finish());
    QCOMPARE(writer->exitCode(), 0);
    QCOMPARE(found(u"zoe ouali"_s), QStringList{u"Student: Zoé Ouali"_s});
}

void SearchTest::perKindLimitKeepsTheBest()
{
    // Gives Karimoa to Karimol, twelve students who all match by the beginning of the word, four
    // times the limit used below.
    for (int i = 0; i < 12; ++i)
        backend().set(u"Student/k%1"_s.arg(i), person(u"Karimo%1"_s.arg(QChar(u'a' + i)), u"Test"_s, u"p1"_s, {}));
    // Written last, so that coming first in the results cannot be due to the order of writing.
    backend().set(u"Student/exact"_s, person(u"Karim"_s, u"Test"_s, u"p1"_s, {}));
    const QList<SearchResult> results = await(FirebaseConnect().search(u"karim test"_s, 3)).results;
    QStringList titles;
    for (const SearchResult &result : results) {
        // The family p1 can match as well, with karim in its name and test in its e-mail address.
        // Other kinds have a limit of their own and do not count here.
        if (result.kind == SearchResult::Kind::Student)
            titles.append(result.title);
    }
    // The exact match takes the first of the three places, and the other two go to the beginnings
    // in order of title.
    QCOMPARE(titles, (QStringList{u"Karim Test"_s, u"Karimoa Test"_s, u"Karimob Test"_s}));
}

QTEST_GUILESS_MAIN(SearchTest)
#include "tst_search.moc"
