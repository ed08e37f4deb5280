#pragma once

#include "core/backend/backend_app.h"

namespace vantora {

struct DemoCredentials
{
    QString email;
    QString password;
};

// Fills an empty store with a small, believable school: past and current sessions,
// groups of every level, students with parents, teachers, payments, marks, events,
// messages and pending pre-registrations. The demo administrator gets a random password
// and a teacher record. Runs on the backend's worker thread; fails on a store that
// already holds students.
DemoCredentials seedDemoSchool(BackendApp &app);

} // namespace vantora
