// Beam calculation: simple spans, cantilevers (static systems 7 and 8) and
// continuous beams by the three-moment equations; shear and moment lines,
// deflection by the unit-load method, reactions, curves and extremes.

#include <algorithm>
#include <cmath>

#include "calc/CalcuvarIntern.h"

namespace calcuvar {

namespace {

constexpr double Gleich = 0.0005;  // positions closer than this are the same

void PruefeFeldlaenge(double l, int Traeger, int Feld) {
    if (l == 0.0) [[unlikely]]
        NullTeiler("Träger", Traeger, "Feld " + std::to_string(Feld) + " hat die Länge " + Zahl(l) + " mm");
}

// Puts every load of the beam on the grid: a point force into the one
// interval that holds it strictly inside, a line intensity into every
// interval that lies within its range.
void LastenAufRaster(const t_Traeger& T, int nP, int nS, int nX) {
    Arbeitsspeicher& S = Speicher();
    for (int j = 0; j < nP; ++j) {
        const t_Punktlast& L = T.Punktlasten[static_cast<std::size_t>(j)];
        const double a = L.Position;
        // First index whose X exceeds a; the interval ends there.
        int lo = 1, hi = nX + 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (S.X[mid] > a) hi = mid;
            else lo = mid + 1;
        }
        if (lo >= 2 && lo <= nX && S.X[lo - 1] < a) {
            S.P[lo] += L.Kraft;
        } else if (nX >= 2 && std::fabs(a - S.X[1]) <= Gleich && S.X[2] <= S.X[1] + Toleranz) {
            // A load on the start support: its point 0.001 mm before the
            // start gives the grid a second point at 0, and the force acts
            // between the two. The first shear value keeps the whole
            // reaction; the beam carries on without the load.
            S.P[2] += L.Kraft;
        }
    }
    for (int j = 0; j < nS; ++j) {
        const t_Streckenlast& L = T.Streckenlasten[static_cast<std::size_t>(j)];
        for (int i = 1; i <= nX - 1; ++i)
            if (S.X[i] + Toleranz > L.Von && S.X[i + 1] - Toleranz < L.Bis) S.q[i + 1] += L.Last;
    }
}

void EinfacherTraeger(const t_Traeger& T, int nP, int nS, int Index) {
    Arbeitsspeicher& S = Speicher();
    const double L = T.Laenge;
    if (nP + nS > 0) PruefeFeldlaenge(L, Index, 1);
    double rechts = 0.0, links = 0.0;
    for (int j = 0; j < nP; ++j) {
        const t_Punktlast& P = T.Punktlasten[static_cast<std::size_t>(j)];
        rechts += P.Kraft * (L - P.Position) / L;
        links -= P.Kraft * P.Position / L;
    }
    for (int j = 0; j < nS; ++j) {
        const t_Streckenlast& Q = T.Streckenlasten[static_cast<std::size_t>(j)];
        const double a = Q.Von, d = Q.Bis - Q.Von, c = L - Q.Bis;
        rechts += Q.Last * d * (2.0 * c + d) / (2000.0 * L);
        links -= Q.Last * d * (2.0 * a + d) / (2000.0 * L);
    }
    S.QRechts[0] = rechts;
    S.QLinks[1] = links;
    S.B[0] = 0.0;
    S.B[1] = 0.0;
}

void Kragarm(const t_Traeger& T, int nP, int nS) {
    Arbeitsspeicher& S = Speicher();
    double V0 = 0.0, M0 = 0.0;
    for (int j = 0; j < nP; ++j) {
        const t_Punktlast& P = T.Punktlasten[static_cast<std::size_t>(j)];
        V0 += P.Kraft;
        M0 -= P.Kraft * P.Position / 1000.0;
    }
    for (int j = 0; j < nS; ++j) {
        const t_Streckenlast& Q = T.Streckenlasten[static_cast<std::size_t>(j)];
        const double a = Q.Von, d = Q.Bis - Q.Von;
        V0 += Q.Last * d / 1000.0;
        M0 -= Q.Last * d * (a + d / 2.0) / 1000000.0;
    }
    S.QRechts[0] = V0;
    S.B[0] = M0;
    S.QLinks[1] = 0.0;
    S.B[1] = 0.0;
}

// The last field whose closed range holds the position; 0 when none does
// (the caller's index into the support stores then fails the range check).
int FeldVon(double x, int AnzFelder) {
    Arbeitsspeicher& S = Speicher();
    for (int k = AnzFelder; k >= 1; --k)
        if (S.LagerPos[k - 1] <= x && x <= S.LagerPos[k]) return k;
    return 0;
}

void Durchlauftraeger(const t_Traeger& T, int nP, int nS, int AnzFelder, int Index) {
    Arbeitsspeicher& S = Speicher();
    const int n = AnzFelder - 1;
    S.A.Leeren();
    for (int r = 1; r <= n; ++r) {
        S.A(r, r) = 2.0 * (S.l[r] + S.l[r + 1]) / 1000.0;
        if (r < n) {
            S.A(r, r + 1) = S.l[r + 1] / 1000.0;
            S.A(r + 1, r) = S.l[r + 1] / 1000.0;
        }
    }
    const int rhs = n + 1;

    for (int j = 0; j < nP; ++j) {
        const t_Punktlast& P = T.Punktlasten[static_cast<std::size_t>(j)];
        const int k = FeldVon(P.Position, AnzFelder);
        const double lk = S.l[k];
        PruefeFeldlaenge(lk, Index, k);
        const double a = P.Position - S.LagerPos[k - 1];
        const double b = lk - a;
        S.QRechts[k - 1] += P.Kraft * b / lk;
        S.QLinks[k] -= P.Kraft * a / lk;
        if (k <= n) S.A(k, rhs) -= P.Kraft * a * b * (a / lk + 1.0) / 1000000.0;
        if (k >= 2) S.A(k - 1, rhs) -= P.Kraft * a * b * (b / lk + 1.0) / 1000000.0;
    }
    for (int j = 0; j < nS; ++j) {
        const t_Streckenlast& Q = T.Streckenlasten[static_cast<std::size_t>(j)];
        const double d = Q.Bis - Q.Von;
        const int k = FeldVon(Q.Von + d / 2.0, AnzFelder);
        const double lk = S.l[k];
        PruefeFeldlaenge(lk, Index, k);
        const double s = S.LagerPos[k - 1];
        const double a = Q.Von - s;
        const double c = lk - a - d;
        S.QRechts[k - 1] += Q.Last * d * (2.0 * c + d) / (2000.0 * lk);
        S.QLinks[k] -= Q.Last * d * (2.0 * a + d) / (2000.0 * lk);
        const double x = Q.Von + d / 2.0 - s;
        const double y = lk - x;
        auto Tu = [&](double u) {
            return Q.Last * u * d * lk * (1.0 - (u / lk) * (u / lk) - 0.25 * (d / lk) * (d / lk)) / 1000000000.0;
        };
        if (k <= n) S.A(k, rhs) -= Tu(x);
        if (k >= 2) S.A(k - 1, rhs) -= Tu(y);
    }

    if (n == 1) {
        if (S.A(1, 1) == 0.0) [[unlikely]]
            NullTeiler("Träger", Index, "Gleichungsmatrix A[1][1] ist 0");
        S.Stuetzmoment[1] = S.A(1, 2) / S.A(1, 1);
    } else {
        GaussJordan(n);
        for (int r = 1; r <= n; ++r) {
            if (S.A(r, r) == 0.0) [[unlikely]]
                NullTeiler("Träger", Index, "Gleichungsmatrix A[" + std::to_string(r) + "][" + std::to_string(r) + "] ist 0");
            S.Stuetzmoment[r] = S.A(r, rhs) / S.A(r, r);
        }
    }

    S.B[0] = 0.0;
    S.B[AnzFelder] = 0.0;
    for (int r = 1; r <= n; ++r) S.B[r] = S.Stuetzmoment[r];
    for (int j = 1; j <= AnzFelder; ++j) {
        PruefeFeldlaenge(S.l[j], Index, j);
        const double delta = (S.B[j] - S.B[j - 1]) * 1000.0 / S.l[j];
        S.QRechts[j - 1] += delta;
        S.QLinks[j] += delta;
    }
}

// Index ranges of the fields, then moment and shear from each field's start.
void MomentUndQuerkraft(int nX, int AnzFelder) {
    Arbeitsspeicher& S = Speicher();
    int letzter = 0;
    for (int j = 1; j <= AnzFelder; ++j) {
        const int erster = (j == 1) ? 1 : S.LetzterIndex[j - 1] + 1;
        const double ende = S.LagerPos[j] + Toleranz;
        while (letzter < nX && S.X[letzter + 1] <= ende) ++letzter;
        S.ErsterIndex[j] = erster;
        S.LetzterIndex[j] = letzter;

        S.M[erster] = S.B[j - 1];
        S.M[letzter] = S.B[j];
        S.V[erster] = S.QRechts[j - 1];
        S.V[letzter] = S.QLinks[j];
        S.w[erster] = 0.0;
        S.w[letzter] = 0.0;
        // A point force between the two points of the field's start support
        // (a clamp on an intermediate support) is part of the first shear
        // value, which the reaction and the lift-off check of the route read;
        // the field itself starts after it.
        double Vvorher = S.V[erster] - S.P[erster];
        for (int i = erster + 1; i <= letzter - 1; ++i) {
            const double dx = S.X[i] - S.X[i - 1];
            S.M[i] = S.M[i - 1] + Vvorher * dx / 1000.0 - S.q[i] * dx * dx / 2000000.0 - S.P[i] * dx / 2000.0;
            S.V[i] = Vvorher - S.q[i] * dx / 1000.0 - S.P[i];
            Vvorher = S.V[i];
        }
    }
}

double Teile(double W, const t_Querschnitt& Q, int Traeger) {
    const double EI = Q.E_Modul * Q.Traegheitsmoment_Y;
    if (EI == 0.0) [[unlikely]] {
        if (W == 0.0) return 0.0;
        NullTeiler("Träger", Traeger,
                   "E_Modul·Traegheitsmoment_Y ist 0 (E_Modul " + Zahl(Q.E_Modul) + " N/mm², Traegheitsmoment_Y " +
                       Zahl(Q.Traegheitsmoment_Y) + " mm⁴)");
    }
    return W / EI;
}

// Segments t whose right end lies before the point (X[t] - tol < x) carry the
// virtual moment of the left part; the rest that of the right part.
bool VorDemPunkt(double Xt, double x) { return Xt - Toleranz < x; }

}  // namespace

