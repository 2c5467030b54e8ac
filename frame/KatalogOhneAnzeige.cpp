/*
 * Answers rail and intermediate-support selections without opening a window. Each adapter loads
 * the caller's current records into a catalogue selection object and copies the resulting records
 * back out. The registration function hands both adapters to the interfaces through which they are
 * reached.
 */
#include "frame/KatalogOhneAnzeige.h"

#include "catalogue/SchienenAuswahl.h"
#include "fixings/UStrukturDialoge.h"

namespace {

class SchienenOhneAnzeige : public ISchienenDialogOhneAnzeige {
public:
    void DatenErgaenzen(TSchieneDaten* Schiene, TGewindestabDaten* Gewindestab, TWinkelDaten* Winkel1,
                        TWinkelDaten* Winkel2, TSchraubeDaten* Klaue1, TSchraubeDaten* Klaue2,
                        TScrewPackageAnchor* Ankermutter) override
    {
        TSchienenAuswahl a;
        a.Init(Schiene, Gewindestab, Winkel1, Winkel2, Klaue1, Klaue2);
        if (Schiene)
            a.GetSchiene(*Schiene);
        if (Winkel1)
            a.GetWinkel1(*Winkel1);
        if (Winkel2)
            a.GetWinkel2(*Winkel2);
        if (Klaue1)
            a.GetKlaue1(*Klaue1);
        if (Klaue2)
            a.GetKlaue2(*Klaue2);
        if (Gewindestab)
            a.GetGewindestab(*Gewindestab);
        // Init receives no anchor package, so that record is output only, and it is filled only
        // when a threaded rod was passed as well.
        if (Gewindestab && Ankermutter)
            a.GetScrewPackageAnchor(*Ankermutter);
    }
};

class ZwischenauflagerOhneAnzeige : public IZwischenauflagerDialogOhneAnzeige {
public:
    TGewindestabDaten GewindestabNeu(const std::array<std::int32_t, 2>& Positionen,
                                     const TGewindestabDaten& Gewindestab, int Laenge) override
    {
        TGewindestabDaten d = Gewindestab;
        TZwischenauflagerAuswahl a;
        a.Init(Positionen, &d, Laenge);
        // Starting from d means that whatever GetGewindestab does not write keeps its value from
        // d.
        TGewindestabDaten ergebnis = d;
        a.GetGewindestab(ergebnis);
        return ergebnis;
    }
};

} // namespace

void KatalogDialogeOhneAnzeigeRegistrieren()
{
    // Static, because the registered pointers must stay valid after this function returns.
    static SchienenOhneAnzeige schienen;
    static ZwischenauflagerOhneAnzeige zwischen;
    ISchienenDialogOhneAnzeige::SetInstance(&schienen);
    IZwischenauflagerDialogOhneAnzeige::SetInstance(&zwischen);
}
