// Evaluation points of a member: key points from loads and supports, merged,
// cut at the member's length and refined by a grid whose step keeps the
// number of points within the store.

#include <cmath>

#include "calc/CalcuvarIntern.h"

namespace calcuvar {

namespace {

constexpr double Versatz = 0.001;       // points on either side of a load or support
constexpr double Gleich = 0.0005;       // key points closer than this merge
constexpr double Lagernaehe = Toleranz;  // key points this close to a support vanish

struct Stuetzpunkte {
    PruefFeld<1, MaxStuetzpunkte> K{"Stuetzpunkte K"};
    int k = 1;

    Stuetzpunkte() { K[1] = 0.0; }
    void Add(double v) {
        const int n = k + 1;
        K[n] = v;
        k = n;
    }
};

// Trunc(d / step) as a 32-bit count.
int Teilung(double d, double step) {
    const double t = std::trunc(d / step);
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) [[unlikely]]
        UeberlaufFehler("Rasteranzahl", t);
    return static_cast<int>(t);
}

int AddiereGeprueft(int a, int b) {
    int r;
    if (__builtin_add_overflow(a, b, &r)) [[unlikely]]
        UeberlaufFehler("Rasteranzahl", static_cast<double>(a) + b);
    return r;
}

// Zeroing near the supports, sorting, merging, cutting at Laenge, the grid
// step and the grid itself.
void Raster(Stuetzpunkte& S, const t_array_Lager& Lager, int AnzLager, double Laenge, int& Anzahl) {
    PruefFeld<1, MaxStuetzpunkte>& K = S.K;
    int& k = S.k;

    for (int j = 0; j < AnzLager; ++j) {
        const double p = Lager[static_cast<std::size_t>(j)].Position;
        for (int m = 1; m <= k; ++m)
            if (K[m] > p - Lagernaehe && K[m] < p + Lagernaehe) K[m] = 0.0;
    }

    // Ascending order. Insertion sort gives the same order as the plain
    // exchange sort and stays well defined for any values.
    for (int i = 2; i <= k; ++i) {
        const double v = K[i];
        int m = i - 1;
        while (m >= 1 && K[m] > v) {
            K[m + 1] = K[m];
            --m;
        }
        K[m + 1] = v;
    }

    // Merge passes until nothing is deleted; after each pass the list ends at
    // the first entry within reach of the length.
    bool geloescht;
    do {
        geloescht = false;
        for (int m = 1; m <= k - 1; ++m) {
            if (std::fabs(K[m + 1] - K[m]) < Gleich && K[m] >= 0.0) {
                for (int i = m + 1; i < k; ++i) K[i] = K[i + 1];
                K[k] = 0.0;
                --k;
                geloescht = true;
            }
        }
        for (int m = 1; m <= k; ++m) {
            if (std::fabs(K[m] - Laenge) <= Gleich) {
                k = m;
                break;
            }
        }
    } while (geloescht);

    // Grid step 20, 40, 80 ... mm: the first at which the counts sum below 500.
    double step = 10.0;
    int summe;
    do {
        step *= 2.0;
        summe = 0;
        for (int m = 1; m <= k - 1; ++m) summe = AddiereGeprueft(summe, Teilung(K[m + 1] - K[m], step));
    } while (summe >= MaxStellen);

    Arbeitsspeicher& A = Speicher();
    int n = 1;
    A.X[1] = 0.0;
    for (int m = 1; m <= k - 1; ++m) {
        const double von = K[m];
        const double bis = K[m + 1];
        int c = Teilung(bis - von, step);
        if (c < 1) c = 1;
        for (int i = 1; i <= c; ++i) {
            n = AddiereGeprueft(n, 1);
            A.X[n] = (i == c) ? bis : von + i * (bis - von) / c;
        }
    }
    Anzahl = n;
}

// Points on either side of each point load, start and end of each line load.
void LastPunkte(Stuetzpunkte& S, const t_array_Punktlast& Punktlasten, int AnzPunktlasten,
                const t_array_Streckenlast& Streckenlasten, int AnzStreckenlasten) {
    for (int j = 0; j < AnzPunktlasten; ++j) {
        const double a = Punktlasten[static_cast<std::size_t>(j)].Position;
        S.Add(a - Versatz);
        S.Add(a + Versatz);
    }
    for (int j = 0; j < AnzStreckenlasten; ++j) {
        const t_Streckenlast& L = Streckenlasten[static_cast<std::size_t>(j)];
        S.Add(L.Von);
        S.Add(L.Bis);
    }
}

}  // namespace

void StellenTraeger(const t_Gesamtbefestigung& Gesamt, int& Anzahl, int Index, int AnzPunktlasten,
                    int AnzLager, int AnzStreckenlasten) {
    const t_Traeger& T = Gesamt.Traeger[static_cast<std::size_t>(Index)];
    Stuetzpunkte S;
    LastPunkte(S, T.Punktlasten, AnzPunktlasten, T.Streckenlasten, AnzStreckenlasten);
    for (int j = 0; j < AnzLager; ++j) {
        const double p = T.Lager[static_cast<std::size_t>(j)].Position;
        S.Add(p - Versatz);
        S.Add(p + Versatz);
    }
    S.Add(T.Laenge);
    Raster(S, T.Lager, AnzLager, T.Laenge, Anzahl);
}

void StellenStiel(const t_Gesamtbefestigung& Gesamt, int& Anzahl, int Index, int AnzPunktlasten,
                  int AnzLager, int AnzStreckenlasten) {
    const t_Stiel& St = Gesamt.Stiele[static_cast<std::size_t>(Index)];
    Stuetzpunkte S;
    // Where the beams hang on the post.
    for (const t_Traeger& T : Gesamt.Traeger) {
        S.Add(T.Position - Versatz);
        S.Add(T.Position + Versatz);
    }
    LastPunkte(S, St.Punktlasten, AnzPunktlasten, St.Streckenlasten, AnzStreckenlasten);
    for (int j = 0; j < AnzLager; ++j) {
        const double p = St.Lager[static_cast<std::size_t>(j)].Position;
        if (p > Lagernaehe) S.Add(p - Versatz);
        if (p + Lagernaehe < St.Laenge) S.Add(p + Versatz);
    }
    S.Add(St.Laenge);
    Raster(S, St.Lager, AnzLager, St.Laenge, Anzahl);
}

}  // namespace calcuvar
