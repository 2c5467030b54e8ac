/*
 * Exercises the helpers for the trace log, temp folders, text conversion, key=value files, library
 * loading and the table password. Tests that touch files use ToolsTest, whose program folder is
 * private; the pure text functions are checked with plain TEST tables. Failures are provoked with
 * a path below a plain file. Several tests steer the helpers through process-wide state such as
 * ProgrammPfad, TempDir, TMPDIR or a message handler, and handlers that refer to local variables
 * are removed before the test ends.
 */
#include "platform/KvExceptions.h"
#include "platform/KvTextWriter.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "tests/foundation/TestSupport.h"
#include "base/UTools.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <limits>

// Builds and reads the trace log as numbered lines, so a test can tell which lines survived a cut,
// and supplies the unusable folder for the failure cases.
class ToolsTest : public FoundationTest {
protected:
    void WriteLog(int lines)
    {
        QByteArray b;
        for (int i = 1; i <= lines; ++i)
            b += "line " + QByteArray::number(i) + "\r\n";
        WriteFile(ProtokollFileName(), b);
    }
    QStringList LogLines()
    {
        // The closing line break yields one empty element after the last line, which is dropped:
        // "a\r\n" splits into "a" and "", leaving one line.
        QStringList l = QString::fromUtf8(ReadFile(ProtokollFileName())).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    // A folder in which nothing can be created, whoever runs the test.
    QString Unusable() const { return ProgramDir() + QStringLiteral("afile/sub/"); }
    // Has to run before Unusable() is used: only the plain file in the way keeps the folder from
    // being created.
    void MakeUnusable() { WriteFile(ProgramDir() + QStringLiteral("afile"), "x"); }
};

TEST_F(ToolsTest, TraceLogIsCutFrom401To300Lines)
{
    WriteLog(401);
    Protokoll(QStringLiteral("SetTrasseAktiv Start"));
    const QStringList l = LogLines();
    ASSERT_EQ(l.size(), 300);
    EXPECT_EQ(l.first(), QStringLiteral("line 103")); // the last 299 of 401
    EXPECT_EQ(l[298], QStringLiteral("line 401"));
    EXPECT_TRUE(l.last().endsWith(QStringLiteral(" - SetTrasseAktiv Start")));
}

TEST_F(ToolsTest, TraceLogOf400LinesGrowsTo401)
{
    // The limit is compared with the lines present before the new entry: 400 is not beyond it, so
    // the entry is simply appended, while 401 in the test above triggers the cut.
    WriteLog(400);
    Protokoll(QStringLiteral("x"));
    EXPECT_EQ(LogLines().size(), 401);
}

TEST_F(ToolsTest, TraceLogStartsWhenMissingAndKeepsOneLinePerEntry)
{
    Protokoll(QStringLiteral("TFormErgebnis.Init Start"));
    // A line break inside an entry becomes a blank; otherwise one entry would count as two lines
    // towards the limit.
    Protokoll(QStringLiteral("two\nlines"));
    const QStringList l = LogLines();
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[1].endsWith(QStringLiteral(" - two lines")));
    EXPECT_TRUE(ReadFile(ProtokollFileName()).endsWith("\r\n"));
}

