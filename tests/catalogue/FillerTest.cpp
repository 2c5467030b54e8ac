// The data module's record fillers on the fixture catalogue: each copies its
// dataset's current row and leaves the fields that are not catalogue values.

#include "tests/catalogue/KatalogFixture.h"
#include "platform/KvError.h"
#include "catalogue/UArtikelPool.h"
#include "catalogue/UDBModul.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Opens the data module's queries and tables, lets its fillers copy the current row into a record,
// and compares the record with the fixture catalogue. A test first puts marker values into the
// record, so it can tell fields the filler writes from those that belong to the caller. The
// position of the dataset decides what is copied: a query must be open and on the wanted row
// before its filler is called. The last tests cover the language switch, which reloads texts and
// closes queries, and the country condition used inside the statements.
class FillerTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the catalogue exists before the
    // data module and outlasts it.
    KatalogFixture fixture{KatalogFixture::FixtureDefinitions()};
    TDatMod dm;

    // The expected texts are German, and the statements below name LGArt_D directly.
    void SetUp() override { dm.SetSprache(QStringLiteral("D")); }

    static void open(TKvQuery* q, const QStringList& sql)
    {
        // Closed first, because a test may hand over a query that is already open with another
        // statement.
        q->Close();
        q->SetSQL(sql);
        q->Open();
        // The fillers read the current row, so an empty result would make the comparisons that
        // follow meaningless. The message shows the statement.
        ASSERT_GT(q->RecordCount(), 0) << q->SQLText().toStdString();
    }

    // The rail list statement of the rail dialog in short.
    void openRails()
    {
        // LGArt_D is joined twice: kind 1 gives the article's text by its number, kind 4 the
        // family's text by the family index, cast to characters because the key is text. Lg2.Text
        // stands before Montageschiene.*, so its Bezeichnung wins over the column of the same
        // name.
        open(dm.QuerySchiene,
             {QStringLiteral("Select Lg2.Text as Bezeichnung, Montageschiene.*, Lg.Text as Beschreibung,"),
              QStringLiteral("Material.E_Modul, Material.Schub_Modul_G, Material.Zulaessige_spanung_zug, "
                             "Material.Zulaessige_spannung_druck"),
              QStringLiteral("From \"LGArt_D\" Lg, \"LGArt_D\" Lg2, \"Montageschiene\" Montageschiene, "
                             "\"Material\" Material, \"Familie\" Familie"),
              QStringLiteral("WHERE (Familie.Familien_Index = Montageschiene.Familien_Index) AND (Lg.ArtNrArt = 4) AND"),
              QStringLiteral("(Lg.ArtNr = Cast(Montageschiene.Familien_Index as Char(10))) AND (Lg2.ArtNrArt = 1) AND"),
              QStringLiteral("(Lg2.ArtNr = Montageschiene.ArtNr) AND (Montageschiene.Activ=True) AND"),
              TDatMod::LandFilter(QStringLiteral("Montageschiene"), 1) + QStringLiteral(" and"),
              QStringLiteral("(Montageschiene.MaterialNr = Material.Matrial_Nr) AND"),
              QStringLiteral("(Schiene_ohne_Befestigung = True) AND (Laenge_mm >= 0)")});
    }
};

