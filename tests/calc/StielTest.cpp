// Posts and the export's frame: code check, reset, order of members.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/calc/CalcRahmen.h"
#include "calc/Calcuvar.h"
#include "calc/CalcuvarSpeicher.h"

using namespace calctest;

namespace {

// Two posts of 1000 mm and one simple span at 400 mm whose reactions are
// 1000 N at both ends.
t_Gesamtbefestigung RahmenMitEinemTraeger(double Kraft = 2000.0) {
    t_Gesamtbefestigung G;
    G.Stiele = {Stiel(1000.0, true), Stiel(1000.0, false)};
    // The load stands at mid-span, so each end carries half of it. A negative force turns both
    // reactions around.
    t_Traeger T = Traeger(800.0, {Punkt(400.0, Kraft)});
    T.Position = 400.0;
    // The first eccentricity acts on post 0 and the second on post 1. They differ so that a mix-up
    // of the beam ends would show in the moments.
    T.Exzentrizitaet1 = 20;
    T.Exzentrizitaet2 = 35;
    G.Traeger.push_back(T);
    return G;
}

// Fills a result record with recognisable values, so a test can tell what a calculation reset,
// kept or never touched. The one-point curves and three support rows differ in size from what the
// calculations here produce.
void Vorbelegen(t_Ergebnis& E) {
    E.MaxDurchbiegung = 1.5;
    E.MaxBiegespannung = 2.5;
    E.MaxNormalspannung = 3.5;
    E.LastfallMaxDurchbiegung = 1;
    E.LastfallMaxBiegespannung = 2;
    E.LastfallMaxNormalspannung = 3;
    E.LastfallQuerkraft = 4;
    E.LastfallNormalkraft = 5;
    E.LastfallMoment = 6;
    E.LastfallDurchbiegung = 7;
    E.Lager = {{9.0, 9.0, 9.0, 11}, {8.0, 8.0, 8.0, 12}, {7.0, 7.0, 7.0, 13}};
    E.Querkraft = {{1.0, 2.0}};
    E.Moment = {{1.0, 2.0}};
}

}  // namespace

// The beam hangs on the post with its end reaction, at a lever arm of half the rail height plus
// the eccentricity. For post 0 that is 20.65 + 20 = 40.65 mm, so 1000 N give 40.65 N*m. Force and
// moment act between the support at 0 and the beam at 400 mm; above it the post is free.
TEST(Stiel, TraegerHaengtMitAuflagerkraftUndHebelarm) {
    t_Gesamtbefestigung G = RahmenMitEinemTraeger();
    BemessungskonzeptKolvanti(G);
    const double h2 = Schiene().Hoehe / 2.0;
    const double M0 = h2 + 20.0;  // N*m for 1000 N
    const double M1 = h2 + 35.0;

    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const t_Ergebnis& E = G.Stiele[static_cast<std::size_t>(s)].Ergebnis;
        const double M = s == 0 ? M0 : M1;
        ASSERT_EQ(E.Normalkraft.size(), E.Moment.size());
        bool unten = false, oben = false;
        for (std::size_t i = 0; i < E.Normalkraft.size(); ++i) {
            const double x = E.Normalkraft[i].X;
            // The jump at the beam is represented by two points, 0.001 mm below and above 400 mm.
            // No point may lie between them, where the value would be ambiguous.
            if (x <= 399.999 + 1e-9) {
                EXPECT_NEAR(E.Normalkraft[i].Y, 1000.0, 1e-9) << x;
                EXPECT_NEAR(E.Moment[i].Y, M, 1e-9) << x;
                unten |= std::fabs(x - 399.999) < 1e-9;
            } else {
                EXPECT_GE(x, 400.001 - 1e-9);
                EXPECT_EQ(E.Normalkraft[i].Y, 0.0) << x;
                EXPECT_EQ(E.Moment[i].Y, 0.0) << x;
                oben |= std::fabs(x - 400.001) < 1e-9;
            }
            EXPECT_EQ(E.Querkraft[i].Y, 0.0);
            EXPECT_EQ(E.Durchbiegung[i].Y, 0.0);
        }
        // Both sides of the jump must really occur, or the loop could pass on a grid that misses
        // them.
        EXPECT_TRUE(unten && oben);
        EXPECT_EQ(E.Normalkraft.back().X, 1000.0);
        ASSERT_EQ(E.Lager.size(), 1u);
        EXPECT_NEAR(E.Lager[0].Normalkraft, 1000.0, 1e-9);
        EXPECT_NEAR(E.Lager[0].Moment, M, 1e-9);
        EXPECT_EQ(E.Lager[0].Querkraft, 0.0);
        EXPECT_NEAR(E.MaxNormalspannung, 1000.0 / Schiene().Flaeche_A, 1e-9);
        // The factor 1000 turns N*m into N*mm: 40650 / 4000 = 10.16 N/mm2 for post 0.
        EXPECT_NEAR(E.MaxBiegespannung, 1000.0 * M / Schiene().Widerstandsmoment_Y, 1e-9);
        EXPECT_EQ(E.MaxDurchbiegung, 0.0);
    }
}

