#pragma once
// The open project as the print run and the result pages read it: route
// captions and check states for the print choice, the header values, the
// routes' results, parts lists, anchors and cover-page data.

#include "results/UErgebnisQuelle.h"
#include "results/UPrintObj.h"
#include "frame/UAnkerKonfiguration.h"

#include <map>
#include <memory>

class TAnkerPool;
class TProjekt;
class TTrasse;

// The data of a route's cover page: its own project data and, per beam of
// its root fixing, the pipe clamps in the beam's order.
TDeckblattDaten TrassenDeckblatt(const TTrasse& Trasse);
// The anchor of the route's root fixing in the catalogue's anchor pool (the
// fixing's anchor number, or the pool's choice when it has none), with the
// pool configured for this route; none when there is no pool, no root
// fixing or no such anchor. When the anchors cannot be configured for the
// fixing (a connection the anchor checks do not support) or the anchor's
// check cannot be made (e.g. normal force and shear at one point), Fehler
// holds the message: that check is not passed.
struct TTrassenAnker {
    TAnker* Anker = nullptr;
    QString Fehler;
};
TTrassenAnker TrassenAnkerNachweis(const TTrasse& Trasse);
TAnker* TrassenAnker(const TTrasse& Trasse);
// The process-wide pool of the ceiling anchors of a rail frame's
// intermediate rods (a pool of its own beside the anchor page's).
TAnkerPool& StabankerPool();
// The ceiling anchors of the route's intermediate rods, configured in
// StabankerPool (StabankerPruefen); Fehler holds the message when they
// cannot be checked.
struct TTrassenStabanker {
    TStabanker Stab;
    QString Fehler;
    bool Bestanden() const { return Fehler.isEmpty() && Stab.Bestanden(); }
};
TTrassenStabanker TrassenStabanker(const TTrasse& Trasse);
// Whether the route's anchors pass their checks: the anchor TrassenAnker
// gives (whose verdict the printed anchor part shows) and, on a rail frame,
// the ceiling anchors of its intermediate rods. True without an anchor;
// false when a check cannot be made.
bool TrassenAnkerBestanden(const TTrasse& Trasse);

class TDruckProjekt final : public IDruckProjekt {
public:
    explicit TDruckProjekt(TProjekt& Projekt);
    ~TDruckProjekt() override;
    TDruckProjekt(const TDruckProjekt&) = delete;
    TDruckProjekt& operator=(const TDruckProjekt&) = delete;

    int TrassenCount() const override;
    std::unique_ptr<TPrintOption> CreatePrintOptions() override;
    QString FileName() const override;
    TPrevievHeaderList Kopfwerte(int Trasse) const override;
    void SetActiveTrasse(int Index) override;
    const IErgebnisQuelle& ErgebnisQuelle(int Index) const override;
    const TStuecklisteData* GenerierteStueckliste(int Index, bool Bestell) override;

    TProjekt& Projekt() const { return FProjekt; }

private:
    TProjekt& FProjekt;
    mutable std::map<int, std::unique_ptr<IErgebnisQuelle>> FQuellen;
};
