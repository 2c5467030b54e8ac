// Writes on a full disk, interrupted saves, damaged pairs of project files.
// The tests write settings: they get a private settings folder.
#include "tests/TestMain.h"
#include "tests/support/MountNamensraum.h"

#include <QCoreApplication>

// The full-disk tests mount small tmpfs folders in a mount namespace of
// this process alone.
int main(int argc, char** argv)
{
    kvtest::EigenerMountNamensraum();
    return RunAllTests<QCoreApplication>(argc, argv, TestSettings::Private);
}
