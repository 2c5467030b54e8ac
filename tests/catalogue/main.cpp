#include "tests/TestMain.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The generator draws pictures with fonts: a GUI application (offscreen).
    return RunAllTests<QGuiApplication>(argc, argv);
}
