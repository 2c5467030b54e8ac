#include "tests/TestMain.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // the pictures draw texts and hatches: fonts need the GUI application
    return RunAllTests<QGuiApplication>(argc, argv);
}
