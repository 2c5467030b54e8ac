#pragma once
// Result pages of new routes made through the new-route path on the shipped
// catalogue: the report's program folder, the data module, the structure
// fakes and a project; Neu makes a route, Rechnen calculates it as a
// refresh does.

#include "tests/support/NeueTrasseUmgebung.h"
#include "tests/catalogue/KatalogFixture.h"
#include "tests/fixings/StrukturUmgebung.h"
#include "tests/report/ReportUmgebung.h"
#include "catalogue/UDBModul.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UZeichnungNeueTrasse.h"

#include <gtest/gtest.h>

namespace kvtest {

class NeueTrasseBericht : public reporttest::ReportTest {
protected:
    ShippedKatalog katalog;
    TDatMod dm;
    FakeHost Host;
    FakeAnfragen Anfragen;
    TProjekt Projekt{nullptr};

    void SetUp() override
    {
        reporttest::ReportTest::SetUp();
        SetZeichnungsHost(&Host);
        IStrukturAnfragen::SetInstance(&Anfragen);
        kvtest::DatenmodulEinrichten(dm);
    }
    void TearDown() override
    {
        kvtest::DatenmodulLoesen();
        SetZeichnungsHost(nullptr);
        IStrukturAnfragen::SetInstance(nullptr);
        reporttest::ReportTest::TearDown();
    }

    TTrasse& Neu(TMontageArt Art)
    {
        const TNeueTrasseVorgaben V = kvtest::NeueTrasseVorgaben();
        TTrasse* T = NeueTrasseAnlegen(Projekt, Art, QStringLiteral("T%1").arg(Art), QString(), V);
        EXPECT_NE(T, nullptr);
        return *T;
    }
    static void Rechnen(TTrasse& T)
    {
        TTrasseRechner(*TrassenWurzel(T), T.GetMontageArt(), T.Ergebnis).Berechnen();
        T.SetBerechnet(true);
    }
};

}  // namespace kvtest
