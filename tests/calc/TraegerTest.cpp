// Beam calculation against closed-form solutions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/calc/CalcRahmen.h"
#include "calc/Calcuvar.h"
#include "calc/CalcuvarIntern.h"

using namespace calctest;

namespace {

t_Gesamtbefestigung EinTraeger(const t_Traeger& T, std::uint8_t System = 0) {
    t_Gesamtbefestigung G;
    G.StatischesSystem = System;
    G.Traeger.push_back(T);
    return G;
}

// Y of the curve point nearest to x.
double Bei(const t_array_Double_Point& Kurve, double x) {
    auto best = Kurve.begin();
    for (auto it = Kurve.begin(); it != Kurve.end(); ++it)
        if (std::fabs(it->X - x) < std::fabs(best->X - x)) best = it;
    return best->Y;
}

double MaxAbs(const t_array_Double_Point& Kurve) {
    double m = 0.0;
    for (const t_Double_Point& p : Kurve) m = std::max(m, std::fabs(p.Y));
    return m;
}

}  // namespace

TEST(Traeger, EinfeldtraegerMitMittigerLast) {
    const double L = 2000.0, F = 1000.0;
    t_Gesamtbefestigung G = EinTraeger(Traeger(L, {Punkt(L / 2, F)}));
    BemessungskonzeptKolvanti(G);
    const t_Ergebnis& E = G.Traeger[0].Ergebnis;

    EXPECT_NEAR(Bei(E.Querkraft, L / 2 - 0.001), F / 2, 1e-9);
    EXPECT_NEAR(Bei(E.Querkraft, L / 2 + 0.001), -F / 2, 1e-9);
    EXPECT_NEAR(Bei(E.Moment, L / 2 - 0.001), F * L / 4000.0, 1e-3);
    EXPECT_NEAR(MaxAbs(E.Moment), F * L / 4000.0, 1e-3);
    // End reactions: first value and negated last value of the shear curve.
    EXPECT_DOUBLE_EQ(E.Querkraft.front().Y, F / 2);
    EXPECT_DOUBLE_EQ(-E.Querkraft.back().Y, F / 2);
    EXPECT_DOUBLE_EQ(E.Moment.front().Y, 0.0);
    EXPECT_DOUBLE_EQ(E.Moment.back().Y, 0.0);
    EXPECT_TRUE(E.Lager.empty());

    // Deflection F*L^3/(48*E*I) at mid-span, pointing with the load.
    const t_Querschnitt Q = Schiene();
    const double w = F * L * L * L / (48.0 * Q.E_Modul * Q.Traegheitsmoment_Y);
    EXPECT_NEAR(E.MaxDurchbiegung, w, w * 1e-6);
    EXPECT_NEAR(Bei(E.Durchbiegung, L / 2 - 0.001), w, w * 1e-6);
    EXPECT_DOUBLE_EQ(E.Durchbiegung.front().Y, 0.0);
    EXPECT_NEAR(E.Durchbiegung.back().Y, 0.0, 1e-12);

    EXPECT_NEAR(E.MaxBiegespannung, F * L / 4000.0 * 1000.0 / Q.Widerstandsmoment_Y, 1e-3);
    EXPECT_EQ(E.MaxNormalspannung, 0.0);
    for (const t_Double_Point& p : E.Normalkraft) EXPECT_EQ(p.Y, 0.0);
    // All four curves share the evaluation points.
    ASSERT_EQ(E.Moment.size(), E.Querkraft.size());
    ASSERT_EQ(E.Moment.size(), E.Normalkraft.size());
    ASSERT_EQ(E.Moment.size(), E.Durchbiegung.size());
    for (std::size_t i = 0; i < E.Moment.size(); ++i) {
        EXPECT_EQ(E.Moment[i].X, E.Durchbiegung[i].X);
        if (i > 0) {
            EXPECT_GT(E.Moment[i].X, E.Moment[i - 1].X);
        }
    }
}

