#pragma once
// The result pages' view of a route: TTrasseErgebnisQuelle reads the route's
// governing result, its root fixing's records and check values, the
// project's permitted deflections and the route's drawing, and hands them to
// the page writers through IErgebnisQuelle.
//
// The source holds the route by reference and reads it anew on every call:
// it describes the route as it is now, and must not outlive it.

#include "results/UErgebnisQuelle.h"

class TBasicBefestigung;
class TTrasse;

class TTrasseErgebnisQuelle : public IErgebnisQuelle {
public:
    explicit TTrasseErgebnisQuelle(TTrasse& Trasse);

    TTrasse& Trasse() const { return FTrasse; }

    const t_Gesamtbefestigung& Ergebnis() const override;
    // The route's index in its project; 0 for a route outside a project.
    int TrassenIndex() const override;

    const TSchieneDaten* TraegerSchiene(int i) const override;
    std::vector<TAnschlussNachweis> TraegerAnschluesse(int i) const override;
    bool TraegerHatZwischenauflager(int i) const override;

    const TSchieneDaten* StielSchiene() const override;
    const TGewindestabDaten* StielGewindestab() const override;
    std::vector<TAnschlussNachweis> StielAnschluesse(int i) const override;
    TStielUrteil StielUrteil(int i) const override;
    TKnickUrteil StielKnickUrteil() const override;
    std::optional<TWandschieneUrteil> Wandschiene() const override;
    TTraegerUrteil TraegerUrteil(int i) const override;

    double AuflagerAbstand() const override;

    std::vector<int> ZwischenauflagerListe() const override;
    bool HatZwischenauflagerInterface() const override;
    bool ZwischenauflagerAnGewindestab() const override;
    const TGewindestabDaten* ZwischenauflagerGewindestab() const override;

    double DurchbiegSchiene() const override;
    double DurchbiegKonsole() const override;

    // The route drawn with the report's settings (GetTrasseBild).
    QImage TrassenBild() const override;
    // The anchor of the root fixing in the anchor pool; its cover-page data.
    TAnker* Anker() const override;
    QString AnkerFehler() const override;
    // A rail frame's intermediate rod: its own ceiling anchor in the rods'
    // pool (StabankerPool), at the rod's anchor point.
    TAnkerAnsicht ZwischenauflagerAnker(int Zeile) const override;
    TDeckblattDaten Deckblatt() const override;

private:
    // The root fixing; raises "Montageart nicht definiert" when the route
    // has none.
    TBasicBefestigung& Wurzel() const;

    TTrasse& FTrasse;
};
