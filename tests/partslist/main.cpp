// The structure objects measure texts: the GUI application runs offscreen.
#include "tests/TestMain.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    return RunAllTests<QGuiApplication>(argc, argv);
}
