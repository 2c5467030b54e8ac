// Consistency of the shipped catalogue: every reference resolves, every listed
// article has its texts, each rail profile finds an angle, a screw and a claw,
// each rod thread an anchor; the data module loads it, and the selections of
// the dialogs run on it without an ambiguous column.

#include "tests/catalogue/KatalogFixture.h"
#include "platform/KvDataset.h"
#include "catalogue/UArtikelPool.h"
#include "catalogue/UDBModul.h"
#include "catalogue/Spannungsquerschnitt.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Runs SQL against the catalogue in the program folder and judges it mainly by what the statements
// return. Consistency checks select the offending rows, so an empty result is a pass and a failure
// prints the article numbers to look up. Other checks expect at least one matching row, or an
// exact number that has to be adapted when the catalogue grows. The last tests go through TDatMod,
// which reads the same alias as the plain queries.
const QString kDb = QStringLiteral("KolvantiData");

// Gives each test the alias on the program's catalogue, with user data kept in a temporary folder,
// and two helpers for running statements. The alias exists before the test body starts, so a
// TDatMod created there can already use it.
class ShippedCatalogue : public ::testing::Test {
protected:
    ShippedKatalog katalog;

    // The rows of a statement as "a|b|c" texts.
    static QStringList rows(const QString& sql)
    {
        TKvQuery q;
        q.SetDatabaseName(kDb);
        q.SetSQL(sql);
        q.Open();
        QStringList out;
        // Cells are fetched by position, so their order in the text is the column order of the
        // Select; tests that split a row or compare its beginning rely on this. An empty result
        // gives an empty list.
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            // RecNo counts rows from 1 while Value expects an index from 0, hence the - 1.
            for (int c = 0; c < q.FieldNames().size(); ++c)
                cells << q.Value(q.RecNo() - 1, c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static int count(const QString& sql) { return rows(sql).size(); }
};

TEST_F(ShippedCatalogue, IsBuiltIntoTheProgramFolder)
{
    EXPECT_TRUE(QFileInfo::exists(ShippedKatalog::CatalogueFile()));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KV_PROGRAM_DIR "/Data/README")));
    // Each language has its own set of three text tables, and a missing one would only show up
    // once that language is chosen.
    for (const char* t : {"LG01_D", "LG01_GB", "LGArt_D", "LGArt_GB", "Text_D", "Text_GB"})
        EXPECT_TRUE(KvDatabase::TableExists(kDb, QString::fromLatin1(t))) << t;
    EXPECT_GT(count(QStringLiteral("Select Nr From LG01_GB")), 100);
}

