// The project tests read the settings (country of new project data): they get
// a private settings folder when the test command has not set one.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir settings;
    if (qgetenv("KOLVANTI_SETTINGS_DIR").isEmpty())
        qputenv("KOLVANTI_SETTINGS_DIR", settings.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