TEST(Traeger, EinfeldtraegerUnterGleichlast) {
    // q*L/2 at each end, q*L^2/8 at mid-span, 5*q*L^4/(384*E*I).
    const double L = 3000.0, q = 200.0;
    t_Traeger T = Traeger(L);
    Eigengewicht(T, q);
    t_Gesamtbefestigung G = EinTraeger(T);
    BemessungskonzeptKolvanti(G);
    const t_Ergebnis& E = G.Traeger[0].Ergebnis;
    EXPECT_NEAR(E.Querkraft.front().Y, q * L / 2000.0, 1e-9);
    EXPECT_NEAR(-E.Querkraft.back().Y, q * L / 2000.0, 1e-9);
    EXPECT_NEAR(Bei(E.Moment, L / 2), q * (L / 1000) * (L / 1000) / 8.0, 1e-9);
    const t_Querschnitt Q = Schiene();
    const double w = 5.0 * q / 1000.0 * std::pow(L, 4) / (384.0 * Q.E_Modul * Q.Traegheitsmoment_Y);
    // The unit-load sums take the moment as linear between points, which
    // under a line load is exact only in the limit of a fine grid.
    EXPECT_NEAR(E.MaxDurchbiegung, w, w * 1e-4);
}

TEST(Traeger, KragarmMitEndlast) {
    const double L = 500.0, F = 800.0;
    for (std::uint8_t System : {7, 8}) {
        t_Gesamtbefestigung G = EinTraeger(Traeger(L, {Punkt(L, F)}), System);
        BemessungskonzeptKolvanti(G);
        const t_Ergebnis& E = G.Traeger[0].Ergebnis;
        EXPECT_DOUBLE_EQ(E.Querkraft.front().Y, F);
        EXPECT_DOUBLE_EQ(E.Moment.front().Y, -F * L / 1000.0);
        EXPECT_DOUBLE_EQ(E.Moment.back().Y, 0.0);
        EXPECT_DOUBLE_EQ(E.Querkraft.back().Y, 0.0);
        const t_Querschnitt Q = Schiene();
        const double w = F * L * L * L / (3.0 * Q.E_Modul * Q.Traegheitsmoment_Y);
        EXPECT_GT(E.Durchbiegung.back().Y, 0.0);
        EXPECT_NEAR(E.Durchbiegung.back().Y, w, w * 1e-5);
        EXPECT_NEAR(E.MaxDurchbiegung, w, w * 1e-5);
    }
    // The same beam under any other code is a simple span: no start moment.
    t_Gesamtbefestigung G = EinTraeger(Traeger(L, {Punkt(L / 2, F)}), 2);
    BemessungskonzeptKolvanti(G);
    EXPECT_DOUBLE_EQ(G.Traeger[0].Ergebnis.Moment.front().Y, 0.0);
}

TEST(Traeger, KragarmUnterGleichlast) {
    // Start shear q*L, start moment -q*L^2/2, tip deflection q*L^4/(8*E*I).
    const double L = 600.0, q = 500.0;
    t_Traeger T = Traeger(L);
    Eigengewicht(T, q);
    t_Gesamtbefestigung G = EinTraeger(T, 7);
    BemessungskonzeptKolvanti(G);
    const t_Ergebnis& E = G.Traeger[0].Ergebnis;
    EXPECT_NEAR(E.Querkraft.front().Y, q * L / 1000.0, 1e-9);
    EXPECT_NEAR(E.Moment.front().Y, -q * (L / 1000) * (L / 1000) / 2.0, 1e-9);
    const t_Querschnitt Q = Schiene();
    const double w = q / 1000.0 * std::pow(L, 4) / (8.0 * Q.E_Modul * Q.Traegheitsmoment_Y);
    EXPECT_NEAR(E.Durchbiegung.back().Y, w, w * 1e-3);
}

TEST(Traeger, ZweiGleicheFelderUnterGleichlast) {
    const double l = 2000.0, q = 100.0;
    t_Traeger T = Traeger(2 * l, {}, {l});
    Eigengewicht(T, q);
    t_Gesamtbefestigung G = EinTraeger(T);
    BemessungskonzeptKolvanti(G);
    const t_Ergebnis& E = G.Traeger[0].Ergebnis;

    const double lm = l / 1000.0;
    EXPECT_NEAR(Bei(E.Moment, l - 0.001), -q * lm * lm / 8.0, 1e-3);
    EXPECT_NEAR(Bei(E.Moment, l + 0.001), -q * lm * lm / 8.0, 1e-3);
    ASSERT_EQ(E.Lager.size(), 1u);
    EXPECT_NEAR(E.Lager[0].Querkraft, 1.25 * q * lm, 1e-3);
    EXPECT_EQ(E.Lager[0].Normalkraft, 0.0);
    EXPECT_EQ(E.Lager[0].Moment, 0.0);
    EXPECT_NEAR(E.Querkraft.front().Y, 0.375 * q * lm, 1e-3);
    EXPECT_NEAR(-E.Querkraft.back().Y, 0.375 * q * lm, 1e-3);
    // The beam does not deflect at its support.
    EXPECT_NEAR(Bei(E.Durchbiegung, l - 0.001), 0.0, 1e-6);
}

