/*
 * Queues the steps for the overview's charts and tables and for report cards, first of one student
 * and then of a whole group. Conditions look at loaded data, such as chart rows, terms or rendered
 * pages, because a page that is merely open may still be empty. The student's part runs from the
 * grades page through the term dialog to the preview; the group's part starts again from the
 * shell.
 */
#include "tour_steps.h"

#include "route_arguments.h"
#include "route_names.h"
#include "components/shell_search.h"
#include "const/custom_text_form_field.h"
#include "const/load_state_view.h"
#include "screens/custom_screen1.h"
#include "toolkit/chart_with_table.h"
#include "toolkit/document_pages_view.h"
#include "toolkit/document_preview_page.h"
#include "toolkit/drop_down.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "views/grades_view_report_card_dialog.h"
#include "views/overview_view.h"
#include "views/overview_view_level_chart.h"
#include "views/overview_view_levels_model.h"
#include "views/overview_view_payments_chart.h"

#include <QScrollArea>

namespace vantora {

namespace {

// Null when no such view is found, so conditions test it before looking further.
OverviewView *overview(const TourContext *c)
{
    return qobject_cast<OverviewView *>(c->find(QStringLiteral("overviewView")));
}

// An open preview with no page rendered yet doesn't count; the picture waits for at least one
// page.
bool previewShown(const TourContext *c)
{
    auto *preview = qobject_cast<DocumentPreviewPage *>(c->top());
    return preview && preview->pages()->renderedPages() > 0;
}

} // namespace

void addReportSteps(ScreenshotTour &tour, TourContext &context)
{
    TourContext *c = &context;
    tour.add({QStringLiteral("60-overview"),
              [c] {
                  c->navigator()->popToFirst();
                  // The search the earlier steps left in the title bar is put away.
                  if (auto *shell = qobject_cast<CustomScreen1 *>(c->top()))
                      shell->search()->field()->setText(QString());
                  // The overview is reached as the last cell, so items added before it don't
                  // disturb the step.
                  if (auto *bar = qobject_cast<SideBar *>(c->find(QStringLiteral("sideBar"))))
                      bar->cells().last()->click();
              },
              [c] {
                  // The level chart and the money part are checked separately, and both must have
                  // their data.
                  return overview(c) && overview(c)->levelChart()->model()->rowCount() > 0
                         && overview(c)->moneyState()->state() == LoadStateView::State::Content;
              }});
    tour.add({QStringLiteral("60-overview-money"),
              [c] {
                  // Brings the money part into view. The condition measures the piece of it that
                  // is really visible: a strip of 300 pixels is not enough, 301 is.
                  if (auto *scroll = qobject_cast<QScrollArea *>(c->find(QStringLiteral("overviewScroll"))))
                      scroll->ensureWidgetVisible(overview(c)->moneyState(), 0, 0);
              },
              [c] { return overview(c) && overview(c)->moneyState()->visibleRegion().boundingRect().height() > 300; }});
    tour.add({QStringLiteral("61-overview-table"),
              [c] {
                  // Both charts switch in the same action, so the condition asks only one of them.
                  overview(c)->levelChart()->showTable(true);
                  overview(c)->paymentsChart()->panel()->showTable(true);
              },
              [c] { return overview(c) && overview(c)->levelChart()->showsTable(); }});
    tour.add({QStringLiteral("62-grades-with-report-card"),
              [c] {
                  // Uses the student picked for having marks in the current session, where there
                  // is one, so that the report card has something to print.
                  c->navigator()->pushNamed(routes::studentInformationScreen(), QVariant::fromValue(c->sample.gradedStudent));
                  if (auto *bar = qobject_cast<SideBar *>(c->find(QStringLiteral("sideBar"))))
                      bar->cells().at(2)->click();
              },
              [c] { return c->find(QStringLiteral("reportCardButton")) != nullptr; }});
    tour.add({QStringLiteral("63-report-card-term"), [c] { c->click(QStringLiteral("reportCardButton")); },
              [c] {
                  // The list of terms must have an entry before the next step asks for the report
                  // card.
                  auto *dialog = qobject_cast<GradesViewReportCardDialog *>(c->top());
                  return dialog && dialog->terms()->count() > 0;
              }});
    tour.add({QStringLiteral("64-report-card-preview"), [c] { c->click(QStringLiteral("makeReportCardButton")); },
              [c] { return previewShown(c); }});
    tour.add({QStringLiteral("65-roster-report-cards"),
              [c] {
                  // Also removes the first preview; left on top, it would satisfy the last step's
                  // condition before the group's cards were made. The route takes the group id
                  // first, then the session id.
                  c->navigator()->popToFirst();
                  c->navigator()->pushNamed(routes::studentLists(),
                                            QVariantList{c->sample.groupId, c->sample.currentSessionId});
              },
              [c] { return c->find(QStringLiteral("groupReportCardsButton")) != nullptr; }});
    tour.add({QStringLiteral("66-group-report-cards-preview"), [c] { c->click(QStringLiteral("groupReportCardsButton")); },
              [c] { return previewShown(c); }});
}

} // namespace vantora
