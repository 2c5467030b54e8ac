// The verdict of a check: magnitudes against the permitted value, values that
// are not finite fail, and the written utilisation never reads against the
// verdict.
#include "common/UNachweis.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(Nachweis, DecidesOnTheMagnitudeAndFailsWhatCannotBeEvaluated)
{
    struct Fall {
        double Wert, Zul;
        bool Erfuellt;
        double Ausnutzung;  // NaN: not a number expected
    };
    const Fall Faelle[] = {
        {1500.0, 1800.0, true, 1500.0 / 1800.0},
        {-1950.0, 1800.0, false, 1950.0 / 1800.0},  // an uplift of 1.95 kN against 1.80 kN
        {1800.0, 1800.0, true, 1.0},                // at the limit
        {-1800.0, 1800.0, true, 1.0},
        {0.0, 0.0, true, 0.0},                      // nothing against nothing
        {5.0, 0.0, false, Inf},                     // something against nothing
        {NaN, 100.0, false, NaN},
        {Inf, 100.0, false, NaN},
        {10.0, NaN, false, NaN},
        {10.0, Inf, false, NaN},
        {-10.0, -20.0, false, Inf},                 // a negative permitted value
    };
    for (const Fall& f : Faelle) {
        SCOPED_TRACE(testing::Message() << f.Wert << " / " << f.Zul);
        const TNachweis n = Nachweis(f.Wert, f.Zul);
        EXPECT_EQ(n.Erfuellt(), f.Erfuellt);
        if (std::isnan(f.Ausnutzung))
            EXPECT_TRUE(std::isnan(n.Ausnutzung()));
        else if (std::isinf(f.Ausnutzung))
            EXPECT_TRUE(std::isinf(n.Ausnutzung()));
        else
            EXPECT_DOUBLE_EQ(n.Ausnutzung(), f.Ausnutzung);
    }
    EXPECT_FALSE(Nachweis(0.0, 0.0).Wirksam());
    EXPECT_TRUE(Nachweis(0.0, 4500.0).Wirksam());
    EXPECT_TRUE(AlleErfuellt({Nachweis(1, 2), Nachweis(-2, 2)}));
    EXPECT_FALSE(AlleErfuellt({Nachweis(1, 2), Nachweis(-2.5, 2), Nachweis(0, 1)}));
}

TEST(Nachweis, ForceCoupleAddsTwiceTheMomentOverTheLeverArm)
{
    // N 3.59 kN and M 0.163 kNm over a bolt spacing of 80 mm:
    // 3590 + 2 * 163000 / 80 = 3590 + 4075 = 7665 N.
    EXPECT_NEAR(WirksameLaengslast(3590.0, 163.0, 80.0), 7665.0, 1e-9);
    EXPECT_NEAR(WirksameLaengslast(-3590.0, -163.0, 80.0), 7665.0, 1e-9);
    EXPECT_DOUBLE_EQ(WirksameLaengslast(-1200.0, 0.0, 0.0), 1200.0);
    EXPECT_TRUE(std::isinf(WirksameLaengslast(100.0, 1.0, 0.0)));
    EXPECT_TRUE(std::isinf(WirksameLaengslast(100.0, 1.0, NaN)));
}

TEST(Nachweis, WrittenUtilisationNeverReadsAgainstTheVerdict)
{
    struct Fall {
        double Wert, Zul;
        const char* Text;
    };
    const Fall Faelle[] = {
        {3590.0, 4500.0, "0.80"},
        {-1950.0, 1800.0, "1.08"},
        {1004.0, 1000.0, "1.004"},    // fails: two decimals would read 1.00
        {1000.01, 1000.0, "1.00001"},
        {1000.0, 1000.0, "1.00"},     // on the limit: reads as the limit
        {999.996, 1000.0, "0.999996"},  // passes: 1.00 would read as on the limit
        {998.0, 1000.0, "0.998"},     // 0.998 <= 1: "1.00 < 1.00" read against the pass
        {1003.0, 1000.0, "1.003"},
        {994.0, 1000.0, "0.99"},      // two decimals suffice well below the limit
        {999.9999, 1000.0, "0.999999"},  // six decimals would round to 1: cut towards the pass
        {1000.0001, 1000.0, "1.000001"}, // and towards the failure
        {5.0, 0.0, "-"},
        {NaN, 1.0, "-"},
    };
    for (const Fall& f : Faelle)
        EXPECT_EQ(AusnutzungText(Nachweis(f.Wert, f.Zul), QLatin1Char('.')), QString::fromLatin1(f.Text))
            << f.Wert << " / " << f.Zul;
    EXPECT_EQ(AusnutzungText(Nachweis(3590.0, 4500.0), QLatin1Char(',')), QStringLiteral("0,80"));
    EXPECT_EQ(AusnutzungText(Nachweis(998.0, 1000.0), QLatin1Char(',')), QStringLiteral("0,998"));
}

TEST(Nachweis, WrittenValueNeverReadsAgainstItsPermittedValue)
{
    // The actual value against the permitted value, as the fixing page writes
    // it: 1777.996 N against 1778 N passes and must not read "1778.00".
    EXPECT_EQ(WertText(Nachweis(1777.996, 1778.0), QLatin1Char('.')), QStringLiteral("1777.996"));
    EXPECT_EQ(WertText(Nachweis(-1778.004, 1778.0), QLatin1Char('.')), QStringLiteral("-1778.004"));
    EXPECT_EQ(WertText(Nachweis(1778.0, 1778.0), QLatin1Char('.')), QStringLiteral("1778.00"));
    EXPECT_EQ(WertText(Nachweis(1200.5, 1778.0), QLatin1Char('.')), QStringLiteral("1200.50"));
}

}  // namespace