// Three unequal spans with point and line loads. The support moments are
// solved here independently: Clapeyron's equation in metres for each inner
// support, with the load terms 6*A*x/l of the standard tables, and the 2 x 2
// system by Cramer's rule.
TEST(Traeger, DreifeldtraegerGegenDreimomentengleichung) {
    const double l1 = 2.0, l2 = 3.0, l3 = 2.5;  // m
    const double q = 300.0;                      // N/m on the whole beam
    struct Last {
        double x;  // m from the beam's start
        double F;  // N
    };
    const Last lasten[] = {{0.8, 1200.0}, {3.1, 900.0}, {4.2, 1500.0}, {6.0, 700.0}};

    t_Traeger T = Traeger((l1 + l2 + l3) * 1000.0, {}, {l1 * 1000.0, (l1 + l2) * 1000.0});
    for (const Last& L : lasten) T.Punktlasten.push_back(Punkt(L.x * 1000.0, L.F));
    Eigengewicht(T, q);
    t_Gesamtbefestigung G = EinTraeger(T);
    BemessungskonzeptKolvanti(G);
    const t_Ergebnis& E = G.Traeger[0].Ergebnis;

    // Load terms of span (start s, length l) on its left (L) and right (R) support.
    const double spans[3][2] = {{0.0, l1}, {l1, l2}, {l1 + l2, l3}};
    double RL[3], RR[3];
    for (int k = 0; k < 3; ++k) {
        const double s = spans[k][0], l = spans[k][1];
        RL[k] = RR[k] = q * l * l * l / 4.0;
        for (const Last& L : lasten) {
            if (L.x < s || L.x > s + l) continue;
            const double a = L.x - s, b = l - a;
            RR[k] += L.F * a * b * (l + a) / l;  // towards the right support
            RL[k] += L.F * a * b * (l + b) / l;  // towards the left support
        }
    }
    // 2(l1+l2) M1 + l2 M2 = -RR[0] - RL[1];  l2 M1 + 2(l2+l3) M2 = -RR[1] - RL[2]
    const double a11 = 2 * (l1 + l2), a12 = l2, a22 = 2 * (l2 + l3);
    const double b1 = -RR[0] - RL[1], b2 = -RR[1] - RL[2];
    const double det = a11 * a22 - a12 * a12;
    const double M1 = (b1 * a22 - a12 * b2) / det;
    const double M2 = (a11 * b2 - a12 * b1) / det;

    EXPECT_NEAR(Bei(E.Moment, l1 * 1000 - 0.001), M1, std::fabs(M1) * 1e-5);
    EXPECT_NEAR(Bei(E.Moment, l1 * 1000 + 0.001), M1, std::fabs(M1) * 1e-5);
    EXPECT_NEAR(Bei(E.Moment, (l1 + l2) * 1000 - 0.001), M2, std::fabs(M2) * 1e-5);

    // Reactions from the support moments and the simple-span reactions.
    auto einfach = [&](int k, bool links) {
        const double s = spans[k][0], l = spans[k][1];
        double r = q * l / 2.0;
        for (const Last& L : lasten) {
            if (L.x < s || L.x > s + l) continue;
            const double a = L.x - s;
            r += links ? L.F * (l - a) / l : L.F * a / l;
        }
        return r;
    };
    const double R0 = einfach(0, true) + M1 / l1;
    const double R1 = einfach(0, false) - M1 / l1 + einfach(1, true) + (M2 - M1) / l2;
    const double R2 = einfach(1, false) - (M2 - M1) / l2 + einfach(2, true) - M2 / l3;
    const double R3 = einfach(2, false) + M2 / l3;
    EXPECT_NEAR(E.Querkraft.front().Y, R0, 1e-3);
    ASSERT_EQ(E.Lager.size(), 2u);
    EXPECT_NEAR(E.Lager[0].Querkraft, R1, 1e-3);
    EXPECT_NEAR(E.Lager[1].Querkraft, R2, 1e-3);
    EXPECT_NEAR(-E.Querkraft.back().Y, R3, 1e-3);
    // Equilibrium of the whole beam.
    double summe = q * (l1 + l2 + l3);
    for (const Last& L : lasten) summe += L.F;
    EXPECT_NEAR(R0 + R1 + R2 + R3, summe, 1e-6);
    EXPECT_NEAR(E.Querkraft.front().Y + E.Lager[0].Querkraft + E.Lager[1].Querkraft - E.Querkraft.back().Y, summe, 1e-2);
}

