#pragma once

#include <QString>
#include <QStringList>

namespace vantora {

// The search index's view of text: names are compared without letter case or accents,
// word by word, and phone numbers by their digits alone. Writers and the search use the
// same functions, so what is stored and what is asked always agree.

// Lower-case letters without accents: "Benaïssa" gives "benaissa".
QString foldForSearch(const QString &text);

// The folded words of a text, split at anything that is neither a letter nor a digit;
// apostrophes join ("O'Brien" gives "obrien").
QStringList searchWordsOf(const QString &text);

// The digits of a text, in order: "0555 526 589" gives "0555526589".
QString digitsOf(const QString &text);

// Whether the text is written like a phone number: digits with blanks, "+", "-", ".",
// "/" or brackets between them, and at least three digits.
bool looksLikePhoneNumber(const QString &text);

// The word and every form of it with one letter left out: what the index keeps of a
// name so that a name with one letter wrong, missing, added or swapped is found.
QStringList deletionVariants(const QString &word);

// At most one letter wrong, missing, added, or two neighbours swapped.
bool withinOneEdit(const QString &a, const QString &b);

// The smallest text that sorts after every text beginning with `prefix` (by code point).
QString prefixUpperBound(const QString &prefix);

} // namespace vantora
