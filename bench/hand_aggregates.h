#pragma once

#include "sql_database.h"
#include "sql_query.h"

#include "core/backend/document_store.h"
#include "core/services/school_overview.h"

namespace vantora::bench {

// The overview's counting written by hand in SQL over the store's field index, as one
// would for this one school: the students of each group, the pending pre-registrations,
// and the whole overview of the current term (its groups decoded and summed here).
class HandAggregates
{
public:
    explicit HandAggregates(const QString &path);

    QList<ValueCount> studentsByGroup();
    qint64 preRegistrations();
    SchoolOverview overview();

private:
    SqlDatabase m_db;
    SqlQuery m_byGroup;
    SqlQuery m_preRegistrations;
    SqlQuery m_session;
    SqlQuery m_groups;
    SqlQuery m_teacher;
};

} // namespace vantora::bench