void NullTeiler(const char* Glied, int Index, const std::string& Was) {
    throw EKolvanti(std::string("Division durch null: ") + Glied + " " + std::to_string(Index + 1) + ": " + Was);
}

void GaussJordan(int n) {
    Arbeitsspeicher& S = Speicher();
    for (int i = 1; i <= n; ++i) {
        const double pivot = S.A(i, i);
        if (pivot == 0.0) [[unlikely]]
            NullTeiler("Gleichungssystem", i - 1, "Pivot A[" + std::to_string(i) + "][" + std::to_string(i) + "] ist 0");
        for (int j = 1; j <= n; ++j) {
            if (j == i) continue;
            const double f = -S.A(j, i) / pivot;
            for (int r = 1; r <= n + 1; ++r) S.A(j, r) += f * S.A(i, r);
            S.A(j, i) = 0.0;
        }
    }
}

void DurchbiegungDirekt(int nX, int AnzFelder, bool Kragarm, const t_Querschnitt& Q, int Traeger) {
    Arbeitsspeicher& S = Speicher();
    for (int i = 2; i <= nX; ++i) {
        const double xi = S.X[i];
        const int k = FeldVon(xi, AnzFelder);
        const double s = S.LagerPos[k - 1];
        const double lk = S.l[k];
        const double a = xi - s;
        const double b = lk - a;
        if (!Kragarm) PruefeFeldlaenge(lk, Traeger, k);
        auto m = [&](double x, bool vor) {
            if (Kragarm) return vor ? x - xi : 0.0;
            const double links = (x - s) * b / lk;
            return vor ? links : links - (x - xi);
        };
        double W = 0.0;
        for (int t = S.ErsterIndex[k] + 1; t <= S.LetzterIndex[k]; ++t) {
            const double x0 = S.X[t - 1], x1 = S.X[t];
            const double dx = x1 - x0;
            const bool vor = VorDemPunkt(x1, xi);
            W += 1000.0 * dx * (m(x0, vor) * (2.0 * S.M[t - 1] + S.M[t]) + m(x1, vor) * (2.0 * S.M[t] + S.M[t - 1])) / 6.0;
        }
        S.w[i] = Teile(W, Q, Traeger);
    }
}