TEST_F(FillerTest, RailTakesCatalogueValuesAndKeepsItsOwn)
{
    openRails();
    TSchieneDaten s{};
    // Markers for fields that belong to the caller. Laenge and Laenge_mm are separate: the first
    // keeps 1234, the second takes 3000 from the catalogue.
    s.Lage = 1;
    s.Laenge = 1234;
    s.Flags = 5;
    s.Reserviert[3] = 0x77;
    s.Passend_zu[0].Nut = 22;
    s.Passend_zu[0].Dicke = 2.5;
    // Longer than the new text, so that a remainder left behind by the shorter one would show.
    s.Bezeichnung.SetText(QStringLiteral("eine sehr lange alte Bezeichnung, die hinten übersteht"));
    dm.GetSchiene(s);
    EXPECT_EQ(s.ArtNr.Text(), QStringLiteral("71443"));
    EXPECT_EQ(s.Bezeichnung.Text(), QStringLiteral("Schiene 41/41")) << "the article text, not the column";
    EXPECT_EQ(int(s.Laenge_mm), 3000);
    EXPECT_EQ(int(s.Breite), 41);
    EXPECT_EQ(int(s.Nut), 22);
    EXPECT_DOUBLE_EQ(double(s.Dicke), 2.5);
    EXPECT_DOUBLE_EQ(double(s.E_Modul), 210000);
    EXPECT_DOUBLE_EQ(double(s.Zulaessige_spannung_druck), 150);
    EXPECT_GT(double(s.Traegheitsmoment_Y), 0);
    EXPECT_EQ(int(s.Durchgangsloch_max), 13);
    EXPECT_EQ(int(s.Verp_Stueck), 6);
    // untouched
    EXPECT_EQ(s.Lage, 1);
    EXPECT_EQ(int(s.Laenge), 1234);
    EXPECT_EQ(s.Flags, 5);
    EXPECT_EQ(s.Reserviert[3], 0x77);
    EXPECT_EQ(int(s.Passend_zu[0].Nut), 22);
    EXPECT_DOUBLE_EQ(double(s.Passend_zu[0].Dicke), 2.5);
}

TEST_F(FillerTest, AngleOfEitherEndAndItsNumberCheck)
{
    const QStringList sql{QStringLiteral("Select Lg2.Text as Bezeichnung, Montageschiene.* From LGArt_D Lg2, Montageschiene"),
                          QStringLiteral("Where Lg2.ArtNrArt = 1 and Lg2.ArtNr = Montageschiene.ArtNr and"),
                          QStringLiteral("Montageschiene.Ausfuehrung = 2 and Passend_zu_Breite1 = ? and Passend_zu_Hoehe1 = ?")};
    QStringList bound = sql;
    // The replacement starts at the first "= ?" and reaches to the end of the statement, turning
    // both question marks into the named parameters :B and :H that are set in the loop.
    bound.last().replace(QStringLiteral("= ? and Passend_zu_Hoehe1 = ?"), QStringLiteral("= :B and Passend_zu_Hoehe1 = :H"));
    for (TKvQuery* q : {dm.QueryWinkel1, dm.QueryWinkel2}) {
        q->SetSQL(bound);
        q->SetParam(QStringLiteral("B"), 41);
        q->SetParam(QStringLiteral("H"), 41);
        q->Open();
        ASSERT_EQ(q->RecordCount(), 1);
    }
    TWinkelDaten w{};
    w.Vorhanden = true;
    w.Erforderlich = true;
    w.Anordnung = 6;
    w.Schlussart = 1;
    w.ErlaubteSchlussarten = 3;
    // The second argument selects the end, 1 or 2, and with it the query that is read. Both
    // queries hold the same angle here.
    dm.GetWinkel(w, 2);
    EXPECT_EQ(w.ArtNr.Text(), QStringLiteral("79655"));
    EXPECT_DOUBLE_EQ(double(w.Zul_Last_quervers), 3.5);
    EXPECT_EQ(int(w.Auflager_Exentritaet), 25);
    EXPECT_EQ(int(w.Passend_zu[0].Breite), 41);
    // Counting from 0, entries 4 to 6 are indexes 3 to 5, so index 3 is the first indirect fit.
    EXPECT_EQ(int(w.Passend_zu[3].Breite), 38) << "indirect fits are entries 4..6";
    EXPECT_EQ(int(w.Passend_zu[3].Hoehe), 40);
    EXPECT_EQ(int(w.Verp_Stueck), 10);
    EXPECT_TRUE(w.Vorhanden);
    EXPECT_EQ(w.Anordnung, 6);
    EXPECT_EQ(w.Schlussart, 1);
    EXPECT_EQ(w.ErlaubteSchlussarten, 3);

    // The number is checked and refused with an exception; the message repeats the wrong number
    // and the permitted range, and is compared in full.
    try {
        dm.GetWinkel(w, 3);
        FAIL();
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Nummer des Winkels \"3\" ausserhalb des gültigen Bereiches 1..2");
    }
}

