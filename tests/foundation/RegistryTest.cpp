/*
 * Checks the settings store, which keeps typed values by section in a JSON file. TRegistryAdvanced
 * answers a missing or wrongly typed value with a default, while the plain reads are stricter. A
 * write goes to disk at once, but an open object keeps what it has loaded, so tests of persistence
 * read through a fresh object. The user's root can be written; the local machine's root is
 * read-only and may be absent. The choice to keep unwritable settings in memory holds for the
 * whole process and has to be switched off again.
 */
#include "platform/KvExceptions.h"
#include "platform/KvRegistry.h"
#include "common/RegistryAdvanced.h"
#include "tests/foundation/TestSupport.h"

#include <QFileInfo>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class RegistryTest : public FoundationTest {};

TEST_F(RegistryTest, TypedValuesRoundTripAndNamesIgnoreCase)
{
    {
        // This object ends with the block, so the reads below go through another one that has to
        // load the values from the store.
        TRegistryAdvanced reg(QStringLiteral("Allgemein"));
        reg.WriteInt(QStringLiteral("Counter"), -7);
        reg.WriteStr(QStringLiteral("TempDir"), QStringLiteral("/tmp/k\u00E4/"));
        reg.WriteBoolValue(QStringLiteral("ExecuteExport"), false);
        reg.WriteDateTimeValue(QStringLiteral("LastTry"), 45000.25);
    }
    // The section is opened in lower case and still finds the values written under "Allgemein".
    TRegistryAdvanced reg(QStringLiteral("allgemein"));
    EXPECT_EQ(reg.ReadInt(QStringLiteral("COUNTER")), -7);
    EXPECT_EQ(reg.ReadStr(QStringLiteral("tempdir")), QStringLiteral("/tmp/k\u00E4/"));
    EXPECT_FALSE(reg.ReadBoolDef(QStringLiteral("ExecuteExport"), true));
    EXPECT_DOUBLE_EQ(reg.ReadDateTimeDef(QStringLiteral("LastTry"), 0.0), 45000.25);
    // BaseKey carries a leading backslash and CurrentPath does not. The path repeats the section
    // as this object spelled it, not as it was first written.
    EXPECT_EQ(reg.BaseKey, QStringLiteral("\\Software\\Varnik-Soft GmbH\\Kolvanti\\3.x"));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Varnik-Soft GmbH\\Kolvanti\\3.x\\allgemein"));
}