// The same sums in linear time. With alpha_t = dx*(2*M[t-1] + M[t]) and
// beta_t = dx*(2*M[t] + M[t-1]) a segment contributes
// 1000/6 * (m(X[t-1])*alpha_t + m(X[t])*beta_t); m is linear in x on either
// side of the point, so the sums split into running sums of
// (alpha_t + beta_t) and of ((X[t-1]-s)*alpha_t + (X[t]-s)*beta_t), both
// taken from the field's end (suffix sums).
void DurchbiegungLinear(int nX, int AnzFelder, bool Kragarm, const t_Querschnitt& Q, int Traeger) {
    Arbeitsspeicher& S = Speicher();
    auto& G0 = S.SummeMoment;  // suffix sums of alpha + beta, by segment index
    auto& G1 = S.SummeHebel;   // suffix sums of the lever-weighted terms
    int feld = -1;             // field whose suffix sums are loaded
    int tAnf = 0, tEnd = -1;   // segment range of that field
    for (int i = 2; i <= nX; ++i) {
        const double xi = S.X[i];
        const int k = FeldVon(xi, AnzFelder);
        const double s = S.LagerPos[k - 1];
        const double lk = S.l[k];
        if (k != feld) {
            tAnf = S.ErsterIndex[k] + 1;
            tEnd = S.LetzterIndex[k];
            if (tEnd > MaxStellen) BereichsFehler("Durchbiegung (Segment)", tEnd, 1, MaxStellen);
            G0[static_cast<std::size_t>(std::max(tEnd, tAnf - 1) + 1)] = 0.0;
            G1[static_cast<std::size_t>(std::max(tEnd, tAnf - 1) + 1)] = 0.0;
            for (int t = tEnd; t >= tAnf; --t) {
                const double x0 = S.X[t - 1], x1 = S.X[t];
                const double dx = x1 - x0;
                const double al = dx * (2.0 * S.M[t - 1] + S.M[t]);
                const double be = dx * (2.0 * S.M[t] + S.M[t - 1]);
                const auto u = static_cast<std::size_t>(t);
                G0[u] = G0[u + 1] + al + be;
                G1[u] = G1[u + 1] + (x0 - s) * al + (x1 - s) * be;
            }
            feld = k;
        }
        // First segment that does not end before the point.
        int lo = tAnf, hi = std::max(tEnd, tAnf - 1) + 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (VorDemPunkt(S.X[mid], xi)) lo = mid + 1;
            else hi = mid;
        }
        const auto tStern = static_cast<std::size_t>(lo);
        const auto tA = static_cast<std::size_t>(tAnf);
        const double hebel = xi - s;
        double W;
        if (Kragarm) {
            // m = x - xi on the segments before the point, 0 beyond.
            W = (G1[tA] - G1[tStern]) - hebel * (G0[tA] - G0[tStern]);
        } else {
            PruefeFeldlaenge(lk, Traeger, k);
            const double b = lk - hebel;
            // m = (x-s)*b/l everywhere, less (x - xi) beyond the point.
            W = G1[tA] * b / lk - (G1[tStern] - hebel * G0[tStern]);
        }
        S.w[i] = Teile(1000.0 * W / 6.0, Q, Traeger);
    }
}

