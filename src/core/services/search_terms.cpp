/*
 * Turns typed text into search terms, builds the index lookup for each term and grades the tokens
 * that lookup brings back. parse() leaves `close` empty, so a word is looked up by its prefix
 * alone until that list has been filled in.
 */
#include "core/services/search_terms.h"

#include "core/backend/search_index_fields.h"
#include "core/backend/search_text.h"

namespace vantora {

SearchTokenQuery SearchTerm::query(const QString &collection) const
{
    SearchTokenQuery lookup;
    lookup.collection = collection;
    switch (kind) {
    case Kind::Word:
        lookup.tokens = close;
        lookup.prefixes = {text};
        break;
    case Kind::Phone:
        lookup.prefixes = {text, SearchIndexFields::phoneEndingToken(text)};
        break;
    case Kind::Tag:
        lookup.tokens = {text};
        break;
    }
    return lookup;
}

SearchMatch SearchTerm::classify(const QString &token) const
{
    if (token == text)
        return SearchMatch::Exact;
    if (kind == Kind::Phone)
        return SearchMatch::Prefix; // from the first digits or the last
    // For the word "anna", the token "annabel" is Prefix and "hanna" is Close.
    return token.startsWith(text) ? SearchMatch::Prefix : SearchMatch::Close;
}

QList<SearchTerm> SearchTerm::parse(const QString &text)
{
    // Tested before the text is split, or the spaced groups of one number would become separate
    // word terms.
    if (looksLikePhoneNumber(text))
        return {SearchTerm{Kind::Phone, digitsOf(text), {}}};
    QList<SearchTerm> terms;
    QStringList seen;
    for (const QString &word : searchWordsOf(text)) {
        if (seen.contains(word))
            continue;
        seen.append(word);
        terms.append(SearchTerm{Kind::Word, word, {}});
    }
    return terms;
}

} // namespace vantora