TEST_F(RegistryTest, MissingOrWronglyTypedValuesReadAsTheDefault)
{
    {
        TRegistryAdvanced reg(QStringLiteral("Allgemein"));
        reg.WriteStr(QStringLiteral("Sprache"), QStringLiteral("2")); // a text where a number belongs
        reg.WriteInt(QStringLiteral("Text"), 5);                       // a number where a text belongs
        // An empty text counts as absent: ReadStrDef answers with its default, not with the stored
        // empty text.
        reg.WriteStr(QStringLiteral("Leer"), QString());
        reg.WriteInt(QStringLiteral("LastTry"), 3); // not an 8-byte date-time
    }
    const TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    // The text "2" is not converted to a number; a wrong type is treated just like a missing
    // value.
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("Sprache"), -1), -1);
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("Missing"), 10), 10);
    EXPECT_EQ(reg.ReadInt(QStringLiteral("Missing")), 0);
    EXPECT_EQ(reg.ReadStrDef(QStringLiteral("Text"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(reg.ReadStr(QStringLiteral("Text")), QString());
    EXPECT_EQ(reg.ReadStrDef(QStringLiteral("Leer"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(reg.ReadStrDef(QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(reg.ReadBoolDef(QStringLiteral("Missing"), true));
    EXPECT_TRUE(reg.ReadBoolDef(QStringLiteral("Sprache"), true));
    EXPECT_DOUBLE_EQ(reg.ReadDateTimeDef(QStringLiteral("LastTry"), 1.5), 1.5);
    EXPECT_DOUBLE_EQ(reg.ReadDateTimeDef(QStringLiteral("Missing"), 0.0), 0.0);
    // the plain store raises where the advanced reads give defaults
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Sprache")), ERegistryException);
    EXPECT_THROW(reg.ReadString(QStringLiteral("Text")), ERegistryException);
    // A missing text reads as empty even in the plain store; only a wrong type raises there.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Missing")), QString());
}

TEST_F(RegistryTest, SectionsAreSeparateAndSwitchable)
{
    TRegistryAdvanced reg(QStringLiteral("Colors"));
    reg.WriteInt(QStringLiteral("Paint"), 0xFF);
    reg.SetSection(QStringLiteral("History"));
    // The same name in another section is a different value, so Paint is unknown here.
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("Paint"), -1), -1);
    reg.WriteInt(QStringLiteral("HistCount"), 2);
    reg.SetSection(QStringLiteral("Colors"));
    EXPECT_EQ(reg.ReadInt(QStringLiteral("Paint")), 0xFF);
    // Increment returns the new value, 0xFF becoming 0x100, and a missing name counts from 0.
    EXPECT_EQ(reg.Increment(QStringLiteral("Paint")), 0x100);
    EXPECT_EQ(reg.Increment(QStringLiteral("New")), 1);

    KvRegistry raw;
    // A leading backslash starts the path at the root. Names without one, as in the KeyExists
    // calls below, are looked up under the key opened here.
    ASSERT_TRUE(raw.OpenKey(QStringLiteral("\\Software\\Varnik-Soft GmbH\\Kolvanti\\3.x"), false));
    EXPECT_EQ(raw.GetKeyNames(), (QStringList{QStringLiteral("Colors"), QStringLiteral("History")}));
    EXPECT_TRUE(raw.KeyExists(QStringLiteral("history")));
    EXPECT_TRUE(raw.KeyExists(QStringLiteral("\\SOFTWARE\\varnik-soft gmbh")));
    EXPECT_FALSE(raw.KeyExists(QStringLiteral("Nuvrado")));
    // The key goes although it still holds HistCount; it need not be emptied first.
    EXPECT_TRUE(raw.DeleteKey(QStringLiteral("History")));
    EXPECT_FALSE(raw.KeyExists(QStringLiteral("History")));
}

TEST_F(RegistryTest, OpeningWithoutCreationFailsOnAMissingKey)
{
    KvRegistry raw;
    // A failed open leaves no key to write to, so the following write raises instead of creating
    // the key on its own.
    EXPECT_FALSE(raw.OpenKey(QStringLiteral("Software\\Nothing"), false));
    EXPECT_THROW(raw.WriteInteger(QStringLiteral("x"), 1), ERegistryException);
    // The second argument allows creation, and from here on writes succeed.
    EXPECT_TRUE(raw.OpenKey(QStringLiteral("Software\\Nothing"), true));
    raw.WriteInteger(QStringLiteral("x"), 1);
    EXPECT_TRUE(raw.ValueExists(QStringLiteral("X")));
    EXPECT_TRUE(raw.DeleteValue(QStringLiteral("x")));
    EXPECT_FALSE(raw.ValueExists(QStringLiteral("x")));
}

TEST_F(RegistryTest, EveryWriteIsOnDiskAtOnceWithOwnerOnlyAccess)
{
    TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    // The file is examined while reg is still alive, so the value must be there without waiting
    // for the object to close.
    reg.WriteInt(QStringLiteral("Counter"), 1);
    const QString file = KvSettingsFilePath(KvRootKey::CurrentUser);
    EXPECT_EQ(file, SettingsDir() + QStringLiteral("settings.json"));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask leaves only the permission bits; 0600 lets the owner read and write and gives
    // nobody else access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(ReadFile(file).contains("\"Counter\""));
}

// Every write replaces the file (a new inode); a value written as it already
// stands replaces nothing.
TEST_F(RegistryTest, AValueWrittenAsItStandsLeavesTheFileAlone)
{
    const QString file = KvSettingsFilePath(KvRootKey::CurrentUser);
    // Equal content would not show whether the file was written again. The inode does, because a
    // replacement is a different file under the same name.
    const auto inode = [&] {
        struct stat st {};
        EXPECT_EQ(stat(QFile::encodeName(file).constData(), &st), 0);
        return st.st_ino;
    };
    TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    reg.WriteInt(QStringLiteral("Counter"), 1);
    reg.WriteStr(QStringLiteral("AppCaption"), QStringLiteral("Kolvanti 3.1"));
    reg.WriteDateTimeValue(QStringLiteral("LastTry"), 45000.5);
    // Taken after the three first writes, so that only the repeated ones are measured.
    const auto vorher = inode();
    const QByteArray inhalt = ReadFile(file);

    // the same values, also under a name in other case
    reg.WriteInt(QStringLiteral("counter"), 1);
    reg.WriteStr(QStringLiteral("AppCaption"), QStringLiteral("Kolvanti 3.1"));
    reg.WriteDateTimeValue(QStringLiteral("LastTry"), 45000.5);
    EXPECT_EQ(inode(), vorher);
    // Writing "counter" must not change the spelling "Counter" in the file either, since the bytes
    // are compared.
    EXPECT_EQ(ReadFile(file), inhalt);

    // a new value, a new type for the same number and a new text are written
    struct Fall {
        const char* Was;
        // Writes through the long-lived reg of the test.
        std::function<void()> Schreiben;
        // Reads through a new object, so it sees what reached the file and not what reg holds in
        // memory.
        std::function<bool()> Gelesen;
    };
    // The order of the rows counts: the second writes "2" as text after the first has stored the
    // number 2, so only the type differs. The last row asks for existence, because reading 0 would
    // look the same for a missing name.
    const Fall faelle[] = {
        {"other number", [&] { reg.WriteInt(QStringLiteral("Counter"), 2); },
         [] { return TRegistryAdvanced(QStringLiteral("Allgemein")).ReadInt(QStringLiteral("Counter")) == 2; }},
        {"same number as text", [&] { reg.WriteStr(QStringLiteral("Counter"), QStringLiteral("2")); },
         [] { return TRegistryAdvanced(QStringLiteral("Allgemein")).ReadStr(QStringLiteral("Counter")) == QStringLiteral("2"); }},
        {"other text", [&] { reg.WriteStr(QStringLiteral("AppCaption"), QStringLiteral("Kolvanti 3.2")); },
         [] {
             return TRegistryAdvanced(QStringLiteral("Allgemein")).ReadStr(QStringLiteral("AppCaption"))
                    == QStringLiteral("Kolvanti 3.2");
         }},
        {"new name", [&] { reg.WriteInt(QStringLiteral("LoadCounter"), 0); },
         [] { return TRegistryAdvanced(QStringLiteral("Allgemein")).ValueExists(QStringLiteral("LoadCounter")); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Was);
        // Taken anew for each row, since the previous row has already replaced the file. A freed
        // inode number may be used again, so only the directly preceding one is a fair comparison.
        const auto alt = inode();
        f.Schreiben();
        EXPECT_NE(inode(), alt);
        EXPECT_TRUE(f.Gelesen());
    }
}

TEST_F(RegistryTest, AnotherProcessSeesAWriteAtOnce)
{
    TRegistryAdvanced reg(QStringLiteral("Nuvrado"));
    reg.WriteInt(QStringLiteral("Tage"), 14);
    // Output still in the buffers would be copied into the child by fork and could appear twice.
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // the child reads the parent's value and writes one of its own
        int rc = 0;
        {
            TRegistryAdvanced r(QStringLiteral("Nuvrado"));
            // The default 7 differs from 14, so a value the child cannot see becomes a non-zero
            // exit code. The child reports this way because a failed check in its copy of the test
            // would not reach the parent.
            if (r.ReadIntDef(QStringLiteral("Tage"), 7) != 14)
                rc = 1;
            r.WriteStr(QStringLiteral("Email"), QStringLiteral("child@example.org"));
        }
        // Leaves at once, without the exit handlers and the rest of the test run, both of which
        // belong to the parent.
        _exit(rc);
    }
    int status = 0;
    // Waiting also fixes the order: the child's write is finished before the parent reads.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // an object that lives on does not see it until it reopens ...
    EXPECT_EQ(reg.ReadStr(QStringLiteral("Email")), QString());
    // ... but every new access does, and the parent's value is kept
    const TRegistryAdvanced fresh(QStringLiteral("Nuvrado"));
    EXPECT_EQ(fresh.ReadStr(QStringLiteral("Email")), QStringLiteral("child@example.org"));
    // The child's write added its own value and did not replace the file with only what it wrote.
    EXPECT_EQ(fresh.ReadInt(QStringLiteral("Tage")), 14);
}

TEST_F(RegistryTest, TheLocalMachineHiveIsReadOnlyAndMayBeAbsent)
{
    TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    // 1 selects the local machine and 0 the current user. The section is looked up again under the
    // new root, and without a machine file there is no current key; reads then give their
    // defaults.
    reg.SetRoot(1);
    EXPECT_FALSE(reg.HasCurrentKey());
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("X"), 3), 3);
    EXPECT_THROW(reg.WriteInt(QStringLiteral("X"), 1), ERegistryException);

    // The backslashes are doubled for JSON; the raw string passes them on unchanged.
    WriteFile(SettingsDir() + QStringLiteral("machine.json"),
              R"({"keys": {"SOFTWARE\\Varnik-Soft GmbH\\Kolvanti\\3.x\\Allgemein": {"X": {"type": "integer", "data": 9}}}})");
    // The root is set again although it is already 1, because only this makes the object look at
    // the file just written.
    reg.SetRoot(1);
    EXPECT_TRUE(reg.HasCurrentKey());
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("X"), 3), 9);
    // Writing still raises now that the key exists, so the refusal comes from the root and not
    // from a missing key.
    EXPECT_THROW(reg.WriteInt(QStringLiteral("X"), 1), ERegistryException);
    reg.SetRoot(0);
    // Back in the user's root, where X was never written, the default shows that the roots do not
    // mix.
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("X"), 3), 3);
}

