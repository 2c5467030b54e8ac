// The project tests read the settings (country of new project data): they get
// a private settings folder when the test command has not set one.
#include "tests/TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return RunAllTests<QCoreApplication>(argc, argv, TestSettings::Private);
}