TEST_F(ShippedCatalogue, EveryReferenceResolves)
{
    // Pairs of a label and a statement that selects references without a target. Package contents
    // are matched by number and kind together, because the number alone does not identify a master
    // article. The rod check leaves out rows with PassArtikel = True, which need no anchor-nut
    // package of their own. Families are collected from four tables first and then checked once. A
    // new reference column needs an entry here to be covered.
    const char* const orphans[][2] = {
        {"screw package of a rail and angle",
         "Select ArtNr From ScrewPackage s Where not exists (Select 1 From ArtNoReference r Where r.ArtNrX = s.ArtNr)"},
        {"rail of a screw package",
         "Select ArtNrSchiene From ScrewPackage s Where not exists (Select 1 From Montageschiene m Where m.ArtNr = s.ArtNrSchiene)"},
        {"angle of a screw package",
         "Select ArtNrWinkel From ScrewPackage s Where not exists (Select 1 From Montageschiene m Where m.ArtNr = s.ArtNrWinkel)"},
        {"claw package",
         "Select ScrewPackage From SchraubeGewindestab s Where not exists (Select 1 From ArtNoReference r Where r.ArtNrX = s.ScrewPackage)"},
        {"clamp screw package",
         "Select ScrewPackage From SchraubeSchelle s Where not exists (Select 1 From ArtNoReference r Where r.ArtNrX = s.ScrewPackage)"},
        {"anchor-nut package of a rod",
         "Select ArtNr From Gewinde g Where g.PassArtikel = False and not exists (Select 1 From ArtNoReference r Where r.ArtNrX = g.ScrewPackageAnchor)"},
        {"anchor package",
         "Select ArtNrScrewPackage From AnkerPackage a Where not exists (Select 1 From ArtNoReference r Where r.ArtNrX = a.ArtNrScrewPackage)"},
        {"anchor of an anchor package",
         "Select ArtNrAnker From AnkerPackage a Where not exists (Select 1 From Anker k Where k.ArtNr = a.ArtNrAnker)"},
        {"part of an anchor package",
         "Select ArtNrSchieneWinkel From AnkerPackage a Where not exists (Select 1 From Montageschiene m Where m.ArtNr = a.ArtNrSchieneWinkel)"},
        {"package content",
         "Select NeedArtNrY From ArtNoReference r Where not exists (Select 1 From MasterArtNo m Where m.ArtNr = r.NeedArtNrY and m.ArtNrArt = r.NeedArtNrYArt)"},
        {"screw of a rail row", "Select ArtNrSchraube From SchraubeSchiene s Where not exists (Select 1 From Schrauben x Where x.ArtNr = s.ArtNrSchraube)"},
        {"screw of a thread row", "Select ArtNrSchraube From SchraubeSchelle s Where not exists (Select 1 From Schrauben x Where x.ArtNr = s.ArtNrSchraube)"},
        {"claw of a thread row", "Select ArtNrSchraube From SchraubeGewindestab s Where not exists (Select 1 From Schrauben x Where x.ArtNr = s.ArtNrSchraube)"},
        {"material", "Select ArtNr From Montageschiene m Where not exists (Select 1 From Material x Where x.Matrial_Nr = m.MaterialNr) Union All "
                     "Select ArtNr From Gewinde g Where not exists (Select 1 From Material x Where x.Matrial_Nr = g.MaterialNr)"},
        {"family", "Select Familien_Index From (Select Familien_Index From Montageschiene Union All Select Familien_Index From Gewinde "
                   "Union All Select Familien_Index From Schrauben Union All Select Familien_Index From Schelle) a "
                   "Where not exists (Select 1 From Familie f Where f.Familien_Index = a.Familien_Index)"},
        {"insulation thicknesses", "Select ArtNr From Daemmung d Where not exists (Select 1 From DaemmungDicke t Where t.SerieNr = d.Dicke_SerieNr)"},
    };
    // Comparing with an empty list instead of a count makes a failure print the unresolved
    // numbers, with the label telling which link is broken.
    for (const auto& o : orphans)
        EXPECT_EQ(rows(QString::fromLatin1(o[1])), QStringList()) << o[0];
}

// The text tables hold several kinds of text under one number column, told apart by ArtNrArt: 1
// for articles, 4 for families and 5 for pipe makers. Each statement fixes the kind, since a text
// of another kind under the same number would otherwise hide a gap.
TEST_F(ShippedCatalogue, EveryListedArticleHasItsTextsInBothLanguages)
{
    for (const char* lang : {"LGArt_D", "LGArt_GB"}) {
        const QString lg = QString::fromLatin1(lang);
        for (const char* table : {"Montageschiene", "Gewinde", "Schrauben", "Schelle"}) {
            const QString t = QString::fromLatin1(table);
            // Only active articles need a text, and an empty one counts as missing.
            EXPECT_EQ(rows("Select ArtNr From " + t + " a Where a.Activ = True and not exists (Select 1 From " + lg
                           + " l Where l.ArtNrArt = 1 and l.ArtNr = a.ArtNr and l.Text <> '')"),
                      QStringList())
                << table << " " << lang;
            // Family numbers are integers but the text key is a character column, so the number is
            // cast before the comparison. Inactive articles are included here: their family must
            // have a text as well.
            EXPECT_EQ(rows("Select Distinct Familien_Index From " + t + " a Where not exists (Select 1 From " + lg
                           + " l Where l.ArtNrArt = 4 and l.ArtNr = Cast(a.Familien_Index as Char(10)))"),
                      QStringList())
                << "family texts of " << table << " " << lang;
        }
        EXPECT_EQ(rows("Select ArtNr From Rohre a Where not exists (Select 1 From " + lg
                       + " l Where l.ArtNrArt = 5 and l.ArtNr = Cast(a.ArtNr as Char(10)))"),
                  QStringList())
            << "pipe makers " << lang;
        // Master articles bring their own kind, so it is compared row by row instead of being
        // fixed.
        EXPECT_EQ(rows("Select ArtNr From MasterArtNo a Where not exists (Select 1 From " + lg
                       + " l Where l.ArtNrArt = a.ArtNrArt and l.ArtNr = a.ArtNr)"),
                  QStringList())
            << "master articles " << lang;
    }
}

