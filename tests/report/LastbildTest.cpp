// Member pictures: exact coordinates of what they draw, read from the
// recorded calls of the picture.

#include "platform/KvError.h"
#include "fixings/ULastbild.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using Punkte = std::vector<TPoint>;

// Matching calls are copied out in the order they were recorded, so an index such as polygone[1]
// stands for a place in the drawing order and shifts when a picture draws its parts in another
// order.
std::vector<TCanvasCall> Aufrufe(const TMetafile& m, const char* name)
{
    std::vector<TCanvasCall> out;
    for (const TCanvasCall& c : m.Calls())
        if (c.Name == QLatin1String(name))
            out.push_back(c);
    return out;
}

bool HatLinie(const TMetafile& m, TPoint a, TPoint b)
{
    // A recorded LineTo holds the start and the end of its line. Both directions are accepted, so
    // either end may be drawn first.
    for (const TCanvasCall& c : Aufrufe(m, "LineTo"))
        if ((c.Points[0] == a && c.Points[1] == b) || (c.Points[0] == b && c.Points[1] == a))
            return true;
    return false;
}

// A beam of 1000 mm with 100 N/m over its whole length, hinged at both ends.
t_Traeger Balken1000()
{
    t_Traeger T;
    T.Laenge = 1000.0;
    T.Streckenlasten = {{0.0, 1000.0, 100.0}};
    return T;
}

class LastbildTest : public ::testing::Test {
protected:
    // The expected labels are written with a point, as in "12.50", so the default locale must not
    // be left to the machine the tests run on.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST_F(LastbildTest, BeamSystemDrawsLoadBarHingesAndDimension)
{
    TLastbildTraeger bild(Balken1000());
    const auto m = bild.CreateMetafile(TCustomLastBild::ArtSystem);
    EXPECT_EQ(m->MMWidth(), 15000);
    EXPECT_EQ(m->MMHeight(), 5000);

    const auto polygone = Aufrufe(*m, "Polygon");
    ASSERT_GE(polygone.size(), 3u);
    // load band: base line, the four polygon points at half height, base line
    EXPECT_EQ(polygone[0].Points,
              (Punkte{{400, 1400}, {400, 2500}, {400, 2500}, {14600, 2500}, {14600, 2500}, {14600, 1400}}));
    EXPECT_EQ(polygone[0].Brush.Color, clSilver);
    EXPECT_EQ(polygone[0].Pen.Width, 20);

    // Y grows upwards: the bar lies between 1200 and 1400 and its hinges reach down to 600. The
    // beam's 1000 mm span x from 400 to 14600, 14.2 units per mm.
    const auto rechtecke = Aufrufe(*m, "Rectangle");
    ASSERT_FALSE(rechtecke.empty());
    EXPECT_EQ(rechtecke[0].Points, (Punkte{{400, 1400}, {14600, 1200}}));  // the bar
    EXPECT_EQ(rechtecke[0].Brush.Color, clGray);

    // hinges below both ends of the bar: triangle, ground line, hatched block
    EXPECT_EQ(polygone[1].Points, (Punkte{{400, 1200}, {200, 800}, {600, 800}}));
    EXPECT_EQ(polygone[1].Pen.Width, 40);
    EXPECT_EQ(polygone[1].Brush.Style, TBrushStyle::bsClear);
    EXPECT_EQ(polygone[2].Points, (Punkte{{14600, 1200}, {14400, 800}, {14800, 800}}));
    EXPECT_TRUE(HatLinie(*m, {0, 800}, {800, 800}));
    EXPECT_EQ(rechtecke[1].Points, (Punkte{{0, 800}, {800, 600}}));
    EXPECT_EQ(rechtecke[1].Brush.Style, TBrushStyle::bsBDiagonal);
    EXPECT_EQ(rechtecke[1].Pen.Style, TPenStyle::psClear);

    // dimension below: extension lines, dimension line 300 below, text "1000"
    EXPECT_TRUE(HatLinie(*m, {400, 400}, {400, 0}));
    EXPECT_TRUE(HatLinie(*m, {14600, 400}, {14600, 0}));
    EXPECT_TRUE(HatLinie(*m, {400, 100}, {14600, 100}));
    const auto texte = Aufrufe(*m, "TextOut");
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].Text, QStringLiteral("1000"));
    // 7500 is the middle between 400 and 14600. With centre and bottom alignment the point is the
    // middle of the text's lower edge, so the number stands on the dimension line at y 100.
    EXPECT_EQ(texte[0].Points[0], (TPoint{7500, 100}));
    EXPECT_EQ(texte[0].TextAlign, TA_CENTER | TA_BOTTOM);
    EXPECT_EQ(texte[0].Font.PixelSize(), 400);
}

