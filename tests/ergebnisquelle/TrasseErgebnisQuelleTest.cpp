// The route's result source: new routes made through the new-route path on
// the shipped catalogue, calculated as a refresh does, and read by the
// result pages through TTrasseErgebnisQuelle. The page values are checked
// against hand calculations of a simply supported beam.

#include "tests/support/NeueTrasseUmgebung.h"
#include "tests/catalogue/KatalogFixture.h"
#include "tests/fixings/StrukturUmgebung.h"
#include "tests/report/ReportUmgebung.h"
#include "catalogue/UDBModul.h"
#include "catalogue/SchienenAuswahl.h"
#include "frame/KatalogOhneAnzeige.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseErgebnisQuelle.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "model/UInterfaces.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>

namespace {

class TrasseErgebnisQuelle : public reporttest::ReportTest {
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

// A suspended rail frame with one pipe of P = 600 N in the middle of its
// beam: the statics page of the beam and its end connections carry the
// values of a simply supported beam of span L under P and its own weight q.
TEST_F(TrasseErgebnisQuelle, BeamPagesOfANewFrameAgreeWithTheHandCalculation)
{
    Neu(0);  // a second route, so that the index of the one under test is 1
    TTrasse& T = Neu(0);
    TBasicBefestigung* Root = TrassenWurzel(T);
    TTraeger* B = Root->GetTraeger(0);
    const TSchieneDaten& S = B->GetSchieneDaten();
    const double q = S.Eigengewicht_m * 10.0 / (S.Laenge_mm / 1000.0);  // N/m
    const double L = S.Laenge / 1000.0;  // m: the beam's angles sit at its ends (support distance < 0)
    ASSERT_LT(Root->GetAuflagerAbstand(), 0.0);
    const double P = 600.0;
    TRohrbefestigungDaten D = Rohrdaten();
    D.Last = P;
    SchelleSetzen(B, L * 500.0, 2, D);
    Rechnen(T);

    TTrasseErgebnisQuelle Q(T);
    EXPECT_EQ(Q.TrassenIndex(), 1);
    EXPECT_EQ(&Q.Ergebnis(), &T.Ergebnis);
    EXPECT_EQ(Q.TraegerSchiene(0), &S);
    EXPECT_DOUBLE_EQ(Q.AuflagerAbstand(), Root->GetAuflagerAbstand());
    EXPECT_FALSE(Q.TraegerHatZwischenauflager(0));
    EXPECT_TRUE(Q.ZwischenauflagerListe().empty());
    Projekt.DurchbiegSchiene = 1.0 / 300;
    EXPECT_DOUBLE_EQ(Q.DurchbiegSchiene(), 1.0 / 300);

    const double Mmax = P * L / 4.0 + q * L * L / 8.0;  // N·m at mid-span
    const double R = P / 2.0 + q * L / 2.0;             // N at each end
    THTMLErgebnis E(Q, Q.TrassenIndex());
    E.SetTraeger(0);
    E.WritePage(ErgebnistypStatik);
    EXPECT_NEAR(E.MaxMoment, Mmax, 0.01 * Mmax);
    ASSERT_EQ(E.Anschluesse.size(), 2u);
    for (const TAnschlussNachweis& A : E.Anschluesse) {
        EXPECT_NE(A.Winkel, nullptr);
        EXPECT_EQ(A.Klaue, nullptr);
        EXPECT_NEAR(A.LastQuer, R, 0.01 * R);
        EXPECT_GT(A.ZulQuer, 0.0);
    }
    // the page files are named by the route's index: "  1_t0_Statik.htm"
    EXPECT_TRUE(QFileInfo::exists(HtmlDir() + QStringLiteral("  1_t0_Statik.htm")));
    const QString Seite = Lies(HtmlDir() + QStringLiteral("  1_t0_Statik.htm"));
    EXPECT_TRUE(Seite.contains(QStringLiteral("Beam 1"))) << Seite.left(400).toStdString();
    // The second support lies at the end of the beam as calculated, L from
    // the first, on the statics page and on the fixing page alike (not L
    // plus the post's width, where the angles' outer posts stand).
    const QString Ende = QStringLiteral("<tr><td>%1</td>").arg(ErgebnisZahl(L, 2));
    EXPECT_TRUE(Seite.contains(Ende)) << Ende.toStdString();
    const QString Befestigung = E.HtmlBefestigung()->Text();
    EXPECT_EQ(Befestigung.count(Ende), 1) << Befestigung.toStdString();
    EXPECT_FALSE(Befestigung.contains(QStringLiteral("<tr><td>%1</td>").arg(ErgebnisZahl(L - 2 * Root->GetAuflagerAbstand() / 1000.0, 2))));

    // the posts: the frame's rail with its angle connection
    EXPECT_EQ(Q.StielSchiene(), &Supports<IBefSchiene>(Root)->GetSchieneDaten());
    EXPECT_EQ(Q.StielGewindestab(), nullptr);
    const auto Stiel = Q.StielAnschluesse(0);
    ASSERT_EQ(Stiel.size(), 1u);
    EXPECT_NE(Stiel[0].Winkel, nullptr);
    E.SetStiel(0);
    E.WritePage(ErgebnistypSystem);
}

// The posts' records by kind of fixing: a rail frame stands on rails, a
// threaded-rod frame on rods (its rod also holds intermediate supports), a
// wall bracket has neither.
TEST_F(TrasseErgebnisQuelle, PostRecordsFollowTheKindOfFixing)
{
    struct Fall {
        TMontageArt Art;
        bool Schiene;
        bool Stab;
        std::size_t StielAnschluesse;
    };
    for (const Fall& f : {Fall{0, true, false, 1}, Fall{3, false, true, 0}, Fall{8, false, false, 0}}) {
        SCOPED_TRACE(int(f.Art));
        TTrasse& T = Neu(f.Art);
        Rechnen(T);
        TTrasseErgebnisQuelle Q(T);
        EXPECT_EQ(Q.StielSchiene() != nullptr, f.Schiene);
        EXPECT_EQ(Q.StielGewindestab() != nullptr, f.Stab);
        EXPECT_EQ(Q.StielAnschluesse(0).size(), f.StielAnschluesse);
        if (f.Stab) {
            EXPECT_EQ(Q.ZwischenauflagerGewindestab(), Q.StielGewindestab());
        }
        EXPECT_TRUE(Q.HatZwischenauflagerInterface());
        // every beam page of the default route can be written
        THTMLErgebnis E(Q, Q.TrassenIndex());
        E.SetTraeger(0);
        EXPECT_NO_THROW(E.WritePage(ErgebnistypSystem));
    }
}

TEST_F(TrasseErgebnisQuelle, AMissingBeamOrFixingIsAnError)
{
    TTrasse& T = Neu(0);
    Rechnen(T);
    TTrasseErgebnisQuelle Q(T);
    try {
        Q.TraegerSchiene(3);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Listenindex überschreitet das Maximum");
    }
    TTrasse Leer(nullptr, &Projekt);
    TTrasseErgebnisQuelle Ohne(Leer);
    EXPECT_THROW(Ohne.StielSchiene(), std::exception);
    EXPECT_EQ(Ohne.TrassenIndex(), 0);  // not in the project's list
}

}  // namespace
