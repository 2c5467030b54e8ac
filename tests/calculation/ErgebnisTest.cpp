// Merging the load cases into the route's governing result.

#include "tests/calculation/RechenUmgebung.h"

#include "platform/KvError.h"

#include <cmath>

namespace {

using R = TTrasseRechner;

TEST(Ergebnis, MaximaKeepTheLargerMagnitudeWithItsSign)
{
    struct Fall {
        double Alt;
        int AltLf;
        double Neu;
        double Erwartet;
        int ErwartetLf;
    };
    for (const Fall& F : {Fall{2.5, 1, -3.0, -3.0, 4}, Fall{2.5, 1, -2.5, 2.5, 1}, Fall{-2.0, 2, 1.0, -2.0, 2},
                          Fall{0.0, 0, 0.0, 0.0, 0},
                          // a value that is not a number never vanishes from a maximum, so
                          // every check against it fails
                          Fall{1.0, 0, std::nan(""), std::nan(""), 4}, Fall{std::nan(""), 2, 5.0, std::nan(""), 2}}) {
        double M = F.Alt;
        std::int32_t Lf = F.AltLf;
        R::UebernehmeMaximum(4, M, Lf, F.Neu);
        if (std::isnan(F.Erwartet))
            EXPECT_TRUE(std::isnan(M)) << F.Alt << " " << F.Neu;
        else
            EXPECT_DOUBLE_EQ(M, F.Erwartet) << F.Alt << " " << F.Neu;
        EXPECT_EQ(Lf, F.ErwartetLf);
    }
}

TEST(Ergebnis, SupportRowsAreCollectedAndReplacedByResultantOrMoment)
{
    t_array_Lager Lager;
    t_array_Lager_Ergebnis Zeilen;
    R::UebernehmeLager({0, 300.0}, {0.0, 50.0, 0.0, 0}, 0, Zeilen, Lager);
    R::UebernehmeLager({0, 700.0}, {0.0, 20.0, 0.0, 0}, 0, Zeilen, Lager);
    ASSERT_EQ(Lager.size(), 2u);
    // within 0.0005 the same support; larger resultant replaces
    R::UebernehmeLager({0, 300.0004}, {30.0, 60.0, 0.0, 0}, 3, Zeilen, Lager);
    ASSERT_EQ(Lager.size(), 2u);
    EXPECT_DOUBLE_EQ(Zeilen[0].Normalkraft, 30.0);
    EXPECT_EQ(Zeilen[0].Lastfall, 3);
    // smaller resultant but larger moment replaces, forces and all
    R::UebernehmeLager({0, 300.0}, {0.0, 10.0, -5.0, 0}, 5, Zeilen, Lager);
    EXPECT_DOUBLE_EQ(Zeilen[0].Querkraft, 10.0);
    EXPECT_DOUBLE_EQ(Zeilen[0].Moment, -5.0);
    EXPECT_EQ(Zeilen[0].Lastfall, 5);
    // neither larger: the kept row stays
    R::UebernehmeLager({0, 700.0}, {0.0, -20.0, 0.0, 0}, 6, Zeilen, Lager);
    EXPECT_DOUBLE_EQ(Zeilen[1].Querkraft, 20.0);
    EXPECT_EQ(Zeilen[1].Lastfall, 0);
    // a support further away than 0.0005 is a new one
    R::UebernehmeLager({0, 700.001}, {0.0, 1.0, 0.0, 0}, 7, Zeilen, Lager);
    EXPECT_EQ(Lager.size(), 3u);
    EXPECT_EQ(Zeilen.size(), 3u);
}

TEST(Ergebnis, CurveWithTheLargerPeakIsKeptWhole)
{
    t_array_Double_Point Kurve;
    std::int32_t Lf = -1;
    R::UebernehmeKurve({{0.0, 1.0}, {1.0, -4.0}}, 0, Kurve, Lf);
    EXPECT_EQ(Lf, 0);
    R::UebernehmeKurve({{0.0, 4.0}, {1.0, 0.0}, {2.0, 0.0}}, 1, Kurve, Lf);  // same peak: earlier stays
    EXPECT_EQ(Lf, 0);
    EXPECT_EQ(Kurve.size(), 2u);
    R::UebernehmeKurve({{0.0, 0.5}, {1.0, 4.5}, {2.0, 0.0}}, 2, Kurve, Lf);
    EXPECT_EQ(Lf, 2);
    ASSERT_EQ(Kurve.size(), 3u);
    EXPECT_DOUBLE_EQ(Kurve[1].Y, 4.5);
    // an empty kept curve takes any curve, also an empty-valued one
    t_array_Double_Point Leer;
    std::int32_t Lf2 = -1;
    R::UebernehmeKurve({{0.0, 0.0}}, 3, Leer, Lf2);
    EXPECT_EQ(Lf2, 3);
}

t_Gesamtbefestigung Rechnung(double Durchbiegung, double Reaktion, std::vector<double> Lager)
{
    t_Gesamtbefestigung G;
    G.StatischesSystem = 2;
    G.Traeger.resize(1);
    t_Traeger& T = G.Traeger[0];
    T.Laenge = 1000.0;
    T.Punktlasten = {{100.0, 50.0, 2, 0.0}};
    for (double p : Lager) {
        T.Lager.push_back({0, p});
        T.Ergebnis.Lager.push_back({0.0, Reaktion, 0.0, 0});
    }
    T.Ergebnis.MaxDurchbiegung = Durchbiegung;
    T.Ergebnis.Moment = {{0.0, 0.0}, {500.0, Durchbiegung * 10.0}};
    T.Ergebnis.Querkraft = {{0.0, Reaktion}};
    return G;
}

TEST(Ergebnis, LoadCasesFoldIntoTheRouteRecord)
{
    t_Gesamtbefestigung E;
    // a stale result from an earlier calculation is cleared by load case 0
    E.Traeger.resize(3);
    E.Traeger[0].Lager = {{0, 999.0}};
    E.Traeger[0].Ergebnis.MaxDurchbiegung = 99.0;

    R::TakeResults(Rechnung(1.0, 40.0, {500.0}), E, 0);
    ASSERT_EQ(E.Traeger.size(), 1u);
    EXPECT_EQ(E.StatischesSystem, 2);
    EXPECT_DOUBLE_EQ(E.Traeger[0].Ergebnis.MaxDurchbiegung, 1.0);
    EXPECT_EQ(E.Traeger[0].Punktlasten.size(), 1u);
    // the support lifted off in case 1, returns in case 2 with a larger reaction
    R::TakeResults(Rechnung(3.0, 0.0, {}), E, 1);
    R::TakeResults(Rechnung(2.0, 70.0, {500.0}), E, 2);
    const t_Traeger& T = E.Traeger[0];
    ASSERT_EQ(T.Lager.size(), 1u);
    EXPECT_DOUBLE_EQ(T.Ergebnis.Lager[0].Querkraft, 70.0);
    EXPECT_EQ(T.Ergebnis.Lager[0].Lastfall, 2);
    EXPECT_DOUBLE_EQ(T.Ergebnis.MaxDurchbiegung, 3.0);
    EXPECT_EQ(T.Ergebnis.LastfallMaxDurchbiegung, 1);
    EXPECT_EQ(T.Ergebnis.LastfallMoment, 1);
    EXPECT_EQ(T.Ergebnis.LastfallQuerkraft, 2);  // curves are chosen independently

    // a result with another number of support rows than supports
    t_Gesamtbefestigung Falsch = Rechnung(1.0, 1.0, {500.0});
    Falsch.Traeger[0].Ergebnis.Lager.clear();
    try {
        R::TakeResults(Falsch, E, 3);
        FAIL();
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Das Ergebnis brachte eine andere Anzahl von Auflagern hervor, wie die Eingabe!");
    }
}

}  // namespace
