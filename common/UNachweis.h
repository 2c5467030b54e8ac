#pragma once
// The verdict of one check: the magnitude of an actual value against its
// permitted value. Every place that shows a check (status bar, result pages,
// printed pages, anchor page) takes its verdict, its utilisation and its
// comparison from here, so that no two of them can disagree.
//
// - The magnitude is compared: uplift, compression and hogging fail as their
//   opposites do. The signed value is kept for the texts.
// - An actual or permitted value that is not finite fails; a negative
//   permitted value fails.
// - A permitted value of 0 passes only an actual value of 0.

#include <QString>

#include <initializer_list>

// The text of a check that had nothing to check against: the catalogue
// gives no permitted value. It is shown in place of "passed".
inline constexpr int TextNichtGeprueft = 1730;

struct TNachweis {
    double Wert = 0.0;       // the actual value as calculated (signed)
    double Zulaessig = 0.0;  // the permitted value

    // |Wert| <= Zulaessig, both finite.
    bool Erfuellt() const;
    // |Wert| / Zulaessig: 0 for 0 against 0, +infinity for a value against
    // a permitted 0, NaN when either is not finite.
    double Ausnutzung() const;
    // Whether the check says anything: false for 0 against a permitted 0
    // (a connection that can carry nothing in a direction and gets nothing).
    bool Wirksam() const;
};

// The verdict of a value against its permitted value.
TNachweis Nachweis(double Wert, double Zulaessig);

// Whether every one of the verdicts passes.
bool AlleErfuellt(std::initializer_list<TNachweis> Nachweise);

// A connection loaded by a normal force N (N) and a moment M (N*m) that it
// carries as a force couple over the lever arm s (mm): |N| + 2*|M|/s, the
// load of the more loaded of the two bolts taken twice. Without a moment
// |N|; with a moment and no lever arm (s <= 0 or not finite) +infinity.
double WirksameLaengslast(double N, double M, double s);

// The two checks of one end connection: the longitudinal load N (N) with
// the connection's moment M (N*m) as a force couple over the lever arm s (mm)
// (WirksameLaengslast; M = 0 when the connection's moment is not part of its
// check), and the transverse load Q (N), each against its permitted value.
// The status bar, the result pages and the printed pages show this one
// verdict.
struct TAnschlussUrteil {
    double N = 0.0, Q = 0.0, M = 0.0, Hebelarm = 0.0;
    TNachweis Laengs;  // Wert: N when M = 0, else |N| + 2|M|/s
    TNachweis Quer;
    bool MitMoment() const { return M != 0.0; }
    bool Erfuellt() const { return Laengs.Erfuellt() && Quer.Erfuellt(); }
};
TAnschlussUrteil AnschlussUrteil(double N, double Q, double M, double s, double ZulLaengs, double ZulQuer);

// The stress checks of one post against its permitted stress: the normal
// stress N/A, the bending stress M/W and their sum at one point N/A + M/W
// (signed like N: negative = compression).
struct TStielUrteil {
    TNachweis Normalspannung;
    TNachweis Biegespannung;
    TNachweis KombinierteSpannung;
    bool Erfuellt() const
    { return Normalspannung.Erfuellt() && Biegespannung.Erfuellt() && KombinierteSpannung.Erfuellt(); }
};

// The member checks of one beam: its bending stress, and its deflection in
// its governing field against the permitted ratio Grenze (1/200 = 0.005) of
// that field's span Stuetzweite (mm; field Feld, 0 = from the start).
struct TTraegerUrteil {
    TNachweis Spannung;
    TNachweis Durchbiegung;
    double Stuetzweite = 0.0;
    double Grenze = 0.0;
    int Feld = 0;
    bool Erfuellt() const { return Spannung.Erfuellt() && Durchbiegung.Erfuellt(); }
};

// The flexural buckling check of compressed posts: the largest compressive
// force (N, negative; 0 = never compressed), the buckling length L_cr (mm),
// the reduction factor chi, and |N|/(chi A) + |M/W| (N/mm², 0 without
// compression) against the permitted compressive stress.
struct TKnickUrteil {
    double Druckkraft = 0.0;
    double Knicklaenge = 0.0;
    double Chi = 1.0;
    TNachweis Spannung;
    bool Gedrueckt() const { return Druckkraft < 0.0; }
    bool Erfuellt() const { return Spannung.Erfuellt(); }
};

// The member checks of a wall rail on its two anchors: N/A, M/W and their
// sum against the permitted stress, and its displacement from the wall
// against the permitted ratio Grenze of the anchor spacing Stuetzweite (mm).
struct TWandschieneUrteil {
    TStielUrteil Spannung;
    TNachweis Durchbiegung;
    double Stuetzweite = 0.0;
    double Grenze = 0.0;
    bool Erfuellt() const { return Spannung.Erfuellt() && Durchbiegung.Erfuellt(); }
};

// The utilisation as the pages write it: with two decimals, and more
// decimals (up to six) where two would read against the verdict: a failing
// check reads above the limit (1.004 reads "1.004", not "1.00"), a passing
// one below it (0.998 reads "0.998", not "1.00"); only a value on the limit
// reads as the limit ("1.00"). A utilisation that is not finite reads "-".
// Decimal separator as given.
QString AusnutzungText(const TNachweis& N, QChar Dezimaltrenner);
// The actual value written the same way against the permitted value.
QString WertText(const TNachweis& N, QChar Dezimaltrenner);
