// Headless tests of the update program's logic. The engine waits in local
// event loops, so an application object exists for the whole run.
#include "common/TYPEDEFQV.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir settings;
    qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(settings.path()));
    QCoreApplication app(argc, argv);
    InitTypeDefQV();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