void BerechneTraeger(t_Gesamtbefestigung& Gesamt, int Index) {
    Arbeitsspeicher& S = Speicher();
    t_Traeger& T = Gesamt.Traeger[static_cast<std::size_t>(Index)];
    const int nP = AnzahlPunktlasten(T.Punktlasten);
    const int nS = AnzahlStreckenlasten(T.Streckenlasten);
    const int nL = AnzahlLager(T.Lager);
    const int AnzFelder = nL + 1;
    S.TraegerLaenge = T.Laenge;
    const bool istKragarm = nL == 0 && (Gesamt.StatischesSystem == 7 || Gesamt.StatischesSystem == 8);

    S.StellenwerteLeeren();
    int nX = 0;
    StellenTraeger(Gesamt, nX, Index, nP, nL, nS);
    S.nX = nX;

    // Fields between consecutive supports.
    S.B.Leeren();
    S.QLinks.Leeren();
    S.QRechts.Leeren();
    S.R.Leeren();
    double vorher = 0.0;
    for (int j = 1; j <= AnzFelder; ++j) {
        const double ende = (j < AnzFelder) ? T.Lager[static_cast<std::size_t>(j - 1)].Position : T.Laenge;
        S.l[j] = ende - vorher;
        S.LagerPos[j - 1] = vorher;
        S.LagerPos[j] = ende;
        vorher = ende;
    }

    if (nL == 0) {
        if (istKragarm) Kragarm(T, nP, nS);
        else EinfacherTraeger(T, nP, nS, Index);
    } else {
        Durchlauftraeger(T, nP, nS, AnzFelder, Index);
    }
    LastenAufRaster(T, nP, nS, nX);
    MomentUndQuerkraft(nX, AnzFelder);
    DurchbiegungLinear(nX, AnzFelder, istKragarm, T.Querschnitt, Index);

    // Reactions: the end reactions are the first and the negated last value
    // of the shear curve; the intermediate ones go into the support rows.
    S.R[0] = S.V[1];
    S.R[AnzFelder] = -S.V[nX];
    for (int j = 1; j <= nL; ++j) {
        S.R[j] = S.V[S.ErsterIndex[j + 1]] - S.V[S.LetzterIndex[j]];
        t_Lager_Ergebnis& Zeile = T.Ergebnis.Lager[static_cast<std::size_t>(j - 1)];
        Zeile.Normalkraft = 0.0;
        Zeile.Querkraft = S.R[j];
        Zeile.Moment = 0.0;
    }

    t_Ergebnis& E = T.Ergebnis;
    KurvenSchreiben(E, nX);
    for (int i = 1; i <= nX; ++i) {
        E.MaxDurchbiegung = MaxOderNaN(E.MaxDurchbiegung, std::fabs(S.w[i]));
        E.MaxBiegespannung =
            MaxOderNaN(E.MaxBiegespannung, Biegespannung(std::fabs(S.M[i]), T.Querschnitt, "Träger", Index));
        E.MaxNormalspannung =
            MaxOderNaN(E.MaxNormalspannung, Normalspannung(std::fabs(S.N[i]), T.Querschnitt, "Träger", Index));
    }
}

}  // namespace calcuvar
