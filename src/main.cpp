/*
 * Creates the QApplication before any other object, then runs the event loop.
 */
#include "my_app.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantora"));
    vantora::MyApp app;
    app.start();
    return QApplication::exec();
}
