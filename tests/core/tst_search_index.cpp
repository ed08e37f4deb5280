// The search index beneath the search: the tokens a document gives, the one-mistake
// rule, and the index kept right on both stores when a document is unreadable and
// when a store of an older version is opened.

#include "core/backend/search_index_fields.h"
#include "core/backend/search_text.h"
#include "support/store_fixture.h"
#include "support/test_server.h"

#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// Writes the name flag into the text, so that one comparison covers the words, their order and
// which of them count as names.
QStringList tokenTexts(const QList<SearchToken> &tokens)
{
    QStringList texts;
    for (const SearchToken &token : tokens)
        texts.append((token.name ? u"name:"_s : QString()) + token.token);
    return texts;
}

// Ids of the documents in the collection with a token that begins with the prefix, in the order
// the store gives them.
QStringList idsFound(DocumentStore &store, const QString &collection, const QString &prefix)
{
    QStringList ids;
    for (const SearchTokenHit &hit : store.searchTokens({collection, {}, {prefix}, {}, 0}))
        ids.append(hit.id);
    return ids;
}

} // namespace

// Only the last two tests open a store. They name the backend rows as their own data instead of
// global data, so the tests of tokens and mistakes run once and need no server.
class SearchIndexTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokensOfADocument_data();
    void tokensOfADocument();
    void oneMistake_data();
    void oneMistake();

    void unreadableDocumentLeavesNoTokenBehind();
    void unreadableDocumentLeavesNoTokenBehind_data() { StoreFixture::addBackendRows(); }
    void staleIndexIsBuiltAgainOnOpening();
    void staleIndexIsBuiltAgainOnOpening_data() { StoreFixture::addBackendRows(); }
};

void SearchIndexTest::tokensOfADocument_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<DocumentData>("data");
    QTest::addColumn<QStringList>("tokens");
    // Taken from the function that makes it, so the rows do not depend on how an ending is written
    // in the index.
    const QString ending = SearchIndexFields::phoneEndingToken(u"0555526589"_s);
    // A hyphen separates words, an apostrophe is dropped without separating them, and the German
    // sharp s becomes ss: SStraße gives sstrasse.
    QTest::newRow("student names, folded and split")
        << u"Student"_s << DocumentData{{u"name"_s, u"Jean-Éric"_s}, {u"familyName"_s, u"O'Brien SStraße"_s}}
        << QStringList{u"name:jean"_s, u"name:eric"_s, u"name:obrien"_s, u"name:sstrasse"_s};
    // Compared after folding, and across fields: Lea and LEA are both lea.
    QTest::newRow("a word twice is one token")
        << u"Student"_s << DocumentData{{u"name"_s, u"Lea"_s}, {u"familyName"_s, u"LEA"_s}} << QStringList{u"name:lea"_s};
    // Only the words of the name fields carry the name flag. The phone gives its digits and its
    // ending, and the additional number of two digits adds no token.
    QTest::newRow("parent: names, e-mail words and both phones from either end")
        << u"Parent"_s
        << DocumentData{{u"familyName"_s, u"Karim"_s}, {u"email"_s, u"k.l@x.dz"_s}, {u"phoneNumber"_s, u"0555 526 589"_s},
                        {u"additionalPhoneNumber"_s, u"12"_s}}
        << QStringList{u"name:karim"_s, u"k"_s, u"l"_s, u"x"_s, u"dz"_s, u"0555526589"_s, ending};
    // For a group the words of the level are the names, while those of its own name are plain
    // tokens. The term is a token as well.
    QTest::newRow("group: level, name, sub-level and its term")
        << u"Group"_s
        << DocumentData{{u"level"_s, u"Pre-Starters"_s}, {u"name"_s, u"Group 2"_s}, {u"sublevel"_s, u"3"_s},
                        {u"sessionId"_s, u"s9"_s}}
        << QStringList{u"name:pre"_s, u"name:starters"_s, u"group"_s, u"2"_s, u"3"_s, SearchIndexFields::sessionTag(u"s9"_s)};
    // A number, a null and a boolean are passed over, not turned into words such as 7 or true.
    QTest::newRow("fields that hold no text give nothing")
        << u"Teacher"_s << DocumentData{{u"name"_s, qint64(7)}, {u"familyName"_s, QVariant()}, {u"phoneNumber"_s, true}}
        << QStringList{};
    QTest::newRow("other collections are not searched")
        << u"Event"_s << DocumentData{{u"name"_s, u"Lea"_s}} << QStringList{};
    const QString order = SearchIndexFields::orderPrefix();
    // The recorded time wins over the day in the date field. Written from year to millisecond in
    // UTC, the text sorts in order of time.
    QTest::newRow("a payment: when the desk recorded it")
        << u"Payment"_s
        << DocumentData{{u"date"_s, u"Tue, 12/15/2026"_s},
                        {u"recordedAt"_s, QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5, 120), Qt::UTC)}}
        << QStringList{order + u"2026-12-15T09:30:05.120Z"_s};
    // The date is read month first, 12/15 giving 2026-12-15. The name adds nothing, so payments
    // are not found by it.
    QTest::newRow("a payment: its day")
        << u"Payment"_s << DocumentData{{u"date"_s, u"Tue, 12/15/2026"_s}, {u"name"_s, u"Lea"_s}}
        << QStringList{order + u"2026-12-15"_s};
    // The newline at the end makes the date unreadable. The bare prefix is still written, so the
    // payment keeps a place in the order, and as text it sorts before every dated one.
    QTest::newRow("a payment without a readable date")
        << u"Payment"_s << DocumentData{{u"date"_s, u"Tue, 12/15/2026\n"_s}} << QStringList{order};
}

