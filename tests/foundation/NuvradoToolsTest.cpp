/*
 * Checks the program's start-up data: version stamps found inside program files, command switches,
 * translated texts, descriptions of the system, and the information list built from them. Results
 * land in globals such as ProgrammVersion, Counter and SystemInfo, so a test first puts files and
 * settings in place, then runs the initialiser and reads the globals. Names are asked for in their
 * Windows form and mapped to the Linux file before the stamp is looked up. A missing file, text or
 * setting yields a visible placeholder or a default instead of an error.
 */
#include "platform/KvDeliverables.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "tests/foundation/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <array>
#include <cstdio>

// Fixture for the tests that need a program or settings folder; tests of pure functions use plain
// TEST instead.
class NuvradoToolsTest : public FoundationTest {
protected:
    // A program file carrying the version stamp among other bytes.
    void Stamp(const QString& name, const QByteArray& version = "3.1.0.402")
    {
        // The stamp lies behind 5000 zero bytes and a decoy marker, so a reader that looks only at
        // the start of the file, or gives up at the first marker, fails.
        QByteArray bytes(5000, '\0');
        bytes += "@(#)KOLVANTI-FILEVERSION x.y\n"; // a marker without a version is skipped
        bytes += QByteArray(100, '\x7f');
        bytes += "@(#)KOLVANTI-FILEVERSION " + version + "\n";
        bytes += QByteArray(3000, '\x01');
        WriteFile(ProgramDir() + name, bytes);
    }
};

