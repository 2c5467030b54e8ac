/*
 * Checks how LoadStartSettings, LoadSettings and SaveSettings carry values between the stored
 * settings and globals such as SprachIndex, TempDir and MaxHistory. A test plants or inspects
 * stored values through TRegistryAdvanced, opened on a section name, so the entry names are pinned
 * down along with the results. The store starts empty for each test because the fixture redirects
 * it to a fresh folder. The globals belong to the process, not to the fixture, so a test that
 * depends on an earlier value sets it before loading.
 */
#include "platform/KvExceptions.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "tests/foundation/TestSupport.h"
#include "base/USettings.h"
#include "base/UTools.h"

#include <QDir>

class SettingsTest : public FoundationTest {};

TEST_F(SettingsTest, FirstStartOnAFreshAccount)
{
    TStartFlags flags;
    // With no language and no last update try stored, both questions are due; the same call also
    // starts the counter at 1.
    LoadStartSettings(flags, 46000.5);
    EXPECT_TRUE(flags.Contains(TStartFlag::AskLanguage));
    EXPECT_TRUE(flags.Contains(TStartFlag::OfferUpdate));
    EXPECT_EQ(SprachIndex, 0);
    EXPECT_EQ(TRegistryAdvanced(QStringLiteral("Allgemein")).ReadInt(QStringLiteral("Counter")), 1);

    InitTempDir();
    // Kept for comparison: with no folder stored, LoadSettings has to leave what InitTempDir
    // found.
    const QString found = TempDir;
    const QStringList history = LoadSettings();
    EXPECT_TRUE(history.isEmpty());
    EXPECT_EQ(ColorPaint, 0);
    EXPECT_EQ(ColorMasze, 0x808080);
    EXPECT_EQ(ColorSelction, 0xFF0000);
    EXPECT_EQ(ColorClear, 0xDCDCDC);
    EXPECT_EQ(ColorError, 0xFF);
    EXPECT_EQ(MaxHistory, 10);
    EXPECT_EQ(TempDir, found);

    SaveSettings(history);
    TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    EXPECT_EQ(reg.ReadStr(QStringLiteral("TempDir")), found);
    // The default -1 tells a missing entry from a stored 0, which is the expected value here and
    // for HistCount.
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("Sprache"), -1), 0);
    reg.SetSection(QStringLiteral("Colors"));
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("Clear"), -1), 0xDCDCDC);
    reg.SetSection(QStringLiteral("History"));
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("HistCount"), -1), 0);
    EXPECT_EQ(reg.ReadIntDef(QStringLiteral("MaxHistory"), -1), 10);

    // the next start asks nothing about the language and counts on
    TStartFlags next;
    // The language index 0 written by SaveSettings counts as an answer, although it equals the
    // fallback of the first start.
    LoadStartSettings(next, 46000.5);
    EXPECT_FALSE(next.Contains(TStartFlag::AskLanguage));
    EXPECT_EQ(TRegistryAdvanced(QStringLiteral("Allgemein")).ReadInt(QStringLiteral("Counter")), 2);
}

TEST_F(SettingsTest, UpdateQuestionAfterTheIntervalOnly)
{
    const TDateTime now = 46000.25;
    // The offer needs strictly more days than the interval: 7 days at interval 7 give none, 7.01
    // do. A last try in the future (-1) gives none either.
    const struct {
        double daysAgo;
        int tage;
        bool offer;
    } cases[] = {{6, 7, false}, {8, 7, true}, {7, 7, false}, {7.01, 7, true}, {20, 30, false}, {-1, 7, false}};
    for (const auto& c : cases) {
        TRegistryAdvanced reg(QStringLiteral("Nuvrado"));
        reg.WriteDateTimeValue(QStringLiteral("LastTry"), now - c.daysAgo);
        reg.WriteInt(QStringLiteral("Tage"), c.tage);
        TStartFlags flags;
        LoadStartSettings(flags, now);
        EXPECT_EQ(flags.Contains(TStartFlag::OfferUpdate), c.offer) << c.daysAgo << " days, interval " << c.tage;
    }
}