TEST_F(ShippedCatalogue, EveryRailProfileHasAnglesScrewsAndClaws)
{
    // A profile is a distinct combination of width, height and largest through hole. Two rails
    // with equal outer size but different holes would count as two profiles, because the hole
    // limits which claw threads fit.
    const QStringList profiles = rows(QStringLiteral(
        "Select Distinct Breite, Hoehe, Durchgangsloch_max From Montageschiene Where Schiene_ohne_Befestigung = True "
        "and Befestigung_winkel = False and Befestigung_normal = False"));
    // Without a fixed number, an empty result would skip the loop and the test would pass without
    // checking anything.
    ASSERT_EQ(profiles.size(), 5);
    for (const QString& p : profiles) {
        // The order follows the Select above: width, height, hole. The texts go back into SQL as
        // number literals.
        const QStringList v = p.split(QLatin1Char('|'));
        const QString b = v[0], h = v[1], loch = v[2];
        // An article can name up to three rail sizes, and width and height must match within the
        // same pair: an article for 41/21 and 27/41 does not fit a 41/41 rail. The outer brackets
        // keep the ors together when the condition is joined to others with and.
        const QString fits = "((Passend_zu_Breite1=" + b + " and Passend_zu_Hoehe1=" + h + ") or (Passend_zu_Breite2=" + b
                           + " and Passend_zu_Hoehe2=" + h + ") or (Passend_zu_Breite3=" + b + " and Passend_zu_Hoehe3=" + h + "))";
        // Each profile needs both an angle fastening and a normal one, so the two flags are
        // checked separately; one article of either kind would not be enough.
        for (const char* kind : {"Befestigung_winkel", "Befestigung_normal"})
            EXPECT_GT(count("Select ArtNr From Montageschiene Where Schiene_ohne_Befestigung = False and Ausfuehrung = 2 and "
                            + QString::fromLatin1(kind) + " = True and Activ = True and " + fits),
                      0)
                << kind << " for " << p.toStdString();
        // A fragment for use inside exists(). It refers to the outer table by the alias s, so each
        // statement that uses it has to name Schrauben that way.
        const QString onRail = "Select 1 From SchraubeSchiene r Where r.ArtNrSchraube = s.ArtNr and r.Passend_zu_Breite = " + b
                             + " and r.Passend_zu_Hoehe = " + h;
        // One and the same screw must fit the rail and have a clamp thread; two different screws
        // that each meet one condition do not count.
        EXPECT_GT(count("Select ArtNr From Schrauben s Where exists (" + onRail
                        + ") and exists (Select 1 From SchraubeSchelle t Where t.ArtNrSchraube = s.ArtNr)"),
                  0)
            << "clamp screw for " << p.toStdString();
        EXPECT_GT(count("Select ArtNr From Schrauben s Where s.Schiebeelement = True and exists (" + onRail + ")"), 0)
            << "sliding element for " << p.toStdString();
        // The claw thread must pass through the rail's largest hole. Rows with Gewinde_M = 0 are
        // excluded explicitly, since 0 would satisfy the upper limit for any hole.
        EXPECT_GT(count("Select ArtNr From Schrauben s Where exists (" + onRail
                        + ") and exists (Select 1 From SchraubeGewindestab t Where t.ArtNrSchraube = s.ArtNr and t.Gewinde_M > 0 and t.Gewinde_M <= "
                        + loch + ")"),
                  0)
            << "claw for " << p.toStdString();
    }
}

TEST_F(ShippedCatalogue, EveryPostProfileIsReachedByAnAngleConnector)
{
    // The fit of a frame beam's angle to its post reads the angle's indirect
    // profiles; every profile that can be a post (each rail) has an angle
    // connector whose indirect profiles name it (before, all were 0).
    const QStringList profiles = rows(QStringLiteral(
        "Select Distinct Breite, Hoehe From Montageschiene Where Schiene_ohne_Befestigung = True "
        "and Befestigung_winkel = False and Befestigung_normal = False"));
    // Guards the loop below against passing on an empty list.
    ASSERT_EQ(profiles.size(), 5);
    for (const QString& p : profiles) {
        const QStringList v = p.split(QLatin1Char('|'));
        QStringList fits;
        // Builds one condition for each of the three numbered column pairs. For the profile 41|62
        // the first reads (Passend_zu_Indir_Breite1=41 and Passend_zu_Indir_Hoehe1=62). The parts
        // are joined with or, so a match in any one pair is enough.
        for (int n = 1; n <= 3; ++n)
            fits << "(Passend_zu_Indir_Breite" + QString::number(n) + "=" + v[0] + " and Passend_zu_Indir_Hoehe"
                        + QString::number(n) + "=" + v[1] + ")";
        EXPECT_GT(count("Select ArtNr From Montageschiene Where Befestigung_winkel = True and Familien_Index = 29 and ("
                        + fits.join(QStringLiteral(" or ")) + ")"),
                  0)
            << p.toStdString();
    }
    // the connectors of the 41 profiles as they are defined
    EXPECT_EQ(rows(QStringLiteral("Select ArtNr, Passend_zu_Indir_Breite1, Passend_zu_Indir_Hoehe1, "
                                  "Passend_zu_Indir_Breite2, Passend_zu_Indir_Hoehe2, Passend_zu_Indir_Breite3, "
                                  "Passend_zu_Indir_Hoehe3 From Montageschiene Where ArtNr in ('79655', '79656') "
                                  "Order By ArtNr")),
              (QStringList{QStringLiteral("79655|41|21|41|41|41|62"), QStringLiteral("79656|41|41|41|62|0|0")}));
}