TEST(DeliverableFileName, MapsTheWindowsNames)
{
    // ".exe" is dropped and ".dll" turns into a "lib" prefix with ".so". The ending is matched in
    // either case, the rest of the name keeps its case, and a leading folder stays. Other endings
    // pass unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Kolvanti.exe", "Kolvanti"},
        {"KolvantiPreview.dll", "libKolvantiPreview.so"},
        {"Calcuvar.dll", "libCalcuvar.so"},
        {"Nuvrado.exe", "Nuvrado"},
        {"NuvradoBack.exe", "NuvradoBack"},
        {"KolvantiInfo.exe", "KolvantiInfo"},
        {"KOLVANTI.EXE", "KOLVANTI"},
        {"Translate.ini", "Translate.ini"},
        {"sub/Kolvanti.exe", "sub/Kolvanti"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeliverableFileName(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST_F(NuvradoToolsTest, FileVersionTextFormatsTheStamp)
{
    // The file is written under its Linux name while the lookup below asks for "Kolvanti.exe", so
    // this also covers the name mapping.
    Stamp(QStringLiteral("Kolvanti"));
    const auto v = [](const char* fmt) { return FileVersionText(QStringLiteral("Kolvanti.exe"), QString::fromLatin1(fmt)); };
    EXPECT_EQ(v("%d.%d"), QStringLiteral("3.1"));
    EXPECT_EQ(v("%d.%d Build %3:d."), QStringLiteral("3.1 Build 402."));
    EXPECT_EQ(v("%d.%d (Build %3:d)"), QStringLiteral("3.1 (Build 402)"));
    EXPECT_EQ(v("build %3:d"), QStringLiteral("build 402"));
    // only the file-name part counts; the folder is always the program folder
    EXPECT_EQ(FileVersionText(QStringLiteral("C:\\Else\\Kolvanti.exe"), QStringLiteral("%d.%d")), QStringLiteral("3.1"));
}

TEST_F(NuvradoToolsTest, FileVersionTextWithoutFileOrStamp)
{
    // Two failures are told apart: no file gives "n.a.", a file without a usable stamp gives an
    // empty text. An empty file belongs to the second kind.
    EXPECT_EQ(FileVersionText(QStringLiteral("Nuvrado.exe"), QStringLiteral("%d.%d")), QStringLiteral("n.a."));
    WriteFile(ProgramDir() + QStringLiteral("Nuvrado"), QByteArray("no stamp here"));
    EXPECT_EQ(FileVersionText(QStringLiteral("Nuvrado.exe"), QStringLiteral("%d.%d")), QString());
    WriteFile(ProgramDir() + QStringLiteral("NuvradoBack"), QByteArray());
    EXPECT_EQ(FileVersionText(QStringLiteral("NuvradoBack.exe"), QStringLiteral("%d.%d")), QString());
    // 99999 is above 65535, the largest value of 16 bits, so the whole stamp is refused rather
    // than one part being cut down.
    Stamp(QStringLiteral("KolvantiInfo"), "3.99999.0.1"); // a part beyond 16 bits is no version
    EXPECT_EQ(FileVersionText(QStringLiteral("KolvantiInfo.exe"), QStringLiteral("%d.%d")), QString());
}

TEST_F(NuvradoToolsTest, TheBuiltDeliverablesCarryTheProductVersion)
{
    // Points the program folder at the built files, because this test needs real stamps and not
    // those written by Stamp.
    InitTypeDefQV(QStringLiteral(KV_PROGRAM_DIR));
    EXPECT_EQ(FileVersionText(QStringLiteral("Calcuvar.dll"), QStringLiteral("%d.%d.%d.%d")), QStringLiteral(KV_VERSION_TEXT));
    int v[4] = {};
    // An ASSERT, since the parts in v mean something only after a successful read. Index 0 is the
    // major number and index 3 the build.
    ASSERT_TRUE(ReadFileVersionStamp(ProgrammPfad + DeliverableFileName(QStringLiteral("Calcuvar.dll")), v));
    EXPECT_EQ(v[0], KV_VERSION_MAJOR);
    EXPECT_EQ(v[3], KV_VERSION_BUILD);
}

TEST_F(NuvradoToolsTest, SwitchesAreFoundAnywhereInTheJoinedUpperCaseParameters)
{
    // The parameters are joined without a separator, so a switch may be spread over two of them:
    // "translate" and "masterfix" together set IsTranslateMasterFix.
    ReadSwitches({QStringLiteral("translate"), QStringLiteral("masterfix")});
    EXPECT_EQ(SwitchString, QStringLiteral("TRANSLATEMASTERFIX"));
    EXPECT_TRUE(IsTranslateMasterFix);
    EXPECT_FALSE(IsExtraFix);
    // A switch also counts inside a longer word, as EXTRAFIX does in "/x=myextrafixes". Reading
    // again starts afresh: the flag set by the first call is cleared.
    ReadSwitches({QStringLiteral("/x=myextrafixes"), QStringLiteral("Nuvrado"), QStringLiteral("debug")});
    EXPECT_TRUE(IsExtraFix);
    EXPECT_TRUE(IsNuvradoDebug);
    EXPECT_FALSE(IsTranslateMasterFix);
    // ParseSwitches works on whatever SwitchString holds, turns it to upper case in place and
    // resets flags that no longer match.
    SwitchString = QStringLiteral("plain");
    ParseSwitches();
    EXPECT_EQ(SwitchString, QStringLiteral("PLAIN"));
    EXPECT_FALSE(IsExtraFix || IsNuvradoDebug || IsTranslateMasterFix);
}

TEST(OsText, WindowsCasesAndLinux)
{
    using F = TOsFacts::Family;
    // "Windows" shrinks to "W" and "Service Pack" to "SP " with a blank of its own, hence two
    // blanks before the number. For 9x only the low 16 bits of the build count: 0x0A0A08AE gives
    // 0x08AE, which is 2222. An empty extra text drops its colon, and the plain Windows family
    // shows no build at all.
    const struct {
        TOsFacts facts;
        const char* text;
    } cases[] = {
        {{F::WinNT, 5, 1, 2600, QStringLiteral("Service Pack 2")}, "W NT 5.1 (Build 2600: SP  2)"},
        {{F::WinNT, 5, 0, 2195, QString()}, "W NT 5.0 (Build 2195)"},
        {{F::Win9x, 4, 10, 0x0A0A08AEu, QStringLiteral("A")}, "W 9x 4.10 (Build 2222: A)"},
        {{F::Windows, 3, 11, 77, QStringLiteral("x")}, "W 3.11"},
        {{F::Linux, 6, 1, 0, QStringLiteral("Debian GNU/Linux 12 (bookworm)")}, "Linux 6.1 (Build 0: Debian GNU/Linux 12 (bookworm))"},
        {{F::WinNT, 6, 1, 7601, QStringLiteral("Windows Service Pack 1")}, "W NT 6.1 (Build 7601: W SP  1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatOsText(c.facts), QString::fromLatin1(c.text)) << c.text;
    // Only the start is compared, because the rest depends on the machine that runs the test.
    EXPECT_TRUE(FormatOsText(CurrentOsFacts()).startsWith(QStringLiteral("Linux ")));
}

TEST(SystemInfoTexts, MemoryAndScreen)
{
    // Half a megabyte counts as zero whole megabytes, and zero shows no digit, so only the unit
    // remains.
    EXPECT_EQ(FormatMemoryText(512 * 1024, QLatin1Char('.')), QStringLiteral(" MB"));
    // The ull suffix makes the shift 64 bits wide; 16 << 30 does not fit a 32-bit int. The result
    // is 16384 MB.
    EXPECT_EQ(FormatMemoryText(16ull << 30, QLatin1Char('.')), QStringLiteral("16.384 MB"));
    EXPECT_EQ(FormatScreenText(1280, 1024, 24, 96), QStringLiteral("1280 x 1024 / 24 Bit / 96 DPI"));
    EXPECT_GT(TotalPhysicalMemory(), 0u);
}

TEST_F(NuvradoToolsTest, TranslatedTextReadsTheFileAtEveryCall)
{
    // Without a file, and likewise for an unknown number, the answer is "?i" followed by the
    // number.
    EXPECT_EQ(TranslatedText(224), QStringLiteral("?i224"));
    WriteFile(ProgramDir() + QStringLiteral("Translate.ini"), "[Strings]\r\nid224=Kolvanti l\xC3\xA4uft bereits\r\n");
    EXPECT_EQ(TranslatedText(224), QStringLiteral("Kolvanti l\u00E4uft bereits"));
    EXPECT_EQ(TranslatedText(225), QStringLiteral("?i225"));
    // Section and key are found in either case, and the new content shows without any call to
    // reload.
    WriteFile(ProgramDir() + QStringLiteral("Translate.ini"), "[strings]\r\nID224=neu\r\n");
    EXPECT_EQ(TranslatedText(224), QStringLiteral("neu"));
}

// The file is parsed once but read anew whenever it is replaced, even by a
// file of the same size written within the same moment.
TEST_F(NuvradoToolsTest, TranslatedTextFollowsAReplacedFile)
{
    const QString file = ProgramDir() + QStringLiteral("Translate.ini");
    for (const char* text : {"aaa", "bbb", "ccc"}) {
        // The new file is written beside the old one and renamed over it. The three texts are
        // equally long, so the size cannot give the change away.
        const QString neu = ProgramDir() + QStringLiteral("neu.ini");
        WriteFile(neu, QByteArray("[Strings]\r\nid224=") + text + "\r\n");
        ASSERT_EQ(::rename(QFile::encodeName(neu).constData(), QFile::encodeName(file).constData()), 0);
        EXPECT_EQ(TranslatedText(224), QString::fromLatin1(text));
        // The repeated call covers the path where the file has not changed since the last read.
        EXPECT_EQ(TranslatedText(224), QString::fromLatin1(text));
    }
    // Removing the file must also drop the texts already parsed from it.
    QFile::remove(file);
    EXPECT_EQ(TranslatedText(224), QStringLiteral("?i224"));
}

TEST_F(NuvradoToolsTest, StartUpReadsCountersAndBuildsTheSystemInformation)
{
    // Only these two programs get a stamp; the other two therefore show "n.a." in the list below.
    Stamp(QStringLiteral("Kolvanti"));
    Stamp(QStringLiteral("KolvantiInfo"));
    {
        TRegistryAdvanced reg(QStringLiteral("Allgemein"));
        reg.WriteInt(QStringLiteral("Counter"), 12);
        reg.WriteInt(QStringLiteral("LoadCounter"), 5);
        reg.WriteStr(QStringLiteral("SaveCounter"), QStringLiteral("3")); // wrong type: 0
    }
    WriteFile(ProgramDir() + QStringLiteral("Translate.ini"), "[Strings]\r\nid232=Version\r\n");
    // Everything above must be in place by now, because this call reads the stamps, counters and
    // translation and builds the list from them.
    InitNuvradoTools(QStringList{QStringLiteral("extrafix")});
    EXPECT_EQ(ProgrammVersion, QStringLiteral("3.1"));
    EXPECT_EQ(ProgrammCaption, QStringLiteral("Kolvanti 3.1"));
    EXPECT_TRUE(IsExtraFix);
    EXPECT_EQ(Counter, 12);
    EXPECT_EQ(LoadCounter, 5);
    EXPECT_EQ(SaveCounter, 0);
    EXPECT_TRUE(HinweisText.endsWith(QString::number(CurrentYear())));

    // An ASSERT, because the fixed indices below reach up to 13.
    ASSERT_EQ(SystemInfo.size(), 14);
    // The three counters are joined by points: 12, 5 and the 0 that stands in for the wrongly
    // typed SaveCounter.
    EXPECT_EQ(SystemInfo[0], QStringLiteral("Version Kolvanti.exe 3.1 Build 402, Counter 12.5.0"));
    EXPECT_EQ(SystemInfo[1], QStringLiteral("Version KolvantiInfo.exe 3.1 Build 402"));
    EXPECT_EQ(SystemInfo[2], QStringLiteral("Version Nuvrado.exe n.a."));
    EXPECT_EQ(SystemInfo[3], QStringLiteral("Version NuvradoBack.exe n.a."));
    EXPECT_EQ(SystemInfo[4], HinweisText);
    EXPECT_EQ(SystemInfo[5], OsText);
    EXPECT_EQ(SystemInfo[6], QStringLiteral("Physical memory: ") + MemoryText);
    EXPECT_EQ(SystemInfo[7], QStringLiteral("Screen: ") + ScreenText);
    EXPECT_TRUE(SystemInfo[9].startsWith(QStringLiteral("ParamStr: /")));
    EXPECT_EQ(SystemInfo[10], QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Borland\\Database Engine: not found"));
    EXPECT_EQ(SystemInfo[12], QStringLiteral("LRegOwner / RegComp"));

    // the first build of the list creates the GUID; later ones keep it
    ASSERT_TRUE(SystemInfo[13].startsWith(QStringLiteral("GUID={")));
    // fromString gives a null QUuid for malformed text, so this checks the form as well as the
    // presence.
    EXPECT_FALSE(QUuid::fromString(InstallationsGuid).isNull());
    const QString first = InstallationsGuid;
    // A second build replaces the list instead of appending to it, so there is still just one GUID
    // line.
    BuildSystemInfo();
    EXPECT_EQ(InstallationsGuid, first);
    EXPECT_EQ(SystemInfo.filter(QStringLiteral("GUID=")).size(), 1);
}

TEST_F(NuvradoToolsTest, WithoutTranslationFileTheVersionLinesCarryTheNumber)
{
    InitNuvradoTools(QStringList{});
    EXPECT_EQ(ProgrammVersion, QStringLiteral("n.a."));
    EXPECT_EQ(ProgrammCaption, QStringLiteral("Kolvanti n.a."));
    // The placeholder for text 232 takes the place of the word "Version". Without a stamp there is
    // no build part, and counters never written read as 0.
    EXPECT_EQ(SystemInfo[0], QStringLiteral("?i232 Kolvanti.exe n.a., Counter 0.0.0"));
}

TEST_F(NuvradoToolsTest, DatabaseEngineLinesComeFromTheLocalMachineSettings)
{
    // DLLPATH is stored as an integer where a text is expected, so it is reported like a missing
    // value.
    WriteFile(SettingsDir() + QStringLiteral("machine.json"),
              R"({"keys": {"SOFTWARE\\Borland\\Database Engine": {"CONFIGFILE01": {"type": "string", "data": "C:\\idapi.cfg"}, "DLLPATH": {"type": "integer", "data": 1}}}})");
    BuildSystemInfo();
    EXPECT_EQ(SystemInfo[10], QStringLiteral("CONFIGFILE01: C:\\idapi.cfg"));
    EXPECT_EQ(SystemInfo[11], QStringLiteral("DLLPATH: not found"));
    // One line more than without these settings: the single "not found" line gives way to one line
    // for each of the two values.
    EXPECT_EQ(SystemInfo.size(), 15);
}

TEST_F(NuvradoToolsTest, WriteProgramCaptionByKind)
{
    WriteProgramCaption(0, QStringLiteral("Kolvanti 3.1"));
    WriteProgramCaption(2, QStringLiteral("T"));
    // Kind 3 writes nothing, which the count of two value names at the end confirms.
    WriteProgramCaption(3, QStringLiteral("ignored"));
    const TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    EXPECT_EQ(reg.ReadStr(QStringLiteral("AppCaption")), QStringLiteral("Kolvanti 3.1"));
    EXPECT_EQ(reg.ReadStr(QStringLiteral("TranslateCaption")), QStringLiteral("T"));
    EXPECT_EQ(reg.GetValueNames().size(), 2);
}

TEST_F(NuvradoToolsTest, GlobalDefaults)
{
    EXPECT_EQ(ProgrammPfad, ProgramDir());
    EXPECT_EQ(FontNameKlein, QStringLiteral("Small Fonts"));
    EXPECT_EQ(FontSizeKlein, 6);
    EXPECT_EQ(FontNameNormal, QStringLiteral("Arial"));
    EXPECT_EQ(FontSizeNormal, 7);
    EXPECT_EQ(PixelAbstand, 5);
    EXPECT_EQ(MaxHistory, 10);
    EXPECT_EQ(FontSubstitute(QStringLiteral("Small Fonts")), QStringLiteral("DejaVu Sans"));
    // Without an argument the program folder becomes that of the running executable. The closing
    // slash matters because file names are appended directly to ProgrammPfad.
    InitTypeDefQV();
    EXPECT_TRUE(ProgrammPfad.endsWith(QLatin1Char('/')));
    EXPECT_EQ(ProgrammPfad, ExecutableFolder());
}

TEST(ReadFileVersionStamp, FindsTheFirstWellFormedStampAmongLookAlikes)
{
    // The blank at the end belongs to the marker; the version follows it directly.
    const QByteArray marker("@(#)KOLVANTI-FILEVERSION ");
    struct Fall {
        const char* name;
        QByteArray content;
        bool found;
        std::array<int, 4> version;
    };
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The literal is split after \x7f since the E of ELF would otherwise be read as a further hex
    // digit.
    const QByteArray binaer = QByteArray("\x7f" "ELF\0\0@@\0(#)@(#\0", 16);
    // The look-alikes check that the search resumes properly: a stray @ directly before a marker,
    // a marker broken off halfway, and a complete one without a version must not hide a good stamp
    // further on.
    const Fall faelle[] = {
        {"stamp at the very start", marker + "1.2.3.4", true, {1, 2, 3, 4}},
        {"stamp behind binary bytes and stray @", binaer + "@@(#)KOLVANTI-FILE" + binaer + marker + "3.1.0.402\0tail", true,
         {3, 1, 0, 402}},
        {"a marker without a version, then a good one", marker + "x.y" + binaer + marker + "7.0.0.9", true, {7, 0, 0, 9}},
        {"the last bytes hold a cut marker", binaer + marker.left(marker.size() - 1), false, {}},
        {"the file ends after the marker", binaer + marker, false, {}},
        {"no marker at all", binaer + "KOLVANTI-FILEVERSION 1.2.3.4", false, {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Fall& f : faelle) {
        const QString path = dir.filePath(QStringLiteral("programm"));
        QFile file(path);
        // All cases share one path, so the content of the previous case has to be cut off first.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(f.content);
        // Closing writes out the buffered bytes before the file is read again through its path.
        file.close();
        // -1 cannot come from a valid stamp, so a part left unfilled shows up in the comparison.
        int v[4] = {-1, -1, -1, -1};
        EXPECT_EQ(ReadFileVersionStamp(path, v), f.found) << f.name;
        if (f.found) {
            // The extra parentheses keep the macro from splitting its arguments at the commas
            // inside the braces.
            EXPECT_EQ((std::array<int, 4>{v[0], v[1], v[2], v[3]}), f.version) << f.name;
        }
    }
}
