/*
 * Times the reads of the next term on the given store, then copies that store into a temporary
 * folder and times the rollover and its undo there. One request, built from one preview of the
 * copy, serves every round of writes, so each rollover has to be undone before the next one is
 * opened. The times are gathered in Samples and turned into Measurement rows, which nextTermProbe
 * hands on to ChildProbe. Progress goes to stderr.
 */
#include "next_term_timing.h"

#include "bench_settings.h"
#include "child_probe.h"
#include "hand_next_term.h"
#include "probes.h"
#include "read_comparison.h"
#include "store_copy.h"
#include "wait_for.h"

#include "core/backend/backend_error.h"
#include "core/clock.h"
#include "core/services/firebase_connect.h"
#include "core/services/next_term_plan.h"
#include "core/services/rollover_undo.h"
#include "core/services/term_rollover.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <cstdio>

namespace vantora::bench {

namespace {

// Odd, like WriteRuns, so that median() picks a time that was really measured: of 7 sorted samples
// it takes index 3, where an even count would average two.
constexpr int PreviewRuns = 7;
constexpr int WriteRuns = 3;
constexpr double PreviewTargetMs = 300.0;
constexpr double WriteTargetMs = 5000.0;

// Each student of the large school goes up with the group, but every tenth leaves and
// every fifteenth stays, and the first two groups of a sub-level are merged.
NextTermRequest requestFor(const NextTermPreview &preview)
{
    NextTermPlan plan(preview);
    int n = 0;
    for (const NextTermGroup &group : preview.groups) {
        for (const StudentModel &student : group.students) {
            ++n;
            // n runs on across the groups. Of the first 30 students, numbers 10, 20 and 30 leave
            // and only 15 stays: 30 divides by both, and the test for leaving comes first.
            if (n % 10 == 0)
                plan.setProposal(student.id.value_or(QString()), NextTermPlan::Proposal::Leave);
            else if (n % 15 == 0)
                plan.setProposal(student.id.value_or(QString()), NextTermPlan::Proposal::Stay);
        }
    }
    // at(1) needs a second group, so a preview with fewer than two goes out without a merge.
    if (plan.groups().size() > 1)
        plan.merge(plan.groups().at(1).id, plan.groups().at(0).id);
    return plan.request(QStringLiteral("benchNextTerm"), QStringLiteral("2027-09-13"), QStringLiteral("2028-06-30"));
}

// Needs at least one sample, as the median and the fastest time are read without a check for an
// empty list. The row's name is printed here too, so a long run shows its progress.
Measurement described(const QString &name, qsizetype rows, double target, const Samples &samples, int runs)
{
    Measurement measurement;
    measurement.operation = name;
    measurement.rows = rows;
    measurement.runs = runs;
    measurement.targetMs = target;
    samples.describe(measurement);
    std::fprintf(stderr, "  %-44s %.0f ms\n", qPrintable(name), measurement.serviceMs);
    return measurement;
}

// Each round makes two rollovers and undoes both: first through the service, then with the bare
// prepare and commit. The steps depend on each other through rolloverId and must keep their order.
QList<Measurement> timeWrites(const DeploymentSettings &copy)
{
    BackendApp app(copy);
    FirebaseConnect service(app);
    const NextTermRequest request = requestFor(waitFor(service.getNextTermPreview()));
    const qsizetype students = request.moves.size();
    const QString by = waitFor(app.run([](BackendApp &a) { return TermRollover::administrator(a, QStringLiteral("time")); }));
    Samples whole;
    Samples wholeUndo;
    Samples write;
    Samples undoWrite;
    Samples offer;
    // No round is a warm-up here: the first rollover counts as much as the others.
    for (int run = 0; run < WriteRuns; ++run) {
        QString rolloverId;
        // Assigning inside the timed call keeps the new id for the undo later in the same round.
        auto open = [&] { return rolloverId = waitFor(service.openNextTerm(request)).rolloverId; };
        whole.take(open);
        // Read while the rollover still stands; after the undo below it would time a different
        // state.
        auto readOffer = [&] { return waitFor(service.getNextTermOffer()).lastRollover.canUndo(); };
        offer.take(readOffer);
        // Samples::take stores what the call returns, so an operation without a result has to
        // return some value.
        auto undo = [&] { waitFor(service.undoRollover(rolloverId)); return 0; };
        wholeUndo.take(undo);
        // The checks and the write alone, without the backup the operation makes first.
        auto writeOnly = [&] {
            // request is captured by reference, which holds because waitFor does not return before
            // the task has delivered its result. The id is returned so that undoOnly can find the
            // record.
            return rolloverId = waitFor(app.run([&request, by](BackendApp &a) {
                const TermRollover::Prepared prepared = TermRollover::prepare(a.store(), request, by, Clock::now(), {});
                a.store().commit(prepared.batch);
                return prepared.record.id;
            }));
        };
        write.take(writeOnly);
        auto undoOnly = [&] {
            waitFor(app.run([rolloverId, by](BackendApp &a) {
                // The record is read back from the store by the id writeOnly has just left, so the
                // document must exist: this step cannot run before writeOnly or twice in a round.
                const RolloverRecord record = RolloverRecord::fromDocument(
                    a.store().get(RolloverRecord::collection() + u'/' + rolloverId)->data, rolloverId);
                a.store().commit(RolloverUndo::prepare(a.store(), record, by, Clock::now(), true));
            }));
            return 0;
        };
        undoWrite.take(undoOnly);
    }
    return {described(QStringLiteral("openNextTerm, whole (backup, checks, write)"), students, WriteTargetMs, whole,
                      WriteRuns),
            described(QStringLiteral("rollover, checks and write alone"), students, WriteTargetMs, write, WriteRuns),
            described(QStringLiteral("getNextTermOffer (after a rollover)"), students, PreviewTargetMs, offer, WriteRuns),
            described(QStringLiteral("undoRollover, whole (checks, write)"), students, WriteTargetMs, wholeUndo,
                      WriteRuns),
            described(QStringLiteral("undo, checks and write alone"), students, WriteTargetMs, undoWrite, WriteRuns)};
}

} // namespace

QList<Measurement> measureNextTerm(const DeploymentSettings &settings)
{
    QList<Measurement> results;
    {
        // This scope closes the backend and the hand reader before the store is copied below.
        BackendApp app(settings);
        FirebaseConnect service(app);
        HandNextTerm hand(settings.databasePath());
        // compareReads calls this before the first timing and after each timed read of the
        // service, with the clocks stopped, so the wait is in no sample.
        auto settle = [&] { waitFor(app.run([](BackendApp &) { return 0; })); };
        Measurement preview = compareReads(
            QStringLiteral("getNextTermPreview (current term)"), PreviewRuns, false,
            [&] { return waitFor(service.getNextTermPreview()); }, [&] { return hand.preview(); }, settle);
        // Neither compareReads nor timeOperation sets a target, so it is filled in afterwards.
        preview.targetMs = PreviewTargetMs;
        results.append(preview);
        results.append(timeOperation(QStringLiteral("getNextTermOffer (no rollover)"), PreviewRuns,
                                     [&] { return waitFor(service.getNextTermOffer()).termIsCurrent; }));
        results.last().targetMs = PreviewTargetMs;
    }
    // Must outlive timeWrites: the folder is deleted with the copy in it when this object goes.
    QTemporaryDir folder;
    const DeploymentSettings copy = benchSettings(folder.path());
    // Times the copying for the progress line only; it does not become a result.
    QElapsedTimer clock;
    clock.start();
    copyStore(settings, copy);
    std::fprintf(stderr, "  store copied for the writes in %.1f s\n", double(clock.elapsed()) / 1000.0);
    results += timeWrites(copy);
    return results;
}

// Reporting starts once everything has been measured, so an exception on the way leaves no row
// reported.
void nextTermProbe(const ProbeContext &context)
{
    for (const Measurement &measurement : measureNextTerm(context.settings))
        ChildProbe::report(measurement);
}

} // namespace vantora::bench