TEST_F(LastbildTest, MomentCurveIsScaledBelowItsBaseLine)
{
    t_Traeger T = Balken1000();
    T.Ergebnis.Moment = {{0.0, 0.0}, {500.0, 12.5}, {1000.0, 0.0}};
    TLastbildTraeger bild(T);
    const auto m = bild.CreateMetafile(TCustomLastBild::ArtMoment);
    const auto polygone = Aufrufe(*m, "Polygon");
    ASSERT_EQ(polygone.size(), 1u);
    // The curve's three points are framed by the ends of the base line; the moment is zero there,
    // so those points appear twice. In the middle x is 14980 * 500 / 1000 + 10 = 7500 and y is
    // 4600 - 4200 * 12.5 / 12.5 = 400: positive moments hang downwards.
    EXPECT_EQ(polygone[0].Points, (Punkte{{10, 4600}, {10, 4600}, {7500, 400}, {14990, 4600}, {14990, 4600}}));
    EXPECT_EQ(polygone[0].Brush.Style, TBrushStyle::bsVertical);
    const auto linien = Aufrufe(*m, "LineTo");
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0].Pen.Width, 50);
    EXPECT_EQ(linien[0].Points, (Punkte{{10, 4600}, {14990, 4600}}));
    // only the maximum is labelled, at its point
    const auto texte = Aufrufe(*m, "TextOut");
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].Text, QStringLiteral("12.50"));
    EXPECT_EQ(texte[0].Points[0], (TPoint{7500, 400}));
}

TEST_F(LastbildTest, ShearLabelsSitAtTheirExtremesAndStayInsideThePicture)
{
    t_Traeger T = Balken1000();
    // the smallest value first reached at index 2, the largest at the last point
    T.Ergebnis.Querkraft = {{0.0, 20.0}, {400.0, -10.0}, {600.0, -30.0}, {800.0, -30.0}, {1000.0, 40.0}};
    TLastbildTraeger bild(T);
    bild.SetArt(TCustomLastBild::ArtQuerkraft);
    EXPECT_EQ(bild.IndexMinWert(), 2);
    EXPECT_EQ(bild.IndexMaxWert(), 4);
    const Punkte p = bild.ScaleSchnittkraefte();
    // range 70: base line at (4200 * 40 / 70 + 400) = 2800
    EXPECT_EQ(p.front(), (TPoint{10, 2800}));
    // The base point in front shifts the indexes by one, so p[3] is the curve's index 2. Its x is
    // 14980 * 600 / 1000 + 10 = 8998 and its y is 2800 + 4200 * 30 / 70 = 4600.
    EXPECT_EQ(p[3], (TPoint{8998, 4600}));

    const auto m = bild.CreateMetafile(TCustomLastBild::ArtQuerkraft);
    const auto texte = Aufrufe(*m, "TextOut");
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0].Text, QStringLiteral("-30.00"));
    // The smallest value's label is set 400 above its point, here at the upper edge; the largest
    // value's label keeps the height of its point, 2800 - 4200 * 40 / 70 = 400.
    EXPECT_EQ(texte[0].Points[0], (TPoint{8998, 4600 + 400}));
    // 40.00 at the right edge: moved left so that it ends there (5 characters
    // of the recording canvas's 0.6 x 400 units)
    EXPECT_EQ(texte[1].Text, QStringLiteral("40.00"));
    EXPECT_EQ(texte[1].Points[0], (TPoint{15000 - 1200, 400}));
}

TEST_F(LastbildTest, CurvesWithoutOneSignOrWithTinyExtremesGetNoLabel)
{
    struct Fall {
        t_array_Double_Point kurve;
        int texte;
    };
    const Fall faelle[] = {
        {{{0, 0}, {500, 5}, {1000, 0}}, 1},        // no negative value
        {{{0, 0}, {500, -5}, {1000, 0}}, 1},       // no positive value
        {{{0, 0.0004}, {500, -5}, {1000, 0}}, 1},  // a maximum within 0.0005 of zero
        {{{0, 0}, {1000, 0}}, 0},                  // flat: the base line alone
    };
    for (const Fall& f : faelle) {
        t_Traeger T = Balken1000();
        T.Ergebnis.Durchbiegung = f.kurve;
        TLastbildTraeger bild(T);
        const auto m = bild.CreateMetafile(TCustomLastBild::ArtDurchbiegung);
        EXPECT_EQ(int(Aufrufe(*m, "TextOut").size()), f.texte);
    }
    t_Traeger flach = Balken1000();
    flach.Ergebnis.Durchbiegung = {{0, 0}, {1000, 0}};
    TLastbildTraeger bild(flach);
    bild.SetArt(TCustomLastBild::ArtDurchbiegung);
    // The flat curve has a range of 0, which cannot serve as the divisor of the scale. Expected
    // are just the two ends of a base line at 400, without extra base points.
    EXPECT_EQ(bild.ScaleSchnittkraefte(), (Punkte{{10, 400}, {14990, 400}}));
}

