/*
 * Starts the real application object in this process and pumps events until it reports a home
 * screen, then checks that the right one is on top.
 */
#include "started_program.h"

#include "event_pump.h"

#include "core/backend/backend_app.h"
#include "core/backend/backend_error.h"
#include "route_names.h"

namespace vantora::bench {

StartedProgram::StartedProgram(const DeploymentSettings &settings, bool signedIn)
{
    bool started = false;
    // Connected before start(), so that a signal sent during that call is not missed.
    QObject::connect(m_app.get(), &MyApp::started, m_app.get(), [&started] { started = true; });
    m_app->start(settings);
    if (!pumpUntil([&started] { return started; }))
        throw BackendError(QStringLiteral("The program did not show a home screen within a minute"));
    const QString home = signedIn ? routes::customScreen1() : routes::loginScreen();
    const Route *top = m_app->window()->navigator()->top();
    // An empty navigator counts as a wrong screen and is reported as "nothing".
    if (!top || top->name != home)
        throw BackendError(QStringLiteral("The program showed %1 instead of %2")
                               .arg(top ? top->name : QStringLiteral("nothing"), home));
    showNow(*m_app->window());
}

StartedProgram::~StartedProgram()
{
    m_app.reset();
    BackendApp::shutdownDefault();
}

} // namespace vantora::bench