TEST_F(ShippedCatalogue, ThreadsCarryTheirTensileStressArea)
{
    // ISO 898-1: M8 36.6, M10 58.0, M12 84.3, M16 157 mm²
    TDatMod dm;
    // Thread size in mm and its area in mm², as the standard rounds it.
    const std::pair<int, double> Werte[] = {{8, 36.6}, {10, 58.0}, {12, 84.3}, {16, 157.0}};
    for (const auto& [M, As] : Werte) {
        // The data module and the free function are both held to the same figures. The comparison
        // allows only floating-point noise, so an unrounded result from the area formula would
        // fail.
        EXPECT_DOUBLE_EQ(dm.Spannungsquerschnitt(M), As) << M;
        EXPECT_DOUBLE_EQ(GewindeSpannungsquerschnittIso(M), As) << M;
    }
    // A size without an entry gives 0 instead of an error, so a caller that divides by the area
    // has to check for it first.
    EXPECT_EQ(dm.Spannungsquerschnitt(7), 0.0);
    EXPECT_EQ(count(QStringLiteral("Select ArtNr From Gewinde Where Spannungsquerschnitt <= 0")), 0);
}

// Checks the fit in one direction: each rod thread, rail and ownerless screw thread must find a
// partner, while a partner without use is not reported. For rails the anchor's usable length must
// exceed the clamped thickness by at most 30 mm: a thickness of 5 accepts lengths above 5 and up
// to 35. The anchor thread must also pass through the largest hole.
TEST_F(ShippedCatalogue, RodsPinsAndAnchorsFitEachOther)
{
    // every rod thread: an anchor for threaded rods and a claw row
    EXPECT_EQ(rows(QStringLiteral(
                  "Select Distinct D_Gewinde_M From Gewinde g Where g.PassArtikel = False and not exists (Select 1 From Anker a "
                  "Where a.Gewindebefestigung = True and a.Activ = True and a.Anschlussgewinde = g.D_Gewinde_M)")),
              QStringList());
    // Threads are compared for equality, so a claw for M12 does not cover an M10 rod.
    EXPECT_EQ(rows(QStringLiteral("Select Distinct D_Gewinde_M From Gewinde g Where g.PassArtikel = False and not exists "
                                  "(Select 1 From SchraubeGewindestab k Where k.Gewinde_M = g.D_Gewinde_M)")),
              QStringList());
    // every rail, bracket and angle: an anchor that suits it
    EXPECT_EQ(rows(QStringLiteral(
                  "Select ArtNr From Montageschiene m Where not exists (Select 1 From Anker a Where a.Winkelbefestigung = True "
                  "and a.Nutzlaenge > m.Klemmdicke and a.Nutzlaenge <= m.Klemmdicke + 30 and a.Anschlussgewinde <= m.Durchgangsloch_max)")),
              QStringList());
    // every thread of a screw without its own thread: a threaded pin
    EXPECT_EQ(rows(QStringLiteral(
                  "Select Distinct t.Gewinde_M From SchraubeSchelle t, Schrauben s Where t.ArtNrSchraube = s.ArtNr and "
                  "s.Gewinde_vorhanden = False and not exists (Select 1 From Gewinde g Where g.PassArtikel = True and g.D_Gewinde_M = t.Gewinde_M)")),
              QStringList());
    // Zero is reported like a negative value, so a factor or resistance that was left unset in the
    // definitions shows up here.
    EXPECT_EQ(rows(QStringLiteral("Select ArtNr From Anker Where Gamma_Ms_N <= 0 or Gamma_Mp <= 0 or Gamma_Mc <= 0 or "
                                  "Gamma_Ms_Q <= 0 or Gamma_Mcp <= 0 or N_Rks_kN <= 0 or V_Rks_kN <= 0")),
              QStringList());
    // claws carry a load
    EXPECT_EQ(count(QStringLiteral("Select Nr From SchraubeGewindestab Where Zul_Last_kN <= 0")), 0);
}

