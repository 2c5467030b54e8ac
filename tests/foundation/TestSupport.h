/*
 * Redirects the settings through KOLVANTI_SETTINGS_DIR and hands InitTypeDefQV a temporary program
 * folder before a test body runs. TearDown puts the variable back, and the QTemporaryDir members
 * delete their folders with the fixture. A derived fixture that overrides SetUp or TearDown has to
 * call these too.
 */
#pragma once
// Shared fixture pieces: a private settings folder and program folder per
// test, so no test touches the user's settings or another test's files.

#include "common/TYPEDEFQV.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir_.isValid());
        ASSERT_TRUE(programDir_.isValid());
        oldSettings_ = qgetenv("KOLVANTI_SETTINGS_DIR");
        qputenv("KOLVANTI_SETTINGS_DIR", settingsDir_.path().toLocal8Bit());
        InitTypeDefQV(programDir_.path());
    }
    void TearDown() override
    {
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so both
        // end up unset.
        if (oldSettings_.isEmpty())
            qunsetenv("KOLVANTI_SETTINGS_DIR");
        else
            qputenv("KOLVANTI_SETTINGS_DIR", oldSettings_);
    }

    QString SettingsDir() const { return settingsDir_.path() + QLatin1Char('/'); }
    QString ProgramDir() const { return programDir_.path() + QLatin1Char('/'); }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // A fatal assertion leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    // A missing file and an empty one both give an empty array.
    static QByteArray ReadFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir settingsDir_;
    QTemporaryDir programDir_;
    QByteArray oldSettings_;
};

// Lets gtest print QStrings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