TEST_F(RegistryTest, ADamagedFileReadsEmptyAndIsSetAsideOnTheNextWrite)
{
    const QString file = SettingsDir() + QStringLiteral("settings.json");
    // Not valid JSON, so the store acts as if it held no values and raises nothing.
    WriteFile(file, "{ not json");
    TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("Counter"), 0), 0);
    reg.WriteInt(QStringLiteral("Counter"), 1);
    // The write keeps the old bytes under a second name before a new file takes their place.
    EXPECT_EQ(ReadFile(file + QStringLiteral(".damaged")), QByteArray("{ not json"));
    EXPECT_EQ(TRegistryAdvanced(QStringLiteral("Allgemein")).ReadInt(QStringLiteral("Counter")), 1);
}

TEST_F(RegistryTest, HandEditedValuesOutsideTheirTypeReadAsDefaults)
{
    // Each entry breaks a different rule: too large for an int, not a whole number, a text under
    // an integer type, and a type name the store does not know. "Ok" is the lowest int and has to
    // pass.
    WriteFile(SettingsDir() + QStringLiteral("settings.json"),
              R"({"keys": {"Software\\Varnik-Soft GmbH\\Kolvanti\\3.x\\Allgemein": {
                    "Huge": {"type": "integer", "data": 1e20},
                    "Frac": {"type": "integer", "data": 1.5},
                    "Text": {"type": "integer", "data": "7"},
                    "Odd": {"type": "qword", "data": 1},
                    "Ok": {"type": "integer", "data": -2147483648}}}})");
    const TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    // The default 42 differs from all the stored data, so a value that was cut or converted would
    // be noticed.
    for (const char* name : {"Huge", "Frac", "Text", "Odd"})
        EXPECT_EQ(reg.ReadIntDef(QString::fromLatin1(name), 42), 42) << name;
    // Written as a difference because 2147483648 is too large for an int, and the literal with a
    // minus sign would have a wider type.
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("Ok"), 42), -2147483647 - 1);
}

