#pragma once

#include "core/demo/demo_school.h"
#include "core/model/student_model.h"
#include "support/window/window_driver.h"

namespace vantora {

// What the demo school holds that the tour's steps need, read before the tour starts.
struct TourSample
{
    DemoCredentials credentials;
    // A student of the demo school who is in a group.
    StudentModel student;
    QString groupId;
    QString currentSessionId;
    // A student with marks in the current term (the first student when none has any).
    StudentModel gradedStudent;
};

// What the tour's steps share: the window, driven as the window tests drive it, and
// the demo school behind it.
class TourContext : public test::WindowDriver
{
public:
    TourContext() : WindowDriver([this] { return window; }) {}
    TourContext(const TourContext &) = delete;
    TourContext &operator=(const TourContext &) = delete;

    MainWindow *window = nullptr;
    TourSample sample;
};

} // namespace vantora