void SearchIndexTest::tokensOfADocument()
{
    QFETCH(QString, collection);
    QFETCH(DocumentData, data);
    QFETCH(QStringList, tokens);
    QCOMPARE(tokenTexts(SearchIndexFields::tokensOf(collection, data)), tokens);
}

void SearchIndexTest::oneMistake_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("sharesAVariant");
    QTest::newRow("same") << u"karim"_s << u"karim"_s << true << true;
    // The shared variant is karm itself, which is karim without its i, so a word must count among
    // its own variants.
    QTest::newRow("missing") << u"karm"_s << u"karim"_s << true << true;
    QTest::newRow("added") << u"flayers"_s << u"flyers"_s << true << true;
    QTest::newRow("wrong") << u"sora"_s << u"sara"_s << true << true;
    // Swapped neighbours meet in two variants: both words give sai and smi.
    QTest::newRow("swapped") << u"smai"_s << u"sami"_s << true << true;
    QTest::newRow("first letter wrong") << u"yacine"_s << u"jacine"_s << true << true;
    QTest::newRow("two wrong") << u"sxrx"_s << u"sara"_s << false << false;
    // Both words give ab, by dropping the x from either end, yet moving a letter two places is
    // more than one mistake. Such a candidate is why the edit rule must still be asked.
    QTest::newRow("swapped far apart") << u"xab"_s << u"abx"_s << false << true;
    QTest::newRow("two longer") << u"kar"_s << u"karim"_s << false << false;
}

// The variants are how the index finds candidates; the edit rule decides.
void SearchIndexTest::oneMistake()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, close);
    QFETCH(bool, sharesAVariant);
    // Asked in both directions, since a letter missing from one word is a letter added to the
    // other.
    QCOMPARE(withinOneEdit(typed, stored), close);
    QCOMPARE(withinOneEdit(stored, typed), close);
    const QStringList typedVariants = deletionVariants(typed);
    const QStringList storedVariants = deletionVariants(stored);
    // One variant in common is enough to make a candidate. Each row that is close must share one,
    // or the index would miss the word.
    const bool shared = std::any_of(typedVariants.cbegin(), typedVariants.cend(),
                                    [&](const QString &v) { return storedVariants.contains(v); });
    QCOMPARE(shared, sharesAVariant);
}

void SearchIndexTest::unreadableDocumentLeavesNoTokenBehind()
{
    QFETCH(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    auto under = std::make_unique<StoreUnderTest>(backend);
    DocumentStore &store = *under->store;
    store.set(u"Student/s1"_s, {{u"name"_s, u"Lea"_s}});
    store.set(u"Student/s2"_s, {{u"name"_s, u"Leila"_s}});
    // From here on the stored text of both students cannot be read, so their old tokens cannot be
    // worked out from it when they are replaced or removed.
    under->fixture->damageCollection(u"Student"_s);
    store.set(u"Student/s1"_s, {{u"name"_s, u"Mia"_s}});
    store.remove(u"Student/s2"_s);
    // The prefix le covers lea and leila, so one query shows that neither the replaced nor the
    // removed student left a token.
    QCOMPARE(idsFound(store, u"Student"_s, u"le"_s), QStringList());
    QCOMPARE(idsFound(store, u"Student"_s, u"mia"_s), QStringList{u"s1"_s});
}

void SearchIndexTest::staleIndexIsBuiltAgainOnOpening()
{
    QFETCH(BackendKind, backend);
    if (backend == BackendKind::Server)
        VANTORA_NEED_TEST_SERVER();
    auto under = std::make_unique<StoreUnderTest>(backend);
    under->store->set(u"Parent/p1"_s, {{u"familyName"_s, u"Benaïssa"_s}, {u"phoneNumber"_s, u"0555 12 34"_s}});
    under->store->set(u"Event/e1"_s, {{u"title"_s, u"Benaissa day"_s}});
    under->fixture->forgetSearchIndex();
    // Shows that the index is really gone. Without this check the ones after opening could pass on
    // the old entries.
    QCOMPARE(idsFound(*under->store, u"Parent"_s, u"benaissa"_s), QStringList());
    // A second store on the same data, while the first is still open. Opening it is all that is
    // done to bring the index back.
    const std::unique_ptr<DocumentStore> reopened = under->fixture->open();
    QCOMPARE(idsFound(*reopened, u"Parent"_s, u"benaissa"_s), QStringList{u"p1"_s});
    // The last two digits suffice, as the ending token of 34 is a beginning of the one stored for
    // 05551234.
    QCOMPARE(idsFound(*reopened, u"Parent"_s, SearchIndexFields::phoneEndingToken(u"34"_s)), QStringList{u"p1"_s});
    // The words used for finding mistakes are rebuilt too: benaisa lacks one s and leads to the
    // folded word benaissa.
    QCOMPARE(reopened->searchNameWords({u"benaisa"_s}), QStringList{u"benaissa"_s});
}

QTEST_GUILESS_MAIN(SearchIndexTest)
#include "tst_search_index.moc"
