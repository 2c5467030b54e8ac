#pragma once
// Work storage of the calculation library and its run-time checks.
//
// The stores are fixed in size and live at module level; every index goes
// through a range check that raises EBereichsfehler naming the store and the
// index. Counters and grid counts go through an overflow check that raises
// EUeberlauf. Indexes follow the numbering of the calculation: evaluation
// points, key points, fields and solved moments from 1, supports from 0.

#include <array>
#include <cstdint>
#include <string>

#include "platform/KvError.h"

namespace calcuvar {

// Range-check error: an index outside a fixed work store.
class EBereichsfehler : public EKolvanti {
public:
    using EKolvanti::EKolvanti;
};

// Integer-overflow error: a counter or grid count beyond 32 bits.
class EUeberlauf : public EKolvanti {
public:
    using EKolvanti::EKolvanti;
};

[[noreturn]] void BereichsFehler(const char* store, long long index, int lo, int hi);
[[noreturn]] void UeberlaufFehler(const char* what, double value);

// A number for a message ("%g").
std::string Zahl(double v);

// Positions that differ by less than this count as the same point.
constexpr double Toleranz = 0.00005;

// Length of a caller's array as a 32-bit count.
template <typename V>
std::int32_t Anzahl(const V& v, const char* what) {
    if (v.size() > static_cast<std::size_t>(INT32_MAX)) [[unlikely]]
        UeberlaufFehler(what, static_cast<double>(v.size()));
    return static_cast<std::int32_t>(v.size());
}

// A fixed store with indexes Lo..Hi, every access range-checked.
template <int Lo, int Hi, typename T = double>
class PruefFeld {
public:
    explicit constexpr PruefFeld(const char* name) : name_(name) {}

    T& operator[](int i) {
        if (i < Lo || i > Hi) [[unlikely]]
            BereichsFehler(name_, i, Lo, Hi);
        return d_[static_cast<std::size_t>(i - Lo)];
    }
    void Leeren() { d_.fill(T{}); }

private:
    const char* name_;
    std::array<T, Hi - Lo + 1> d_{};
};

// The equation matrix: rows 1..19, columns 1..20.
class PruefMatrix {
public:
    static constexpr int Zeilen = 19;
    static constexpr int Spalten = 20;
    double& operator()(int r, int c) {
        if (r < 1 || r > Zeilen) [[unlikely]]
            BereichsFehler("Gleichungsmatrix A (Zeile)", r, 1, Zeilen);
        if (c < 1 || c > Spalten) [[unlikely]]
            BereichsFehler("Gleichungsmatrix A (Spalte)", c, 1, Spalten);
        return d_[static_cast<std::size_t>((r - 1) * Spalten + (c - 1))];
    }
    void Leeren() { d_.fill(0.0); }

private:
    std::array<double, Zeilen * Spalten> d_{};
};

constexpr int MaxStellen = 500;      // evaluation points per member
constexpr int MaxStuetzpunkte = 100;  // key points per member
constexpr int MaxFelder = 20;         // fields of a beam
constexpr int MaxLager = 21;          // supports of a beam, end supports included

struct Arbeitsspeicher {
    // Values at the evaluation points; q and P hold the load of the interval
    // that ends at the point of the same index.
    PruefFeld<1, MaxStellen> X{"Auswertungsstellen X"};
    PruefFeld<1, MaxStellen> M{"Moment M"};
    PruefFeld<1, MaxStellen> V{"Querkraft V"};
    PruefFeld<1, MaxStellen> w{"Durchbiegung w"};
    PruefFeld<1, MaxStellen> N{"Normalkraft N"};
    PruefFeld<1, MaxStellen> q{"Streckenlast q"};
    PruefFeld<1, MaxStellen> P{"Punktlast P"};
    PruefFeld<1, MaxStellen> SprungN{"Normalkraftsprung"};
    PruefFeld<1, MaxStellen> SprungM{"Momentensprung"};

    PruefFeld<1, MaxFelder> l{"Feldlaengen l"};
    PruefFeld<1, MaxFelder - 1> Stuetzmoment{"Stuetzmomente (geloest)"};
    PruefFeld<0, MaxLager - 1> B{"Stuetzmomente B"};
    PruefFeld<0, MaxLager - 1> QLinks{"Querkraft links vom Auflager"};
    PruefFeld<0, MaxLager - 1> QRechts{"Querkraft rechts vom Auflager"};
    PruefFeld<0, MaxLager - 1> R{"Auflagerkraefte R"};
    // Support positions along the beam: 0, the intermediate supports, Laenge.
    PruefFeld<0, MaxLager - 1> LagerPos{"Auflagerpositionen"};
    PruefFeld<1, MaxFelder, int> ErsterIndex{"erster Index je Feld"};
    PruefFeld<1, MaxFelder, int> LetzterIndex{"letzter Index je Feld"};
    PruefMatrix A;

    // Running sums of the deflection, per segment of the current field.
    std::array<double, MaxStellen + 2> SummeMoment{};
    std::array<double, MaxStellen + 2> SummeHebel{};

    std::int32_t AnzahlStiele = 0;
    std::int32_t AnzahlTraeger = 0;
    double TraegerLaenge = 0.0;
    double StielLaenge = 0.0;
    int nX = 0;  // evaluation points of the current member

    // Clears X, q, P, N, M, V, w and both jump stores.
    void StellenwerteLeeren();
};

// The library's one set of work storage.
Arbeitsspeicher& Speicher();

}  // namespace calcuvar
