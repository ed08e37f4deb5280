#pragma once

#include <QStringView>

namespace vantora {

// The order of document identifiers in every answer of a store: by Unicode code point,
// which is the byte order of their UTF-8 text (what SQLite compares, and a server
// database under the "C" collation). QString's own operator< compares UTF-16 units and
// puts characters above U+FFFF before U+E000..U+FFFF, so it must not be used for this.
bool identifierLess(QStringView a, QStringView b);

} // namespace vantora
