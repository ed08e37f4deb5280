/*
 * Queues the steps that show a student's and a parent's edit forms, the session payment dialog and
 * the shell's payments page. The steps work on one student page: a form or dialog is opened on top
 * of it, photographed, and popped by a later step before the next click. Changing their order
 * would send clicks to the wrong screen.
 */
#include "tour_steps.h"

#include "route_arguments.h"
#include "route_names.h"
#include "views/manage_payment_view.h"

namespace vantora {

void addPaymentSteps(ScreenshotTour &tour, TourContext &context)
{
    TourContext *c = &context;
    tour.add({QStringLiteral("25-edit-student"),
              [c] {
                  // Clears away whatever the earlier steps left open, so that the student page
                  // lies directly on the shell.
                  c->navigator()->popToFirst();
                  c->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(c->sample.student));
              },
              [c] { return c->find(QStringLiteral("studentDetails")) != nullptr; }});
    tour.add({QStringLiteral("26-edit-student-form"), [c] { c->click(QStringLiteral("editStudentButton")); },
              [c] { return c->topName() == QLatin1String("editStudent"); }});
    tour.add({QStringLiteral("27-parent-page"),
              [c] {
                  // Closes the edit form, so that the item clicked next is the student page's own
                  // and not hidden beneath the form.
                  c->navigator()->pop();
                  c->click(QStringLiteral("sideBarItem_1"));
              },
              [c] { return c->find(QStringLiteral("parentDetails")) != nullptr; }});
    tour.add({QStringLiteral("28-session-payment-dialog"), [c] { c->click(QStringLiteral("paySessionButton")); },
              [c] { return c->topName() == QLatin1String("sessionPaymentDialog"); }});
    tour.add({QStringLiteral("29-edit-parent"),
              [c] {
                  c->navigator()->pop();
                  c->click(QStringLiteral("editParentButton"));
              },
              [c] { return c->topName() == QLatin1String("editParent"); }});
    tour.add({QStringLiteral("37-payments"),
              [c] {
                  c->navigator()->popToFirst();
                  c->click(QStringLiteral("sideBarItem_4"));
              },
              [c] {
                  // The view can exist before it has anything to show, so screenShown() is asked
                  // as well.
                  auto *view = qobject_cast<ManagePayment *>(c->find(QStringLiteral("managePayment")));
                  return view && view->screenShown();
              }});
}

} // namespace vantora
