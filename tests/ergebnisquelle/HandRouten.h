#pragma once
// Two routes whose figures are worked by hand in the tests of this folder:
// each function sets a new route's members to the hand calculation's data
// (no self weight) and returns the beam that takes the pipe.

#include "fixings/UEinzelBefestigungObj.h"
#include "fixings/UGewindestabObj.h"
#include "fixings/UTraegerObj.h"
#include "model/UInterfaces.h"

namespace kvtest {

// The wall rail (type 7): 600 mm, 41 mm high, A 357.5 mm², I 100 000 mm⁴,
// W 5000 mm³, E 210 000 N/mm², 160 N/mm² permitted; its first beam 400 mm
// long at the rail's middle (300 mm).
inline TTraeger* WandschieneVonHand(TSchieneSchieneDirekt& F)
{
    TSchieneDaten& R = F.GetSchieneDaten();
    R.Laenge = 600;
    R.Hoehe = 41;
    R.Flaeche_A = 357.5;
    R.Traegheitsmoment_Y = 100000.0;
    R.Widerstandsmoment_Y = 5000.0;
    R.E_Modul = 210000.0;
    R.Zulaessige_spanung_zug = 160.0;
    for (int i = 0; i < F.TraegerCount(); ++i)
        F.GetTraeger(i)->GetSchieneDaten().Eigengewicht_m = 0.0;
    TTraeger* B = F.GetTraeger(0);
    B->GetSchieneDaten().Laenge = 400;
    B->SetRelativ(Koord(B->GetRelativ().X, 300.0));
    return B;
}

// The rod frame (type 4): M8 rods 250 mm long at 110 N/mm² in tension and
// compression, a 1500 mm beam and the intermediate rod at 250 mm.
inline TTraeger* M8StabrahmenVonHand(TGewindestabDoppel& F)
{
    TGewindestabDaten& G = F.GetGewindestabDaten();
    G.Gewinde_M = 8;
    G.Laenge = 250;
    G.Zulaessige_spanung_zug = 110.0;
    G.Zulaessige_spannung_druck = 110.0;
    TTraeger* B = F.GetTraeger(0);
    B->GetSchieneDaten().Laenge = 1500;
    B->GetSchieneDaten().Eigengewicht_m = 0.0;
    F.Absolute_Masse_Berechnen();
    Supports<IZwischenauflager>(&F)->GetZwischenauflager()->GetPositionen() = {250, 0};
    return B;
}

}  // namespace kvtest
