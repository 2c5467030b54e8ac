/*
 * Checks the geometry helpers for coordinates in millimetres, their conversion to pixels and the
 * paired lists of the status text. Comparisons of points use a tolerance of 0.0005 mm. The
 * conversions read the global Massstab, in pixels per millimetre, so a test that changes it holds
 * a ScaleGuard; otherwise its scale would reach later tests.
 */
#include "common/TypeDefKoord.h"
#include "model/UStatusText.h"

#include <gtest/gtest.h>

namespace {

// Sets the drawing scale for one test and restores it afterwards.
struct ScaleGuard {
    // The initialiser saves the old scale before the body overwrites it.
    explicit ScaleGuard(double scale) : saved(Massstab) { Massstab = scale; }
    ~ScaleGuard() { Massstab = saved; }
    double saved;
};

}  // namespace

TEST(Koordinaten, PointsAreEqualWithinHalfAMicrometre)
{
    EXPECT_TRUE(KoordGleich(Koord(1.0, 2.0), Koord(1.0005, 2.0)));
    EXPECT_TRUE(KoordGleich(Koord(1.0, 2.0), Koord(1.0, 1.9995)));
    EXPECT_FALSE(KoordGleich(Koord(1.0, 2.0), Koord(1.0006, 2.0)));
    EXPECT_FALSE(KoordGleich(Koord(1.0, 2.0), Koord(1.0, 2.0006)));
}

TEST(Koordinaten, PointInRectIsHalfOpenWithTolerance)
{
    const t_Double_Rect r = KoordRect(0, 0, 10, 10);
    struct Case {
        double x, y;
        bool inside;
    };
    // With the tolerance, both axes run from -0.0005 inclusive to 10.0005 exclusive, which is why
    // 10 itself lies inside.
    const Case cases[] = {
        {-0.0005, 0, true},  {-0.0006, 0, false},   {10.0004, 5, true},
        {10.0005, 5, false}, {5, 10.0005, false},   {5, 10.0004, true},
        {5, -0.0005, true},  {0, 0, true},          {10, 10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PunktInRect(r, Koord(c.x, c.y)), c.inside) << c.x << ", " << c.y;
}

TEST(Koordinaten, RectanglesSharingAnEdgeDoNotIntersect)
{
    const t_Double_Rect a = KoordRect(0, 0, 10, 10);
    EXPECT_FALSE(RectsIntersect(a, KoordRect(10, 0, 20, 10)));
    EXPECT_FALSE(RectsIntersect(a, KoordRect(0, 10, 10, 20)));
    EXPECT_TRUE(RectsIntersect(a, KoordRect(9.999, 0, 20, 10)));
    EXPECT_TRUE(RectsIntersect(a, KoordRect(2, 2, 3, 3)));   // inside
    EXPECT_TRUE(RectsIntersect(a, KoordRect(-5, -5, 15, 15)));  // around
    EXPECT_FALSE(RectsIntersect(a, KoordRect(20, 20, 30, 30)));
    EXPECT_FALSE(RectsIntersect(a, KoordRect(5, 5, 5, 8))) << "no width";

    const t_Double_Rect none = KoordRect(50, 50, 60, 60);
    // The first two rectangles belong together, as do the last two; a single hit across the pairs
    // is enough.
    EXPECT_FALSE(RectsOverlap(a, none, KoordRect(20, 0, 30, 10), KoordRect(100, 0, 110, 10)));
    EXPECT_TRUE(RectsOverlap(none, a, KoordRect(100, 0, 110, 10), KoordRect(5, 5, 6, 6))) << "second with second";
    EXPECT_TRUE(RectsOverlap(a, none, KoordRect(55, 55, 56, 56), KoordRect(100, 0, 110, 10)))
        << "second with first";
}

TEST(Koordinaten, PixelsRoundHalvesToEven)
{
    ScaleGuard scale(1.0);
    struct Case {
        double mm;
        int px;
    };
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2. std::round would turn 2.5
    // into 3 and -2.5 into -3.
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}, {-2.5, -2}, {-3.5, -4}, {-0.4, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MmToPixel(c.mm), c.px) << c.mm;

    // Assigned directly, as the guard already holds the scale to restore. 250 * 0.4 = 100 pixels,
    // and 6.25 * 0.4 = 2.5 goes to the even 2.
    Massstab = 0.4;
    EXPECT_EQ(MmToPixel(250), 100);
    EXPECT_EQ(MmToPixel(6.25), 2) << "2.5 px";
    EXPECT_EQ(KoordToPoint(Koord(100, 250)), (TPoint{40, 100}));
    const TRect r = KoordRectToRect(KoordRect(10, 20, 110, 270));
    EXPECT_EQ(r, (TRect{4, 8, 44, 108}));
    EXPECT_EQ(r.Width(), 40);
}

TEST(Koordinaten, PixelToMmIsZeroWhileTheScaleIsZero)
{
    ScaleGuard scale(0.4);
    EXPECT_DOUBLE_EQ(PixelToMm(100), 250.0);
    // 100 / 0.4 gave 250 above; a scale of zero would make this division infinite, so the answer
    // is 0 instead.
    Massstab = 0.0;
    EXPECT_EQ(PixelToMm(100), 0.0);
    EXPECT_EQ(MmToPixel(100), 0);
}

TEST(StatusText, AddAndClearKeepBothListsParallel)
{
    TStatusText s;
    EXPECT_EQ(s.Count(), 0);
    s.Add("<B>Traeger</B>", "41/41");
    s.Add("L", "1200 mm");
    EXPECT_EQ(s.Count(), 2);
    // A caption and the value at the same index form one row.
    EXPECT_EQ(s.Captions.at(1), "L");
    EXPECT_EQ(s.Values.at(1), "1200 mm");
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_TRUE(s.Values.isEmpty());
}
