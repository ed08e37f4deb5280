/*
 * Decides which tokens a document puts into the search index. tokensOf looks up the collection's
 * fields, folds their texts into words with the functions of search_text, and adds marked tokens
 * for phone endings and sessions; a payment gets a single order token instead. variantRowsOf then
 * takes that token list and derives the rows for misspelt names. The functions depend on their
 * arguments and fixed tables alone, so the same document gives the same tokens in every program
 * that writes to the store.
 */
#include "core/backend/search_index_fields.h"

#include "core/backend/search_text.h"
#include "core/date_text.h"

#include <algorithm>

namespace vantora {

namespace {

// Markers that folded words never begin with, so tokens of other kinds cannot be
// mistaken for words.
constexpr char16_t PhoneEndingMarker = 0x0001;
constexpr char16_t SessionMarker = 0x0002;
constexpr char16_t OrderMarker = 0x0003;

// The list a field stands in decides how its text becomes tokens.
struct Fields
{
    QStringList names;  // words found also with one mistake
    QStringList words;  // words found as typed or by their beginning
    QStringList phones; // found by their digits, from the first or the last
    QStringList session;
};

// The tables live as long as the process, so the pointer stays valid; null means the collection
// has no such fields. A new collection must be added both here and in collections(), and any
// change to these lists changes the stored tokens, so Version must be raised with it.
const Fields *fieldsOf(const QString &collection)
{
    static const Fields student{{QStringLiteral("name"), QStringLiteral("familyName")}, {}, {}, {}};
    static const Fields parent{{QStringLiteral("familyName"), QStringLiteral("name")},
                               {QStringLiteral("email")},
                               {QStringLiteral("phoneNumber"), QStringLiteral("additionalPhoneNumber")},
                               {}};
    static const Fields teacher{{QStringLiteral("name"), QStringLiteral("familyName")},
                                {QStringLiteral("email")},
                                {QStringLiteral("phoneNumber")},
                                {}};
    static const Fields group{{QStringLiteral("level")},
                              {QStringLiteral("name"), QStringLiteral("sublevel")},
                              {},
                              {QStringLiteral("sessionId")}};
    if (collection == QLatin1String("Student"))
        return &student;
    if (collection == QLatin1String("Parent"))
        return &parent;
    if (collection == QLatin1String("Teacher"))
        return &teacher;
    if (collection == QLatin1String("Group"))
        return &group;
    return nullptr;
}

// A missing field or one of another type reads as an empty text, from which no word, digit or
// session token arises.
QString textOf(const DocumentData &data, const QString &field)
{
    const auto found = data.constFind(field);
    if (found == data.cend() || found->typeId() != QMetaType::QString)
        return {};
    return found->toString();
}

// Keeps each token once. When a word comes from both kinds of field, the name flag wins whatever
// the order: a group with level "Maths" and name "Maths 2" holds "maths" as a name word and "2" as
// a plain one.
void add(QList<SearchToken> &tokens, const QString &token, bool name)
{
    if (token.isEmpty())
        return;
    const auto same = std::find_if(tokens.begin(), tokens.end(),
                                   [&token](const SearchToken &t) { return t.token == token; });
    if (same == tokens.end())
        tokens.append({token, name});
    else
        same->name = same->name || name;
}

} // namespace

const QString kPayment = QStringLiteral("Payment");

const QStringList &SearchIndexFields::collections()
{
    static const QStringList all{QStringLiteral("Student"), QStringLiteral("Parent"), QStringLiteral("Teacher"),
                                 QStringLiteral("Group"), kPayment};
    return all;
}

// Payments are named apart because they have no Fields table.
bool SearchIndexFields::covers(const QString &collection)
{
    return fieldsOf(collection) != nullptr || collection == kPayment;
}

QString SearchIndexFields::orderPrefix()
{
    return QString(QChar(OrderMarker));
}

QString SearchIndexFields::dayOrderToken(const QDate &day)
{
    return orderPrefix() + day.toString(Qt::ISODate);
}

QString SearchIndexFields::paymentOrderToken(const DocumentData &data)
{
    const QVariant recorded = data.value(QStringLiteral("recordedAt"));
    // These tokens are compared as text, so times must share one zone and one fixed-width form to
    // sort by moment; hence UTC, with milliseconds.
    if (valueKind(recorded) == ValueKind::Timestamp)
        return orderPrefix() + recorded.toDateTime().toUTC().toString(Qt::ISODateWithMs);
    const QDate day = date_text::parseYMEd(textOf(data, QStringLiteral("date")));
    return day.isValid() ? dayOrderToken(day) : orderPrefix();
}

QList<SearchToken> SearchIndexFields::tokensOf(const QString &collection, const DocumentData &data)
{
    if (collection == kPayment)
        return {{paymentOrderToken(data), false}};
    const Fields *fields = fieldsOf(collection);
    if (!fields)
        return {};
    QList<SearchToken> tokens;
    for (const QString &field : fields->names) {
        for (const QString &word : searchWordsOf(textOf(data, field)))
            add(tokens, word, true);
    }
    for (const QString &field : fields->words) {
        for (const QString &word : searchWordsOf(textOf(data, field)))
            add(tokens, word, false);
    }
    for (const QString &field : fields->phones) {
        const QString digits = digitsOf(textOf(data, field));
        // Fewer than three digits give no token, the same minimum looksLikePhoneNumber sets.
        if (digits.size() < 3)
            continue;
        add(tokens, digits, false);
        add(tokens, phoneEndingToken(digits), false);
    }
    for (const QString &field : fields->session) {
        const QString session = textOf(data, field);
        if (!session.isEmpty())
            add(tokens, sessionTag(session), false);
    }
    return tokens;
}

// Words made of digits alone are left out, so "2026" is not matched to a neighbouring number while
// "b12" still has variants. The upper limit bounds the index: a word of n letters gives up to n +
// 1 rows, 41 at the most.
bool SearchIndexFields::hasVariants(const QString &word)
{
    if (word.size() < 3 || word.size() > 40)
        return false;
    return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return !c.isDigit(); });
}

QList<QPair<QString, QString>> SearchIndexFields::variantRowsOf(const QList<SearchToken> &tokens)
{
    QList<QPair<QString, QString>> rows;
    for (const SearchToken &token : tokens) {
        if (!token.name || !hasVariants(token.token))
            continue;
        // The first variant is the word itself, so a row (word, word) is among them, and a typed
        // word with one letter missing meets it directly.
        for (const QString &variant : deletionVariants(token.token))
            rows.append({variant, token.token});
    }
    return rows;
}

// The id is kept as it stands, neither folded nor split, so it is found only in its exact
// spelling.
QString SearchIndexFields::sessionTag(const QString &sessionId)
{
    return QChar(SessionMarker) + sessionId;
}

// Turns a search by ending into a search by beginning: 0612345678 is kept as 8765432160, and the
// typed ending 678, reversed to 876, is a prefix of it.
QString SearchIndexFields::phoneEndingToken(const QString &digits)
{
    QString reversed = digits;
    std::reverse(reversed.begin(), reversed.end());
    return QChar(PhoneEndingMarker) + reversed;
}

} // namespace vantora
