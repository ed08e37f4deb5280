#pragma once

#include "core/backend/document_store.h"

#include <QList>
#include <QString>

namespace vantora {

// How well a result matched a term, best last.
enum class SearchMatch { Close = 1, Prefix = 2, Exact = 3 };

// One thing each result must match: a word of the typed text, the digits of a phone
// number, or a token a kind of result must carry (the current term's tag of a group).
struct SearchTerm
{
    enum class Kind { Word, Phone, Tag };

    Kind kind = Kind::Word;
    QString text; // the folded word, the digits, or the tag token
    // Name words of the index within one edit of the word, found by the matcher.
    QStringList close;

    // The lookup that finds the index rows matching this term.
    SearchTokenQuery query(const QString &collection) const;
    // How well a token the lookup found matches.
    SearchMatch classify(const QString &token) const;

    // The terms of what was typed: a phone number as one term (whatever its spacing),
    // otherwise one term per word, in any order, each once. None for a text without
    // letters or digits.
    static QList<SearchTerm> parse(const QString &text);
};

} // namespace vantora
