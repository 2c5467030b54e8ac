// Window tests of the update wizard, its dialogs and the information dialog,
// run offscreen with the application object of the programs.
#include "common/TYPEDEFQV.h"
#include "common/ui/KvApplication.h"
#include "tests/TestMain.h"
#include "tests/support/MountNamensraum.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // the child of the full-disk update test mounts its tmpfs in a
    // namespace of its own, made before any thread starts
    if (std::getenv("KV_UPDATE_TMPFS"))
        kvtest::EigenerMountNamensraum();
    return RunAllTests<TKvApplication>(argc, argv, TestSettings::Private, [] { InitTypeDefQV(); });
}
