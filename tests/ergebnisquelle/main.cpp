// Text measuring and painting need the GUI application (offscreen in tests).
#include "tests/TestMain.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    return RunAllTests<QGuiApplication>(argc, argv);
}
