#pragma once

#include "school_plan.h"

#include <QList>
#include <QString>

namespace vantora::bench {

// The kinds of text staff type into the search, made from the school's documents: a
// letter, the start of a family name, a full name, a name with one letter wrong, and a
// phone number written with its blanks.
struct SearchQuery
{
    QString label; // "one letter"
    QString text;
};

QList<SearchQuery> searchQueries(const SchoolFixture &fixture);

} // namespace vantora::bench
