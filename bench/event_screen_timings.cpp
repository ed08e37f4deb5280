/*
 * Times how long the events and messages screens take to show their content in a MainWindow. Each
 * timing is made of two steps and two conditions: the preparing step and its wait stay outside the
 * clock, the acting step runs under it, and the last condition ends the wait. timeSteps() goes
 * through this once as a warm-up and then ScreenRuns times, with a new window for each run but one
 * default BackendApp for them all, which is set up before the first window and shut down after the
 * last.
 */
#include "event_screen_timings.h"

#include "read_comparison.h"
#include "screen_timer.h"

#include "const/custom_button.h"
#include "const/load_state_view.h"
#include "core/backend/backend_app.h"
#include "main_window.h"
#include "toolkit/fonts.h"
#include "toolkit/navigator.h"
#include "views/event_messages_view.h"
#include "views/event_messages_view_event_model.h"
#include "views/event_messages_view_message_dialog.h"
#include "views/event_messages_view_message_model.h"
#include "views/event_messages_view_parent_selector.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTimer>

#include <functional>

namespace vantora::bench {

namespace {

// The window of one run, with the view as its page once a step has opened it.
struct ViewWindow
{
    MainWindow window;
    EventMessagesView *view = nullptr;

    void openView()
    {
        view = new EventMessagesView;
        window.navigator()->push(view);
    }
    EventMessagesViewMessageDialog *dialog() const
    {
        const Route *top = window.navigator()->top();
        return top ? qobject_cast<EventMessagesViewMessageDialog *>(top->widget.data()) : nullptr;
    }
};

using Step = std::function<void(ViewWindow &)>;
using Condition = std::function<bool(const ViewWindow &)>;

// Waits in the event loop, as the program does, so that the CPU time measured is the
// work done and not the waiting; a timer makes sure the condition is looked at often.
bool waitInEventLoop(const ViewWindow &w, const Condition &done)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    // Without the timer processEvents() could sleep with nothing to wake it, and neither the
    // condition nor the give-up time would be looked at again. It also keeps the delay in noticing
    // a change to about 10 ms.
    wake.start(10);
    while (!done(w)) {
        if (clock.elapsed() > ScreenGiveUpMs)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

struct RunTime
{
    // A run that gave up keeps -1, which no clock reading can be.
    double wallMs = -1;
    double cpuMs = 0;
};

// One run in a fresh window: `prepare` and its wait are not timed; the clock runs from
// `act` until `shown` holds and the window has been painted once more.
RunTime runOnce(const Step &prepare, const Condition &prepared, const Step &act, const Condition &shown)
{
    ViewWindow w;
    w.window.resize(1280, 720);
    w.window.show();
    prepare(w);
    if (!waitInEventLoop(w, prepared))
        return {};
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = processCpuMs();
    act(w);
    if (!waitInEventLoop(w, shown))
        return {};
    // Painting is part of what the user waits for, so it comes before the clock is read.
    w.window.repaint();
    const RunTime time{double(clock.nsecsElapsed()) / 1e6, processCpuMs() - cpuStart};
    // After the times are taken: background work left over from this run finishes and its queued
    // results are delivered before the window goes away and the next run starts.
    BackendApp::defaultApp().waitForIdle();
    QApplication::processEvents();
    return time;
}

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform says, for every window, what a real window system would do.
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QStringLiteral("This plugin does not support")) && g_previousHandler)
        g_previousHandler(type, context, message);
}

Measurement timeSteps(const QString &operation, qsizetype rows, double targetMs, const DeploymentSettings &settings,
                      const Step &prepare, const Condition &prepared, const Step &act, const Condition &shown)
{
    // Kept so that the filter can pass other messages on. It is put back only after the shutdown,
    // so that notes from there are filtered too.
    g_previousHandler = qInstallMessageHandler(withoutPlatformNotes);
    BackendApp::initializeDefault(settings);
    loadApplicationFonts();
    // The result is thrown away, so that first-use costs do not count.
    runOnce(prepare, prepared, act, shown); // warm-up
    QList<double> times;
    std::vector<double> cpuTimes;
    for (int i = 0; i < ScreenRuns; ++i) {
        const RunTime run = runOnce(prepare, prepared, act, shown);
        times.append(run.wallMs);
        cpuTimes.push_back(run.cpuMs);
    }
    BackendApp::shutdownDefault();
    qInstallMessageHandler(g_previousHandler);
    Measurement m = screenMeasurement(operation, rows, times, targetMs);
    m.serviceCpuMs = median(cpuTimes);
    return m;
}

bool eventsShown(const ViewWindow &w)
{
    return w.view && w.view->state()->state() == LoadStateView::State::Content
           && w.view->events()->rowCount() == SchoolPlan::Events;
}

using Messages = EventMessagesViewMessageModel;