TEST(Stiel, MaximaNehmenVorzeichenbehafteteWerte) {
    // A beam pushing up on its posts: the maxima stay at their floor 0.
    t_Gesamtbefestigung G = RahmenMitEinemTraeger(-2000.0);
    BemessungskonzeptKolvanti(G);
    for (const t_Stiel& S : G.Stiele) {
        // The support row keeps the sign, so the uplift can be read here and not in the maxima.
        EXPECT_NEAR(S.Ergebnis.Lager[0].Normalkraft, -1000.0, 1e-9);
        EXPECT_EQ(S.Ergebnis.MaxNormalspannung, 0.0);
        EXPECT_EQ(S.Ergebnis.MaxBiegespannung, 0.0);
    }
}

TEST(Stiel, ZweiLagerUndStabOhneBiegung) {
    // A second support adds points but keeps the zeros of the reset; a rod
    // section (only an area) carries normal force without a moment.
    t_Gesamtbefestigung G = RahmenMitEinemTraeger();
    // Without eccentricity and with a blank section the lever arm is 0. The post then has no
    // moment, and its missing moment of resistance does not stop the calculation.
    G.Traeger[0].Exzentrizitaet1 = 0;
    G.Traeger[0].Exzentrizitaet2 = 0;
    for (t_Stiel& S : G.Stiele) {
        S.Querschnitt = t_Querschnitt{};
        S.Querschnitt.Flaeche_A = 50.0;
        S.Lager.push_back({0, 700.0});
    }
    BemessungskonzeptKolvanti(G);
    for (const t_Stiel& S : G.Stiele) {
        ASSERT_EQ(S.Ergebnis.Lager.size(), 2u);
        EXPECT_NEAR(S.Ergebnis.Lager[0].Normalkraft, 1000.0, 1e-9);
        // The first support takes the whole 1000 N; nothing is shared with the second one at 700
        // mm.
        EXPECT_EQ(S.Ergebnis.Lager[1].Normalkraft, 0.0);
        EXPECT_NEAR(S.Ergebnis.MaxNormalspannung, 20.0, 1e-9);
        EXPECT_EQ(S.Ergebnis.MaxBiegespannung, 0.0);
        int nahe = 0;
        // Counts the points at 699.999 and 700.001 mm. The tolerance is slightly above 0.001 mm to
        // allow for rounding.
        for (const t_Double_Point& p : S.Ergebnis.Normalkraft) nahe += std::fabs(p.X - 700.0) < 0.0011;
        EXPECT_EQ(nahe, 2);
    }
}

TEST(Rahmen, NachrichtenDesRahmens) {
    // More than two supports on a post.
    t_Gesamtbefestigung G = RahmenMitEinemTraeger();
    // Two supports are still accepted, as in the test above; the third one triggers the message.
    G.Stiele[1].Lager = {{0, 0.0}, {0, 300.0}, {0, 600.0}};
    // The inner handler checks the text and throws again, so that EXPECT_THROW still sees the
    // exception. Without the second throw the macro would report that nothing was thrown.
    EXPECT_THROW(
        {
            try {
                BemessungskonzeptKolvanti(G);
            } catch (const EKolvanti& e) {
                EXPECT_STREQ(e.what(), "Mehr als ein Aufager ist für den Stiel nicht implementiert");
                throw;
            }
        },
        EKolvanti);
    EXPECT_FALSE(G.Stiele[0].Ergebnis.Moment.empty());  // the first post was complete

    // Three posts: every beam is complete when the message comes.
    G = RahmenMitEinemTraeger();
    // Appending a copy of the vector's own element is valid even if the vector has to grow, since
    // push_back handles that case.
    G.Traeger.push_back(G.Traeger[0]);
    G.Traeger[1].Position = 700.0;
    G.Stiele.push_back(Stiel(1000.0, false));
    try {
        BemessungskonzeptKolvanti(G);
        FAIL() << "exception expected";
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(),
                     "Es ist nur die Berechnung mit bis zu zwei Stielen, wo 1-3 Traeger dazwischen hängen, implementiert");
    }
    // Beams are calculated before the number of posts is checked, so their results remain after
    // the exception. The posts come later and stay empty.
    for (const t_Traeger& T : G.Traeger) {
        EXPECT_FALSE(T.Ergebnis.Querkraft.empty());
        EXPECT_DOUBLE_EQ(T.Ergebnis.Querkraft.front().Y, 1000.0);
    }
    for (const t_Stiel& S : G.Stiele) EXPECT_TRUE(S.Ergebnis.Normalkraft.empty());
}

