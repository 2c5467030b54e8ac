// The preview's layout needs fonts and pictures, so a GUI application object
// (offscreen) exists for the whole run.

#include "common/TYPEDEFQV.h"
#include "tests/TestMain.h"

#include <QGuiApplication>

// Font configuration keeps caches for the life of the process; they are not
// leaks of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libfreetype\n";
}

int main(int argc, char** argv)
{
    // Texts come from the Translate.ini of the built program folder.
    return RunAllTests<QGuiApplication>(argc, argv, TestSettings::AsGiven,
                                        [] { InitTypeDefQV(QStringLiteral(KV_PROGRAM_DIR)); });
}
