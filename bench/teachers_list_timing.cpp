#include "teachers_list_timing.h"

#include "screen_timer.h"

#include "const/load_state_view.h"
#include "toolkit/card_list_view.h"
#include "views/managing_teachers.h"

namespace vantora::bench {

Measurement timeTeachersList(const DeploymentSettings &settings, const SchoolFixture &)
{
    auto make = [] { return new ManagingTeachers; };
    auto shown = [](QWidget &screen) {
        auto &list = static_cast<ManagingTeachers &>(screen);
        if (list.state()->state() != LoadStateView::State::Content
            || list.list()->model()->rowCount() != SchoolPlan::Teachers)
            return false;
        layOutNow();
        // The list lays its rows out at its next turn of the event loop; now instead.
        list.list()->doItemsLayout();
        screen.repaint();
        return true;
    };
    return timeScreen(QStringLiteral("screen: teachers list"), SchoolPlan::Teachers, 100.0, settings, make, shown);
}

} // namespace vantora::bench