// Every card on screen shows its receiver (or why it could not be read).
bool messagesShown(const ViewWindow &w)
{
    if (!w.view || w.view->state()->state() != LoadStateView::State::Content
        || w.view->messages()->rowCount() != SchoolPlan::Messages)
        return false;
    const QListView *list = w.view->messagesList();
    // Looks every 20 pixels down the left edge, so a viewport 600 high gets 30 looks. Rows at
    // least that tall are hit at least once, and places without a row are passed over. Rows out of
    // sight may still be reading.
    for (int y = 0; y < list->viewport()->height(); y += 20) {
        const QModelIndex index = list->indexAt(QPoint(1, y));
        if (index.isValid()
            && index.data(Messages::ReceiverStateRole).value<Messages::ReceiverState>()
                   == Messages::ReceiverState::Reading)
            return false;
    }
    return true;
}

bool selectorFilled(const ViewWindow &w)
{
    const EventMessagesViewMessageDialog *dialog = w.dialog();
    return dialog && dialog->selector()->state()->state() == LoadStateView::State::Content
           && dialog->selector()->comboBox()->count() == SchoolPlan::Parents;
}

// Used to prepare a run, so its wait is not timed. The result of the wait is dropped: if it gives
// up, the condition that follows the step decides whether the run goes on.
void openMessages(ViewWindow &w)
{
    w.openView();
    waitInEventLoop(w, eventsShown);
    w.view->toggleMode();
}

void openDialog(ViewWindow &w)
{
    openMessages(w);
    waitInEventLoop(w, messagesShown);
    w.view->actionButton()->click();
}

// Part of the first parent's family name, as someone would start typing it.
QString searchText()
{
    // Last word, first four letters, lower case: Ben Haddad would give hadd.
    return SchoolPlan::parent(0).familyName->section(QLatin1Char(' '), -1).left(4).toLower();
}

void typeSearch(ViewWindow &w)
{
    QLineEdit *editor = w.dialog()->selector()->comboBox()->lineEdit();
    editor->setFocus();
    // sendEvent() returns once the event is handled, so the letters go in one by one and the work
    // after each is part of the time. The key code is 0 because the line edit takes the character
    // from the event's text.
    for (const QChar c : searchText()) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
    }
}

bool completionsShown(const ViewWindow &w)
{
    const EventMessagesViewMessageDialog *dialog = w.dialog();
    const QCompleter *completer = dialog ? dialog->selector()->comboBox()->completer() : nullptr;
    // The popup can open before the last letter is in, so the whole text is compared too.
    return completer && completer->popup()->isVisible() && completer->completionCount() > 0
           && dialog->selector()->comboBox()->lineEdit()->text() == searchText();
}

Measurement timeEvents(const DeploymentSettings &settings, const SchoolFixture &)
{
    return timeSteps(QStringLiteral("screen: events list, first screenful"), SchoolPlan::Events, 100.0, settings,
                     [](ViewWindow &) {}, [](const ViewWindow &) { return true; },
                     [](ViewWindow &w) { w.openView(); }, eventsShown);
}

Measurement timeMessages(const DeploymentSettings &settings, const SchoolFixture &)
{
    return timeSteps(QStringLiteral("screen: messages list with receivers, first screenful"), SchoolPlan::Messages,
                     100.0, settings, [](ViewWindow &w) { w.openView(); }, eventsShown,
                     [](ViewWindow &w) { w.view->toggleMode(); }, messagesShown);
}

bool parentsRead(const ViewWindow &w)
{
    return messagesShown(w) && w.view->parentsRead();
}

// The view reads the parents in the background once the messages show.
Measurement timeParentsRead(const DeploymentSettings &settings, const SchoolFixture &)
{
    // The clock starts at the same switch as for the messages list but stops only when the parents
    // are in as well, hence the longer target.
    return timeSteps(QStringLiteral("screen: messages, then the dialog's parents read"), SchoolPlan::Parents, 1000.0,
                     settings, [](ViewWindow &w) { w.openView(); }, eventsShown,
                     [](ViewWindow &w) { w.view->toggleMode(); }, parentsRead);
}

Measurement timeSelector(const DeploymentSettings &settings, const SchoolFixture &)
{
    // Waits untimed until the parents are read, so that only opening the dialog and filling its
    // list are timed.
    return timeSteps(QStringLiteral("screen: parent selector, every parent listed"), SchoolPlan::Parents, 300.0,
                     settings, openMessages, parentsRead,
                     [](ViewWindow &w) { w.view->actionButton()->click(); }, selectorFilled);
}

Measurement timeSearch(const DeploymentSettings &settings, const SchoolFixture &)
{
    return timeSteps(QStringLiteral("screen: parent selector, typing \"%1\"").arg(searchText()), SchoolPlan::Parents,
                     300.0, settings, openDialog, selectorFilled, typeSearch, completionsShown);
}

} // namespace

QList<ScreenTiming> eventScreenTimings()
{
    // Returned uncalled. Each one sets up and shuts down the default BackendApp itself, so they
    // must run one after another.
    return {timeEvents, timeMessages, timeParentsRead, timeSelector, timeSearch};
}

} // namespace vantora::bench
