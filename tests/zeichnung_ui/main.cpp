// Window tests of the drawing window, run offscreen with the application
// object of the programs.
#include "common/ui/KvApplication.h"
#include "common/TYPEDEFQV.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir settings;
    qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(settings.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TKvApplication app(argc, argv);
    InitTypeDefQV();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
