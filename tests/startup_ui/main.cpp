// Window tests of the start-up and the small dialogs, run offscreen with the
// application object of the programs.
#include "common/TYPEDEFQV.h"
#include "common/ui/KvApplication.h"
#include "tests/TestMain.h"

int main(int argc, char** argv)
{
    return RunAllTests<TKvApplication>(argc, argv, TestSettings::Private, [] { InitTypeDefQV(); });
}
