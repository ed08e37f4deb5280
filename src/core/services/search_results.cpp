/*
 * Gives the plural heading for each kind of search result, and an empty string for a value outside
 * the enum.
 */
#include "core/services/search_results.h"

namespace vantora {

QString SearchResult::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Student: return QStringLiteral("Students");
    case Kind::Family: return QStringLiteral("Families");
    case Kind::Teacher: return QStringLiteral("Teachers");
    case Kind::Group: return QStringLiteral("Groups");
    }
    return {};
}

} // namespace vantora