TEST(Rahmen, StatischesSystem) {
    // The code is stored in one byte, so the loop covers every value it can have.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        t_Gesamtbefestigung G = RahmenMitEinemTraeger();
        G.StatischesSystem = static_cast<std::uint8_t>(code);
        for (t_Stiel& S : G.Stiele) Vorbelegen(S.Ergebnis);
        Vorbelegen(G.Traeger[0].Ergebnis);
        // Code 6 lies inside the range but is rejected like everything from 9 on.
        const bool berechnet = code <= 5 || code == 7 || code == 8;
        if (berechnet) {
            EXPECT_NO_THROW(BemessungskonzeptKolvanti(G));
            // 2.5 is the value filled in beforehand; any other value proves that the beam was
            // calculated.
            EXPECT_NE(G.Traeger[0].Ergebnis.MaxBiegespannung, 2.5);
        } else {
            try {
                BemessungskonzeptKolvanti(G);
                ADD_FAILURE() << "exception expected";
            } catch (const EKolvanti& e) {
                EXPECT_STREQ(e.what(), "statisches System noch nicht hinterlegt");
            }
            // Nothing written.
            EXPECT_EQ(G.Traeger[0].Ergebnis.MaxBiegespannung, 2.5);
            // The code is checked before anything is reset, so a rejected record keeps its earlier
            // results, including all three support rows.
            EXPECT_EQ(G.Traeger[0].Ergebnis.Lager.size(), 3u);
            EXPECT_EQ(G.Stiele[0].Ergebnis.Querkraft.size(), 1u);
        }
    }
}

TEST(Rahmen, ZuruecksetzenLaesstLastfaelleStehen) {
    t_Gesamtbefestigung G = RahmenMitEinemTraeger();
    G.Traeger[0].Lager.clear();
    for (t_Stiel& S : G.Stiele) Vorbelegen(S.Ergebnis);
    Vorbelegen(G.Traeger[0].Ergebnis);
    BemessungskonzeptKolvanti(G);

    // Checks that the load case numbers survive while the rest is recalculated. A failing
    // ASSERT_EQ leaves only this lambda, and the test goes on with the next record.
    auto geprueft = [](const t_Ergebnis& E, std::size_t zeilen) {
        EXPECT_EQ(E.LastfallMaxDurchbiegung, 1);
        EXPECT_EQ(E.LastfallMaxBiegespannung, 2);
        EXPECT_EQ(E.LastfallMaxNormalspannung, 3);
        EXPECT_EQ(E.LastfallQuerkraft, 4);
        EXPECT_EQ(E.LastfallNormalkraft, 5);
        EXPECT_EQ(E.LastfallMoment, 6);
        EXPECT_EQ(E.LastfallDurchbiegung, 7);
        // The three rows filled in before are cut to the number of supports: one for each post and
        // none for the beam. A row that remains keeps its load case, 11 for the first.
        ASSERT_EQ(E.Lager.size(), zeilen);
        if (zeilen > 0) {
            EXPECT_EQ(E.Lager[0].Lastfall, 11);
        }
        EXPECT_NE(E.Querkraft.size(), 1u);
    };
    geprueft(G.Stiele[0].Ergebnis, 1);
    geprueft(G.Stiele[1].Ergebnis, 1);
    // A beam without intermediate supports has no support rows.
    geprueft(G.Traeger[0].Ergebnis, 0);

    // Rows of a continuous beam keep their load case too.
    t_Gesamtbefestigung D = calctest::LangerDurchlauftraeger();
    D.Traeger[0].Ergebnis.Lager = {{0, 0, 0, 21}, {0, 0, 0, 22}};
    BemessungskonzeptKolvanti(D);
    EXPECT_EQ(D.Traeger[0].Ergebnis.Lager[0].Lastfall, 21);
    EXPECT_EQ(D.Traeger[0].Ergebnis.Lager[1].Lastfall, 22);
    // The forces in the row are new although its load case is old: it held 0 before the
    // calculation.
    EXPECT_GT(D.Traeger[0].Ergebnis.Lager[0].Querkraft, 0.0);

    // An empty record comes back unchanged.
    t_Gesamtbefestigung leer;
    // Code 3 is a valid system, so this runs the calculation with nothing to do and does not end
    // in the rejection.
    leer.StatischesSystem = 3;
    EXPECT_NO_THROW(BemessungskonzeptKolvanti(leer));
    EXPECT_TRUE(leer.Stiele.empty() && leer.Traeger.empty());
}

