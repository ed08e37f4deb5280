#pragma once

#include "sql_database.h"
#include "sql_query.h"

#include <QStringList>

namespace vantora::bench {

// The search's lookups written directly against the index tables, one statement per
// kind: the same terms (the text rules are the program's), the same ranking, the
// document paths of the best `limit` of each kind, students first.
class HandSearch
{
public:
    explicit HandSearch(const QString &databasePath);

    QStringList find(const QString &text, const QString &currentSessionId, int limit);

private:
    QStringList ranked(const char *collection, const QByteArray &terms, const QByteArray &closes, int termCount,
                       int limit);

    SqlDatabase m_db;
    SqlQuery m_variants;
    SqlQuery m_ranked;
};

} // namespace vantora::bench
