/*
 * Runs the GoogleTest suite under one QApplication, defaulting to the offscreen platform and a
 * temporary settings directory unless the environment names others.
 */
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    if (qgetenv("KOLVANTI_SETTINGS_DIR").isEmpty())
        qputenv("KOLVANTI_SETTINGS_DIR", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
