#pragma once

#include "measurement.h"
#include "school_plan.h"

#include "core/backend/backend_app.h"

namespace vantora::bench {

// The overview's aggregates: the store's countBy (students by group), count (the
// pending pre-registrations) and the whole getSchoolOverview, each beside the same
// counting written by hand in SQL over the same file's field index. The server's hand
// SQL is the embedded file's, as for the other reads.
QList<Measurement> measureAggregateReads(BackendApp &app, const QString &handDatabase, const SchoolFixture &fixture);

} // namespace vantora::bench
