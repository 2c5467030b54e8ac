// The export of libCalcuvar: code check, reset, beams, then posts.

#include "calc/Calcuvar.h"

#include "calc/CalcuvarIntern.h"

namespace calcuvar {

std::int32_t AnzahlStiele(const t_Gesamtbefestigung& Gesamt) {
    return Anzahl(Gesamt.Stiele, "Anzahl der Stiele");
}
std::int32_t AnzahlTraeger(const t_Gesamtbefestigung& Gesamt) {
    return Anzahl(Gesamt.Traeger, "Anzahl der Traeger");
}
std::int32_t AnzahlLager(const t_array_Lager& Lager) {
    return Anzahl(Lager, "Anzahl der Lager");
}
std::int32_t AnzahlPunktlasten(const t_array_Punktlast& Lasten) {
    return Anzahl(Lasten, "Anzahl der Punktlasten");
}
std::int32_t AnzahlStreckenlasten(const t_array_Streckenlast& Lasten) {
    return Anzahl(Lasten, "Anzahl der Streckenlasten");
}

void AddQuerkraft(t_Ergebnis& Ergebnis, double X, double Y) { Ergebnis.Querkraft.push_back({X, Y}); }
void AddNormalkraft(t_Ergebnis& Ergebnis, double X, double Y) { Ergebnis.Normalkraft.push_back({X, Y}); }
void AddMoment(t_Ergebnis& Ergebnis, double X, double Y) { Ergebnis.Moment.push_back({X, Y}); }
void AddDurchbiegung(t_Ergebnis& Ergebnis, double X, double Y) { Ergebnis.Durchbiegung.push_back({X, Y}); }

// The work arrays count from 1, so element 0 is never read. Points are appended, not replaced: the
// curves must have been emptied by ErgebnisseZuruecksetzen, or old points would stay in front. All
// four curves share the same abscissae, so equal indices mean the same place on the member.
void KurvenSchreiben(t_Ergebnis& E, int nX) {
    Arbeitsspeicher& S = Speicher();
    const auto n = static_cast<std::size_t>(nX);
    E.Moment.reserve(n);
    E.Querkraft.reserve(n);
    E.Normalkraft.reserve(n);
    E.Durchbiegung.reserve(n);
    for (int i = 1; i <= nX; ++i) {
        const double x = S.X[i];
        AddMoment(E, x, S.M[i]);
        AddQuerkraft(E, x, S.V[i]);
        AddNormalkraft(E, x, S.N[i]);
        AddDurchbiegung(E, x, S.w[i]);
    }
}

// The factor 1000 turns N·m into N·mm: a moment of 50 with a Widerstandsmoment_Y of 5000 gives 10.
// The sign of M is kept. Testing M first lets a section without values pass as long as it carries
// no moment; NullTeiler does not return, so the division never sees a zero.
double Biegespannung(double M, const t_Querschnitt& Q, const char* Glied, int Index) {
    if (M == 0.0) return 0.0;
    if (Q.Widerstandsmoment_Y == 0.0) [[unlikely]]
        NullTeiler(Glied, Index, "Widerstandsmoment_Y ist 0 bei einem Moment von " + Zahl(M) + " N·m");
    return 1000.0 * M / Q.Widerstandsmoment_Y;
}

// Same order of tests as for bending, but without a unit factor: 600 N on an area of 300 gives 2.
double Normalspannung(double N, const t_Querschnitt& Q, const char* Glied, int Index) {
    if (N == 0.0) return 0.0;
    if (Q.Flaeche_A == 0.0) [[unlikely]]
        NullTeiler(Glied, Index, "Flaeche_A ist 0 bei einer Normalkraft von " + Zahl(N) + " N");
    return N / Q.Flaeche_A;
}

namespace {

// Rows that already exist survive the resize, and only their three forces are zeroed, which is how
// their Lastfall is kept. Surplus rows are dropped.
void Zuruecksetzen(t_Ergebnis& E, const t_array_Lager& Lager) {
    E.MaxDurchbiegung = 0.0;
    E.MaxBiegespannung = 0.0;
    E.MaxNormalspannung = 0.0;
    E.Lager.resize(static_cast<std::size_t>(AnzahlLager(Lager)));
    for (t_Lager_Ergebnis& Zeile : E.Lager) {
        Zeile.Normalkraft = 0.0;
        Zeile.Querkraft = 0.0;
        Zeile.Moment = 0.0;
    }
    E.Querkraft.clear();
    E.Normalkraft.clear();
    E.Moment.clear();
    E.Durchbiegung.clear();
}

// Of the codes up to 8 only 6 is refused; everything from 9 on is refused too.
bool SystemBerechenbar(std::uint8_t Code) { return Code < 6 || Code == 7 || Code == 8; }

}  // namespace

// Has to run before any member is calculated, because curves are only ever appended to and the
// support rows get their number here.
void ErgebnisseZuruecksetzen(t_Gesamtbefestigung& Gesamt) {
    for (t_Stiel& S : Gesamt.Stiele) Zuruecksetzen(S.Ergebnis, S.Lager);
    for (t_Traeger& T : Gesamt.Traeger) Zuruecksetzen(T.Ergebnis, T.Lager);
}

}  // namespace calcuvar

void BemessungskonzeptKolvanti(t_Gesamtbefestigung& Gesamt) {
    using namespace calcuvar;
    // Tested before the reset, so a refused code leaves the previous results as they were.
    if (!SystemBerechenbar(Gesamt.StatischesSystem))
        throw EKolvanti("statisches System noch nicht hinterlegt");

    ErgebnisseZuruecksetzen(Gesamt);

    // The counts that limit both loops lie in the shared work store, so a second call running
    // meanwhile would change them.
    Arbeitsspeicher& S = Speicher();
    S.AnzahlStiele = AnzahlStiele(Gesamt);
    S.AnzahlTraeger = AnzahlTraeger(Gesamt);

    // Every beam completely before any post: the posts read the beams'
    // shear curves.
    for (int t = 0; t < S.AnzahlTraeger; ++t) BerechneTraeger(Gesamt, t);
    for (int s = 0; s < S.AnzahlStiele; ++s) BerechneStiel(Gesamt, s);
}
