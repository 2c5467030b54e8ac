/*
 * Checks the rules behind the small dialogs without opening a window: the texts they show, the
 * defaults they fall back on and the registry values they leave behind. Text functions receive a
 * lookup that turns a number into a string, so a fake lookup makes the expected results
 * independent of any language. Registry values and globals outlive a single test, so the tests of
 * stored defaults first delete or overwrite the value they depend on.
 */
#include "base/SmallDialogs.h"

#include "platform/KvError.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "base/UTools.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Stands in for the translated texts: number 876 becomes "T876", so an expected string shows which
// text numbers were used and in what order.
QString Numbered(int nr)
{
    return QStringLiteral("T%1").arg(nr);
}
} // namespace

TEST(InputZahlHint, ShowsTheRange)
{
    EXPECT_EQ(InputZahl::Hint(Numbered, InputZahl::DefaultMin, InputZahl::DefaultMax),
              QStringLiteral("T876: <b>1</b><br>T877: <b>2147483646</b>"));
    EXPECT_EQ(InputZahl::Hint(Numbered, -5, 999), QStringLiteral("T876: <b>-5</b><br>T877: <b>999</b>"));
}

TEST(FrageNuvrado, MemoLinesAndStoredInterval)
{
    EXPECT_EQ(FrageNuvrado::MemoLines(Numbered, 7),
              (QStringList{QStringLiteral("T789 7 T790 T791"), QString(), QStringLiteral("T792 T793")}));

    {
        // With the value removed, the 7 expected below can only be the default and not something
        // stored earlier.
        TRegistryAdvanced reg(KvReg::Nuvrado);
        reg.DeleteValue(QStringLiteral("Tage"));
    }
    EXPECT_EQ(FrageNuvrado::StoredTage(), 7);
    FrageNuvrado::StoreTage(14);
    EXPECT_EQ(FrageNuvrado::StoredTage(), 14);
}

TEST(FrageNuvrado, OpeningWritesLastTry)
{
    {
        // Starting from 0.0 makes a missing write visible, because the old value would fail the
        // lower bound below.
        TRegistryAdvanced reg(KvReg::Nuvrado);
        reg.WriteDateTimeValue(QStringLiteral("LastTry"), 0.0);
    }
    const TDateTime before = Now();
    FrageNuvrado::MarkOpened();
    TRegistryAdvanced reg(KvReg::Nuvrado);
    const TDateTime stored = reg.ReadDateTimeDef(QStringLiteral("LastTry"), 0.0);
    // Times are counted in days, so 1e-6 is a margin of roughly 0.09 seconds for rounding on the
    // way through the registry.
    EXPECT_GE(stored, before - 1e-6);
    EXPECT_LE(stored, Now() + 1e-6);
}

TEST(FrageNuvrado, VersionLineIsTheProgramsVersionWithoutTheCounters)
{
    // the counters change from start to start; the version shown does not
    const int alt[] = {Counter, LoadCounter, SaveCounter};
    Counter = 12;
    LoadCounter = 5;
    SaveCounter = 3;
    const QString line = FrageNuvrado::VersionLine(Numbered);
    EXPECT_EQ(line, QStringLiteral("T232 ") + VersionsText()) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("12.5.3"))) << line.toStdString();
    // The EXPECT macros do not leave the test on failure, so the counters are put back even when a
    // check above fails.
    Counter = alt[0];
    LoadCounter = alt[1];
    SaveCounter = alt[2];
}

TEST(Einstellungen, DefaultColoursByTag)
{
    struct Row {
        int tag;
        TColor colour;
        // Compared by address: a tag must lead to this very variable, not to another that happens
        // to hold the same colour.
        TColor* global;
    };
    const Row rows[] = {
        {Einstellungen::ctZeichnung, 0x000000, &ColorPaint},   {Einstellungen::ctBemassung, 0x808080, &ColorMasze},
        {Einstellungen::ctSelektion, 0xFF0000, &ColorSelction}, {Einstellungen::ctBackground, 0xDCDCDC, &ColorClear},
        {Einstellungen::ctFehler, 0x0000FF, &ColorError},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Einstellungen::DefaultColor(r.tag), r.colour) << r.tag;
        EXPECT_EQ(Einstellungen::ColorGlobal(r.tag), r.global) << r.tag;
    }
    // A tag without a colour gives a null pointer, so callers must check before they dereference.
    EXPECT_EQ(Einstellungen::ColorGlobal(0), nullptr);
    EXPECT_EQ(Einstellungen::ColorGlobal(6), nullptr);
}

TEST(Einstellungen, TempFolderAlwaysEndsWithASeparator)
{
    QTemporaryDir dir;
    EXPECT_EQ(Einstellungen::TempDirFromEdit(dir.path()), dir.path() + QStringLiteral("/"));
    EXPECT_EQ(Einstellungen::TempDirFromEdit(dir.path() + QStringLiteral("/")), dir.path() + QStringLiteral("/"));
    // an empty field takes the folder that is found for no setting
    EXPECT_EQ(Einstellungen::TempDirFromEdit(QString()), FindTempDir(QString()));
    EXPECT_TRUE(Einstellungen::TempDirFromEdit(QString()).endsWith(QLatin1Char('/')));
    EXPECT_EQ(Einstellungen::TempDirPlaceholder(), QStringLiteral("[ ") + FindTempDir(QString()) + QStringLiteral(" ]"));
}

TEST(Einstellungen, ParameterLineSwitchesAtOnce)
{
    Einstellungen::ApplyParameterLine(QStringLiteral("translatemasterfix"));
    EXPECT_TRUE(IsTranslateMasterFix);
    EXPECT_EQ(SwitchString, QStringLiteral("TRANSLATEMASTERFIX"));
    // An empty line switches the option off again, which also keeps it from leaking into later
    // tests.
    Einstellungen::ApplyParameterLine(QString());
    EXPECT_FALSE(IsTranslateMasterFix);
}

TEST(SelectLand, CountryNames)
{
    // Indexed by code - 1. The text numbers are not a plain offset: code 5 gives 31, code 6 gives
    // 49 and code 7 gives 32.
    const int expected[] = {27, 28, 29, 30, 31, 49, 32, 33, 34, 35, 36, 37, 965};
    for (int code = 1; code <= 13; ++code)
        EXPECT_EQ(SelectLand::LandTextNr(code), expected[code - 1]) << code;
    EXPECT_EQ(LandName(6, Numbered), QStringLiteral("T49"));
    for (int bad : {0, 14, -1, 255}) {
        try {
            LandName(bad, Numbered);
            // Reached only when LandName returns instead of throwing.
            ADD_FAILURE() << bad;
        } catch (const EKolvanti& e) {
            EXPECT_STREQ(e.what(), "Das Land ist nicht hinterlegt");
        }
    }
}

TEST(SelectLand, StoredCountryAndListIndex)
{
    {
        TRegistryAdvanced reg(KvReg::Allgemein);
        reg.DeleteValue(QStringLiteral("Land"));
    }
    EXPECT_EQ(SelectLand::StoredLand(), 1);
    SelectLand::StoreLand(5);
    EXPECT_EQ(SelectLand::StoredLand(), 5);
    // The list index is the code minus one, so 5 gives 4 and 13 gives 12; codes outside 1 to 13
    // give an empty optional.
    EXPECT_EQ(SelectLand::IndexOfCode(5), 4);
    EXPECT_EQ(SelectLand::IndexOfCode(13), 12);
    EXPECT_FALSE(SelectLand::IndexOfCode(0).has_value());
    EXPECT_FALSE(SelectLand::IndexOfCode(14).has_value());
}
