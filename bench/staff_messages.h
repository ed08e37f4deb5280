#pragma once

#include "core/backend/deployment_settings.h"
#include "core/backend/document_store.h"

namespace vantora::bench {

// The school office's staff account, which sent every planned message and is listed
// as the school's administrator.
class StaffMessages
{
public:
    static QString email() { return QStringLiteral("office@school.test"); }

    // Creates the account with a random password that nobody needs, signs it in for the
    // settings' profile folder (later runs on the same folder find it still signed in),
    // lists it in "admin" and writes the planned messages from it. Returns the seconds taken.
    static double build(const DeploymentSettings &settings, DocumentStore &store);
};

} // namespace vantora::bench