TEST_F(RegistryTest, TheStoreFollowsTheEnvironment)
{
    // qgetenv returns an empty array for an unset variable as well as for an empty one, so the
    // difference is remembered separately for the restoring below.
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    // This variable names the settings folder directly and goes before the XDG location, so it has
    // to be gone for the latter to show.
    qunsetenv("KOLVANTI_SETTINGS_DIR");
    qputenv("XDG_CONFIG_HOME", "/x/config");
    EXPECT_EQ(KvSettingsFilePath(KvRootKey::CurrentUser), QStringLiteral("/x/config/Kolvanti/settings.json"));
    // The machine file has a fixed place and does not follow XDG_CONFIG_HOME.
    EXPECT_EQ(KvSettingsFilePath(KvRootKey::LocalMachine), QStringLiteral("/etc/xdg/Kolvanti/machine.json"));
    if (hadXdg)
        qputenv("XDG_CONFIG_HOME", oldXdg);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

// A program that keeps unwritable settings in memory: a failed write neither
// raises nor loses the value for this run, a later successful write of the
// same name takes over, and the failure is reported once. Without that
// choice a failed write raises, as before.
TEST_F(RegistryTest, UnwritableSettingsAreKeptInMemoryWhenTheProgramChoosesSo)
{
    // the settings folder below a plain file: nothing can be written there
    WriteFile(SettingsDir() + QStringLiteral("Datei"), "x");
    // Kept for the second half of the test, where the store becomes writable again.
    const QByteArray gut = qgetenv("KOLVANTI_SETTINGS_DIR");
    // A path through a plain file fails for the superuser too, whom a mere lack of write
    // permission would not stop.
    qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(SettingsDir() + QStringLiteral("Datei/Einstellungen")));
    EXPECT_THROW(TRegistryAdvanced(KvReg::Allgemein).WriteInt(QStringLiteral("Counter"), 4), ERegistryException);

    QStringList berichte;
    // The callback holds berichte by reference, so it must be replaced before this test ends; the
    // empty function near the end does that.
    TRegistryAdvanced::KeepUnwritableSettings([&](const QString& m) { berichte << m; });
    {
        TRegistryAdvanced reg(KvReg::Allgemein);
        EXPECT_NO_THROW(reg.WriteInt(QStringLiteral("Counter"), 4));
        // Starts from the kept 4 and not from the file, and finds it under another spelling of the
        // name.
        EXPECT_EQ(reg.Increment(QStringLiteral("counter")), 5);
        EXPECT_NO_THROW(reg.WriteStr(QStringLiteral("TempDir"), QStringLiteral("/tmp/k")));
        reg.WriteBoolValue(QStringLiteral("ExecuteExport"), false);
        reg.WriteDateTimeValue(QStringLiteral("Datum"), 46000.5);
    }
    // A new object finds the values as well, so they are held for the process and not within one
    // object.
    TRegistryAdvanced reg(KvReg::Allgemein);
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("Counter"), 0), 5);
    EXPECT_EQ(reg.ReadStr(QStringLiteral("TempDir")), QStringLiteral("/tmp/k"));
    EXPECT_FALSE(reg.ReadBoolDef(QStringLiteral("ExecuteExport"), true));
    EXPECT_EQ(reg.ReadDateTimeDef(QStringLiteral("Datum"), 0.0), 46000.5);
    // another section holds its own values
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadIntDef(QStringLiteral("Counter"), -1), -1);
    // Five writes failed up to here, yet there is a single report, and it names Counter, the first
    // of them.
    ASSERT_EQ(berichte.size(), 1);
    EXPECT_TRUE(berichte[0].contains(QStringLiteral("Counter"))) << berichte[0].toStdString();

    // writable again: the write reaches the file and the kept value goes
    qputenv("KOLVANTI_SETTINGS_DIR", gut);
    // Opens the section again, now in the folder that can be written.
    reg.SetSection(KvReg::Allgemein);
    reg.WriteInt(QStringLiteral("Counter"), 9);
    EXPECT_EQ(TRegistryAdvanced(KvReg::Allgemein).ReadInteger(QStringLiteral("Counter")), 9);
    // A write that succeeds adds no report.
    EXPECT_EQ(berichte.size(), 1);
    // An empty function ends the keeping and drops what was kept. TempDir never reached the file,
    // so it reads as empty afterwards.
    TRegistryAdvanced::KeepUnwritableSettings({});
    EXPECT_EQ(TRegistryAdvanced(KvReg::Allgemein).ReadStr(QStringLiteral("TempDir")), QString());
}
