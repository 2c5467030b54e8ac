#pragma once
// Routes made by the new-route path on the shipped catalogue, headless: the
// data module with the quiet dialogs, a drawing host and structure requests
// that answer nothing, and a project that holds the routes. Neu makes a route
// of the given type; Berechnen calculates it on the library and runs its
// checks as a refresh does. SchienenrahmenMitStab makes the single-level rail
// frame of several tests: a 1000 mm beam without self weight or angle
// eccentricity, an intermediate rod at 500 mm and 1000 N in the middle of
// each field (the rod takes 11 P / 8 = 1375 N), calculated.

#include "tests/support/NeueTrasseUmgebung.h"
#include "tests/catalogue/KatalogFixture.h"
#include "tests/fixings/StrukturUmgebung.h"
#include "catalogue/UDBModul.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "model/UInterfaces.h"

#include <gtest/gtest.h>

class NeueTrasseFixture : public ::testing::Test {
protected:
    ShippedKatalog katalog;
    TDatMod dm;
    FakeHost Host;
    FakeAnfragen Anfragen;
    TProjekt Projekt{nullptr};
    TTrasse* Trasse = nullptr;

    void SetUp() override
    {
        SetZeichnungsHost(&Host);
        IStrukturAnfragen::SetInstance(&Anfragen);
        kvtest::DatenmodulEinrichten(dm);
    }
    void TearDown() override
    {
        kvtest::DatenmodulLoesen();
        SetZeichnungsHost(nullptr);
        IStrukturAnfragen::SetInstance(nullptr);
    }

    TBasicBefestigung& Neu(TMontageArt Art)
    {
        Trasse = NeueTrasseAnlegen(Projekt, Art, QStringLiteral("T"), QString(), kvtest::NeueTrasseVorgaben());
        return *TrassenWurzel(*Trasse);
    }
    bool Berechnen(TMontageArt Art)
    {
        TTrasseRechner R(*TrassenWurzel(*Trasse), Art, Trasse->Ergebnis);
        R.Berechnen();
        Trasse->SetBerechnet(true);
        return R.CheckStatus();
    }
    static TRohrbefestigungDaten Last(double N)
    {
        TRohrbefestigungDaten D = Rohrdaten();
        D.Rohr.Wassergefuellt = false;
        D.Last = N;
        return D;
    }
    TBasicBefestigung& SchienenrahmenMitStab()
    {
        TBasicBefestigung& F = Neu(2);
        TTraeger* B = F.GetTraeger(0);
        B->GetSchieneDaten().Laenge = 1000;
        B->GetSchieneDaten().Eigengewicht_m = 0.0;
        for (TBefestigungAnschluss* A : {B->GetBefestigung1(), B->GetBefestigung2()})
            Supports<IBefWinkel>(A)->GetWinkelDaten().Auflager_Exentritaet = 0;
        F.Absolute_Masse_Berechnen();
        Supports<IZwischenauflager>(&F)->GetZwischenauflager()->GetPositionen() = {500, 0};
        SchelleSetzen(B, 250.0, 3, Last(1000.0));
        SchelleSetzen(B, 750.0, 3, Last(1000.0));
        Berechnen(2);
        return F;
    }
};
