// Writes on a full disk, interrupted saves, damaged pairs of project files.
// The tests write settings: they get a private settings folder.
#include "tests/TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return RunAllTests<QCoreApplication>(argc, argv, TestSettings::Private);
}
