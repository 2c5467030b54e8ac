#include "updater/NuvradoInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Put(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray Get(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

class Install : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pf() const { return dir.path() + QLatin1Char('/'); }
};

} // namespace

TEST(SafePath, RefusesEverythingThatLeavesTheFolder)
{
    const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"Kolvanti", true},        {"Data/Rohre.DB", true},   {"Data\\Rohre.*", true},
        {"image1/./a.jpg", true},  {"", false},               {"   ", false},
        {"../Kolvanti", false},    {"Data/../../x", false},   {"Data\\..\\..\\x", false},
        {"/etc/passwd", false},    {"\\Windows\\x", false},   {"C:/x", false},
        {"c:x", false},            {"~/x", false},            {"..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeRelativePath(QString::fromLatin1(c.path)), c.safe) << c.path;
}

TEST_F(Install, ReplacedTableLosesAllItsCompanionFilesBeforeTheCopy)
{
    Put(pf() + "Data/Rohre.DB", "old");
    Put(pf() + "Data/Rohre.PX");
    Put(pf() + "Data/rohre.XG0");
    Put(pf() + "Data/Rohrschellen.DB", "keep");
    Put(pf() + "Data/Schienen.DB", "keep");
    Put(pf() + "Update/Data/Rohre.DB", "new");
    Put(pf() + "Update/Data/Readme.txt", "r");
    InstallDownloadedUpdate(pf());
    EXPECT_EQ(Names(pf() + "Data"), (QStringList{"Readme.txt", "Rohre.DB", "Rohrschellen.DB", "Schienen.DB"}));
    EXPECT_EQ(Get(pf() + "Data/Rohre.DB"), "new");
    EXPECT_EQ(Get(pf() + "Data/Schienen.DB"), "keep");
    // The removed files are kept in the trash folder, not lost.
    const QStringList trash = Names(pf() + "Trash");
    ASSERT_EQ(trash.size(), 1);
    EXPECT_EQ(Names(pf() + "Trash/" + trash[0]), (QStringList{"Rohre.DB", "Rohre.PX", "rohre.XG0"}));
    EXPECT_EQ(Get(pf() + "Trash/" + trash[0] + "/Rohre.DB"), "old");
}

TEST_F(Install, DownloadWithoutDataTouchesNoTable)
{
    Put(pf() + "Data/Rohre.DB", "old");
    Put(pf() + "Data/Rohre.PX", "old");
    Put(pf() + "Update/Kolvanti", "exe");
    InstallDownloadedUpdate(pf());
    EXPECT_EQ(Names(pf() + "Data"), (QStringList{"Rohre.DB", "Rohre.PX"}));
    EXPECT_EQ(Get(pf() + "Kolvanti"), "exe");
    EXPECT_FALSE(QFileInfo::exists(pf() + "Trash"));
}

TEST_F(Install, DataFoldersAreReplacedWholeOnlyWhenTheDownloadHoldsThem)
{
    Put(pf() + "HTML/old1.htm");
    Put(pf() + "HTML/sub/old2.htm");
    Put(pf() + "image1/logo.jpg", "old");
    Put(pf() + "Produkt_Bilder/p.jpg", "old");
    Put(pf() + "Update/HTML/new.htm", "new");
    QDir().mkpath(pf() + "Update/image1"); // empty: leaves image1 alone
    Put(pf() + "Update/Produkt_Bilder/q.jpg", "new");
    InstallDownloadedUpdate(pf());
    EXPECT_EQ(Names(pf() + "HTML"), QStringList{"new.htm"});
    EXPECT_EQ(Names(pf() + "image1"), QStringList{"logo.jpg"});
    EXPECT_EQ(Names(pf() + "Produkt_Bilder"), QStringList{"q.jpg"});
}

TEST_F(Install, CopyFolderTreeReplacesFilesAndKeepsFolders)
{
    Put(pf() + "src/a.txt", "new a");
    Put(pf() + "src/deep/b.txt", "new b");
    Put(pf() + "dst/a.txt", "old a");
    Put(pf() + "dst/deep/c.txt", "c");
    QFile::setPermissions(pf() + "dst/a.txt", QFileDevice::ReadOwner);
    EXPECT_TRUE(CopyFolderTree(pf() + "src", pf() + "dst"));
    EXPECT_EQ(Get(pf() + "dst/a.txt"), "new a");
    EXPECT_EQ(Names(pf() + "dst/deep"), (QStringList{"b.txt", "c.txt"}));
}

