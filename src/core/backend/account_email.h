#pragma once

#include <QString>

namespace vantora {

// Rules for the addresses accounts sign in with.
class AccountEmail
{
public:
    // something@something.tld: one '@', a non-empty local part, a domain of at least two
    // non-empty dot-separated labels, and no blanks or control characters anywhere.
    static bool isWellFormed(const QString &email);
    // Mail services treat addresses case-insensitively, so accounts are looked up by this.
    static QString lookupKey(const QString &email);
};

} // namespace vantora