TEST(Traeger, RasterschrittUndAnzahlDerStellen) {
    // Self weight only: the step doubles to 40 mm (at 20 mm the count is 500).
    t_Traeger T = Traeger(10000.0);
    Eigengewicht(T, 30.0);
    t_Gesamtbefestigung G = EinTraeger(T);
    BemessungskonzeptKolvanti(G);
    const t_array_Double_Point& K = G.Traeger[0].Ergebnis.Moment;
    ASSERT_EQ(K.size(), 251u);
    for (std::size_t i = 1; i < K.size(); ++i) EXPECT_NEAR(K[i].X - K[i - 1].X, 40.0, 1e-9);
    EXPECT_EQ(K.back().X, 10000.0);
}

TEST(Traeger, HoechstensFuenfhundertStellen) {
    // Step 20 mm (the counts sum to 475) but every load pair adds a point:
    // 10 000 mm need exactly 500 points, 10 010 mm need 501.
    auto traeger = [](double L) {
        t_Traeger T = Traeger(L);
        Eigengewicht(T, 30.0);
        Lastreihe(T, 25, 1000.0, 100.0, 200.0);
        return EinTraeger(T);
    };
    t_Gesamtbefestigung G = traeger(10000.0);
    BemessungskonzeptKolvanti(G);
    EXPECT_EQ(G.Traeger[0].Ergebnis.Moment.size(), 500u);

    G = traeger(10010.0);
    try {
        BemessungskonzeptKolvanti(G);
        FAIL() << "range-check error expected";
    } catch (const calcuvar::EBereichsfehler& e) {
        EXPECT_STREQ(e.what(), "Fehler bei Bereichsprüfung: Auswertungsstellen X, Index 501 außerhalb 1..500");
    }
}

TEST(Traeger, Stuetzstellen) {
    // A line load ending at an intermediate support adds no point there; the
    // support's own points 0.001 mm on either side bound the fields.
    t_Traeger T = Traeger(2000.0, {}, {1000.0});
    T.Streckenlasten = {{0.0, 1000.0, 50.0}, {1000.0, 2000.0, 50.0}};
    t_Gesamtbefestigung G = EinTraeger(T);
    BemessungskonzeptKolvanti(G);
    int nahe = 0;
    for (const t_Double_Point& p : G.Traeger[0].Ergebnis.Moment) {
        EXPECT_GT(std::fabs(p.X - 1000.0), 0.0009);
        if (std::fabs(p.X - 1000.0) < 0.0011) ++nahe;
    }
    EXPECT_EQ(nahe, 2);

    // Loads beyond the length add no points.
    t_Gesamtbefestigung A = EinTraeger(Traeger(1500.0, {Punkt(700.0, 100.0)}));
    t_Gesamtbefestigung B = EinTraeger(Traeger(1500.0, {Punkt(700.0, 100.0), Punkt(1800.0, 100.0)}));
    BemessungskonzeptKolvanti(A);
    BemessungskonzeptKolvanti(B);
    const auto& KA = A.Traeger[0].Ergebnis.Moment;
    const auto& KB = B.Traeger[0].Ergebnis.Moment;
    ASSERT_EQ(KA.size(), KB.size());
    for (std::size_t i = 0; i < KA.size(); ++i) EXPECT_EQ(KA[i].X, KB[i].X);
    EXPECT_EQ(KB.back().X, 1500.0);
}

