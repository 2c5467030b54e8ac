#pragma once
// A rail record with the section values of a 41 x 41 profile that the
// calculation can use. Eigengewicht_m is the weight of the catalogue length
// (6 m): 60 gives 100 N/m. Fields not set here come from Basis.

#include "catalogue/UKatalogDaten.h"

inline TSchieneDaten Profilschiene(int Laenge, double Eigengewicht_m = 60.0, TSchieneDaten Basis = TSchieneDaten{})
{
    TSchieneDaten S = Basis;
    S.Breite = 41;
    S.Hoehe = 41;
    S.Laenge = Laenge;
    S.Laenge_mm = 6000;
    S.Eigengewicht_m = Eigengewicht_m;
    S.Traegheitsmoment_Y = 1.0e5;
    S.Traegheitsmoment_Z = 4.0e4;
    S.Widerstandsmoment_Y = 5000.0;
    S.Widerstandsmoment_Z = 2000.0;
    S.Flaeche_A = 300.0;
    S.E_Modul = 210000.0;
    S.Schub_Modul_G = 81000.0;
    S.Zulaessige_spanung_zug = 160.0;
    S.Zulaessige_spannung_druck = 140.0;
    return S;
}
