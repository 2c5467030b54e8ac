// The preview's layout needs fonts and pictures, so a GUI application object
// (offscreen) exists for the whole run.

#include "common/TYPEDEFQV.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Font configuration keeps caches for the life of the process; they are not
// leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libfreetype\n";
}

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // Texts come from the Translate.ini of the built program folder.
    InitTypeDefQV(QStringLiteral(KV_PROGRAM_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
