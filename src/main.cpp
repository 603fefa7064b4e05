/*
 * Creates the application, calls Main, then runs the event loop until it quits.
 */
#include "core/Module1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Main();
    return app.exec();
}