TEST_F(FillerTest, ScrewProfilesAreTheFirstFiveRowsAndZerosAfterFewer)
{
    // Sorting by load in descending order puts the strongest row first, so the filler copies 3000
    // as the tensile load. T.Nr gets a name of its own, by which the thread row can be told apart
    // and located.
    auto screwQuery = [this](const QString& artNr) {
        TKvQuery* q = dm.QuerySchraube;
        q->SetSQL({QStringLiteral("Select Lg2.Text as Bezeichnung, Schrauben.*, SchraubeSchiene.*,"),
                   QStringLiteral("T.Gewinde_M, T.Gewinde_Z, T.ScrewPackage, T.Nr as SchraubeGewindeNr"),
                   QStringLiteral("From LGArt_D Lg2, Schrauben, SchraubeSchiene, SchraubeSchelle T"),
                   QStringLiteral("Where Lg2.ArtNrArt = 1 and Lg2.ArtNr = Schrauben.ArtNr and T.ArtNrSchraube = Schrauben.ArtNr"),
                   QStringLiteral("and SchraubeSchiene.ArtNrSchraube = Schrauben.ArtNr and Schrauben.ArtNr = :A"),
                   QStringLiteral("Order by SchraubeSchiene.Zul_Zuglast_N desc")});
        q->SetParam(QStringLiteral("A"), artNr);
        q->Open();
    };
    screwQuery(QStringLiteral("S7"));
    ASSERT_GT(dm.QuerySchraube->RecordCount(), 0);
    TSchraubeDaten s{};
    // With 99 everywhere, an entry the filler skips can be told from one it sets to zero.
    for (auto& p : s.Profile) {
        p.Breite = 99;
        p.Hoehe = 99;
    }
    s.Profile[0].Nut = 7;
    dm.GetSchraube(s);
    EXPECT_EQ(s.ArtNr.Text(), QStringLiteral("S7"));
    EXPECT_EQ(s.Bezeichnung.Text(), QStringLiteral("Mutter sieben"));
    EXPECT_EQ(int(s.SchraubeGewindeNr), 101);
    EXPECT_EQ(int(s.Gewinde_M), 10);
    EXPECT_EQ(s.ScrewPackage.Text(), QStringLiteral("P-S"));
    EXPECT_DOUBLE_EQ(double(s.Zul_Zuglast_N), 3000);
    EXPECT_TRUE(s.Schiebeelement);
    EXPECT_FALSE(s.Gewinde_vorhanden);
    EXPECT_EQ(int(s.Laenge_L1_mm), 8);
    // seven rows: the first five in table order; entry 0 untouched
    const int expected[5][2] = {{41, 41}, {41, 21}, {41, 62}, {38, 40}, {27, 18}};
    // Catalogue profiles start at entry 1, so row i of the table belongs to entry i + 1: the
    // fifth, 27 x 18, lands in entry 5 and rows six and seven are dropped.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(int(s.Profile[i + 1].Breite), expected[i][0]) << i;
        EXPECT_EQ(int(s.Profile[i + 1].Hoehe), expected[i][1]) << i;
    }
    EXPECT_EQ(int(s.Profile[0].Breite), 99);
    EXPECT_EQ(int(s.Profile[0].Nut), 7);

    // Two rows: the rest becomes zero, whatever the record held.
    TKvQuery* q = dm.QuerySchraube;
    // SchraubeSchiene is not joined here, so the statement supplies Zul_Zuglast_N as a constant 0
    // for the filler to read. The profiles still arrive, which shows that they do not depend on
    // that join.
    q->SetSQL({QStringLiteral("Select Lg2.Text as Bezeichnung, Schrauben.*, 0 as Zul_Zuglast_N,"),
               QStringLiteral("T.Gewinde_M, T.Gewinde_Z, T.ScrewPackage, T.Nr as SchraubeGewindeNr"),
               QStringLiteral("From LGArt_D Lg2, Schrauben, SchraubeGewindestab T"),
               QStringLiteral("Where Lg2.ArtNrArt = 1 and Lg2.ArtNr = Schrauben.ArtNr and T.ArtNrSchraube = Schrauben.ArtNr"),
               QStringLiteral("Order by T.Nr")});
    q->Open();
    // The article alone is ambiguous, as S2 has several thread rows, so the thread number is part
    // of the key.
    ASSERT_TRUE(q->Locate(QStringLiteral("ArtNr;SchraubeGewindeNr"), {QStringLiteral("S2"), 2}));
    dm.GetSchraube(s);
    EXPECT_EQ(int(s.SchraubeGewindeNr), 2);
    EXPECT_EQ(int(s.Profile[1].Hoehe), 41);
    EXPECT_EQ(int(s.Profile[2].Hoehe), 62);
    // The record is the one filled for S7, whose entries 3 to 5 held 41 x 62, 38 x 40 and 27 x 18.
    // S2 has two profiles, so these must be overwritten with zeros and not left standing.
    for (int i = 3; i <= 5; ++i) {
        EXPECT_EQ(int(s.Profile[i].Breite), 0);
        EXPECT_EQ(int(s.Profile[i].Hoehe), 0);
    }
}

