#pragma once
// The anchor pool configured for a route: the anchor arrangement and its
// geometry from the root fixing's connection records, and the loads of the
// four anchor points from the route's governing result.

#include <QString>

struct t_Gesamtbefestigung;
class TAnker;
class TAnkerPool;
class TBasicBefestigung;

// Sets the pool's arrangement, spacing, rail height or thread, through-hole
// and clamping thickness from the fixing F, then the moment, normal force
// and shear of every anchor point from E (N·m and N). A curve that E does
// not hold counts as zero. Raises the configuration messages for a fixing
// whose connection the anchor checks do not support.
void AnkerPoolKonfigurieren(TAnkerPool& Pool, TBasicBefestigung& F, const t_Gesamtbefestigung& E);

// The message of a fixing that gives its anchors no layout (EAnkerLage:
// an angle without an arrangement, a spacing of 0), else empty. Such a
// fixing's anchors are not checked; AnkerPoolKonfigurieren raises it.
QString AnkerLageFehler(TBasicBefestigung& F);

// After a configuration: a user's choice that no longer fits (the pool has
// dropped it and chooses automatically again) is dropped from the fixing
// too, so that its parts lists and pages name the anchor in use. Returns
// whether the fixing's anchor was dropped.
bool AnkerWahlAbgleichen(TAnkerPool& Pool, TBasicBefestigung& F);

// Whether the anchor in use (the user's choice, else the automatic one)
// passes its checks with the loads the pool holds; true without an anchor
// in use, false when the pool's loads cannot be checked (a check that
// cannot be made is not passed; its message is shown on the anchor page).
bool AnkerInGebrauchBestanden(TAnkerPool& Pool);

// The ceiling anchors of a rail frame's intermediate rods, which hang on
// anchors for their thread of their own rather than on the frame's angle
// anchors (the frame's pool leaves those points out).
struct TStabanker {
    bool Vorhanden = false;    // the frame has such a rod with a calculated reaction
    QString ArtNr;             // the anchor chosen for it; empty when none fits
    double Ausnutzung = 0.0;   // its utilisation (infinite when none fits)
    TAnker* Anker = nullptr;   // the chosen anchor in the pool; none when none fits
    bool Bestanden() const { return !Vorhanden || Ausnutzung <= 1.0; }
};

// Configures Pool (a pool of its own, not the anchor page's) for the rods:
// one anchor on a threaded rod of the rod's thread, loaded with each rod's
// governing reaction (StabankerLasten), and chooses automatically
// (StabankerWaehlen). Raises the pool's messages.
TStabanker StabankerPruefen(TAnkerPool& Pool, TBasicBefestigung& F, const t_Gesamtbefestigung& E);