// Covers pipes and weights. The rail check shows that Eigengewicht_m holds the weight of a whole
// catalogue length, not of one metre. The factor 7850e-6 turns mm² into kg per metre of steel, so
// 100 mm² at a length of 6000 mm give 0.785 * 6 = 4.71 kg.
TEST_F(ShippedCatalogue, EveryPipeFindsAClampWithAFittingScrew)
{
    // Clamp and screw are paired by metric thread alone, through either of the clamp's two
    // connections. The condition Gewinde_M > 0 keeps a screw row without a metric thread from
    // matching a clamp connection that is also 0. Both ends of the clamp range are included, so a
    // pipe exactly at the limit fits.
    EXPECT_EQ(rows(QStringLiteral(
                  "Select r.ArtNr, r.Aussendurchmesser_mm From Rohre r Where not exists (Select 1 From Schelle c, SchraubeSchelle t "
                  "Where c.I_Rohrdurchmesser_min <= r.Aussendurchmesser_mm and c.I_Rohrdurchmesser_max >= r.Aussendurchmesser_mm "
                  "and t.Gewinde_M > 0 and (t.Gewinde_M = c.Anschlussgewinde1_M or t.Gewinde_M = c.Anschlussgewinde2_M))")),
              QStringList());
    // weights: full above empty, catalogue span positive
    EXPECT_EQ(count(QStringLiteral("Select ArtNr From Rohre Where Rohrgewicht_voll_kg_m <= Rohrgewicht_leer_kg_m or "
                                   "Rohrgewicht_leer_kg_m <= 0 or Stuetzeweite_Katalog_m <= 0")),
              0);
    // the own weight of a rail is that of one catalogue length of steel
    EXPECT_EQ(count(QStringLiteral("Select ArtNr From Montageschiene Where Schiene_ohne_Befestigung = True and "
                                   "abs(Eigengewicht_m - Flaeche_A * 7850e-6 * Laenge_mm / 1000.0) > 1e-9")),
              0);
    // The angle that the dialog test expects as its first entry must exist exactly once with these
    // flags.
    EXPECT_EQ(count(QStringLiteral("Select ArtNr From Montageschiene Where ArtNr = '79655' and Ausfuehrung = 2 and "
                                   "Befestigung_winkel = True")),
              1);
}

