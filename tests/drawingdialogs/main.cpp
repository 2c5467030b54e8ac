/*
 * Runs the tests under a QCoreApplication, so none may create a widget.
 */
#include "tests/TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return RunAllTests<QCoreApplication>(argc, argv);
}