TEST_F(LastbildTest, PostIsAVerticalLineWithItsHingeAbove)
{
    t_Stiel S;
    S.Laenge = 800.0;
    S.Lager = {{0, 0.0}};
    // Position 400 appears twice, first with 1000 and then with 0, which is how a jump in the
    // curve is given.
    S.Ergebnis.Normalkraft = {{0.0, 1000.0}, {400.0, 1000.0}, {400.0, 0.0}, {800.0, 0.0}};
    TLastbildStiel bild(S);
    const auto m = bild.CreateMetafile(TCustomLastBild::ArtSystem);
    EXPECT_EQ(m->MMWidth(), 5000);
    EXPECT_EQ(m->MMHeight(), 15000);
    const auto polygone = Aufrufe(*m, "Polygon");
    ASSERT_EQ(polygone.size(), 2u);
    EXPECT_EQ(polygone[0].Points, (Punkte{{800, 13600}, {800, 1400}}));
    EXPECT_EQ(polygone[1].Points, (Punkte{{800, 13600}, {600, 14000}, {1000, 14000}}));
    EXPECT_TRUE(HatLinie(*m, {400, 14000}, {1200, 14000}));
    // dimension to the right, text turned by 270 degrees
    EXPECT_TRUE(HatLinie(*m, {1300, 13600}, {1300, 1400}));
    const auto texte = Aufrufe(*m, "TextOut");
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].Text, QStringLiteral("800"));
    EXPECT_EQ(texte[0].Points[0], (TPoint{1300, 7500}));
    EXPECT_EQ(texte[0].Font.Escapement, 2700);

    // normal force: position 0 at the top, positive values left of the base line
    bild.SetArt(TCustomLastBild::ArtNormalkraft);
    const Punkte p = bild.ScaleSchnittkraefte();
    // The six points are a base point, the four of the curve and a base point. A force of 1000
    // moves the curve left by the full 3420, from 4210 to 790.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0], (TPoint{4210, 14600}));  // base line at x0 = 3420 * 1000 / 1000 + 790
    EXPECT_EQ(p[1], (TPoint{790, 14600}));
    EXPECT_EQ(p[4], (TPoint{4210, 400}));
    EXPECT_EQ(p[5], (TPoint{4210, 400}));
}

TEST_F(LastbildTest, HangingSupportAndSupportKinds)
{
    t_Ergebnis E;
    TLastbildZw zw(E, 500.0);
    EXPECT_EQ(zw.Lastbildrichtung, 1);
    ASSERT_EQ(zw.Auflager.size(), 1u);
    EXPECT_EQ(zw.Auflager[0].Art, 0);

    // a cantilever: fixed at its start, free at its end
    t_Traeger T = Balken1000();
    T.Auflager1 = 1;
    T.Auflager2 = 2;
    TLastbildTraeger bild(T);
    ASSERT_EQ(bild.Auflager.size(), 1u);
    const auto m = bild.CreateMetafile(TCustomLastBild::ArtSystem);
    // A fixed end is a vertical line through the bar's end with the hatching beside it, from 0 to
    // 400, instead of a ground line below.
    EXPECT_TRUE(HatLinie(*m, {400, 800}, {400, 1600}));
    const auto rechtecke = Aufrufe(*m, "Rectangle");
    ASSERT_EQ(rechtecke.size(), 2u);
    EXPECT_EQ(rechtecke[1].Points, (Punkte{{0, 800}, {400, 1600}}));
    EXPECT_EQ(Aufrufe(*m, "Polygon").size(), 1u);  // no triangle anywhere

    // the source record keeps its own supports
    EXPECT_TRUE(T.Lager.empty());

    t_Traeger falsch = Balken1000();
    falsch.Lager = {{2, 500.0}};
    TLastbildTraeger falschBild(falsch);
    try {
        // The constructor accepts the support of kind 2; the error comes when the system picture
        // is drawn. FAIL returns from the test without throwing, so the catch block cannot hide
        // it.
        falschBild.CreateMetafile(TCustomLastBild::ArtSystem);
        FAIL();
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Es können im Moment nur Gelenkige Auflager gezeichnet werden.");
    }
    try {
        bild.CreateMetafile(6);
        FAIL();
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Das Lastbild ist noch nicht implementiert.");
    }
    // ArtKeine is no error: it gives a picture of the normal size with nothing recorded in it. The
    // same object still works after the exception above.
    const auto leer = bild.CreateMetafile(TCustomLastBild::ArtKeine);
    EXPECT_TRUE(leer->Calls().empty());
    EXPECT_EQ(leer->MMWidth(), 15000);
}

