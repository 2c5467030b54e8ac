/*
 * Checks the conversions between numbers and text: comma notation in both directions, rounding of
 * halves, fixed decimals, numbered integer arguments and thousands groups. Most tests walk a table
 * of inputs and expected results with EXPECT checks, so one run shows all failing rows, each
 * labelled by its text or input. FloatToStrKomma and StrToFloatKomma form a pair, and one test
 * feeds the output of the first into the second.
 */
#include "platform/KvExceptions.h"
#include "platform/KvNumbers.h"
#include "platform/KvRound.h"
#include "common/LoadSaveIni.h"
#include "tests/foundation/TestSupport.h"

#include <cmath>
#include <limits>

// The text holds at most fifteen significant digits without trailing zeros, which hides the binary
// noise of 0.1 + 0.2. Exponent form starts at 1E15 and below 0.0001: 0.0001 stays plain, 1e-5
// becomes "1E-5".
TEST(FloatToStrKomma, KnownAnswers)
{
    // The notation follows the rounded value: 999999999999999.9 has fifteen integer digits, but
    // rounds to a number of sixteen and so takes the exponent form.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0,5"},
        {1.0 / 150.0, "0,00666666666666667"},
        {0.005, "0,005"},
        {0.1 + 0.2, "0,3"},
        {2.0 / 3.0, "0,666666666666667"},
        {100.0, "100"},
        {-1.25, "-1,25"},
        {0.0, "0"},
        {-0.0, "0"},
        {1e20, "1E20"},
        {1e-5, "1E-5"},
        {0.0001, "0,0001"},
        {1.5e-7, "1,5E-7"},
        {-2.5e300, "-2,5E300"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
        {999999999999999.9, "1E15"}, // rounding carries into a new digit
        {0.125, "0,125"},
        {1.0 / 3.0 * 1e-3, "0,000333333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLoadSaveIni::FloatToStrKomma(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(FloatToStrKomma, RoundTripsThroughStrToFloatKomma)
{
    // Fifteen digits do not restore every double bit for bit, so the tolerance is relative: 1e-14
    // of the value itself.
    for (double v : {0.5, 1.0 / 150.0, 2.0 / 3.0, -1.25, 1e20, 1e-5, 123.456, 7.0})
        EXPECT_NEAR(TLoadSaveIni::StrToFloatKomma(TLoadSaveIni::FloatToStrKomma(v)), v, std::fabs(v) * 1e-14);
}

TEST(FloatToStrKomma, SpecialValues)
{
    EXPECT_EQ(TLoadSaveIni::FloatToStrKomma(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(TLoadSaveIni::FloatToStrKomma(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
    EXPECT_EQ(TLoadSaveIni::FloatToStrKomma(-std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
}

TEST(StrToFloatKomma, AcceptsTheCommaNotation)
{
    // Outer blanks are ignored, and digits may be missing on one side of the comma. An exponent
    // too small for a double gives 0, while one too large is refused below.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,25", 1.25}, {"-1,25", -1.25}, {"+3", 3.0},   {" 0,5 ", 0.5}, {"1E20", 1e20},
        {"1,5E-7", 1.5e-7}, {"2e3", 2000.0}, {",5", 0.5}, {"7,", 7.0},    {"1E-400", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TLoadSaveIni::StrToFloatKomma(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(StrToFloatKomma, RejectsEverythingElse)
{
    // "1.25" raises instead of being read as 125 or 1.25, and a lone comma fails because it has no
    // digit on either side.
    for (const char* bad : {"1.25", "", " ", "abc", "1,2,3", "1E", "1 000", "--1", "1,25x", ",", "1E999", "0x10", "nan"})
        EXPECT_THROW(TLoadSaveIni::StrToFloatKomma(QString::fromLatin1(bad)), EConvertError) << bad;
    // the failure is one of the system's own errors, shown by the one handler
    EXPECT_THROW(TLoadSaveIni::StrToFloatKomma(QStringLiteral("1.25")), EKolvanti);
}

TEST(StrToFloatKomma, IgnoresTheProcessLocale)
{
    // The default locale belongs to the whole process, so the old one is kept and put back at the
    // end.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(TLoadSaveIni::StrToFloatKomma(QStringLiteral("1,25")), 1.25);
    EXPECT_EQ(TLoadSaveIni::FloatToStrKomma(1234.5), QStringLiteral("1234,5"));
    QLocale::setDefault(old);
}

TEST(RoundHalfEven, HalvesGoToTheEvenInteger)
{
    // 1e15 + 0.5 is exact in a double, so it is a true half and goes down to the even
    // 1000000000000000.
    const struct {
        double value;
        long long rounded;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999999, 2}, {2.5000001, 3}, {-2.6, -3}, {0.0, 0}, {1e15 + 0.5, 1000000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEvenValue(c.value), static_cast<double>(c.rounded)) << c.value;
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    // The int form clamps to the limits of int, and NaN gives 0.
    EXPECT_EQ(RoundHalfEven(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundHalfEven(-1e12), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(FloatToStrFixed, SevenDigitsAndStatedDecimals)
{
    // The value is first cut to seven significant digits, then laid out with the wanted decimals.
    // 123456.789 becomes 123456.8 and prints as "123456,800"; 123456789 has nine integer digits
    // and falls back to exponent form, whatever decimals were asked for.
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {12.5, 2, "12,50"},
        {0.125, 2, "0,13"}, // halves away from zero, as the reports always showed
        {-0.125, 2, "-0,13"},
        {2.675, 2, "2,67"}, // the double lies below the half
        {0.0001, 3, "0,000"},
        {-0.0001, 2, "0,00"}, // no "-0,00"
        {1234.56789, 3, "1234,568"},
        {123456.789, 3, "123456,800"}, // seven significant digits, then zeros
        {0.999999, 2, "1,00"},
        {9999999.4, 1, "9999999,0"},
        {3.0, 0, "3"},
        {0.5, 0, "1"},
        {1.0 / 3.0, 4, "0,3333"},
        {123456789.0, 2, "1,234568E8"}, // more integer digits than the precision
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrFixed(c.value, c.digits, QLatin1Char(',')), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(FloatToStrFixed(1.5, 2, QLatin1Char('.')), QStringLiteral("1.50"));
}

TEST(FormatInts, VersionFormats)
{
    // "%3:d" picks the argument at index 3, counted from zero, and a plain "%d" goes on behind the
    // last one used. So "%2:d %d" takes 0 and then 402.
    const auto f = [](const char* fmt) { return FormatInts(QString::fromLatin1(fmt), {3, 1, 0, 402}); };
    EXPECT_EQ(f("%d.%d"), QStringLiteral("3.1"));
    EXPECT_EQ(f("%d.%d Build %3:d."), QStringLiteral("3.1 Build 402."));
    EXPECT_EQ(f("%d.%d (Build %3:d)"), QStringLiteral("3.1 (Build 402)"));
    EXPECT_EQ(f("build %3:d"), QStringLiteral("build 402"));
    EXPECT_EQ(f("%2:d %d %%"), QStringLiteral("0 402 %"));
    EXPECT_EQ(f("%d%d%d%d%d"), QStringLiteral("310402")); // a fifth has no argument
}

TEST(FormatThousands, GroupsAndShowsNoDigitForZero)
{
    // Zero gives an empty text, so a caller that appends a unit shows the unit alone.
    EXPECT_EQ(FormatThousands(0, QLatin1Char('.')), QString());
    EXPECT_EQ(FormatThousands(999, QLatin1Char('.')), QStringLiteral("999"));
    EXPECT_EQ(FormatThousands(1000, QLatin1Char('.')), QStringLiteral("1.000"));
    EXPECT_EQ(FormatThousands(16384123, QLatin1Char(',')), QStringLiteral("16,384,123"));
}
