#include "frame/doppelterStart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A second process that tries to take the lock in `folder`.
std::unique_ptr<QProcess> StartHolder(const QString& folder, QByteArray* firstLine)
{
    auto p = std::make_unique<QProcess>();
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments({QStringLiteral("--hold-runone"), folder});
    p->start();
    EXPECT_TRUE(p->waitForStarted(10000));
    EXPECT_TRUE(p->waitForReadyRead(20000));
    *firstLine = p->readLine().trimmed();
    return p;
}

} // namespace

TEST(RunOne, SecondInstanceIsRefusedWhileTheFirstRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray line;
    auto first = StartHolder(dir.path(), &line);
    ASSERT_EQ(line, "held");

    // Another process, and a lock taken inside this one, are both refused.
    QByteArray second;
    auto other = StartHolder(dir.path(), &second);
    EXPECT_EQ(second, "busy");
    other->closeWriteChannel();
    ASSERT_TRUE(other->waitForFinished(10000));
    EXPECT_EQ(other->exitCode(), 3);
    {
        TRunOneLock here(RunOneLockFile(dir.path()));
        EXPECT_FALSE(here.Held());
    }

    // The first instance is untouched by the refused start.
    EXPECT_EQ(first->state(), QProcess::Running);

    // Killed without any clean-up, the first instance leaves no stale lock.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(10000));
    TRunOneLock after(RunOneLockFile(dir.path()));
    EXPECT_TRUE(after.Held());
}

TEST(RunOne, LocksInDifferentFoldersAreIndependent)
{
    QTemporaryDir a;
    QTemporaryDir b;
    TRunOneLock la(RunOneLockFile(a.path()));
    TRunOneLock lb(RunOneLockFile(b.path()));
    EXPECT_TRUE(la.Held());
    EXPECT_TRUE(lb.Held());
}

TEST(RunOne, ReleasedWhenTheHolderGoesAway)
{
    QTemporaryDir dir;
    const QString file = RunOneLockFile(dir.path());
    {
        TRunOneLock first(file);
        ASSERT_TRUE(first.Held());
        TRunOneLock second(file); // a second descriptor of the same process
        EXPECT_FALSE(second.Held());
    }
    TRunOneLock again(file);
    EXPECT_TRUE(again.Held());
}

TEST(RunOne, UnwritableFolderIsNotHeld)
{
    TRunOneLock none(QStringLiteral("/nonexistent-folder-kv/KolvantiRunOne.lock"));
    EXPECT_FALSE(none.Held());
}

TEST(RunOne, SettingsFolderKeepsSeparateStoresApart)
{
    const QByteArray old = qgetenv("KOLVANTI_SETTINGS_DIR");
    qputenv("KOLVANTI_SETTINGS_DIR", "/some/settings");
    EXPECT_EQ(RunOneLockFolder(), QStringLiteral("/some/settings"));
    qunsetenv("KOLVANTI_SETTINGS_DIR");
    EXPECT_FALSE(RunOneLockFolder().isEmpty());
    if (!old.isEmpty())
        qputenv("KOLVANTI_SETTINGS_DIR", old);
}
