/*
 * Decides whether a text has the shape of an e-mail address and derives the key that makes
 * spellings differing only in letter case equal.
 */
#include "core/backend/account_email.h"

#include <QStringList>

#include <algorithm>

namespace vantora {

namespace {

bool isForbiddenCharacter(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control || c.unicode() == 0x7f;
}

bool isWellFormedDomain(const QString &domain)
{
    const QStringList labels = domain.split(u'.');
    if (labels.size() < 2)
        return false;
    // Splitting keeps empty parts, so "school..org", ".org" and "school." are all refused here.
    return std::none_of(labels.cbegin(), labels.cend(),
                        [](const QString &label) { return label.isEmpty(); });
}

} // namespace

bool AccountEmail::isWellFormed(const QString &email)
{
    if (std::any_of(email.cbegin(), email.cend(), isForbiddenCharacter))
        return false;
    if (email.count(u'@') != 1)
        return false;
    const qsizetype at = email.indexOf(u'@');
    // Requiring at > 0 refuses an empty local part, as in "@school.org".
    return at > 0 && isWellFormedDomain(email.mid(at + 1));
}

QString AccountEmail::lookupKey(const QString &email)
{
    return email.toCaseFolded();
}

} // namespace vantora
