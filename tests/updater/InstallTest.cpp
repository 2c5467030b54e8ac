/*
 * Checks how a downloaded "Update/" folder is installed into a program folder, which each fixture
 * test builds afresh in a temporary directory. A test lays out old and new files, runs the
 * installation and compares the resulting tree, the file modes and the trash folder. Where the
 * installation must be refused or undone, the tests compare snapshots or the old contents instead.
 * Symbolic links point to a second temporary directory, whose files must survive. The rules for
 * paths, file modes and the user's tables are also checked directly, with tables of cases.
 */
#include "tests/updater/Dateien.h"
#include "updater/NuvradoInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using kvupd::Get;
using kvupd::Put;
using kvupd::Snapshot;

// The visible entries directly in `folder`, sorted by name so that they can be compared with a
// literal list. Hidden entries are not listed, and a missing folder gives an empty list.
QStringList Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Each test gets its own program folder, which is removed with the fixture. `pf()` ends in a
// slash, so relative paths are simply appended to it.
class Install : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pf() const { return dir.path() + QLatin1Char('/'); }
    // Runs an installation that is expected to succeed. A failed ASSERT_TRUE leaves only this
    // helper, so the calling test still goes on to its own checks.
    void Installed(const QStringList& unwanted = {})
    {
        QString error;
        ASSERT_TRUE(InstallDownloadedUpdate(pf(), unwanted, error)) << error.toStdString();
    }
};

// The permission bits of `path`, with setuid, setgid and sticky but without the file type. A link
// is not followed, and a missing file gives 0 because `st` starts out zeroed.
unsigned ModeOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(SafePath, RefusesEverythingThatLeavesTheFolder)
{
    // Both slashes count as separators, and ".." is judged by where the path leads: "Data/../../x"
    // goes one folder down and two up, so it leaves the folder. A "." in the middle and a wildcard
    // in the name are allowed. Empty and blank paths, drive letters and a leading "~" are refused.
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
    // The companion differs from the table in case, and must still be recognised as belonging to
    // it.
    Put(pf() + "Data/rohre.XG0");
    Put(pf() + "Data/Rohrschellen.DB", "keep");
    Put(pf() + "Data/Schienen.DB", "keep");
    Put(pf() + "Update/Data/Rohre.DB", "new");
    Put(pf() + "Update/Data/Readme.txt", "r");
    Installed();
    // Rohre.PX and rohre.XG0 are gone although the download brings no replacement for them. The
    // other two tables have different base names and stay.
    EXPECT_EQ(Names(pf() + "Data"), (QStringList{"Readme.txt", "Rohre.DB", "Rohrschellen.DB", "Schienen.DB"}));
    EXPECT_EQ(Get(pf() + "Data/Rohre.DB"), "new");
    EXPECT_EQ(Get(pf() + "Data/Schienen.DB"), "keep");
    // The removed files are kept in the trash folder, not lost.
    const QStringList trash = Names(pf() + "Trash");
    // An ASSERT, because `trash[0]` is read below and would be out of range in an empty list.
    ASSERT_EQ(trash.size(), 1);
    EXPECT_EQ(Names(pf() + "Trash/" + trash[0]), (QStringList{"Rohre.DB", "Rohre.PX", "rohre.XG0"}));
    EXPECT_EQ(Get(pf() + "Trash/" + trash[0] + "/Rohre.DB"), "old");
}

TEST_F(Install, DownloadWithoutDataTouchesNoTable)
{
    Put(pf() + "Data/Rohre.DB", "old");
    Put(pf() + "Data/Rohre.PX", "old");
    Put(pf() + "Update/Kolvanti", "exe");
    Installed();
    EXPECT_EQ(Names(pf() + "Data"), (QStringList{"Rohre.DB", "Rohre.PX"}));
    EXPECT_EQ(Get(pf() + "Kolvanti"), "exe");
    // With no table to move, the trash folder is not even created.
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
    Installed();
    // The old page and the old subfolder are both gone: HTML is exchanged as a whole, not merged
    // with the new files.
    EXPECT_EQ(Names(pf() + "HTML"), QStringList{"new.htm"});
    EXPECT_EQ(Names(pf() + "image1"), QStringList{"logo.jpg"});
    EXPECT_EQ(Names(pf() + "Produkt_Bilder"), QStringList{"q.jpg"});
}

