// The anchor page on its own, over the shipped catalogue's anchors: its
// messages without a route and without a fitting anchor, and a load that is
// not a number, which every anchor fails and which reads "-".

#include "tests/catalogue/KatalogFixture.h"

#include "base/Sprachauswahl.h"
#include "base/ui/StartForm.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UDBModul.h"
#include "catalogue/ui/UAnker.h"

#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>

namespace {

class AnkerSeite : public ::testing::Test {
protected:
    ShippedKatalog katalog;
    TDatMod dm;
    TFormAnker seite;
    QWidget tab;  // the route page's anchor tab

    void SetUp() override
    {
        DatMod = &dm;
        DockInto(seite.PanelAnker, &tab);
        tab.resize(600, 400);
        tab.show();
    }
    void TearDown() override { DatMod = nullptr; }

    // A symmetric pair of anchors 100 mm apart on a part whose clamping
    // thickness fits the first anchor of the catalogue; loads as given.
    TFormAnker::TKonfiguration Konfiguration(double N, double M, int KlemmdickeZusatz = 0)
    {
        return [N, M, KlemmdickeZusatz](TAnkerPool& P) {
            const TAnker* erster = P.Items(0);
            P.SetAnkertyp(0);
            P.SetAbstand(100);
            P.SetDurchgangslochMax(30);
            P.SetKlemmdicke(qint16(erster->Nutzlaenge - 1 + KlemmdickeZusatz));
            for (int k = 0; k < AnkerstellenAnzahl; ++k) {
                P.SetN(k, 0.0);
                P.SetM(k, 0.0);
                P.SetV(k, 0.0);
            }
            P.SetN(0, N);
            P.SetM(0, M);
            return true;
        };
    }
};

TEST_F(AnkerSeite, WithoutARouteOrAFittingAnchorTheListGivesWayToAMessage)
{
    seite.RefreshAnker();
    EXPECT_TRUE(seite.PanelCaption->isVisible());
    EXPECT_FALSE(seite.StringGridAnker->isVisible());
    EXPECT_FALSE(seite.ToolBar->isVisible());
    EXPECT_EQ(seite.PanelCaption->text(), GetText(723));

    // a clamping thickness beyond every anchor's usable length
    seite.SetKonfiguration(Konfiguration(1000.0, 0.0, 10000));
    seite.RefreshAnker();
    EXPECT_TRUE(seite.PanelCaption->isVisible());
    EXPECT_FALSE(seite.StringGridAnker->isVisible());
    EXPECT_EQ(seite.PanelCaption->text(), GetText(724));
    EXPECT_EQ(seite.LabelText(), GetText(722) + QStringLiteral(":     0 x <IMG src=\"idx:0\">     0 x <IMG src=\"idx:1\">"));

    // fitting anchors: the list, each anchor under its article number
    seite.SetKonfiguration(Konfiguration(1000.0, 0.0));
    seite.RefreshAnker();
    EXPECT_FALSE(seite.PanelCaption->isVisible());
    ASSERT_TRUE(seite.StringGridAnker->isVisible());
    const int S = dm.AnkerPool()->Count(AnkerFilterGeeignet);
    ASSERT_GT(S, 0);
    EXPECT_EQ(seite.StringGridAnker->rowCount(), S);
    EXPECT_EQ(seite.StringGridAnker->item(0, 0)->text(), dm.AnkerPool()->Items(0)->ArtNr);
}

TEST_F(AnkerSeite, ALoadThatIsNotANumberFailsEveryAnchorAndReadsADash)
{
    for (double N : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(N);
        seite.SetKonfiguration(Konfiguration(N, 0.0));
        seite.RefreshAnker();
        const int S = seite.StringGridAnker->rowCount();
        ASSERT_GT(S, 0);
        for (int r = 0; r < S; ++r) {
            EXPECT_EQ(seite.StringGridAnker->item(r, 2)->text(), QStringLiteral("-"));
            EXPECT_FALSE(seite.StringGridAnker->item(r, 3)->data(Qt::UserRole).toBool());
        }
        EXPECT_EQ(seite.LabelText(), GetText(722) + QStringLiteral(":     0 x <IMG src=\"idx:0\">     %1 x <IMG src=\"idx:1\">").arg(S));
    }
}

}  // namespace
