/*
 * Seeds the demo school through runNow and prints the credentials that the seeding returned; an
 * exception from the seeding skips the printing, so no sign-in is shown for it.
 */
#include "demo_command.h"

#include "core/demo/demo_school.h"

namespace vantora::admin {

void runDemo(CommandContext &context)
{
    if (!context.arguments.isEmpty())
        throw CommandError{QStringLiteral("Usage: vantora-admin demo"), 2};
    const DemoCredentials credentials = runNow(context.app, [](BackendApp &a) { return seedDemoSchool(a); });
    context.out << "Demo school ready.\n"
                << "Sign in as: " << credentials.email << "\n"
                << "Password:   " << credentials.password << "\n";
}

} // namespace vantora::admin
