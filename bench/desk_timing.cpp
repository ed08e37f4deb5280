/*
 * Times the front desk's work on a temporary copy of the store: first the data service, then the
 * screens that show the same data. The copy is given fees and a family of three children before
 * anything is timed, because the accounts, payments and family screen depend on them. The service
 * timings take payments of their own, so the term's money and the screens are measured on a store
 * that already holds these. Measurements get their target and row count here, and the probe
 * reports them once they are all made.
 */
#include "desk_timing.h"

#include "bench_settings.h"
#include "child_probe.h"
#include "hand_term_money.h"
#include "probes.h"
#include "read_comparison.h"
#include "school_plan.h"
#include "screen_timer.h"
#include "store_copy.h"
#include "wait_for.h"

#include "const/load_state_view.h"
#include "core/backend/backend_error.h"
#include "core/clock.h"
#include "core/print/receipt_printing.h"
#include "core/services/firebase_connect.h"
#include "views/family_account_panel.h"
#include "views/outstanding_model.h"
#include "views/outstanding_view.h"
#include "views/overview_view.h"
#include "views/recent_payments_model.h"
#include "views/recent_payments_view.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <cstdio>

namespace vantora::bench {

namespace {

constexpr int Runs = 7;

// Progress goes to the error output, because a probe's standard output carries the result lines
// that the benchmark reads back.
Measurement withTarget(Measurement measurement, double targetMs, qsizetype rows)
{
    measurement.targetMs = targetMs;
    measurement.rows = rows;
    std::fprintf(stderr, "  %-44s %.1f ms\n", qPrintable(measurement.operation), measurement.serviceMs);
    return measurement;
}

// A family of the plan with two children, given a third in the same group as the
// first (the plan's families have one or two; this is the copy of the store).
QString familyOfThree(FirebaseConnect &service)
{
    // Takes the first family in the plan's order that fits: at least two children, the first of
    // them in a group. Families that do not fit are left unchanged.
    for (int index = 0; index < SchoolPlan::Parents; ++index) {
        const QString id = SchoolPlan::documentId('P', index);
        const FamilyAccount account = waitFor(service.getFamilyAccount(id));
        if (account.children.size() < 2 || !account.children.first().group)
            continue;
        // A copy of the first child, so the third keeps its group and its other details. The new
        // id keeps the two records apart, and the past groups are dropped.
        StudentModel third = account.children.first().student;
        third.id = FirebaseConnect::newDocumentId();
        third.name = QStringLiteral("Third");
        third.oldGroups.reset();
        // Waited for, so the family has its third child before the caller reads the account.
        waitFor(service.addStudent(*third.id, third.toJson()));
        return id;
    }
    throw BackendError(QStringLiteral("The school has no family of two children."));
}

// What the overview's money shows, to compare both answers: a line per week, then the totals.
QStringList moneyLines(const TermMoney &money)
{
    QStringList lines;
    // A week without a previous figure shows "-", which keeps it distinct from a previous figure
    // of 0: 5000 collected ends in "5000 (-)" in the first case and "5000 (0)" in the second.
    for (const TermWeek &week : money.weeks)
        lines.append(QStringLiteral("%1: %2 (%3)")
                         .arg(week.from.toString(Qt::ISODate))
                         .arg(week.collected)
                         .arg(week.previous ? QString::number(*week.previous) : QStringLiteral("-")));
    lines.append(QStringLiteral("collected %1, outstanding %2, expected %3, without fee %4")
                     .arg(money.collected)
                     .arg(money.outstanding)
                     .arg(money.expected)
                     .arg(money.withoutFee));
    return lines;
}

// Both sides are compared as moneyLines, so a difference in one week or one total is enough to
// make them differ.
Measurement timeTermMoney(BackendApp &app, FirebaseConnect &service, const QString &handDatabase)
{
    HandTermMoney hand(handDatabase, service.money());
    Measurement measurement = compareReads(
        QStringLiteral("getTermMoney (two terms' payments, with totals)"), Runs, false,
        [&] { return moneyLines(waitFor(service.getTermMoney())); },
        [&] { return moneyLines(hand.read(Clock::today())); },
        [&app] { waitFor(app.run([](BackendApp &) { return 0; })); });
    // Both answers are read once more for printing, each joined into one line so that they can be
    // compared by eye.
    if (!measurement.sameResult)
        std::fprintf(stderr, "  getTermMoney: DIFFERENT RESULTS\n    service: %s\n    by hand: %s\n",
                     qPrintable(moneyLines(waitFor(service.getTermMoney())).join(QStringLiteral("; "))),
                     qPrintable(moneyLines(hand.read(Clock::today())).join(QStringLiteral("; "))));
    return withTarget(measurement, 150.0, measurement.rows);
}

// The order matters: the account and the outstanding list are read before the payment timings,
// whose runs each take another payment for the same family.
QList<Measurement> timeService(FirebaseConnect &service, const QString &family)
{
    const FamilyAccount account = waitFor(service.getFamilyAccount(family));
    QList<Measurement> results;
    results.append(withTarget(timeOperation(QStringLiteral("getFamilyAccount (three children)"), Runs,
                                            [&] { return waitFor(service.getFamilyAccount(family)).children.size(); }),
                              50.0, account.children.size()));
    // Read once ahead of the timing, only to know how many rows to report.
    const Outstanding outstanding = waitFor(service.getOutstanding());
    results.append(withTarget(timeOperation(QStringLiteral("getOutstanding (whole term, with totals)"), Runs,
                                            [&] { return waitFor(service.getOutstanding()).rows.size(); }),
                              300.0, outstanding.rows.size()));
    // The lines start empty and are filled from the account below; the same payment is then used
    // again in each run of both payment timings.
    DeskPayment payment{family, {}, QStringLiteral("cheque"), QStringLiteral("CHQ-1")};
    // At most three children, 1000 each, so the family of three makes a payment of three lines and
    // 3000 in total.
    for (const ChildAccount &child : account.children.mid(0, 3))
        payment.lines.append({child.student.id.value_or(QString()), 1000});
    results.append(withTarget(timeOperation(QStringLiteral("takeDeskPayment (three children, numbered receipt)"), Runs,
                                            [&] { return waitFor(service.takeDeskPayment(payment)).lines.size(); }),
                              300.0, payment.lines.size()));
    // From the press to the receipt's preview: the payment, then its document.
    results.append(withTarget(timeOperation(QStringLiteral("take a payment for three children, to the receipt made"),
                                            Runs,
                                            [&] {
                                                // The receipt can only be printed from what the
                                                // payment returns, so the two waits follow one
                                                // another and the time is their sum.
                                                const ReceiptModel receipt = waitFor(service.takeDeskPayment(payment));
                                                return waitFor(printReceipt(receipt, service.schoolIdentity(),
                                                                            service.money(), QApplication::font()))
                                                    .pageCount();
                                            }),
                              300.0, payment.lines.size()));
    // 100 is the page size asked for and is also reported as the row count, without counting the
    // answer.
    results.append(withTarget(timeOperation(QStringLiteral("getPaymentsNewestFirst (first screenful)"), Runs,
                                            [&] { return waitFor(service.getPaymentsNewestFirst({}, 100)).payments.size(); }),
                              100.0, 100));
    return results;
}

QList<Measurement> timeScreens(const DeploymentSettings &copy, const QString &family)
{
    // Loaded, not empty and painted, in that order: the painting is only asked about once there is
    // data, so an empty list does not count as shown.
    const auto outstandingShown = [](QWidget &screen) {
        auto &view = static_cast<OutstandingView &>(screen);
        return view.state()->state() == LoadStateView::State::Content && view.model()->rowCount() > 0
            && paintedNow(screen);
    };
    // The casts in these checks are not verified at run time, so each check must stay paired below
    // with the function that creates its own view.
    const auto accountShown = [](QWidget &screen) {
        auto &panel = static_cast<FamilyAccountPanel &>(screen);
        return panel.state()->state() == LoadStateView::State::Content && !panel.account().children.isEmpty()
            && paintedNow(screen);
    };
    // Rows alone decide here; no load state is consulted.
    const auto recentShown = [](QWidget &screen) {
        auto &view = static_cast<RecentPaymentsView &>(screen);
        return view.model()->rowCount() > 0 && paintedNow(screen);
    };
    const auto moneyShown = [](QWidget &screen) {
        auto &view = static_cast<OverviewView &>(screen);
        return view.moneyState()->state() == LoadStateView::State::Content && !view.money().weeks.isEmpty()
            && paintedNow(screen);
    };
    // A braced list is evaluated from left to right, so the screens are timed in the order
    // written.
    return {timeScreen(QStringLiteral("screen: overview, until the money charts are drawn"), 0, 150.0, copy,
                       [] { return new OverviewView; }, moneyShown),
            timeScreen(QStringLiteral("screen: outstanding, complete with totals"), 0, 100.0, copy,
                       [] { return new OutstandingView; }, outstandingShown),
            timeScreen(QStringLiteral("screen: recent payments, newest first, first screenful"), 100, 100.0, copy,
                       [] { return new RecentPaymentsView; }, recentShown),
            timeScreen(QStringLiteral("screen: family account, open to data"), 3, 50.0, copy,
                       [family] { return new FamilyAccountPanel(family); }, accountShown)};
}

} // namespace

QList<Measurement> measureFrontDesk(const DeploymentSettings &settings)
{
    // Declared first so that it outlives all that uses the copy; its destructor removes the
    // folder, also when a step throws.
    QTemporaryDir folder;
    const DeploymentSettings copy = benchSettings(folder.path());
    // The copy has to be complete before the app below opens it.
    copyStore(settings, copy);
    QList<Measurement> results;
    QString family;
    {
        // The app and the service live only in this block and are gone before the screens are
        // timed. Only the family's id is carried out of it.
        BackendApp app(copy);
        FirebaseConnect service(app);
        QList<FeeChange> fees;
        for (const QString &level : {QStringLiteral("Pre-Starters"), QStringLiteral("Starters"), QStringLiteral("Movers"),
                                     QStringLiteral("Flyers"), QStringLiteral("KET"), QStringLiteral("PET"),
                                     QStringLiteral("FCE"), QStringLiteral("CAE")})
            fees.append({level, QString(), 900000});
        waitFor(service.setFees(fees));
        // The fees are already stored at this point, so the accounts and sums read from here on
        // are worked out with them.
        family = familyOfThree(service);
        results += timeService(service, family);
        // Comes after timeService, so both the service and the hand reader count the payments just
        // taken.
        results.append(timeTermMoney(app, service, copy.databasePath()));
    }
    results += timeScreens(copy, family);
    return results;
}

// Nothing is reported until the whole measurement has succeeded; if a step throws, no partial rows
// are written.
void frontDeskProbe(const ProbeContext &context)
{
    for (const Measurement &measurement : measureFrontDesk(context.settings))
        ChildProbe::report(measurement);
}

} // namespace vantora::bench