TEST_F(Install, FilesReplaceFilesFoldersStayAndLinksInTheDownloadAreLeftOut)
{
    QTemporaryDir outside;
    Put(outside.path() + "/secret", "s");
    Put(pf() + "Update/a.txt", "new a");
    Put(pf() + "Update/deep/b.txt", "new b");
    Put(pf() + "Update/Neu/c.txt", "new c");
    ASSERT_TRUE(QFile::link(outside.path(), pf() + "Update/link"));
    Put(pf() + "a.txt", "old a");
    Put(pf() + "deep/c.txt", "c");
    // The old file is read-only, which must not keep the installation from replacing it.
    QFile::setPermissions(pf() + "a.txt", QFileDevice::ReadOwner);
    Installed();
    EXPECT_EQ(Get(pf() + "a.txt"), "new a");
    // An ordinary folder is merged, unlike HTML: b.txt is added, and c.txt stays although the
    // download does not hold it.
    EXPECT_EQ(Names(pf() + "deep"), (QStringList{"b.txt", "c.txt"}));
    EXPECT_EQ(Get(pf() + "Neu/c.txt"), "new c");
    // Both checks are needed: `exists` follows a link and would report a dangling one as missing,
    // while `isSymLink` looks at the link itself.
    EXPECT_FALSE(QFileInfo(pf() + "link").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(pf() + "link"));
    // the download is taken whole; nothing of it stays, no hidden old file
    EXPECT_FALSE(QFileInfo::exists(pf() + "Update"));
    EXPECT_TRUE(QDir(pf()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(".kvupd").isEmpty());
}

// A step that fails late (a file of the download where the program folder
// has a folder) undoes every step before it: the replaced table, the
// replaced HTML folder, the replaced program, the new folder and the trash
// folder. The program folder is then byte for byte as before.
TEST_F(Install, AFailingStepUndoesTheWholeInstallation)
{
    Put(pf() + "Data/Rohre.DB", "old table");
    Put(pf() + "Data/Rohre.PX", "old index");
    Put(pf() + "HTML/old.htm", "old page");
    Put(pf() + "Kolvanti", "old program");
    QFile::setPermissions(pf() + "Kolvanti", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The download brings a file named Zeichen/x where this folder with content stands. That
    // conflict is the step that fails.
    QDir().mkpath(pf() + "Zeichen/x");
    Put(pf() + "Zeichen/x/inside", "keep");
    Put(pf() + "Update/Data/Rohre.DB", "new table");
    Put(pf() + "Update/HTML/new.htm", "new page");
    Put(pf() + "Update/Kolvanti", "new program");
    Put(pf() + "Update/Neu/n.txt", "new file");
    Put(pf() + "Update/Zeichen/x", "a file where a folder is");
    // The snapshot holds paths, modes and checksums, so the undo has to bring back the mode of
    // Kolvanti as well as its content. The download folder is left out, and the comparison says
    // nothing about its state.
    const QStringList before = Snapshot(pf(), true);
    QString error;
    // The pattern for unwanted files matches Rohre.PX, so this file too has to be back after the
    // undo.
    EXPECT_FALSE(InstallDownloadedUpdate(pf(), {QStringLiteral("Data/*.PX")}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("Zeichen/x"))) << error.toStdString();
    EXPECT_EQ(Snapshot(pf(), true), before);
    EXPECT_FALSE(QFileInfo::exists(pf() + "Trash"));
    EXPECT_FALSE(QFileInfo::exists(pf() + "Neu"));
}

// An installed file keeps the mode of the file it replaces; a new file keeps
// the mode the download gave it.
TEST_F(Install, InstalledFilesKeepTheModeOfTheFilesTheyReplace)
{
    Put(pf() + "Kolvanti", "old");
    Put(pf() + "Data/Kolvanti.db", "old db");
    ASSERT_TRUE(QFile::setPermissions(pf() + "Kolvanti", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    ::chmod(QFile::encodeName(pf() + "Data/Kolvanti.db").constData(), 0640);
    // The literal is split because "E" is a hexadecimal digit: written in one piece, the escape
    // would run on into "\x7fE".
    Put(pf() + "Update/Kolvanti", "\x7f" "ELF new");
    Put(pf() + "Update/Data/Kolvanti.db", "new db");
    Put(pf() + "Update/KolvantiInfo", "\x7f" "ELF info");
    ::chmod(QFile::encodeName(pf() + "Update/Kolvanti").constData(), 0600);
    ::chmod(QFile::encodeName(pf() + "Update/Data/Kolvanti.db").constData(), 0600);
    ::chmod(QFile::encodeName(pf() + "Update/KolvantiInfo").constData(), 0755);
    Installed();
    EXPECT_EQ(Get(pf() + "Kolvanti"), "\x7f" "ELF new");
    // The download gave this file 0600, but the replaced program had 0750 (rwx for the owner, r-x
    // for the group), and the old mode wins. KolvantiInfo replaces nothing and keeps its 0755.
    EXPECT_EQ(ModeOf(pf() + "Kolvanti"), 0750u);
    EXPECT_EQ(ModeOf(pf() + "Data/Kolvanti.db"), 0640u);
    EXPECT_EQ(ModeOf(pf() + "KolvantiInfo"), 0755u);
}

TEST(DeliveredMode, FromTheControlFileElseByKind)
{
    // A usable mode from the control file wins, even 0600 for a program. Otherwise the first bytes
    // decide: ELF or "#!" gives 0755, anything else 0644. "4755" with its setuid bit, "abc" and
    // "0" are not accepted, so these texts end up with 0644.
    const struct {
        const char* head;
        const char* mode;
        unsigned expected;
    } cases[] = {
        {"\x7f" "ELF", "", 0755}, {"#!/bin/sh", "", 0755}, {"[Data]", "", 0644}, {"text", "0755", 0755},
        {"\x7f" "ELF", "0600", 0600}, {"text", "4755", 0644}, {"text", "abc", 0644}, {"text", "0", 0644},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeliveredFileMode(QByteArray(c.head), QString::fromLatin1(c.mode)), c.expected) << c.head << " " << c.mode;
}

// A trash folder that is a symbolic link: the tables are not moved out of
// the program folder; the installation is refused whole.
TEST_F(Install, ALinkedTrashFolderRefusesTheInstallation)
{
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), pf() + "Trash"));
    Put(pf() + "Data/Rohre.DB", "old table");
    Put(pf() + "Update/Data/Rohre.DB", "new table");
    const QStringList before = Snapshot(pf(), true);
    QString error;
    EXPECT_FALSE(InstallDownloadedUpdate(pf(), {}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolischer Verweis"))) << error.toStdString();
    // The snapshot does not descend into a linked folder, so the link's target has to be checked
    // separately.
    EXPECT_TRUE(QDir(outside.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(Snapshot(pf(), true), before);
}

TEST_F(Install, UnwantedComponentFilesAreDeletedBelowTheProgramFolderOnly)
{
    QTemporaryDir outside;
    Put(outside.path() + "/victim.htm");
    Put(pf() + "Help/a.htm");
    Put(pf() + "Help/b.htm");
    Put(pf() + "Help/keep.txt");
    Put(pf() + "image1/x.jpg");
    // Both temporary directories are expected to lie side by side, so this pattern leads from the
    // program folder to the victim file. Without that, its survival would prove nothing.
    const QString escape = QStringLiteral("../") + QFileInfo(outside.path()).fileName() + QStringLiteral("/*.htm");
    // There is no download here, and the installation still succeeds and deletes the unwanted
    // files. A backslash works as a separator, while the empty entry and the escaping pattern are
    // passed over without an error.
    Installed({QStringLiteral("Help\\*.htm"), QString(), escape, QStringLiteral("image1/x.jpg")});
    EXPECT_FALSE(QFileInfo::exists(pf() + "image1/x.jpg"));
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
    // Clearing reports a failure that names the folder and says that it is a link, instead of
    // emptying the link's target.
    EXPECT_FALSE(ClearDownloadFolder(pf(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolischer Verweis"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Update"))) << error.toStdString();
    EXPECT_EQ(Get(outside.path() + "/precious.txt"), "keep me");
    EXPECT_FALSE(InstallDownloadedUpdate(pf(), {}, error));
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
    // The linked folder is reported with its full path, not relative to the program folder.
    EXPECT_EQ(LinkedInstallTargets(pf()), QStringList{pf() + "Data"});
    QString error;
    EXPECT_FALSE(InstallDownloadedUpdate(pf(), {}, error));
    EXPECT_TRUE(error.contains(QStringLiteral("Data"))) << error.toStdString();
    // The target still holds exactly its two old files: the companion was not moved to the trash,
    // and nothing was added.
    EXPECT_EQ(Names(outside.path()), (QStringList{"Rohre.DB", "Rohre.PX"}));
    EXPECT_EQ(Get(outside.path() + "/Rohre.DB"), "old table");
    EXPECT_EQ(Get(pf() + "Kolvanti.exe"), "old program"); // the program folder stays as it was
}

TEST_F(Install, UnwantedComponentFilesBehindALinkedFolderStay)
{
    QTemporaryDir outside;
    Put(outside.path() + "/a.htm");
    ASSERT_TRUE(QFile::link(outside.path(), pf() + "Help"));
    // Unlike a linked target of the download, a linked folder in a pattern does not make the
    // installation fail; its files are merely not deleted.
    Installed({QStringLiteral("Help/*.htm")});
    EXPECT_TRUE(QFileInfo::exists(outside.path() + "/a.htm"));
}

TEST(UserTables, OnlyTheUsersTablesInDataAreTheirs)
{
    // The case of the letters and the kind of slash do not matter, and "-wal", "-shm" and
    // "-journal" files belong to the table. The file has to lie directly in Data/: the same name
    // in a subfolder, in another folder or at the top does not count, nor does the ending ".dbx".
    const struct {
        const char* path;
        bool user;
    } cases[] = {
        {"Data/KolvantiUser.db", true},      {"data/kolvantiuser.DB", true},   {"Data\\KolvantiUser.db-wal", true},
        {"Data/KolvantiUser.db-shm", true},  {"./Data/KolvantiUser.db", true}, {"Data/KolvantiUser.db-journal", true},
        {"Data/Kolvanti.db", false},         {"Data/KolvantiUser.dbx", false}, {"KolvantiUser.db", false},
        {"Help/KolvantiUser.db", false},     {"Data/sub/KolvantiUser.db", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUserTableFile(QString::fromLatin1(c.path)), c.user) << c.path;
}

// A download that holds the user's own tables (a set that copied the build's
// Data/ folder, any case) neither replaces them, nor moves them to the trash
// as companions of a replaced table, nor deletes them as files of an unwanted
// component; the rest of the download is installed.
TEST_F(Install, TheUsersOwnTablesAreNeverReplacedMovedOrDeleted)
{
    Put(pf() + "Data/KolvantiUser.db", "address book");
    Put(pf() + "Data/KolvantiUser.db-wal", "log");
    Put(pf() + "Data/KolvantiUser.db-shm", "shm");
    Put(pf() + "Data/Kolvanti.db", "old catalogue");
    Put(pf() + "Update/Data/KolvantiUser.db", "empty book");
    // The name differs in case from the user's file. On a case-sensitive file system it would
    // otherwise appear as a second file, which the list of names below would show.
    Put(pf() + "Update/Data/kolvantiuser.DB-wal", "other log");
    Put(pf() + "Update/Data/Kolvanti.db", "new catalogue");
    // The two patterns together match all three user files, one of them with a backslash, and
    // still none may be deleted.
    Installed({QStringLiteral("Data/KolvantiUser*"), QStringLiteral("Data\\*.db-shm")});
    EXPECT_EQ(Get(pf() + "Data/KolvantiUser.db"), "address book");
    EXPECT_EQ(Get(pf() + "Data/KolvantiUser.db-wal"), "log");
    EXPECT_EQ(Get(pf() + "Data/KolvantiUser.db-shm"), "shm");
    EXPECT_EQ(Get(pf() + "Data/Kolvanti.db"), "new catalogue");
    EXPECT_EQ(Names(pf() + "Data"),
              (QStringList{"Kolvanti.db", "KolvantiUser.db", "KolvantiUser.db-shm", "KolvantiUser.db-wal"}));
    // only the replaced catalogue went to the trash
    const QStringList trash = Names(pf() + "Trash");
    ASSERT_EQ(trash.size(), 1);
    EXPECT_EQ(Names(pf() + "Trash/" + trash[0]), QStringList{"Kolvanti.db"});
}

// Every installation that replaces a table keeps the old files in a trash
// folder of its own: the trash grows by one folder per such update.
TEST_F(Install, EachUpdateThatReplacesATableAddsOneTrashFolder)
{
    Put(pf() + "Data/Kolvanti.db", "1");
    for (int update = 2; update <= 3; ++update) {
        // An installation uses up the download folder, so each round builds it again. The content
        // is the number of the round.
        Put(pf() + "Update/Data/Kolvanti.db", QByteArray::number(update));
        Installed();
    }
    EXPECT_EQ(Get(pf() + "Data/Kolvanti.db"), "3");
    const QStringList trash = Names(pf() + "Trash");
    ASSERT_EQ(trash.size(), 2);
    // The two installations follow each other at once, so their trash folders need different names
    // that sort in the order of the updates: the first holds "1", the second "2".
    EXPECT_EQ(Get(pf() + "Trash/" + trash[0] + "/Kolvanti.db"), "1");
    EXPECT_EQ(Get(pf() + "Trash/" + trash[1] + "/Kolvanti.db"), "2");
}
