#pragma once
// The start of a test binary: the application object its tests need, a
// private settings folder where asked, then every test.

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Where the settings of a test run live.
enum class TestSettings {
    AsGiven,  // where KOLVANTI_SETTINGS_DIR points (the test command sets it)
    Private,  // a folder of this run, removed at its end
};

// Runs every test under an application object of type App (QCoreApplication,
// QGuiApplication, QApplication or TKvApplication); `started` runs right after
// the object exists. Windows and fonts use the offscreen platform unless
// QT_QPA_PLATFORM names another (test discovery runs the binary outside
// ctest's environment).
template <class App>
int RunAllTests(int argc, char** argv, TestSettings settings = TestSettings::AsGiven, void (*started)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    if (settings == TestSettings::Private)
        qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(folder.path()));
    // A runtime folder of this run: close requests sent by its tests reach
    // only its own programs, and no other run's requests reach them.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    App app(argc, argv);
    if (started)
        started();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
