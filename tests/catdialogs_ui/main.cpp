// Window tests of the catalogue selection dialogs, run offscreen (or on a
// real display for screenshots) with the application object of the program.
#include "common/TYPEDEFQV.h"
#include "common/ui/KvApplication.h"
#include "tests/TestMain.h"

int main(int argc, char** argv)
{
    return RunAllTests<TKvApplication>(argc, argv, TestSettings::Private, [] { InitTypeDefQV(); });
}
