#include "core/backend/identifier_order.h"

#include <algorithm>

namespace vantora {

namespace {

// Moves the surrogates, which only encode characters above U+FFFF, after every other
// UTF-16 unit, so that comparing units compares code points.
char16_t inCodePointOrder(char16_t unit)
{
    if (unit >= 0xE000)
        return char16_t(unit - 0x800);
    if (unit >= 0xD800)
        return char16_t(unit + 0x2000);
    return unit;
}

} // namespace

bool identifierLess(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = inCodePointOrder(a[i].unicode());
        const char16_t right = inCodePointOrder(b[i].unicode());
        if (left != right)
            return left < right;
    }
    return a.size() < b.size();
}

} // namespace vantora
