/*
 * Measures how long an open roster takes to show a name changed by another program. It starts the
 * backend, reads the group's first student, shows the roster and waits for that student's name,
 * then times a series of changes and reports them. The backend has to be up before the first read
 * and may go down only after the roster is destroyed.
 */
#include "probes.h"

#include "change_probe.h"
#include "event_pump.h"

#include "core/backend/backend_error.h"
#include "core/services/firebase_connect.h"
#include "toolkit/fonts.h"
#include "views/students_list.h"
#include "views/students_list_card.h"

#include <memory>

namespace vantora::bench {

namespace {

constexpr int kRuns = 5;

// The roster's cards show the students' first names.
bool showsName(const StudentsList &roster, const QString &name)
{
    // The cards are looked up anew on each call, so cards the roster has created or replaced since
    // the last check are seen. One card with the name is enough.
    const QList<StudentsListCard *> cards = roster.findChildren<StudentsListCard *>();
    return std::any_of(cards.cbegin(), cards.cend(),
                       [&](const StudentsListCard *card) { return card->studentText() == name; });
}

} // namespace

// The roster of the fixture's group open while another program changes one of its
// students: the time from that program's commit until the roster shows the change.
void rosterChangeProbe(const ProbeContext &context)
{
    BackendApp::initializeDefault(context.settings);
    loadApplicationFonts();
    QFuture<StudentsWithParents> read = FirebaseConnect().getSpecificStudents(context.fixture.rosterGroupId);
    read.waitForFinished();
    if (read.result().students.isEmpty())
        throw BackendError(QStringLiteral("The roster's group has no students"));
    const StudentModel student = read.result().students.first();
    const QString studentId = student.id.value_or(QString());

    auto roster = std::make_unique<StudentsList>(
        QVariant(QVariantList{context.fixture.rosterGroupId, context.fixture.currentSessionId}));
    roster->resize(1280, 720);
    roster->show();
    // Waiting for the stored name first keeps the roster's initial load out of the timings.
    if (!pumpUntil([&] { return showsName(*roster, student.name.value_or(QString())); }))
        throw BackendError(QStringLiteral("The roster did not show its students"));
    const auto shown = [&](const QString &name) { return showsName(*roster, name); };
    const QString screen = QStringLiteral("roster");
    // The result of this first change is dropped, so one-time costs stay out of the reported
    // times.
    changeUntilShown(context, studentId, StudentModel::Key::name, QStringLiteral("Warm-up"), shown, screen);
    std::vector<double> times;
    // Each run writes a name of its own, "Changed 0" to "Changed 4", so a card still showing the
    // previous run's name cannot end the wait early.
    for (int run = 0; run < kRuns; ++run)
        times.push_back(changeUntilShown(context, studentId, StudentModel::Key::name,
                                         QStringLiteral("Changed %1").arg(run), shown, screen));
    // Puts the stored name back, untimed, so the store keeps the planned student.
    changeUntilShown(context, studentId, StudentModel::Key::name, student.name.value_or(QString()), shown, screen);
    roster.reset();
    BackendApp::shutdownDefault();

    reportChangeTimes(QStringLiteral("roster shows another program's change"), times);
}

} // namespace vantora::bench
