/*
 * Runs this binary's tests under a QApplication, which widgets require.
 */
#include "tests/TestMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return RunAllTests<QApplication>(argc, argv);
}