// The log is appended to without reading it again while it is as this
// process left it; a log that another writer replaced or extended is read
// again, and cut when it has grown beyond 400 lines.
TEST_F(ToolsTest, TraceLogWrittenByAnotherWriterMeanwhileIsReadAgain)
{
    Protokoll(QStringLiteral("eins"));
    Protokoll(QStringLiteral("zwei"));
    ASSERT_EQ(LogLines().size(), 2);

    WriteLog(401); // replaced
    Protokoll(QStringLiteral("drei"));
    QStringList l = LogLines();
    ASSERT_EQ(l.size(), 300);
    EXPECT_EQ(l.first(), QStringLiteral("line 103"));
    EXPECT_TRUE(l.last().endsWith(QStringLiteral(" - drei")));

    {
        // extended in place: 300 + 101 lines
        QFile f(ProtokollFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        for (int i = 1; i <= 101; ++i)
            f.write("more " + QByteArray::number(i) + "\r\n");
    }
    // The 401 lines found are cut to the last 299, which are 198 older ones and the 101 added
    // here; the new entry makes 300.
    Protokoll(QStringLiteral("vier"));
    l = LogLines();
    ASSERT_EQ(l.size(), 300);
    EXPECT_EQ(l[298], QStringLiteral("more 101"));
    EXPECT_TRUE(l.last().endsWith(QStringLiteral(" - vier")));

    // the log grows line by line up to 401 and is then cut to 300
    WriteLog(398);
    // The three entries find 398, 399 and 400 lines and are appended. The next one finds 401 and
    // cuts.
    for (int i = 0; i < 3; ++i)
        Protokoll(QStringLiteral("weiter"));
    EXPECT_EQ(LogLines().size(), 401);
    Protokoll(QStringLiteral("gekuerzt"));
    l = LogLines();
    ASSERT_EQ(l.size(), 300);
    EXPECT_TRUE(l.last().endsWith(QStringLiteral(" - gekuerzt")));
}

TEST_F(ToolsTest, AFailingTraceLogWriteDoesNotReachTheCaller)
{
    MakeUnusable();
    // Moves the program folder below a plain file, so the log cannot be created there.
    ProgrammPfad = Unusable();
    EXPECT_NO_THROW(Protokoll(QStringLiteral("lost")));
    EXPECT_FALSE(QFileInfo::exists(ProtokollFileName()));
}

TEST_F(ToolsTest, FindTempDirFallsBackStepByStep)
{
    const QString given = ProgramDir() + QStringLiteral("given");
    ASSERT_TRUE(QDir().mkpath(given));
    EXPECT_EQ(FindTempDir(given), given + QLatin1Char('/'));
    EXPECT_EQ(QDir(given).entryList(QDir::Files).size(), 0); // the probe is gone

    MakeUnusable();
    // Read before TMPDIR is changed below, since QDir::tempPath() follows that variable on Unix.
    const QString system = QDir::tempPath() + QLatin1Char('/');
    EXPECT_EQ(FindTempDir(Unusable()), system);
    EXPECT_EQ(FindTempDir(QString()), system);

    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Takes the system's temp folder out of the running, which leaves the Temp folder below the
    // program folder; FindTempDir creates it.
    qputenv("TMPDIR", Unusable().toLocal8Bit());
    EXPECT_EQ(FindTempDir(Unusable()), ProgramDir() + QStringLiteral("Temp/"));
    EXPECT_TRUE(QFileInfo(ProgramDir() + QStringLiteral("Temp")).isDir());
    ProgrammPfad = Unusable();
    EXPECT_EQ(FindTempDir(QString()), Unusable()); // nothing works: the program folder as it is
    // The environment is shared by the whole process, so it is put back here. The checks above are
    // EXPECT, not ASSERT, so that a failure still reaches this point.
    if (oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

TEST_F(ToolsTest, InitTempDirUsesTheStoredFolderWhenUsable)
{
    InitTempDir();
    EXPECT_EQ(TempDir, QDir::tempPath() + QLatin1Char('/'));
    TRegistryAdvanced(QStringLiteral("Allgemein")).WriteStr(QStringLiteral("TempDir"), ProgramDir());
    InitTempDir();
    EXPECT_EQ(TempDir, ProgramDir());
}

TEST_F(ToolsTest, NewTempFileNameCreatesDistinctFiles)
{
    TempDir = ProgramDir();
    QSet<QString> names;
    for (int i = 0; i < 20; ++i) {
        // The call creates the empty file as well as the name, so the name is already taken when
        // the next one is asked for.
        const QString n = NewTempFileName();
        EXPECT_TRUE(QFileInfo(n).fileName().startsWith(QStringLiteral("tmp")));
        EXPECT_TRUE(QFileInfo(n).isFile());
        EXPECT_EQ(QFileInfo(n).size(), 0);
        EXPECT_EQ(QFileInfo(n).absolutePath() + QLatin1Char('/'), ProgramDir());
        names.insert(n);
    }
    EXPECT_EQ(names.size(), 20);
    MakeUnusable();
    // Unlike the trace log, a temp file that cannot be created is reported to the caller.
    TempDir = Unusable();
    EXPECT_THROW(NewTempFileName(), EInOutError);
}

TEST(StripHtmlTags, Cases)
{
    // A tag runs from the first "<" to the next ">" after it. In "<<b>>" that removes "<<b>" and
    // leaves the last ">".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<b>Traeger</b>: 12", "Traeger: 12"},
        {"plain", "plain"},
        {"", ""},
        {"a<br>b<font color=\"red\">c</font>", "abc"},
        {"a>b<c>d", "a>bd"},     // a ">" before the "<" is text
        {"x < 5", "x < 5"},       // a "<" without ">" ends the loop and stays
        {"<i>a</i> < b", "a < b"},
        {"<>", ""},
        {"<<b>>", ">"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripHtmlTags(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(ListenspaltenText, ColumnsOfAListItemBecomeANameWithoutRules)
{
    // Tags go, the text is split at "|", the columns are trimmed, empty ones are dropped and the
    // rest is joined with ", ". So "|||" gives an empty text and not a row of commas.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        // a pipe size as the pipe dialog lists it, with and without inches
        {"DN <B>50</B><IND x=\"50\">|   Da <B>60.3</B> mm<IND x=\"135\">|   <B>2\"</B>", "DN 50, Da 60.3 mm, 2\""},
        {"<IND x=\"50\">|   Da <B>22</B> mm<IND x=\"135\">|   ", "Da 22 mm"},
        // a name stored with the rules before
        {"DN 50|   Da 60,3 mm|   ", "DN 50, Da 60,3 mm"},
        {"plain", "plain"},
        {"", ""},
        {"|||", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListenspaltenText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(SmallHelpers, AbsMaxPosOutFloatToStrPunkt)
{
    // The argument with the larger magnitude is returned with its sign; for the tie of 2 and -2 it
    // is the second one.
    EXPECT_EQ(AbsMax(-3, 2), -3);
    EXPECT_EQ(AbsMax(2, -2), -2);
    EXPECT_EQ(AbsMax(1, -5), -5);
    int p = -1;
    // Positions count from 1, and the result is also stored in p. 0 means not found, which
    // includes an empty search text.
    EXPECT_EQ(PosOut(QStringLiteral("c"), QStringLiteral("abc"), p), 3);
    EXPECT_EQ(p, 3);
    EXPECT_EQ(PosOut(QStringLiteral("x"), QStringLiteral("abc"), p), 0);
    EXPECT_EQ(PosOut(QString(), QStringLiteral("abc"), p), 0);
    EXPECT_EQ(FloatToStrPunkt(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(FloatToStrPunkt(-1.25), QStringLiteral("-1.25"));
    // Rounded to 15 significant digits; leading zeros do not count.
    EXPECT_EQ(FloatToStrPunkt(1.0 / 150.0), QStringLiteral("0.00666666666666667"));
    EXPECT_EQ(FloatToStrPunkt(1e20), QStringLiteral("1E20"));
    EXPECT_FALSE(LeftButtonDown()); // no GUI here
}

TEST_F(ToolsTest, KeyWritersWriteOneLineEach)
{
    const QString file = ProgramDir() + QStringLiteral("p.kvt");
    {
        // True is written as -1 and floats get a decimal comma, unlike FloatToStrPunkt. CR and LF
        // in a value each become a blank, so "[Trasse]" cannot begin a line and pass for a section
        // header.
        KvTextWriter w(file);
        WriteKeyBool(w, QStringLiteral("Aktiv"), true);
        WriteKeyBool(w, QStringLiteral("Aus"), false);
        WriteKeyInt(w, QStringLiteral("Anzahl"), -12);
        WriteKeyFloat(w, QStringLiteral("Laenge"), 0.5);
        WriteKeyValue(w, QStringLiteral("Name"), QStringLiteral("Stra\u00DFe\r\n[Trasse]"));
        WriteKeyInt(w, QStringLiteral("Min"), std::numeric_limits<int>::min());
        WriteKeyInt(w, QStringLiteral("Max"), std::numeric_limits<int>::max());
        WriteKeyValue(w, QStringLiteral("Leer"), QString());
        w.Commit();
    }
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the "e" is one. The single byte shows that the default encoding is not UTF-8.
    EXPECT_EQ(ReadFile(file), QByteArray("Aktiv=-1\r\nAus=0\r\nAnzahl=-12\r\nLaenge=0,5\r\nName=Stra\xDF" "e  [Trasse]\r\n"
                                         "Min=-2147483648\r\nMax=2147483647\r\nLeer=\r\n"));
    // the same in UTF-8: the value's line breaks become blanks there too
    {
        KvTextWriter w(file, KvTextEncoding::Utf8);
        WriteKeyValue(w, QStringLiteral("Stra\u00DFe"), QStringLiteral("\u20AC\n5"));
        w.Commit();
    }
    EXPECT_EQ(ReadFile(file), QByteArray("Stra\xC3\x9F" "e=\xE2\x82\xAC 5\r\n"));
}

TEST_F(ToolsTest, AnUncommittedWriterLeavesTheOldFile)
{
    const QString file = ProgramDir() + QStringLiteral("p.kvt");
    WriteFile(file, "old\r\n");
    {
        // The writer goes out of scope without Commit, so its line is discarded and the file keeps
        // its content.
        KvTextWriter w(file);
        WriteKeyInt(w, QStringLiteral("A"), 1);
    }
    EXPECT_EQ(ReadFile(file), QByteArray("old\r\n"));
    MakeUnusable();
    // Neither opening nor writing throws for an unusable path; the error comes with Commit, so a
    // caller that skips Commit never learns of it.
    KvTextWriter unusable(Unusable() + QStringLiteral("x.kvt"));
    WriteKeyInt(unusable, QStringLiteral("A"), 1);
    EXPECT_THROW(unusable.Commit(), EInOutError);
}

TEST_F(ToolsTest, LoadLibraryMsgLoadsOrReportsWithTheJoinedTexts)
{
    QStringList shown;
    SetLoadLibraryMessageHandler([&](const QString& m) { shown << m; });
    // The message is id236, the quoted file name, id237, the reason and id238. The percent signs
    // have to arrive unchanged, which shows that the translated text is not taken as a format
    // string.
    WriteFile(ProgramDir() + QStringLiteral("Translate.ini"),
              "[Strings]\r\nid236=Die Datei\r\nid237=kann nicht geladen werden (100% %s %d):\r\nid238=Ende\r\n");
    EXPECT_EQ(LoadLibraryMsg(QStringLiteral("KolvantiPreview.dll")), nullptr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Die Datei \"KolvantiPreview.dll\" kann nicht geladen werden (100% %s %d): ")));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral(" Ende")));

    // Points to a folder that does hold the library; a successful load shows no further message.
    ProgrammPfad = QStringLiteral(KV_PROGRAM_DIR "/");
    auto lib = LoadLibraryMsg(QStringLiteral("Calcuvar.dll"));
    ASSERT_NE(lib, nullptr);
    EXPECT_TRUE(lib->isLoaded());
    EXPECT_EQ(shown.size(), 1);
    // The handler refers to the local list, so it must not outlive this test.
    SetLoadLibraryMessageHandler(nullptr);
}

TEST_F(ToolsTest, TablePasswordIsASettingNotABuiltInValue)
{
    QStringList handed;
    SetTablePasswordHandler([&](const QString& p) { handed << p; });
    EXPECT_EQ(BuildTablePassword(), QString());
    // Entries in machine.json serve as the fallback: "machine" is found while the user has stored
    // nothing, and the user's own value wins afterwards.
    WriteFile(SettingsDir() + QStringLiteral("machine.json"),
              R"({"keys": {"SOFTWARE\\Varnik-Soft GmbH\\Kolvanti\\3.x\\Allgemein": {"TablePassword": {"type": "string", "data": "machine"}}}})");
    EXPECT_EQ(BuildTablePassword(), QStringLiteral("machine"));
    TRegistryAdvanced(QStringLiteral("Allgemein")).WriteStr(QStringLiteral("TablePassword"), QStringLiteral("user"));
    AddTablePassword();
    EXPECT_EQ(handed, QStringList{QStringLiteral("user")});
    SetTablePasswordHandler(nullptr);
}
