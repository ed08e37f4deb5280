#pragma once

#include "core/model/pre_registration_model.h"
#include "core/model/session_model.h"

#include <QMap>

namespace vantora::bench {

// What the term screens need beside the SchoolPlan: pending pre-registrations of
// children whose parents are stored, and an earlier term without groups, so that
// three sessions are past. Deterministic, like the SchoolPlan.
class TermPlan
{
public:
    static constexpr int PreRegistrations = 1000;
    static constexpr int EarlierSessions = 1;

    // Document count by collection name, added to the SchoolPlan's.
    static QMap<QString, qint64> expectedCounts();
    static PreRegistered preRegistration(int index);
    static SessionModel earlierSession(int index);
};

} // namespace vantora::bench
