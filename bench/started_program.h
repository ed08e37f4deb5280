#pragma once

#include "main_window.h"
#include "my_app.h"

#include <memory>

namespace vantora::bench {

// The program itself, started on a deployment until its home screen is shown: the main
// shell when the profile remembers an administrator's sign-in, else the login screen.
class StartedProgram
{
public:
    // Throws BackendError when another screen than the expected home shows, or none does
    // within a minute.
    StartedProgram(const DeploymentSettings &settings, bool signedIn);
    // Closes the window, then the backend.
    ~StartedProgram();

    MyApp &app() { return *m_app; }
    Navigator &navigator() { return *m_app->window()->navigator(); }

private:
    std::unique_ptr<MyApp> m_app = std::make_unique<MyApp>();
};

} // namespace vantora::bench
