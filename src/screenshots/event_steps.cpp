/*
 * Adds five steps to the screenshot tour, each with a name, an action and a condition that tells
 * whether the expected screen has been reached. Each later step starts from the screen its
 * predecessor left behind, so their order matters. Only the first one returns to the bottom of the
 * navigator's stack by itself.
 */
#include "tour_steps.h"

#include "const/load_state_view.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "views/event_messages_view.h"
#include "views/event_messages_view_event_model.h"
#include "views/event_messages_view_message_dialog.h"
#include "views/event_messages_view_message_model.h"
#include "views/event_messages_view_parent_selector.h"

namespace vantora {

namespace {
EventMessagesView *eventsView(const TourContext *c)
{
    return qobject_cast<EventMessagesView *>(c->find(QStringLiteral("eventMessagesView")));
}

// False while the view does not exist yet, so it can be asked at any time during the change of
// screen.
bool listShown(const TourContext *c)
{
    const EventMessagesView *view = eventsView(c);
    return view && view->state()->state() == LoadStateView::State::Content;
}
} // namespace

void addEventSteps(ScreenshotTour &tour, TourContext &context)
{
    // The lambdas can outlive this call, so they copy a pointer; the context itself has to live as
    // long as the steps.
    TourContext *c = &context;
    tour.add({QStringLiteral("40-events"),
              [c] {
                  c->navigator()->popToFirst();
                  // The events entry is the fourth cell, and at(3) requires that many to exist.
                  if (auto *bar = qobject_cast<SideBar *>(c->find(QStringLiteral("sideBar"))))
                      bar->cells().at(3)->click();
              },
              [c] { return listShown(c); }});
    tour.add({QStringLiteral("41-messages"), [c] { eventsView(c)->toggleMode(); },
              [c] { return listShown(c) && eventsView(c)->messages()->allReceiversRead(); }});
    tour.add({QStringLiteral("42-send-message-dialog"), [c] { eventsView(c)->runAction(); },
              [c] {
                  // The cast gives null until the message dialog is on top, and its parent list
                  // must then have loaded as well.
                  auto *dialog = qobject_cast<EventMessagesViewMessageDialog *>(c->top());
                  return dialog && dialog->selector()->state()->state() == LoadStateView::State::Content;
              }});
    tour.add({QStringLiteral("43-new-event"),
              [c] {
                  // Closes the dialog of the previous step, then toggles back from messages to
                  // events, which the edit step needs later.
                  c->navigator()->pop();
                  eventsView(c)->toggleMode();
                  c->navigator()->pushNamed(routes::eventInfo());
              },
              [c] { return c->topName() == QLatin1String("eventInfo"); }});
    tour.add({QStringLiteral("44-edit-event"),
              [c] {
                  c->navigator()->pop();
                  // Without an event there is nothing to edit, so no page opens and the condition
                  // below stays false.
                  if (EventMessagesView *view = eventsView(c); view && view->events()->rowCount() > 0)
                      view->openEditEvent(0);
              },
              [c] { return c->topName() == QLatin1String("editEvent"); }});
}

} // namespace vantora