TEST_F(Install, CopyFolderTreeNeverFollowsALink)
{
    QTemporaryDir outside;
    Put(outside.path() + "/secret", "s");
    Put(pf() + "src/a.txt");
    ASSERT_TRUE(QFile::link(outside.path(), pf() + "src/link"));
    CopyFolderTree(pf() + "src", pf() + "dst");
    EXPECT_EQ(Names(pf() + "dst"), QStringList{"a.txt"});
}

TEST_F(Install, UnwantedComponentFilesAreDeletedBelowTheProgramFolderOnly)
{
    QTemporaryDir outside;
    Put(outside.path() + "/victim.htm");
    Put(pf() + "Help/a.htm");
    Put(pf() + "Help/b.htm");
    Put(pf() + "Help/keep.txt");
    Put(pf() + "image1/x.jpg");
    const QString escape = QStringLiteral("../") + QFileInfo(outside.path()).fileName() + QStringLiteral("/*.htm");
    const int n = DeleteUnwantedComponentFiles(
        pf(), {QStringLiteral("Help\\*.htm"), QString(), escape, QStringLiteral("image1/x.jpg")});
    EXPECT_EQ(n, 3);
    EXPECT_EQ(Names(pf() + "Help"), QStringList{"keep.txt"});
    EXPECT_TRUE(QFileInfo::exists(outside.path() + "/victim.htm"));
}

// Symbolic links below the program folder are never cleared or written
// through: not the download folder, not a target folder such as Data/.
TEST_F(Install, ADownloadFolderThatIsALinkIsNotClearedAndItsTargetStays)
{
    QTemporaryDir outside;
    Put(outside.path() + "/precious.txt", "keep me");
    ASSERT_TRUE(QFile::link(outside.path(), pf() + "Update"));
    QString error;
    EXPECT_FALSE(ClearDownloadFolder(pf(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolischer Verweis"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Update"))) << error.toStdString();
    EXPECT_EQ(Get(outside.path() + "/precious.txt"), "keep me");
    EXPECT_FALSE(InstallDownloadedUpdate(pf(), error));
    EXPECT_EQ(Get(outside.path() + "/precious.txt"), "keep me");
}

TEST_F(Install, AnInstallationIntoALinkedDataFolderIsRefusedWhole)
{
    QTemporaryDir outside;
    Put(outside.path() + "/Rohre.DB", "old table");
    Put(outside.path() + "/Rohre.PX", "old index");
    ASSERT_TRUE(QFile::link(outside.path(), pf() + "Data"));
    Put(pf() + "Update/Data/Rohre.DB", "new table");
    Put(pf() + "Update/Kolvanti.exe", "new program");
    Put(pf() + "Kolvanti.exe", "old program");
    EXPECT_EQ(LinkedInstallTargets(pf()), QStringList{pf() + "Data"});
    QString error;
    EXPECT_FALSE(InstallDownloadedUpdate(pf(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("Data"))) << error.toStdString();
    EXPECT_EQ(Names(outside.path()), (QStringList{"Rohre.DB", "Rohre.PX"}));
    EXPECT_EQ(Get(outside.path() + "/Rohre.DB"), "old table");
    EXPECT_EQ(Get(pf() + "Kolvanti.exe"), "old program"); // the program folder stays as it was
    // the copy alone does not write through the link either
    EXPECT_FALSE(CopyFolderTree(pf() + "Update", pf()));
    EXPECT_EQ(Get(outside.path() + "/Rohre.DB"), "old table");
}

TEST_F(Install, UnwantedComponentFilesBehindALinkedFolderStay)
{
    QTemporaryDir outside;
    Put(outside.path() + "/a.htm");
    ASSERT_TRUE(QFile::link(outside.path(), pf() + "Help"));
    EXPECT_EQ(DeleteUnwantedComponentFiles(pf(), {QStringLiteral("Help/*.htm")}), 0);
    EXPECT_TRUE(QFileInfo::exists(outside.path() + "/a.htm"));
}