// The running-sum deflection agrees with the direct sum over each field.
TEST(Traeger, DurchbiegungLinearGleichDirekt) {
    t_Gesamtbefestigung Kragarm = EinTraeger(Traeger(900.0, {Punkt(200.0, 300.0), Punkt(850.0, 500.0)}), 8);
    Eigengewicht(Kragarm.Traeger[0], 40.0);
    t_Gesamtbefestigung Zwei = EinTraeger(Traeger(3000.0, {Punkt(400.0, 700.0), Punkt(2500.0, 300.0)}, {1800.0}));
    Eigengewicht(Zwei.Traeger[0], 40.0);
    struct Fall {
        const char* name;
        t_Gesamtbefestigung G;
        bool kragarm;
    } faelle[] = {{"lang", LangerDurchlauftraeger(), false},
                  {"zwei Felder", Zwei, false},
                  {"Kragarm", Kragarm, true},
                  {"Einfeld", EinTraeger(Traeger(1234.0, {Punkt(100.0, 50.0), Punkt(1000.0, 80.0)})), false}};
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        BemessungskonzeptKolvanti(f.G);
        const t_Traeger& T = f.G.Traeger[0];
        const t_array_Double_Point linear = T.Ergebnis.Durchbiegung;
        calcuvar::Arbeitsspeicher& S = calcuvar::Speicher();
        ASSERT_EQ(static_cast<std::size_t>(S.nX), linear.size());
        calcuvar::DurchbiegungDirekt(S.nX, static_cast<int>(T.Lager.size()) + 1, f.kragarm, T.Querschnitt, 0);
        const double peak = MaxAbs(linear);
        ASSERT_GT(peak, 0.0);
        for (int i = 1; i <= S.nX; ++i) {
            const double direkt = S.w[i];
            const double lin = linear[static_cast<std::size_t>(i - 1)].Y;
            EXPECT_LE(std::fabs(direkt - lin), 1e-9 * std::max(std::fabs(direkt), peak)) << "point " << i;
        }
    }
}

TEST(Traeger, BereichsUndUeberlauffehler) {
    struct Fall {
        const char* name;
        t_Traeger T;
        const char* store;
    };
    t_Traeger zwanzigLager = Traeger(21000.0);
    for (int i = 1; i <= 20; ++i) zwanzigLager.Lager.push_back({0, i * 1000.0});
    t_Traeger fuenfzigLasten = Traeger(5000.0);
    Lastreihe(fuenfzigLasten, 50, 50.0, 90.0, 10.0);
    Fall faelle[] = {
        {"20 intermediate supports", zwanzigLager, "Feldlaengen l, Index 21"},
        {"101 key points", fuenfzigLasten, "Stuetzpunkte K, Index 101"},
        {"load of a continuous beam outside every field", Traeger(2000.0, {Punkt(2500.0, 10.0)}, {1000.0}),
         "Feldlaengen l, Index 0"},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        t_Gesamtbefestigung G = EinTraeger(f.T);
        try {
            BemessungskonzeptKolvanti(G);
            ADD_FAILURE() << "range-check error expected";
        } catch (const calcuvar::EBereichsfehler& e) {
            EXPECT_NE(std::string(e.what()).find(f.store), std::string::npos) << e.what();
        }
    }
    // A grid count beyond 32 bits.
    t_Gesamtbefestigung G = EinTraeger(Traeger(1e15));
    EXPECT_THROW(BemessungskonzeptKolvanti(G), calcuvar::EUeberlauf);
}

TEST(Traeger, NullteilerWerdenBenannt) {
    struct Fall {
        const char* name;
        t_Gesamtbefestigung G;
        const char* text;
    };
    t_Traeger ohneW = Traeger(1000.0, {Punkt(500.0, 100.0)});
    ohneW.Querschnitt.Widerstandsmoment_Y = 0.0;
    t_Traeger ohneE = Traeger(1000.0, {Punkt(500.0, 100.0)});
    ohneE.Querschnitt.E_Modul = 0.0;
    t_Gesamtbefestigung zweiter = EinTraeger(Traeger(1000.0));
    zweiter.Traeger.push_back(Traeger(2000.0, {Punkt(500.0, 100.0)}, {1000.0, 1000.0}));
    Fall faelle[] = {
        {"moment of resistance", EinTraeger(ohneW), "Division durch null: Träger 1: Widerstandsmoment_Y ist 0"},
        {"stiffness", EinTraeger(ohneE), "Division durch null: Träger 1: E_Modul·Traegheitsmoment_Y ist 0"},
        {"field of zero length", zweiter, "Division durch null: Träger 2: Feld 2 hat die Länge 0 mm"},
        {"simple span of zero length", EinTraeger(Traeger(0.0, {Punkt(0.0, 100.0)})),
         "Division durch null: Träger 1: Feld 1 hat die Länge 0 mm"},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        try {
            BemessungskonzeptKolvanti(f.G);
            ADD_FAILURE() << "exception expected";
        } catch (const EKolvanti& e) {
            EXPECT_EQ(std::string(e.what()).rfind(f.text, 0), 0u) << e.what();
        }
    }
    // A beam without load needs none of these values.
    t_Traeger leer = Traeger(1000.0);
    leer.Querschnitt = t_Querschnitt{};
    t_Gesamtbefestigung G = EinTraeger(leer);
    ASSERT_NO_THROW(BemessungskonzeptKolvanti(G));
    for (const t_Double_Point& p : G.Traeger[0].Ergebnis.Durchbiegung) EXPECT_EQ(p.Y, 0.0);
    EXPECT_EQ(G.Traeger[0].Ergebnis.MaxBiegespannung, 0.0);
}