TEST_F(FillerTest, ThreadSizeFromInchesAndRodFields)
{
    // The order by SortNr matters: the test walks the rows with Next and expects the metric rod,
    // the rod in inches and the pin in that sequence.
    open(dm.QueryGewinde, {QStringLiteral("Select Lg2.Text as Bezeichnung, Gewinde.*, Material.Zulaessige_spanung_zug,"),
                           QStringLiteral("Material.Zulaessige_spannung_druck From LGArt_D Lg2, Gewinde, Material"),
                           QStringLiteral("Where Lg2.ArtNrArt = 1 and Lg2.ArtNr = Gewinde.ArtNr and Gewinde.MaterialNr = Material.Matrial_Nr"),
                           QStringLiteral("Order by Gewinde.SortNr")});
    TGewindestabDaten rod{};
    rod.Laenge = 777;
    dm.GetGewindestange(rod);
    EXPECT_EQ(rod.ArtNr.Text(), QStringLiteral("G10"));
    EXPECT_EQ(int(rod.Gewinde_M), 10);
    EXPECT_EQ(int(rod.Laenge_mm), 2000);
    EXPECT_EQ(int(rod.Laenge), 777);
    EXPECT_DOUBLE_EQ(double(rod.Zulaessige_spanung_zug), 160);
    EXPECT_EQ(int(rod.Verpackung_pro_Stueck), 25);
    TScrewPackageAnchor anchor{};
    // Reads the same current row as the rod filler, so both must be called before the query moves
    // on.
    dm.GetScrewPackageAnchor(anchor);
    EXPECT_EQ(anchor.Text(), QStringLiteral("P-S"));

    dm.QueryGewinde->Next();
    dm.GetGewindestange(rod);
    // The size in inches is converted and then rounded to a whole number: 0.375 x 25.4 = 9.525
    // becomes 10.
    EXPECT_EQ(int(rod.Gewinde_M), 10) << "0.375 inch = 9.525 mm";

    dm.QueryGewinde->Next();
    TGewindestiftDaten pin{};
    // Pins come from the same query as rods; the caller picks the filler that suits the row. Here
    // 0.5 x 25.4 = 12.7 becomes 13.
    dm.GetGewindestift(pin);
    EXPECT_EQ(pin.ArtNr.Text(), QStringLiteral("P12"));
    EXPECT_EQ(int(pin.Gewinde_M), 13) << "0.5 inch = 12.7 mm";
    EXPECT_EQ(int(pin.Laenge_mm), 60);
    EXPECT_EQ(int(pin.Verpackung_pro_Stueck), 100);
}

