#pragma once

#include "sql_database.h"
#include "sql_query.h"

#include "core/services/next_term_preview.h"

namespace vantora::bench {

// The next term's preview written directly against the store's tables: the current
// term, its groups, their students in one read by a JSON array of the groups, and the
// teachers, put in the service's order.
class HandNextTerm
{
public:
    explicit HandNextTerm(const QString &databasePath);

    NextTermPreview preview();

private:
    SqlDatabase m_db;
    SqlQuery m_currentSession;
    SqlQuery m_groups;
    SqlQuery m_students;
    SqlQuery m_teachers;
};

} // namespace vantora::bench
