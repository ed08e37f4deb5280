#pragma once

#include "core/backend/value.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace vantora {

// One row the search index keeps for a document. A name word also gets its deletion
// variants, through which a name typed with one mistake is found.
struct SearchToken
{
    QString token;
    bool name = false;

    friend bool operator==(const SearchToken &, const SearchToken &) = default;
};

// What the search index holds is part of the store's format: every writer, in whatever
// program it runs, keeps these tokens in the same transaction as the documents, so the
// fields are fixed here rather than chosen by a caller.
struct SearchIndexFields
{
    // Raised whenever the tokens below change, so that opening a store rebuilds its index.
    static constexpr int Version = 2;

    static const QStringList &collections();
    static bool covers(const QString &collection);
    // The tokens of a document of that collection, each once; none for other collections
    // and for fields that hold no text.
    static QList<SearchToken> tokensOf(const QString &collection, const DocumentData &data);

    // The rows that find the name words among the tokens by their variants: each
    // (variant, word) of deletionVariants(word), for words of 3 to 40 letters.
    static QList<QPair<QString, QString>> variantRowsOf(const QList<SearchToken> &tokens);
    // Whether a word typed into a search is looked up by its variants too.
    static bool hasVariants(const QString &word);

    // The token a group carries for its session, so that a search can ask for the groups
    // of one term.
    static QString sessionTag(const QString &sessionId);
    // The token that finds a phone number by its last digits: its digits backwards.
    static QString phoneEndingToken(const QString &digits);

    // Every payment carries one token that orders payments by when they were made:
    // orderPrefix() and then its `recordedAt` ("2026-12-15T09:30:00.000Z"), or the day of
    // its yMEd `date` ("2026-12-15", before that day's timed payments), or nothing when
    // neither can be read (first, so last when newest come first).
    static QString orderPrefix();
    static QString paymentOrderToken(const DocumentData &data);
    // The order token of a day, for a range of days.
    static QString dayOrderToken(const QDate &day);
};

} // namespace vantora
