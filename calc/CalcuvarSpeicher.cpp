/*
 * Raises the errors of the range and overflow checks with readable messages, and owns the single
 * storage object that the calculations of beams and posts fill in turn.
 */
#include "calc/CalcuvarSpeicher.h"

#include <cstdio>

namespace calcuvar {

void BereichsFehler(const char* store, long long index, int lo, int hi) {
    throw EBereichsfehler("Fehler bei Bereichsprüfung: " + std::string(store) + ", Index " +
                          std::to_string(index) + " außerhalb " + std::to_string(lo) + ".." +
                          std::to_string(hi));
}

void UeberlaufFehler(const char* what, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    throw EUeberlauf("Integer-Überlauf: " + std::string(what) + " (" + buf + ")");
}

std::string Zahl(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Clears whole stores, not just the points in use: loads are added with +=, and the post's
// integration reads N and M one past its last point.
void Arbeitsspeicher::StellenwerteLeeren() {
    X.Leeren();
    q.Leeren();
    P.Leeren();
    N.Leeren();
    M.Leeren();
    V.Leeren();
    w.Leeren();
    SprungN.Leeren();
    SprungM.Leeren();
}

Arbeitsspeicher& Speicher() {
    static Arbeitsspeicher s;
    return s;
}

}  // namespace calcuvar