// A clamp standing right on a support loads the support only: the beam
// neither bends nor carries the force in its shear beyond the support, while
// the shear curve still jumps by the whole reaction there.
TEST(Traeger, LastAufEinemAuflager) {
    const double F = 1000.0;
    struct Fall {
        const char* name;
        t_Gesamtbefestigung G;
        double x;  // position of the loaded support
    } faelle[] = {
        {"start of a simple span", EinTraeger(Traeger(1000.0, {Punkt(0.0, F)})), 0.0},
        {"root of a cantilever", EinTraeger(Traeger(1000.0, {Punkt(0.0, F)}), 7), 0.0},
        {"intermediate support", EinTraeger(Traeger(2000.0, {Punkt(1200.0, F)}, {1200.0})), 1200.0},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        BemessungskonzeptKolvanti(f.G);
        const t_Ergebnis& E = f.G.Traeger[0].Ergebnis;
        for (std::size_t i = 0; i < E.Moment.size(); ++i) {
            EXPECT_NEAR(E.Moment[i].Y, 0.0, 1e-9) << E.Moment[i].X;
            EXPECT_NEAR(E.Durchbiegung[i].Y, 0.0, 1e-9) << E.Moment[i].X;
            if (E.Querkraft[i].X > f.x + 0.0015) {
                EXPECT_NEAR(E.Querkraft[i].Y, 0.0, 1e-9) << E.Querkraft[i].X;
            }
        }
        EXPECT_NEAR(E.MaxBiegespannung, 0.0, 1e-9);
        if (f.x == 0.0) {
            EXPECT_DOUBLE_EQ(E.Querkraft.front().Y, F);
        } else {
            ASSERT_EQ(E.Lager.size(), 1u);
            EXPECT_NEAR(E.Lager[0].Querkraft, F, 1e-9);
            EXPECT_NEAR(E.Querkraft.front().Y, 0.0, 1e-9);
            EXPECT_NEAR(Bei(E.Querkraft, f.x + 0.001) - Bei(E.Querkraft, f.x - 0.001), F, 1e-9);
        }
    }
}

// A section value that is not a number gives maxima that are not numbers
// (so every check against them fails), never a maximum of 0.
TEST(Traeger, KeineZahlImQuerschnittBleibtImMaximum) {
    const double L = 2000.0, F = 1000.0;
    int berechnet = 0;
    for (double (*Setzen)(t_Querschnitt&) : {+[](t_Querschnitt& q) { return q.E_Modul = std::nan(""); },
                                             +[](t_Querschnitt& q) { return q.Traegheitsmoment_Y = std::nan(""); }}) {
        t_Traeger T = Traeger(L, {Punkt(L / 2, F)});
        Setzen(T.Querschnitt);
        t_Gesamtbefestigung G = EinTraeger(T);
        try {
            BemessungskonzeptKolvanti(G);
        } catch (...) {
            continue; // refusing the section is as good
        }
        ++berechnet;
        const t_Ergebnis& E = G.Traeger[0].Ergebnis;
        EXPECT_TRUE(std::isnan(E.MaxDurchbiegung)) << E.MaxDurchbiegung;
        EXPECT_FALSE(E.MaxDurchbiegung <= 10.0); // the deflection check fails
    }
    EXPECT_GT(berechnet, 0);
}
