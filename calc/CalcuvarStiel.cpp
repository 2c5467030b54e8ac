// Posts: every beam hangs on both posts with its end reactions, acting at its
// height with the lever arm of half the post's section height plus the end
// support's eccentricity. Normal force and moment are integrated from the
// post's far end down to its attachment point.

#include <algorithm>

#include "calc/CalcuvarIntern.h"

namespace calcuvar {

void BerechneStiel(t_Gesamtbefestigung& Gesamt, int Index) {
    Arbeitsspeicher& S = Speicher();
    t_Stiel& St = Gesamt.Stiele[static_cast<std::size_t>(Index)];
    S.StielLaenge = St.Laenge;
    const int nP = AnzahlPunktlasten(St.Punktlasten);
    const int nS = AnzahlStreckenlasten(St.Streckenlasten);
    const int nL = AnzahlLager(St.Lager);

    if (nL > 2) throw EKolvanti("Mehr als ein Aufager ist für den Stiel nicht implementiert");
    if (S.AnzahlStiele > 2)
        throw EKolvanti(
            "Es ist nur die Berechnung mit bis zu zwei Stielen, wo 1-3 Traeger dazwischen hängen, implementiert");

    S.StellenwerteLeeren();
    int nX = 0;
    StellenStiel(Gesamt, nX, Index, nP, nL, nS);
    S.nX = nX;

    // The beams' end reactions: the start reaction on the first post, the
    // end reaction on every later one (the last shear value is its negation).
    const double halbeHoehe = St.Querschnitt.Hoehe / 2.0;
    for (const t_Traeger& T : Gesamt.Traeger) {
        if (T.Ergebnis.Querkraft.empty()) continue;
        const double y = T.Position;
        int i = 0;
        for (int m = 1; m <= nX - 1; ++m) {
            if (S.X[m] < y && y < S.X[m + 1]) {
                i = m;
                break;
            }
        }
        if (i == 0) continue;
        if (Index == 0) {
            const double R = T.Ergebnis.Querkraft.front().Y;
            S.SprungN[i] -= R;
            S.SprungM[i] -= (halbeHoehe + T.Exzentrizitaet1) * R / 1000.0;
        } else {
            const double R = T.Ergebnis.Querkraft.back().Y;
            S.SprungN[i] += R;
            S.SprungM[i] += (halbeHoehe + T.Exzentrizitaet2) * R / 1000.0;
        }
    }

    // One field from 0 to the post's length, integrated from its far end.
    int letzter = 0;
    while (letzter < nX && S.X[letzter + 1] <= St.Laenge + Toleranz) ++letzter;
    S.M[letzter] = 0.0;
    S.V[letzter] = 0.0;
    S.w[letzter] = 0.0;
    for (int i = letzter; i >= 1; --i) {
        S.N[i] = S.N[i + 1] - S.SprungN[i];
        S.M[i] = S.M[i + 1] - S.SprungM[i];
    }

    t_Ergebnis& E = St.Ergebnis;
    if (!E.Lager.empty()) {
        t_Lager_Ergebnis& Zeile = E.Lager.front();
        Zeile.Normalkraft = S.N[1];
        Zeile.Querkraft = S.V[1];
        Zeile.Moment = S.M[1];
    }

    KurvenSchreiben(E, nX);
    // Signed maxima: the reset value 0 is their floor.
    for (int i = 1; i <= nX; ++i) {
        E.MaxBiegespannung = MaxOderNaN(E.MaxBiegespannung, Biegespannung(S.M[i], St.Querschnitt, "Stiel", Index));
        E.MaxNormalspannung = MaxOderNaN(E.MaxNormalspannung, Normalspannung(S.N[i], St.Querschnitt, "Stiel", Index));
    }
}

}  // namespace calcuvar
