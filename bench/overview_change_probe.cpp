#include "probes.h"

#include "change_probe.h"
#include "event_pump.h"

#include "const/load_state_view.h"
#include "core/backend/backend_error.h"
#include "core/date_text.h"
#include "core/services/firebase_connect.h"
#include "toolkit/fonts.h"
#include "views/overview_view.h"

#include <memory>

namespace vantora::bench {

namespace {

constexpr int kRuns = 5;

qint64 weeksTotal(const TermMoney &money)
{
    qint64 total = 0;
    for (const TermWeek &week : money.weeks)
        total += week.collected;
    return total;
}

} // namespace

// The overview open while another program records a payment of the current term (a copy
// of one of its payments): the time from that program's commit until the payments per
// week show it.
void overviewChangeProbe(const ProbeContext &context)
{
    BackendApp::initializeDefault(context.settings);
    loadApplicationFonts();
    QFuture<TermMoney> money = FirebaseConnect().getTermMoney();
    money.waitForFinished();
    if (!money.result().term)
        throw BackendError(QStringLiteral("The store has no current term"));
    QFuture<QList<PaymentModel>> payments = FirebaseConnect().getSessionPayments(*money.result().term->id);
    payments.waitForFinished();
    // A payment that counts in a week: its amount and its date can be read.
    QString source;
    const Money currency = FirebaseConnect().money();
    for (const PaymentModel &payment : payments.result())
        if (payment.id && currency.parse(payment.amount.value_or(QString())).value_or(0) > 0
            && date_text::parseYMEd(payment.date.value_or(QString())).isValid()) {
            source = *payment.id;
            break;
        }
    if (source.isEmpty())
        throw BackendError(QStringLiteral("The current term has no payment"));

    auto view = std::make_unique<OverviewView>();
    view->resize(1210, 900);
    view->show();
    if (!pumpUntil([&] { return view->moneyState()->state() == LoadStateView::State::Content; }))
        throw BackendError(QStringLiteral("The overview did not show the term's money"));
    const QString screen = QStringLiteral("overview");
    std::vector<double> recorded;
    for (int run = 0; run < kRuns + 1; ++run) {
        const QString id = QStringLiteral("zzBenchOverview%1").arg(run);
        const qint64 before = weeksTotal(view->money());
        const double ms = writeUntilShown(context, QStringLiteral("write-payment"), id + u'@' + source,
                                          [&] { return weeksTotal(view->money()) > before; }, screen);
        // The first is a warm-up.
        if (run > 0)
            recorded.push_back(ms);
        writeUntilShown(context, QStringLiteral("write-payment"), u'-' + id,
                        [&] { return weeksTotal(view->money()) == before; }, screen);
    }
    view.reset();
    BackendApp::shutdownDefault();
    reportChangeTimes(QStringLiteral("overview shows another program's payment"), recorded);
}

} // namespace vantora::bench