TEST_F(FillerTest, PipeWeightFollowsTheWaterFlag)
{
    open(dm.QueryRohreHersteller,
         {QStringLiteral("Select Distinct Lg.Text as HerstellerLg, Rohre.Hersteller as HerstellerD"),
          QStringLiteral("From \"LGArt_D\" Lg, \"Rohre\" Rohre Where (Rohre.Activ = True) AND ")
              + TDatMod::LandFilter(QStringLiteral("Rohre"), 1),
          QStringLiteral(" AND (Lg.ArtNrArt = 5) AND (Lg.ArtNr = Cast(Rohre.ArtNr as Char(10)))")});
    // No value is set for :HerstellerD. It comes from the maker query's column of that name, so
    // that query has to be open first and must keep the alias.
    open(dm.QueryRohre, {QStringLiteral("Select Lg.Text as HerstellerLG, Rohre.* From \"LGArt_D\" Lg, \"Rohre\" Rohre"),
                         QStringLiteral("Where (Rohre.Hersteller=:HerstellerD) AND (Lg.ArtNrArt = 5) AND"),
                         QStringLiteral("(Lg.ArtNr = Cast(Rohre.ArtNr as Char(10))) order by Rohre.SortNr")});
    // Two records from the same row, differing in the water flag, which the caller sets before the
    // call because the filler reads it.
    TRohrDaten full{}, empty{};
    full.Wassergefuellt = true;
    full.Rohrgroesse.SetText(QStringLiteral("DN 50"));
    dm.GetRohr(full);
    dm.GetRohr(empty);
    EXPECT_EQ(int(full.ArtNr), 100001);
    EXPECT_EQ(full.HerstellerLg.Text(), QStringLiteral("Stahlrohr"));
    EXPECT_EQ(full.Hersteller.Text(), QStringLiteral("Stahl"));
    EXPECT_EQ(full.Rohrgroesse.Text(), QStringLiteral("DN 50"));
    EXPECT_DOUBLE_EQ(double(full.Aussendurchmesser_mm), 60.3);
    // Outer diameter less two walls: 60.3 - 2 x 3.6 = 53.1.
    EXPECT_NEAR(double(full.Innendurchmesser_mm), 53.1, 1e-9);
    EXPECT_EQ(int(full.Nennweite_DN), 50);
    EXPECT_DOUBLE_EQ(double(full.Stuetzeweite_Katalog_m), 4.0);
    // 60.3 x 3.6 steel: 5.034 kg/m empty, water 2.2145 kg/m
    EXPECT_NEAR(double(empty.Rohrgewicht), 5.0339, 1e-3);
    // The flag adds the water to the pipe weight, 5.0339 + 2.2145 = 7.2484 kg/m. The water weight
    // itself is reported for the empty pipe too.
    EXPECT_NEAR(double(full.Rohrgewicht), 5.0339 + 2.2145, 1e-3);
    EXPECT_DOUBLE_EQ(double(full.Wassergewicht), double(empty.Wassergewicht));
    EXPECT_NEAR(double(full.Wassergewicht), 2.2145, 1e-3);
}