TEST(Rahmen, BeispielrahmenDerMessungen) {
    // The frames of the benchmark calculate and stay within the stores.
    t_Gesamtbefestigung G = calctest::DreiTraegerRahmen();
    BemessungskonzeptKolvanti(G);
    double last = 0.0;
    for (const t_Traeger& T : G.Traeger) last += T.Ergebnis.Querkraft.front().Y;
    // Post 0 carries every start reaction.
    EXPECT_NEAR(G.Stiele[0].Ergebnis.Lager[0].Normalkraft, last, 1e-9);
    // Three beams with 25 * 150 = 3750 N of clamps and 25 N/m * 1.2 m = 30 N of self weight each
    // give 11340 N.
    const double gesamt = 3 * (25 * 150.0 + 25.0 * 1.2);
    double enden = 0.0;
    // The end reaction is the negated last shear value, so the difference is the sum of both
    // reactions.
    for (const t_Traeger& T : G.Traeger) enden += T.Ergebnis.Querkraft.front().Y - T.Ergebnis.Querkraft.back().Y;
    EXPECT_NEAR(enden, gesamt, 1e-6);
    EXPECT_NEAR(G.Stiele[0].Ergebnis.Lager[0].Normalkraft + G.Stiele[1].Ergebnis.Lager[0].Normalkraft, gesamt, 1e-6);

    t_Gesamtbefestigung D = calctest::LangerDurchlauftraeger();
    BemessungskonzeptKolvanti(D);
    // Exactly 500 points fill the store without a range error; one more would not fit.
    EXPECT_EQ(D.Traeger[0].Ergebnis.Moment.size(), 500u);
}

TEST(Stiel, LetzteStelleBrauchtDenEintragDarueber) {
    // 25 beams 100 mm apart on a long post. At 9960 mm the post has 499
    // evaluation points; at 9980 mm it has 500, and the integration from the
    // far end reads the entry above the last one.
    auto rahmen = [](double Laenge) {
        t_Gesamtbefestigung G;
        G.Stiele = {Stiel(Laenge, true), Stiel(Laenge, false)};
        for (int i = 0; i < 25; ++i) {
            t_Traeger T = Traeger(600.0, {Punkt(300.0, 100.0)});
            // The beams sit from 1000 to 3400 mm, so lengthening the post adds grid points only
            // and leaves the loads alone.
            T.Position = 1000.0 + 100.0 * i;
            G.Traeger.push_back(T);
        }
        return G;
    };
    t_Gesamtbefestigung G = rahmen(9960.0);
    BemessungskonzeptKolvanti(G);
    EXPECT_EQ(G.Stiele[0].Ergebnis.Normalkraft.size(), 499u);
    // Each beam has 100 N at mid-span and passes 50 N to each post, 1250 N in all.
    EXPECT_NEAR(G.Stiele[0].Ergebnis.Lager[0].Normalkraft, 25 * 50.0, 1e-9);

    G = rahmen(9980.0);
    try {
        // The 500 points themselves still fit. The error comes from reading entry 501 during the
        // integration, so a post can hold one point fewer than a beam.
        BemessungskonzeptKolvanti(G);
        FAIL() << "range-check error expected";
    } catch (const calcuvar::EBereichsfehler& e) {
        EXPECT_STREQ(e.what(), "Fehler bei Bereichsprüfung: Normalkraft N, Index 501 außerhalb 1..500");
    }
    // The beams were complete before the post failed, so their results are still in the record
    // after the exception.
    EXPECT_EQ(G.Traeger.back().Ergebnis.Querkraft.front().Y, 50.0);
}
