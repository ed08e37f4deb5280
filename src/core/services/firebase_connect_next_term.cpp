// FirebaseConnect's operations on the next term: its preview, the rollover and its undo
// (term_rollover.h, rollover_undo.h).
#include "core/services/firebase_connect.h"

#include "core/services/firebase_connect_store.h"
#include "core/services/rollover_undo.h"
#include "core/services/term_rollover.h"

namespace vantora {

using namespace firebase_connect_store;

// The work is done in TermRollover; this only puts it on the app's job runner and returns the
// future.
QFuture<NextTermPreview> FirebaseConnect::getNextTermPreview()
{
    return m_app->run([](BackendApp &app) { return TermRollover::preview(app); });
}

QFuture<NextTermOffer> FirebaseConnect::getNextTermOffer()
{
    return m_app->run([](BackendApp &app) {
        NextTermOffer offer;
        // Only whether some term is flagged current matters here, so the result is tested for
        // emptiness and not turned into models.
        offer.termIsCurrent =
            !app.store().query(Query{kSession, {}}.where(SessionModel::Key::isCurrent, true)).isEmpty();
        offer.lastRollover = RolloverUndo::offer(app);
        return offer;
    });
}

QFuture<NextTermOutcome> FirebaseConnect::openNextTerm(const NextTermRequest &request)
{
    // The request is copied into the job, which may run after the caller's own object is gone.
    return m_app->run([request](BackendApp &app) { return TermRollover::open(app, request); });
}

QFuture<void> FirebaseConnect::undoRollover(const QString &rolloverId)
{
    return m_app->run([rolloverId](BackendApp &app) { RolloverUndo::undo(app, rolloverId); });
}

} // namespace vantora
