/*
 * Queues the tour steps for the shell's fees, recent payments and outstanding pages and, between
 * them, a payment taken from a student's family account. Nothing is clicked while the steps are
 * queued: ScreenshotTour later runs each action and polls the condition paired with it. The
 * payment steps form a chain from the account panel to the dialog, the receipt and back, so each
 * needs the screen that the one before it left on top.
 */
#include "tour_steps.h"

#include "const/load_state_view.h"
#include "route_arguments.h"
#include "route_names.h"
#include "views/family_account_panel.h"
#include "screens/custom_screen1.h"
#include "views/fees_view.h"
#include "views/outstanding_view.h"
#include "views/recent_payments_view.h"

#include <QScrollArea>
#include <QScrollBar>

namespace vantora {

void addDeskSteps(ScreenshotTour &tour, TourContext &context)
{
    // The lambdas keep this pointer and run long after the function has returned, so the context
    // has to outlive the tour.
    TourContext *c = &context;
    tour.add({QStringLiteral("38-fees"),
              [c] {
                  c->navigator()->popToFirst();
                  // The item's number is looked up by its title, so the step still finds the page
                  // when the side bar's order changes. A renamed title gives -1 and an item name
                  // that ends in "_-1".
                  c->click(QStringLiteral("sideBarItem_%1").arg(CustomScreen1::itemTitles().indexOf(QStringLiteral("Fees"))));
              },
              [c] {
                  auto *fees = c->find<FeesView>(QStringLiteral("feesView"));
                  return fees && fees->state()->state() == LoadStateView::State::Content;
              }});
    tour.add({QStringLiteral("39-family-account"),
              [c] {
                  c->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(c->sample.student));
                  c->click(QStringLiteral("sideBarItem_1"));
              },
              [c] {
                  auto *panel = c->find<FamilyAccountPanel>(QStringLiteral("familyAccountPanel"));
                  // Scrolling waits for the content. The tour stops polling at the first true, so
                  // the scroll happens once, just before the settle time and the picture.
                  if (!panel || panel->state()->state() != LoadStateView::State::Content)
                      return false;
                  // The account lies below the parent's details.
                  if (auto *scroll = c->find<QScrollArea>(QStringLiteral("parentInformationScroll")))
                      scroll->ensureWidgetVisible(panel, 0, 0);
                  return true;
              }});
    tour.add({QStringLiteral("39-take-payment-dialog"), [c] { c->click(QStringLiteral("openTakePaymentButton")); },
              [c] { return c->topName() == QLatin1String("takePaymentDialog"); }});
    tour.add({QStringLiteral("39-receipt"), [c] { c->click(QStringLiteral("takePaymentButton")); },
              [c] { return c->topName() == QLatin1String("documentPreviewPage"); }});
    tour.add({QStringLiteral("39-payment-taken"), [c] { c->click(QStringLiteral("backButton")); },
              [c] {
                  // Being back on the student page is not enough: the account shown must also hold
                  // a receipt.
                  auto *panel = c->find<FamilyAccountPanel>(QStringLiteral("familyAccountPanel"));
                  return c->topName() == QLatin1String("studentInformationScreen") && panel
                      && !panel->account().receipts.isEmpty();
              }});
    tour.add({QStringLiteral("39-recent-payments"),
              [c] {
                  c->navigator()->popToFirst();
                  c->click(QStringLiteral("sideBarItem_%1")
                               .arg(CustomScreen1::itemTitles().indexOf(QStringLiteral("Recent Payments"))));
              },
              [c] {
                  auto *view = c->find<RecentPaymentsView>(QStringLiteral("recentPaymentsView"));
                  return view && view->isComplete();
              }});
    tour.add({QStringLiteral("39-outstanding"),
              [c] {
                  c->navigator()->popToFirst();
                  c->click(QStringLiteral("sideBarItem_%1")
                               .arg(CustomScreen1::itemTitles().indexOf(QStringLiteral("Outstanding"))));
              },
              [c] {
                  auto *view = c->find<OutstandingView>(QStringLiteral("outstandingView"));
                  return view && view->state()->state() == LoadStateView::State::Content;
              }});
}

} // namespace vantora