// The dialogs' selections, as they build them, run without an ambiguous
// column and offer rows for the default choices.
TEST_F(ShippedCatalogue, DialogSelectionsRun)
{
    // The filter names its columns by the table name passed in. The rail and angle statements
    // share it, so both have to keep Montageschiene as the name of that table.
    const QString land = TDatMod::LandFilter(QStringLiteral("Montageschiene"), 1);
    // The text table is joined twice: Lg2 supplies the article's own text (kind 1) and Lg the text
    // of its family (kind 4). Some conditions name columns such as Laenge_mm without a table,
    // which works only as long as no other joined table has a column of that name; a new column in
    // one of them can break this statement.
    const QString rails =
        "Select Lg2.Text as Bezeichnung, Montageschiene.*, Lg.Text as Beschreibung, Familie.SortNr as FamSortNr, "
        "Material.E_Modul, Material.Schub_Modul_G, Material.Zulaessige_spanung_zug, Material.Zulaessige_spannung_druck\n"
        "From \"LGArt_D.DB\" Lg, \"LGArt_D.DB\" Lg2, \"Montageschiene.DB\" Montageschiene, \"Material.DB\" Material, \"Familie.db\" Familie\n"
        "WHERE (Familie.Familien_Index = Montageschiene.Familien_Index) AND (Lg.ArtNrArt = 4) AND "
        "(Lg.ArtNr = Cast(Montageschiene.Familien_Index as Char(10))) AND (Lg2.ArtNrArt = 1) AND "
        "(Lg2.ArtNr = Montageschiene.ArtNr) AND (Montageschiene.Activ=True) AND "
        + land + " and (Montageschiene.MaterialNr = Material.Matrial_Nr) AND (Schiene_ohne_Befestigung = True) AND "
        "(Befestigung_winkel = False) AND (Befestigung_normal = False) AND (Laenge_mm >= 0)\n"
        "ORDER BY Familie.SortNr, Montageschiene.Familien_Index, Montageschiene.SortNr, Lg2.Text";
    const QStringList railRows = rows(rails);
    // The first row is read next, so an empty result has to stop the test here.
    ASSERT_EQ(railRows.size(), 25);
    // The default rail (first entry) is the common 41/41 and its first angle
    // is the one of the default angle record.
    EXPECT_TRUE(railRows.first().startsWith(QStringLiteral("Montageschiene 41/41|71442|"))) << railRows.first().toStdString();

    // The same double text join with the English table, written without the .DB ending that the
    // rail statement uses, so both spellings are exercised. The three pairs of width and height
    // are the ones the profile test checks, here for a 41/41 rail.
    const QString angles =
        "Select Lg2.Text as Bezeichnung, Montageschiene.*, Lg.Text as Beschreibung, Familie.SortNr as FamSortNr\n"
        "From \"LGArt_GB\" Lg, \"LGArt_GB\" Lg2, \"Montageschiene\" Montageschiene, \"Familie\" Familie\n"
        "WHERE (Schiene_ohne_Befestigung = False) AND (Familie.Familien_Index = Montageschiene.Familien_Index) AND "
        "(Lg.ArtNrArt = 4) AND (Lg.ArtNr = Cast(Montageschiene.Familien_Index as Char(10))) AND (Lg2.ArtNrArt = 1) AND "
        "(Lg2.ArtNr = Montageschiene.ArtNr) AND (Montageschiene.Activ=True) AND " + land
        + " AND (Montageschiene.Ausfuehrung=2) AND (((Passend_zu_Breite1=41) And (Passend_zu_Hoehe1=41)) OR "
          "((Passend_zu_Breite2=41) And (Passend_zu_Hoehe2=41)) OR ((Passend_zu_Breite3=41) And (Passend_zu_Hoehe3=41)))\n"
          "ORDER BY Familie.SortNr, Montageschiene.Familien_Index, Montageschiene.SortNr, Lg2.Text";
    const QStringList angleRows = rows(angles);
    ASSERT_GE(angleRows.size(), 3);
    // The text is the first column and the article number follows as the first column of
    // Montageschiene, so this start also fixes the sort order.
    EXPECT_TRUE(angleRows.first().startsWith(QStringLiteral("Angle connector 90° 41|79655|"))) << angleRows.first().toStdString();

    // One claw appears once for each thread that fits, because the thread columns are part of the
    // Distinct row. The limits describe the same hole in two units: 13 mm / 25.4 = 0.5118 inch.
    // The lower bounds drop rows that have no thread in the unit concerned. The two load columns
    // are constant zeros that give the reading code the fields it expects.
    const QString claws =
        "Select Distinct Lg2.Text as Bezeichnung, Schrauben.*, Lg.Text as Beschreibung, 0 as Zul_Zuglast_N, "
        "0 as Zul_Querlast_N, Familie.SortNr as FamSortNr,\n"
        "SchraubeGewinde.Gewinde_M, SchraubeGewinde.Gewinde_Z, SchraubeGewinde.ScrewPackage, SchraubeGewinde.Nr as SchraubeGewindeNr\n"
        "From \"LGArt_D\" Lg, \"LGArt_D\" Lg2, \"Schrauben\" Schrauben, \"Familie\" Familie, \"SchraubeSchiene\" SchraubeSchiene,"
        "\"SchraubeGewindestab\" SchraubeGewinde\n"
        "WHERE (Familie.Familien_Index = Schrauben.Familien_Index) AND (Lg.ArtNrArt = 4) AND "
        "(Lg.ArtNr = Cast(Schrauben.Familien_Index as Char(10))) AND (Lg2.ArtNrArt = 1) AND (Lg2.ArtNr = Schrauben.ArtNr) AND "
        "(Schrauben.Activ=True) AND " + TDatMod::LandFilter(QStringLiteral("Schrauben"), 1)
        + " AND (SchraubeSchiene.ArtNrSchraube = Schrauben.ArtNr) AND "
          "(SchraubeSchiene.Passend_zu_Breite=41) And (SchraubeSchiene.Passend_zu_Hoehe=41) AND "
          "(SchraubeGewinde.ArtNrSchraube = Schrauben.ArtNr) AND ( ((SchraubeGewinde.Gewinde_M<=13) and (SchraubeGewinde.Gewinde_M>0)) or "
          "((SchraubeGewinde.Gewinde_Z<=0.5118) and (SchraubeGewinde.Gewinde_Z>0.0005)) )\n"
          "ORDER BY Familie.SortNr, Schrauben.Familien_Index, Schrauben.SortNr, Lg2.Text";
    TDatMod dm;
    dm.SetSprache(QStringLiteral("D"));
    // Uses the module's own query object, because GetSchraube fills the record from the current
    // row of that query; it must be open and on a row before the call.
    dm.QuerySchraube->SetSQL(claws);
    dm.QuerySchraube->Open();
    EXPECT_EQ(dm.QuerySchraube->RecordCount(), 4);  // 41 claw M8..M12, heavy claw M12
    TSchraubeDaten claw{};
    dm.GetSchraube(claw);
    EXPECT_EQ(claw.Bezeichnung.Text(), QStringLiteral("Schienenklaue 41"));
    // The zero comes from the constant column in the statement, not from the claw's stored load.
    EXPECT_EQ(int(claw.Zul_Zuglast_N), 0);
    EXPECT_FALSE(claw.ScrewPackage.IsEmpty());

    // Finds the clamps for a 60.3 mm pipe that share a thread with a screw fitting the 27/18 rail.
    // Inch threads are compared within 0.0005 because they are stored as fractions in floating
    // point, and the extra lower bounds stop two missing threads from matching as 0 = 0. No screw
    // column is selected, so Distinct reduces a clamp reached through several screws to one row,
    // which the count below depends on.
    const QString clamps =
        "SELECT DISTINCT Lg2.Text as Bezeichnung, Schelle.*, Lg.Text as Beschreibung\n"
        "From \"LGArt_D\" Lg, \"LGArt_D\" Lg2, \"Schrauben\" Schrauben, \"Schelle\" Schelle, \"SchraubeSchiene\" SchraubeSchiene, "
        "\"SchraubeSchelle\" SchraubeSchelle\n"
        "WHERE (((Schelle.Anschlussgewinde1_M = SchraubeSchelle.Gewinde_M) AND (SchraubeSchelle.Gewinde_M > 0))\n"
        "   OR  ((Schelle.Anschlussgewinde2_M = SchraubeSchelle.Gewinde_M) AND (SchraubeSchelle.Gewinde_M > 0))\n"
        "   OR  ((Schelle.Anschlussgewinde1_Z > SchraubeSchelle.Gewinde_Z - 0.0005) AND (Schelle.Anschlussgewinde1_Z < SchraubeSchelle.Gewinde_Z + 0.0005) AND (SchraubeSchelle.Gewinde_Z>0.0005))\n"
        "   OR  ((Schelle.Anschlussgewinde2_Z > SchraubeSchelle.Gewinde_Z - 0.0005) AND (Schelle.Anschlussgewinde2_Z < SchraubeSchelle.Gewinde_Z + 0.0005) AND (SchraubeSchelle.Gewinde_Z>0.0005)))\n"
        "and (Schrauben.Schiebeelement = False)\n"
        "   AND  (Lg.ArtNrArt = 4)   AND  (Lg.ArtNr = Cast(Schelle.Familien_Index as Char(10)))   AND  (Lg2.ArtNrArt = 1)"
        "   AND  (Lg2.ArtNr = Schelle.ArtNr)   AND  (Schelle.Activ=True)   AND  (Schelle.Available_in_d = True)\n"
        "   AND  (Schelle.I_Rohrdurchmesser_min <= 60.3)   AND  (Schelle.I_Rohrdurchmesser_max >= 60.3)\n"
        "   AND  (Schrauben.ArtNr = SchraubeSchelle.ArtNrSchraube)   AND  (Schrauben.Activ=True)    AND  (Schrauben.Available_in_d = True)"
        "   AND  (Schrauben.ArtNr = SchraubeSchiene.ArtNrSchraube)\n"
        "   AND  ((SchraubeSchiene.Passend_zu_Breite = 27)         AND (SchraubeSchiene.Passend_zu_Hoehe = 18))\n"
        "ORDER BY Schelle.Familien_Index, Schelle.SortNr, Lg2.Text";
    // for 59-64 mm on a 27/18 rail: with insert, without insert, heavy-duty,
    // hinged, sliding, U-bolt and sprinkler clamp (the roller support needs
    // M12, the tension strap has no thread)
    EXPECT_EQ(count(clamps), 7);

    // Selects pins for a metric M10 thread. The inch part is filled in with 0, so it asks for a
    // value below 0.0005 and above 0.0005 at once and matches nothing; only the metric part can
    // return rows. PassArtikel = True limits the result to pins, the counterpart of the rods
    // checked above.
    const QString pins =
        "SELECT  Lg2.Text as Bezeichnung, Gewinde.*, Lg.Text as Beschreibung,\n"
        " Material.E_Modul, Material.Schub_Modul_G, Material.Zulaessige_spanung_zug, Material.Zulaessige_spannung_druck\n"
        "From \"LGArt_GB\" Lg, \"LGArt_GB\" Lg2, \"Gewinde\" Gewinde, \"Material\" Material\n"
        "WHERE (((Gewinde.D_Gewinde_M = 10) AND (Gewinde.D_Gewinde_M > 0))\n"
        "   OR  ((Gewinde.D_Gewinde_Zoll > -0.0005) AND (Gewinde.D_Gewinde_Zoll < 0.0005) AND (Gewinde.D_Gewinde_Zoll > 0.0005)))\n"
        "   AND  (Lg.ArtNrArt = 4)   AND  (Lg.ArtNr = Cast(Gewinde.Familien_Index as Char(10)))   AND  (Lg2.ArtNrArt = 1)"
        "   AND  (Lg2.ArtNr = Gewinde.ArtNr)   AND (Gewinde.MaterialNr = Material.Matrial_Nr)   AND  (Gewinde.Activ=True)"
        "   AND  (Gewinde.Available_in_gb = True)   AND  (Gewinde.PassArtikel = True)\n"
        "ORDER BY Gewinde.Familien_Index, Gewinde.SortNr, Gewinde.Bezeichnung";
    EXPECT_EQ(count(pins), 3);

    // Lists the families that have at least one active article available in the country. Distinct
    // is needed because the join with Montageschiene returns a family once per article.
    const QString families =
        "Select Distinct Familie.Familien_Index, Familie.Kurzbez, Lg.Text From \"Familie\" Familie, \"LGArt_D\" Lg, "
        "\"Montageschiene\" Schiene Where (Familie.Activ=True) and (Familie.Typ = 2) and "
        "(Schiene.Familien_Index=Familie.Familien_Index) and (Schiene.Activ=True) and (Schiene.Available_in_d = True) and "
        "(Lg.ArtNrArt = 4) and (Lg.ArtNr = CAST(Familie.Familien_Index as Char(10)))";
    // rails light, medium, heavy; angles, flat connectors, brackets, base
    // plates, ceiling connections
    EXPECT_EQ(count(families), 8);
    // Both sides are limited to the same kind, 3, so that a number also used for another kind does
    // not bring in its text.
    EXPECT_GT(count(QStringLiteral("Select MasterArtNo.ArtNr, Lg.Text From \"MasterArtNo\" MasterArtNo, \"LGArt_D\" Lg "
                                   "Where (MasterArtNo.Familien_Index = 3) and (MasterArtNo.Aktiv = True) and "
                                   "(MasterArtNo.Available_in_d = True) and (Lg.ArtNrArt = 3) and (Lg.ArtNr = MasterArtNo.ArtNr)")),
              10);
}

TEST_F(ShippedCatalogue, DataModuleLoadsItsPools)
{
    TDatMod dm;
    // The language is set before the pools are first asked for, and the text check at the end
    // depends on it.
    dm.SetSprache(QStringLiteral("GB"));
    EXPECT_GT(dm.ArtikelPool()->Artikel.size(), 100u);
    EXPECT_GT(dm.PackagePool()->Packages.size(), 20u);
    EXPECT_EQ(dm.KlauePackages()->CountForThread(16), 1);
    // The 1 asks for the force-fit package of this rail and angle.
    EXPECT_NE(dm.ScrewPackages()->Find(QStringLiteral("71443"), QStringLiteral("79655"), 1), nullptr);
    EXPECT_NE(dm.AnkerPackages()->Find(QStringLiteral("71443"), QStringLiteral("78012")), nullptr);
    const TArtikel* nut = dm.ArtikelPool()->FindArtikel(QStringLiteral("76011"), 1);
    ASSERT_NE(nut, nullptr);
    // The English wording shows that the language chosen above has reached the article texts.
    EXPECT_EQ(nut->Text, QStringLiteral("Channel nut M10"));
}

} // namespace
