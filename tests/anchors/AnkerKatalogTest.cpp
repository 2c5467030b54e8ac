// Reading the anchor table of a catalogue built by the generator.

#include "tests/catalogue/KatalogFixture.h"
#include "catalogue/UAnkerPool.h"

#include <gtest/gtest.h>

// The rows stand as B, A, C with SortNr 2, 1, 1. A is inactive and drops out, and C comes before
// B, which neither file order nor article number would give. B and C have no "Activ" entry, so a
// missing one counts as active.
TEST(AnkerKatalog, LiestAktiveAnkerInSortierfolge)
{
    // Declared first and therefore destroyed last, so the folder outlives the fixture and the
    // pool.
    QTemporaryDir defs;
    const QString dir = KatalogFixture::WriteDefinitions(defs, {{"zeilen.json", R"({"rows": {
  "Anker": [
    {"ArtNr": "B-ZWEITER", "Bezeichnung": "Anker M12", "SortNr": 2, "Anschlussgewinde": 12,
     "Nutzlaenge": 25, "N_Rks_kN": 30, "Gamma_Ms_N": 1.4, "N_Rkp_kN": 12, "Gamma_Mp": 1.5,
     "N0_Rkc_kN": 20, "Gamma_Mc": 1.5, "S_min_mm": 60, "H_eff_mm": 70, "V_Rks_kN": 16,
     "Gamma_Ms_Q": 1.25, "K": 2, "Gamma_Mcp": 1.5, "Gewindebefestigung": true},
    {"ArtNr": "A-INAKTIV", "Bezeichnung": "Alt", "SortNr": 1, "Activ": false},
    {"ArtNr": "C-ERSTER-LANG", "Bezeichnung": "Anker M8", "SortNr": 1, "Anschlussgewinde": 8,
     "Nutzlaenge": 15, "Winkelbefestigung": true}
  ]
}})"}});
    KatalogFixture katalog(dir);
    TAnkerPool P(QStringLiteral("KolvantiData"));
    EXPECT_EQ(P.DatabaseName(), QStringLiteral("KolvantiData"));
    ASSERT_EQ(P.Count(), 2);
    EXPECT_EQ(P.Items(0)->ArtNr, QStringLiteral("C-ERSTER-L"));     // cut to 10 characters
    EXPECT_TRUE(P.Items(0)->Winkelbefestigung);
    // Absent from this row of the table, so a missing flag reads as false.
    EXPECT_FALSE(P.Items(0)->Gewindebefestigung);

    const TAnker* b = P.Items(1);
    // Each anchor points back to the pool that holds it.
    EXPECT_EQ(b->Pool, &P);
    EXPECT_EQ(b->ArtNr, QStringLiteral("B-ZWEITER"));
    EXPECT_EQ(b->Bezeichnung, QStringLiteral("Anker M12"));
    EXPECT_EQ(b->Anschlussgewinde, 12);
    EXPECT_EQ(b->Nutzlaenge, 25);
    // Figures arrive unconverted, in the unit their field name carries: 30 stays 30.
    EXPECT_DOUBLE_EQ(b->N_Rks_kN, 30);
    EXPECT_DOUBLE_EQ(b->Gamma_Ms_N, 1.4);
    EXPECT_DOUBLE_EQ(b->N_Rkp_kN, 12);
    EXPECT_DOUBLE_EQ(b->Gamma_Mp, 1.5);
    EXPECT_DOUBLE_EQ(b->N0_Rkc_kN, 20);
    EXPECT_DOUBLE_EQ(b->Gamma_Mc, 1.5);
    EXPECT_DOUBLE_EQ(b->S_min_mm, 60);
    EXPECT_DOUBLE_EQ(b->H_eff_mm, 70);
    EXPECT_DOUBLE_EQ(b->V_Rks_kN, 16);
    EXPECT_DOUBLE_EQ(b->Gamma_Ms_Q, 1.25);
    EXPECT_DOUBLE_EQ(b->K, 2);
    EXPECT_DOUBLE_EQ(b->Gamma_Mcp, 1.5);
    EXPECT_TRUE(b->Gewindebefestigung);
    EXPECT_FALSE(b->Winkelbefestigung);
}

TEST(AnkerKatalog, AusgelieferterKatalogGibtGeeigneteAnker)
{
    ShippedKatalog katalog;
    TAnkerPool P(QStringLiteral("KolvantiData"));
    P.SetAbstand(150);
    // With an empty pool the loop below would check nothing and the test would still pass.
    ASSERT_GT(P.Count(), 0);
    // Every shipped anchor carries usable resistances: unloaded, each passes.
    for (int i = 0; i < P.Count(); ++i) {
        // The article number is printed on failure, and the loop goes on to the remaining anchors.
        EXPECT_TRUE(P.Items(i)->NachweisOK()) << P.Items(i)->ArtNr.toStdString();
        EXPECT_GT(P.Items(i)->NRd(0), 0) << P.Items(i)->ArtNr.toStdString();
    }
}