TEST_F(LastbildTest, MeetingLineLoadsBothCountAtTheSharedPosition)
{
    t_Traeger T;
    T.Laenge = 1000.0;
    T.Streckenlasten = {{0.0, 400.0, 10.0}, {400.0, 1000.0, 30.0}};
    TLastbildTraeger bild(T);
    bild.SetArt(TCustomLastBild::ArtSystem);
    // The positions 0, 400 and 1000 give two points each. At 400 the first load ends and the
    // second begins, and both count there, so both points hold 10 + 30 = 40.
    ASSERT_EQ(bild.Lastpolygon.size(), 6u);
    const double erwartetX[] = {0, 0, 400, 400, 1000, 1000};
    const double erwartetY[] = {10, 10, 40, 40, 30, 30};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(bild.Lastpolygon[i].X, erwartetX[i]) << i;
        EXPECT_DOUBLE_EQ(bild.Lastpolygon[i].Y, erwartetY[i]) << i;
    }
}

TEST_F(LastbildTest, PointLoadsAreArrowsScaledToTheLargestForce)
{
    t_Traeger T = Balken1000();
    T.Punktlasten = {{250.0, 200.0, 0, 0.0}, {500.0, 100.0, 0, 0.0}};
    TLastbildTraeger bild(T);
    const auto m = bild.CreateMetafile(TCustomLastBild::ArtSystem);
    // y0 = (5000 - 1400) / 2 + 1400 = 3200; x = 14200 * 0.25 + 400 = 3950
    EXPECT_TRUE(HatLinie(*m, {3950, 3200 + 1800}, {3950, 3200}));
    EXPECT_TRUE(HatLinie(*m, {3850, 3400}, {3950, 3200}));
    EXPECT_TRUE(HatLinie(*m, {3950, 3200}, {4050, 3400}));
    // 100 N is half of the largest force, 200 N, so its arrow is 1800 * 100 / 200 = 900 long while
    // its tip stays at 3200.
    EXPECT_TRUE(HatLinie(*m, {7500, 3200 + 900}, {7500, 3200}));
    const auto texte = Aufrufe(*m, "TextOut");
    // The first text is the beam's dimension, the other two number the loads, 50 to the right of
    // the shaft at the arrow's upper end: 3950 + 50 = 4000.
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[1].Text, QStringLiteral("1"));
    EXPECT_EQ(texte[1].Points[0], (TPoint{4000, 5000}));
    EXPECT_EQ(texte[2].Text, QStringLiteral("2"));
    EXPECT_EQ(texte[2].Points[0], (TPoint{7550, 4100}));
}

TEST_F(LastbildTest, RenderedPictureHoldsOnlyTheDrawnColours)
{
    t_Traeger T = Balken1000();
    T.Punktlasten = {{500.0, 100.0, 0, 0.0}};
    T.Ergebnis.Moment = {{0.0, 0.0}, {500.0, 12.5}, {1000.0, 0.0}};
    TLastbildTraeger bild(T);
    for (std::uint8_t art : {TCustomLastBild::ArtSystem, TCustomLastBild::ArtMoment}) {
        const auto m = bild.CreateMetafile(art);
        const QSize size = m->PixelSizeForLargerSide(140 / 25.4, 72);
        // 140 / 25.4 inches at 72 dots make 396.85, rounded to 397; the shorter side is a third of
        // that, 132.28, hence 132.
        EXPECT_EQ(size, QSize(397, 132));
        const QImage img = m->Render(size);
        QSet<QRgb> farben;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                farben.insert(img.pixel(x, y) & 0xFFFFFF);
        // White, black, silver and gray are allowed. A smoothed edge would add mixed shades and
        // fail here.
        for (QRgb c : farben)
            EXPECT_TRUE(c == 0xFFFFFF || c == 0x000000 || c == 0xC0C0C0 || c == 0x808080) << std::hex << c;
        // A blank picture would pass the loop above, so black must be present.
        EXPECT_TRUE(farben.contains(0x000000));
    }
}
