/*
 * Brings text into the form in which searches compare it, and compares words that may hold one
 * mistake. searchWordsOf splits what foldForSearch returns, so stored and typed words must both
 * pass through it to meet. deletionVariants gives the keys by which similar words find each other,
 * and withinOneEdit settles whether two words really are that close. Phone numbers take a path of
 * their own, through their ASCII digits.
 */
#include "core/backend/search_text.h"

#include <algorithm>

namespace vantora {

namespace {

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QChar(0x02BC);
}

} // namespace

QString foldForSearch(const QString &text)
{
    // Compatibility decomposition splits "é" into "e" and an accent, which the loop drops, and
    // turns a ligature such as "ﬁ" into plain letters.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing)
            continue;
        folded.append(c);
    }
    // Letters that have no decomposition of their own.
    folded.replace(QChar(0x00DF), QStringLiteral("ss"));
    // Replacing after the decomposition also catches accented forms: "ǿ" has by now become "ø",
    // and so ends as "o".
    folded.replace(QChar(0x00F8), QLatin1Char('o'));
    folded.replace(QChar(0x00D8), QLatin1Char('o'));
    folded.replace(QChar(0x0142), QLatin1Char('l'));
    folded.replace(QChar(0x0141), QLatin1Char('l'));
    folded.replace(QChar(0x0131), QLatin1Char('i'));
    folded.replace(QChar(0x00E6), QStringLiteral("ae"));
    folded.replace(QChar(0x00C6), QStringLiteral("ae"));
    folded.replace(QChar(0x0153), QStringLiteral("oe"));
    folded.replace(QChar(0x0152), QStringLiteral("oe"));
    return folded.toCaseFolded();
}

QStringList searchWordsOf(const QString &text)
{
    const QString folded = foldForSearch(text);
    QStringList words;
    QString word;
    for (const QChar c : folded) {
        if (c.isLetterOrNumber()) {
            word.append(c);
        } else if (!isApostrophe(c) && !word.isEmpty()) {
            // An apostrophe neither ends a word nor enters it, while other signs separate:
            // "Anne-Marie O'Neil" gives "anne", "marie" and "oneil".
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

// Accepts digits, spaces and the usual separators: "+33 (0)6" passes with four digits, "12" has
// too few, and "12 rue" fails on its first letter.
bool looksLikePhoneNumber(const QString &text)
{
    int digits = 0;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (!c.isSpace() && !QStringLiteral("+-./()").contains(c))
            return false;
    }
    return digits >= 3;
}

// Two words one edit apart share a variant: "marta" and "marla" both give "mara". The reverse does
// not hold, as "abc" and "bcd" share "bc" but are two edits apart, so a shared variant still needs
// withinOneEdit. Doubled letters give a variant once: "anna" yields "anna", "nna", "ana", "ann".
QStringList deletionVariants(const QString &word)
{
    QStringList variants{word};
    for (qsizetype i = 0; i < word.size(); ++i) {
        QString shorter = word;
        shorter.remove(i, 1);
        if (!variants.contains(shorter))
            variants.append(shorter);
    }
    return variants;
}

// Optimal string alignment distance, stopped as soon as it must exceed one.
bool withinOneEdit(const QString &a, const QString &b)
{
    const qsizetype sizeA = a.size();
    const qsizetype sizeB = b.size();
    if (std::abs(sizeA - sizeB) > 1)
        return false;
    // After the common beginning, the single edit allowed must lie right here, so comparing the
    // rests is enough.
    qsizetype start = 0;
    while (start < sizeA && start < sizeB && a[start] == b[start])
        ++start;
    if (start == sizeA && start == sizeB)
        return true;
    const auto sameFrom = [](const QString &x, qsizetype i, const QString &y, qsizetype j) {
        return x.size() - i == y.size() - j && QStringView(x).mid(i) == QStringView(y).mid(j);
    };
    if (sizeA == sizeB) {
        if (sameFrom(a, start + 1, b, start + 1))
            return true; // one letter wrong
        // "marta" and "matra" part at index 2, where "rt" faces "tr", and the rest "a" agrees.
        return start + 1 < sizeA && a[start] == b[start + 1] && a[start + 1] == b[start]
            && sameFrom(a, start + 2, b, start + 2); // two neighbours swapped
    }
    // Skips one letter of the longer word: "anna" and "ana" part at index 2, and both go on with
    // "a".
    return sizeA > sizeB ? sameFrom(a, start + 1, b, start) : sameFrom(a, start, b, start + 1);
}

QString prefixUpperBound(const QString &prefix)
{
    // U+10FFFF is the last code point, so it sorts after whatever follows the prefix.
    static const char32_t last = 0x10FFFF;
    // The code point takes two QChars in UTF-16, hence fromUcs4.
    return prefix + QString::fromUcs4(&last, 1);
}

} // namespace vantora