TEST_F(FillerTest, ClampAndInsulation)
{
    open(dm.QueryRohrschelle, {QStringLiteral("Select Lg2.Text as Bezeichnung, Schelle.* From LGArt_D Lg2, Schelle"),
                               QStringLiteral("Where Lg2.ArtNrArt = 1 and Lg2.ArtNr = Schelle.ArtNr")});
    TRohrschelleDaten c{};
    c.Reserviert[0] = 9;
    dm.GetRohrschelle(c);
    EXPECT_EQ(c.ArtNr.Text(), QStringLiteral("73001"));
    EXPECT_EQ(c.Bezeichnung.Text(), QStringLiteral("Schelle 59-64"));
    EXPECT_DOUBLE_EQ(double(c.I_Rohrdurchmesser_min), 59);
    EXPECT_EQ(int(c.Anschlussgewinde2_M), 10);
    EXPECT_EQ(c.Verschlussschraube_M.Text().size(), 20) << "cut to the field's width";
    EXPECT_EQ(int(c.Verpackung_Stueck), 50);
    EXPECT_DOUBLE_EQ(double(c.Nutzlast_zentr_Zug), 1500);
    EXPECT_EQ(c.Reserviert[0], 9);

    dm.TableDaemmung->Open();
    dm.TableDaemmungDicke->Open();
    // Moves to the second insulation. The thickness table is its detail and moves along, so its
    // first row is now 40.
    dm.TableDaemmung->Next();
    TDaemmungDaten d{};
    d.Vorhanden = true;
    d.Gewicht = 1.5;
    // A marker: GetDaemmung must leave the thickness at 99, as it is copied by the separate call
    // to GetDaemmungDicke.
    d.Daemmdicke = 99;
    dm.GetDaemmung(d);
    EXPECT_EQ(int(d.ArtNr), 2);
    EXPECT_EQ(d.Material.Text(), QStringLiteral("Mineralwolle"));
    EXPECT_DOUBLE_EQ(double(d.Mindestrohdichte), 90);
    EXPECT_EQ(int(d.Daemmdicke), 99);
    EXPECT_DOUBLE_EQ(double(d.Gewicht), 1.5);
    dm.GetDaemmungDicke(d);
    EXPECT_EQ(int(d.Daemmdicke), 40) << "the thickness table follows the insulation row";
    EXPECT_TRUE(d.Vorhanden);
}

TEST_F(FillerTest, LanguageSwitchReloadsTextsAndTables)
{
    // Any statement will do; the query has to be open so that the language switch can be seen to
    // close it.
    dm.QueryRohreHersteller->SetSQL(QStringLiteral("Select 1"));
    dm.QueryRohreHersteller->Open();
    // The pointer is kept across both language changes: the pool replaces the text inside the same
    // article object, so holders of the pointer see the new language.
    TArtikel* nut = dm.ArtikelPool()->FindArtikel(QStringLiteral("90010"), 3);
    ASSERT_NE(nut, nullptr);
    EXPECT_EQ(nut->Text, QStringLiteral("Mutter M10"));
    dm.SetSprache(QStringLiteral("GB"));
    EXPECT_EQ(nut->Text, QStringLiteral("Nut M10"));
    EXPECT_EQ(dm.LgArtTableName(), QStringLiteral("LGArt_GB"));
    EXPECT_EQ(dm.TextTableName(), QStringLiteral("Text_GB"));
    EXPECT_TRUE(dm.TableLgArtikel->Active());
    EXPECT_EQ(dm.TableLgArtikel->TableName(), QStringLiteral("LGArt_GB"));
    EXPECT_FALSE(dm.QueryRohreHersteller->Active());
    // The extension is dropped from the name, and setting the table by itself reloads the article
    // texts without a call to SetSprache.
    dm.SetLgArtTableName(QStringLiteral("LGArt_D.DB"));
    EXPECT_EQ(dm.LgArtTableName(), QStringLiteral("LGArt_D"));
    EXPECT_EQ(nut->Text, QStringLiteral("Mutter M10"));
}

TEST(LandFilter, CountryLettersAndTheFallback)
{
    // The first argument goes in front of the column as given, so it must be the table name or
    // alias that the surrounding statement uses.
    EXPECT_EQ(TDatMod::LandFilter(QStringLiteral("Schelle"), 13), QStringLiteral("(Schelle.Available_in_ch = True)"));
    EXPECT_EQ(TDatMod::LandFilter(QStringLiteral("R"), 2), QStringLiteral("(R.Available_in_gb = True)"));
    // 0 and 14 lie just outside the numbers with letters of their own, as 13 still gives "ch".
    // Such values fall back to "d" and raise no error.
    for (int land : {0, 14, -1, 255})
        EXPECT_EQ(TDatMod::LandFilter(QStringLiteral("R"), land), QStringLiteral("(R.Available_in_d = True)")) << land;
}

} // namespace