TEST_F(SettingsTest, StoredLanguage)
{
    TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    // Indexes 0 to 9 are accepted as stored. Anything outside, such as -1, 10 or 300, asks again
    // and falls back to 0.
    const struct {
        int stored;
        bool ask;
        int index;
    } cases[] = {{6, false, 6}, {0, false, 0}, {9, false, 9}, {-1, true, 0}, {10, true, 0}, {300, true, 0}};
    for (const auto& c : cases) {
        reg.WriteInt(QStringLiteral("Sprache"), c.stored);
        // 5 is none of the expected indexes, so a call that left SprachIndex alone would fail
        // every case.
        SprachIndex = 5;
        TStartFlags flags;
        LoadStartSettings(flags, 0.0);
        EXPECT_EQ(flags.Contains(TStartFlag::AskLanguage), c.ask) << c.stored;
        EXPECT_EQ(SprachIndex, c.index) << c.stored;
    }
}

TEST_F(SettingsTest, HistoryRoundTripAndShorterLists)
{
    MaxHistory = 4;
    SaveSettings({QStringLiteral("/p/a.kvt"), QStringLiteral("/p/b.kvt"), QStringLiteral("/p/c.kvt")});
    EXPECT_EQ(LoadSettings(), (QStringList{QStringLiteral("/p/a.kvt"), QStringLiteral("/p/b.kvt"), QStringLiteral("/p/c.kvt")}));
    EXPECT_EQ(MaxHistory, 4);
    // a shorter list leaves the old values but they are not read again
    SaveSettings({QStringLiteral("/p/x.kvt")});
    EXPECT_EQ(LoadSettings(), QStringList{QStringLiteral("/p/x.kvt")});
    // Saving one entry rewrote History0 and the count only, so the third path of the first save is
    // still there.
    EXPECT_EQ(TRegistryAdvanced(QStringLiteral("History")).ReadStr(QStringLiteral("History2")), QStringLiteral("/p/c.kvt"));
}

TEST_F(SettingsTest, ACountBeyondTheStoredValuesGivesEmptyLines)
{
    TRegistryAdvanced reg(QStringLiteral("History"));
    reg.WriteStr(QStringLiteral("History0"), QStringLiteral("/p/a.kvt"));
    // The count decides the length of the list: History1 and History2 do not exist and come back
    // as empty strings.
    reg.WriteInt(QStringLiteral("HistCount"), 3);
    EXPECT_EQ(LoadSettings(), (QStringList{QStringLiteral("/p/a.kvt"), QString(), QString()}));
    // absurd values are bounded
    reg.WriteInt(QStringLiteral("HistCount"), 2000000000);
    reg.WriteInt(QStringLiteral("MaxHistory"), -3);
    // The list is bounded by MaxStoredHistory, not by MaxHistory, which the same load has just
    // raised from -3 to 0.
    EXPECT_EQ(LoadSettings().size(), MaxStoredHistory);
    EXPECT_EQ(MaxHistory, 0);
    reg.WriteInt(QStringLiteral("HistCount"), -5);
    EXPECT_TRUE(LoadSettings().isEmpty());
}

TEST_F(SettingsTest, AStoredTempFolderIsCheckedBeforeUse)
{
    // A marker that shows whether LoadSettings replaced the folder or kept it.
    TempDir = QStringLiteral("/start/");
    TRegistryAdvanced reg(QStringLiteral("Allgemein"));
    reg.WriteStr(QStringLiteral("TempDir"), ProgramDir());
    LoadSettings();
    EXPECT_EQ(TempDir, ProgramDir());
    WriteFile(ProgramDir() + QStringLiteral("afile"), "x");
    // Nothing can exist below a plain file, so this folder is unusable; the system's temp folder
    // is taken then, not the value TempDir had before.
    reg.WriteStr(QStringLiteral("TempDir"), ProgramDir() + QStringLiteral("afile/gone"));
    LoadSettings();
    EXPECT_EQ(TempDir, QDir::tempPath() + QLatin1Char('/'));
    // nothing stored: the folder found at start stays
    reg.WriteStr(QStringLiteral("TempDir"), QString());
    TempDir = QStringLiteral("/start/");
    LoadSettings();
    EXPECT_EQ(TempDir, QStringLiteral("/start/"));
}

TEST_F(SettingsTest, StoredColoursAreRead)
{
    TRegistryAdvanced reg(QStringLiteral("Colors"));
    reg.WriteInt(QStringLiteral("Paint"), 0x123456);
    reg.WriteStr(QStringLiteral("Error"), QStringLiteral("red")); // wrong type: default
    LoadSettings();
    EXPECT_EQ(ColorPaint, 0x123456);
    // The unreadable entry costs only its own colour; Paint from the same section is still taken.
    EXPECT_EQ(ColorError, 0xFF);
}
