#pragma once
// The intermediate rods of a rail frame hang from the ceiling on anchors of
// their own, one anchor for the rod's thread on each rod, rather than on the
// frame's angle anchors. Here: whether a fixing's rods do, and the tension
// each rod's anchor takes from the route's governing result.

#include <array>

class TBasicBefestigung;
struct t_Gesamtbefestigung;

// Whether F hangs its intermediate supports on threaded rods of their own
// (a rail frame with rods set).
bool EigenerStabanker(TBasicBefestigung& F);

// The loads of the rods' anchors: the rod's thread (mm) and, for each of the
// intermediate-support object's two slots, the governing reaction of the
// support at its position (N, upwards positive = tension in the rod).
struct TStabankerLasten {
    bool Vorhanden = false;            // F's rods hang on their own anchors and one has a calculated reaction
    int Gewinde = 0;
    std::array<double, 2> Zug{};
    std::array<bool, 2> Gesetzt{};     // the slot holds a rod with a calculated reaction
};
TStabankerLasten StabankerLasten(TBasicBefestigung& F, const t_Gesamtbefestigung& E);

// The anchor point (2 or 3, the slot of its rod) of the support row Zeile of
// E's first beam; -1 when F's rods do not hang on their own anchors or no
// rod stands at that row's position.
int StabankerStelle(TBasicBefestigung& F, const t_Gesamtbefestigung& E, int Zeile);
