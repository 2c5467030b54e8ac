#pragma once
// Small builders of calculation records for the tests and benchmarks of the
// calculation library.

#include <initializer_list>

#include "common/TypeDefXH.h"

namespace calctest {

// A steel rail section (41 x 41 mm class).
inline t_Querschnitt Schiene() {
    t_Querschnitt Q;
    Q.Traegheitsmoment_Y = 90000.0;
    Q.Widerstandsmoment_Y = 4000.0;
    Q.Flaeche_A = 300.0;
    Q.Hoehe = 41.3;
    Q.E_Modul = 210000.0;
    return Q;
}

inline t_Punktlast Punkt(double Position, double Kraft) {
    t_Punktlast P;
    P.Position = Position;
    P.Kraft = Kraft;
    return P;
}

inline t_Traeger Traeger(double Laenge, std::initializer_list<t_Punktlast> Lasten = {},
                         std::initializer_list<double> Lager = {}) {
    t_Traeger T;
    T.Laenge = Laenge;
    T.Querschnitt = Schiene();
    T.Typ = 3;
    T.Punktlasten.assign(Lasten);
    for (double p : Lager) T.Lager.push_back({0, p});
    return T;
}

// Self weight q (N/m) as the route driver writes it: one piece per field,
// ending 0.0005 mm short of each intermediate support.
inline void Eigengewicht(t_Traeger& T, double q) {
    T.Streckenlasten.clear();
    double von = 0.0;
    for (const t_Lager& L : T.Lager) {
        T.Streckenlasten.push_back({von, L.Position - 0.0005, q});
        von = L.Position + 0.0005;
    }
    T.Streckenlasten.push_back({von, T.Laenge, q});
}

inline t_Stiel Stiel(double Laenge, bool links) {
    t_Stiel S;
    S.Laenge = Laenge;
    S.Querschnitt = Schiene();
    S.Links = links ? 1 : 0;
    S.Lager.push_back({0, 0.0});
    return S;
}

// n point loads of force F, `Abstand` apart from `Start` on.
inline void Lastreihe(t_Traeger& T, int n, double Start, double Abstand, double F) {
    for (int i = 0; i < n; ++i) T.Punktlasten.push_back(Punkt(Start + i * Abstand, F));
}

// Two posts of 1000 mm with three beams of 1200 mm at 200, 400 and 600 mm,
// each with 25 pipe clamps and its self weight.
inline t_Gesamtbefestigung DreiTraegerRahmen() {
    t_Gesamtbefestigung G;
    G.StatischesSystem = 0;
    G.Stiele = {Stiel(1000.0, true), Stiel(1000.0, false)};
    for (double hoehe : {200.0, 400.0, 600.0}) {
        t_Traeger T = Traeger(1200.0);
        T.Position = hoehe;
        Lastreihe(T, 25, 60.0, 45.0, 150.0);
        Eigengewicht(T, 25.0);
        G.Traeger.push_back(T);
    }
    return G;
}

// A 10 000 mm beam on two intermediate supports with 25 pipe clamps 400 mm
// apart; it fills the evaluation store to its last entry (500 points).
inline t_Gesamtbefestigung LangerDurchlauftraeger() {
    t_Gesamtbefestigung G;
    G.StatischesSystem = 1;
    t_Traeger T = Traeger(10000.0, {}, {3300.0, 6700.0});
    Lastreihe(T, 25, 200.0, 400.0, 400.0);
    G.Traeger.push_back(T);
    return G;
}

}  // namespace calctest
