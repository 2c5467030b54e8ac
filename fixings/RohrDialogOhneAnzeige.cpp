/*
 * Runs the pipe selection without a window and returns the resulting clamp record. RohrKontextVon
 * gathers what the selection needs from the beam, RohrDatenOhneAnzeige feeds it through
 * TRohrAuswahl, and the registered object forwards interface calls to that function.
 */
#include "fixings/RohrDialogOhneAnzeige.h"

#include "catalogue/UDBModul.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/UStrukturDialoge.h"
#include "fixings/UTraegerObj.h"

TRohrKontext RohrKontextVon(TTraeger* Traeger)
{
    TRohrKontext k;
    if (Traeger == nullptr)
        return k;
    k.MitTraeger = true;
    Traeger->UpdateSchiebeelementMaske();
    k.SchienenFlags = Traeger->GetSchieneDaten().Flags;
    // A beam without a fixing keeps the context's default span.
    if (TBasicBefestigung* b = Traeger->GetBefestigungObjekt())
        k.MaxStuetzweite = b->GetMaxStuetzweite();
    return k;
}

TRohrbefestigungDaten RohrDatenOhneAnzeige(const TRohrbefestigungDaten& Daten, TTraeger* Traeger,
                                           std::uint8_t Seite)
{
    if (DatMod == nullptr)
        return Daten;
    TRohrAuswahl a;
    a.OhneAnzeige = true;
    a.Init(Daten, RohrKontextVon(Traeger), Seite);
    // Starts from the input, so fields that GetRohrDaten leaves alone keep their values.
    TRohrbefestigungDaten ergebnis = Daten;
    a.GetRohrDaten(ergebnis);
    return ergebnis;
}

namespace {

class RohrOhneAnzeige : public IRohrDialogOhneAnzeige {
public:
    TRohrbefestigungDaten RohrDatenNeu(const TRohrbefestigungDaten& Daten, TTraeger* Traeger,
                                       std::uint8_t Seite) override
    {
        return RohrDatenOhneAnzeige(Daten, Traeger, Seite);
    }
};

} // namespace

void RohrDialogOhneAnzeigeRegistrieren()
{
    // Static because SetInstance receives its address, which must outlive this call.
    static RohrOhneAnzeige dialog;
    IRohrDialogOhneAnzeige::SetInstance(&dialog);
}
