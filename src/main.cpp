#include "main_window.h"
#include "my_app.h"
#include "toolkit/asset_files.h"
#include "toolkit/navigator.h"
#include "vantora_version.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: vantora [OPTION]\n"
    "Starts Vantora, the back-office program of a language school.\n"
    "  --version      print the version and stop\n"
    "  --help         print this text and stop\n"
    "  --check-start  start as usual, say which screen shows first and stop: exit code 0\n"
    "                 for the login screen, the main shell or the new-school page, 1 when\n"
    "                 start-up stopped with a message\n"
    "The deployment settings are read from VANTORA_SETTINGS when set, else from\n"
    "~/.config/vantora/deployment.json; without them Vantora offers to create a school.\n";

// Once start-up has shown its first screen: says which, and ends the program.
void reportFirstScreen(vantora::MyApp &app)
{
    const vantora::Route *top = app.window() ? app.window()->navigator()->top() : nullptr;
    const QString shown = top && top->widget && top->widget->isVisible() ? top->widget->objectName() : QString();
    const QString assets = vantora::installedAssetFolder();
    std::printf("vantora: %s shown (fonts and pictures: %s)\n", shown.isEmpty() ? "nothing" : qPrintable(shown),
                assets.isEmpty() ? "built into the program" : qPrintable(assets));
    std::fflush(stdout);
    const bool usable = shown == QLatin1String("loginScreen") || shown == QLatin1String("customScreen1")
            || shown == QLatin1String("newSchoolScreen");
    QCoreApplication::exit(usable ? 0 : 1);
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before the window system is reached, so that they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vantora %s\n", VANTORA_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantora"));
    QApplication::setApplicationVersion(QStringLiteral(VANTORA_VERSION));
    // Ties the window to its desktop entry (the Wayland app id, the taskbar's icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vantora.Vantora"));
    // Qt has taken its own options (-platform, -style, ...) out of the arguments.
    bool checkStart = false;
    for (const QString &argument : QApplication::arguments().mid(1)) {
        if (argument == QLatin1String("--check-start")) {
            checkStart = true;
            continue;
        }
        std::fprintf(stderr, "vantora: unknown option %s\n%s", qPrintable(argument), kUsage);
        return 2;
    }
    vantora::MyApp app;
    if (checkStart) {
        QObject::connect(&app, &vantora::MyApp::started, &app, [&app] {
            // After the pending layouts and paints of the screen just pushed.
            QTimer::singleShot(0, &app, [&app] { reportFirstScreen(app); });
        });
    }
    app.start();
    return QApplication::exec();
}
