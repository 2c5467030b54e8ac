// The pipe dialog's choice logic without a window, on the shipped catalogue
// and on a copy of it with a few extra pipes.

#include "tests/support/KatalogZeile.h"
#include "tests/catalogue/KatalogFixture.h"

#include "catalogue/RohrAuswahl.h"
#include "catalogue/UDBModul.h"
#include "fixings/RohrDialogOhneAnzeige.h"
#include "platform/KvDataset.h"
#include "platform/KvNumbers.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using kvtest::KatalogZeile;
using kvtest::ZweiStellen;

// Compares the two records byte by byte, so padding and fields that no other assertion names count
// too. The records must therefore start from the same base, or bytes nobody set will make them
// differ.
bool gleich(const TRohrbefestigungDaten& a, const TRohrbefestigungDaten& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A new pipe on a 41/41 rail.
TRohrbefestigungDaten neuesRohr(int breite = 41, int hoehe = 41)
{
    // Starts from a copy of the default record, so every field not set here has the same bytes in
    // each record built this way. The byte comparison in the quiet rebuild test relies on that.
    TRohrbefestigungDaten d = DefaultRohrbefestigung;
    d.Schraube.Profile[0].Breite = breite;
    d.Schraube.Profile[0].Hoehe = hoehe;
    d.Wachstumsrichtung = 3;
    return d;
}

// Shared base of the two fixtures. It opens no catalogue itself: a derived fixture must have one
// in place before it calls Oeffnen, because the data module created there works on it. GoogleTest
// builds a new fixture for each test, so the dialog logic and the message list start fresh every
// time.
class RohrAuswahlBasis : public ::testing::Test {
protected:
    TDatMod* dm = nullptr;
    QStringList meldungen;
    TRohrAuswahl a;

    // Call this once per test, after the catalogue exists. The global DatMod has to point to the
    // new module before the dialog logic is initialised, so the tests call Init only after this
    // has run.
    void Oeffnen()
    {
        dm = new TDatMod;
        dm->SetSprache(QStringLiteral("D"));
        DatMod = dm;
        KatalogAuswahl::SetLand(1);
        // Messages the dialog would show are collected here instead, so a test can count them and
        // compare their text.
        a.Meldung = [this](const QString& m) { meldungen << m; };
    }
    // Clears the global pointer after the delete, so nothing that runs later finds the address of
    // a destroyed module.
    void TearDown() override
    {
        delete dm;
        DatMod = nullptr;
    }
    // Returns the first item that contains the text, case-sensitive, or -1 for no match or an
    // empty list. Items carry markup and several columns, so the searched part has to be specific
    // enough not to hit an earlier item.
    int index(const TAuswahlListe& l, const QString& teil) const
    {
        for (int i = 0; i < l.Items.size(); ++i)
            if (l.Items[i].contains(teil))
                return i;
        return -1;
    }
    // Chooses steel DN 50 (60.3 mm) in the dialog.
    void stahlDN50()
    {
        // The maker comes first, since the list of sizes belongs to the chosen maker.
        a.HerstellerWaehlen(index(a.Hersteller(), QStringLiteral("Stahlrohr")));
        // The size is searched with a decimal point first and then with a comma, because the item
        // text may follow the separator of the system.
        a.RohrgroesseWaehlen(index(a.Rohre(), QStringLiteral("60.3")) >= 0 ? index(a.Rohre(), QStringLiteral("60.3"))
                                                                            : index(a.Rohre(), QStringLiteral("60,3")));
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
        // whatever pipe is selected. Read this failure first when several appear together.
        ASSERT_EQ(double(a.Daten().Rohr.Aussendurchmesser_mm), 60.3);
    }
};

// The catalogue is a member and so is constructed before SetUp runs, which gives Oeffnen the
// catalogue it needs. It is destroyed only after TearDown has deleted the data module.
class RohrAuswahlTest : public RohrAuswahlBasis {
protected:
    ShippedKatalog katalog;
    void SetUp() override { Oeffnen(); }
};

// The table shows which flags count for which side: 1 and 4 act on side 2, 2 and 8 on side 3. The
// lower flag of a side gives 1, the higher one gives 0, and no flag for that side gives 2. So
// flags 2 on side 3 give 1, but on side 2 they give 2. Side 1, or a context without a beam, sets
// no condition.
TEST(RohrAuswahlRegeln, SlidingElementConditionPerSideAndRailFlags)
{
    struct Fall {
        bool traeger;
        int flags, seite, erwartet;
    };
    // 0 none, 1 only with sliding element, 2 only without
    const Fall faelle[] = {{true, 4, 2, 0},  {true, 8, 3, 0},  {true, 12, 2, 0}, {true, 12, 3, 0},
                           {true, 1, 2, 1},  {true, 2, 3, 1},  {true, 3, 2, 1},  {true, 3, 3, 1},
                           {true, 0, 2, 2},  {true, 2, 2, 2},  {true, 1, 3, 2},  {true, 8, 2, 2},
                           {true, 4, 3, 2},  {true, 12, 1, 0}, {false, 1, 2, 0}, {false, 0, 3, 0}};
    for (const Fall& f : faelle) {
        TRohrKontext k;
        k.MitTraeger = f.traeger;
        k.SchienenFlags = f.flags;
        EXPECT_EQ(SchiebeelementBedingung(k, f.seite), f.erwartet) << f.flags << " side " << f.seite;
    }
}

// Whole part and reduced fraction are separated by a blank, which stays when the whole part is
// zero: 0.5 gives a blank and 1/2. For 2.125 the rest of 0.125 becomes 1/8, and for 0.375 the
// result is 3/8. A whole number has no fraction and no blank, and zero gives an empty text.
TEST(RohrAuswahlRegeln, InchSizesAsFractions)
{
    EXPECT_EQ(ZollText(1.25), QStringLiteral("1 1/4"));
    EXPECT_EQ(ZollText(0.5), QStringLiteral(" 1/2"));
    EXPECT_EQ(ZollText(0.75), QStringLiteral(" 3/4"));
    EXPECT_EQ(ZollText(2.125), QStringLiteral("2 1/8"));
    EXPECT_EQ(ZollText(0.375), QStringLiteral(" 3/8"));
    EXPECT_EQ(ZollText(3), QStringLiteral("3"));
    EXPECT_EQ(ZollText(1.3), QStringLiteral("13"));
    EXPECT_EQ(ZollText(0), QString());
}

TEST_F(RohrAuswahlTest, StatementsBindEveryValue)
{
    // Init and the choice of a size come first, so that the queries below hold the statements of a
    // real selection.
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    // the diameter, the rail profile and the thread values are bound
    for (TKvQuery* q : {dm->QueryRohrschelle, dm->QuerySchraube, dm->QueryGewinde}) {
        const QString sql = q->SQLText();
        EXPECT_FALSE(sql.contains(QStringLiteral("60.3"))) << sql.toStdString();
        // only the constants of the statement are written as numbers
        for (const char* wert : {"0.0005", "41", "= 8)", "= 10)", "= 8 ", "= 10 "})
            EXPECT_FALSE(sql.contains(QLatin1String(wert))) << wert << "\n" << sql.toStdString();
        // Finds a number written directly after a comparison sign. A condition ending in "= 1"
        // yields 1 and passes, "<= 60.3" would yield 60.3 and fail, and "= :Breite" yields nothing
        // because a colon follows the sign. A new constant in one of these statements has to be
        // added to the permitted values below.
        const QRegularExpression zahl(QStringLiteral("[=<>]\\s*(\\d+(\\.\\d+)?)"));
        for (auto it = zahl.globalMatch(sql); it.hasNext();) {
            const QString z = it.next().captured(1);
            EXPECT_TRUE(z == QLatin1String("0") || z == QLatin1String("1") || z == QLatin1String("4")) << z.toStdString();
        }
    }
    // The checks above would also pass if the conditions were missing altogether, so the
    // placeholders themselves are looked for here.
    EXPECT_TRUE(dm->QueryRohrschelle->SQLText().contains(QStringLiteral(":Aussendurchmesser")));
    EXPECT_TRUE(dm->QueryRohrschelle->SQLText().contains(QStringLiteral(":Breite")));
    // the insulation filter is a bound condition too
    EXPECT_FALSE(dm->TableDaemmung->Filter().contains(QStringLiteral("60")));
}

TEST_F(RohrAuswahlTest, A603PipeGetsTheClampsAndInsulationsOfItsDiameter)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    // clamps: every active clamp whose range holds 60.3 and that a screw for
    // the 41/41 rail carries; counted independently
    const QVariantMap n = KatalogZeile(QStringLiteral(
        "Select Count(*) as N From Schelle Where Activ = 1 And I_Rohrdurchmesser_min <= 60.3 "
        "And I_Rohrdurchmesser_max >= 60.3 And Exists (Select 1 From SchraubeSchelle ss Join SchraubeSchiene sr "
        "On sr.ArtNrSchraube = ss.ArtNrSchraube Where sr.Passend_zu_Breite = 41 And sr.Passend_zu_Hoehe = 41 "
        "And (ss.Gewinde_M = Schelle.Anschlussgewinde1_M Or ss.Gewinde_M = Schelle.Anschlussgewinde2_M))"));
    // Without this guard an empty catalogue result would let the next comparison pass with zero on
    // both sides.
    ASSERT_GT(n.value(QStringLiteral("N")).toInt(), 0);
    EXPECT_EQ(a.Schellen().Items.size(), n.value(QStringLiteral("N")).toInt());
    for (int i = 0; i < a.Schellen().Items.size(); ++i)
        EXPECT_TRUE(a.Schellen().Items[i].contains(QStringLiteral("59-64"))) << a.Schellen().Items[i].toStdString();
    // insulations: 60 (rounded) lies in the first range of every series
    const QVariantMap iso = KatalogZeile(QStringLiteral(
        "Select Count(*) as N From Daemmung Where Innendurchmesser_min <= 60 And Innendurchmesser_max >= 60"));
    // The extra item is the entry for no insulation, which stands first and has the key 0. Real
    // insulations therefore start at index 1. Their ranges are compared with the rounded diameter
    // 60, while the clamps above are compared with 60.3.
    EXPECT_EQ(a.Daemmungen().Items.size(), 1 + iso.value(QStringLiteral("N")).toInt());
    EXPECT_EQ(a.Daemmungen().Keys.first(), QStringLiteral("0"));
    // the size item shows DN, outer diameter and inch size
    EXPECT_TRUE(a.Rohre().Text().contains(QStringLiteral("DN <B>50</B>")));
    EXPECT_TRUE(a.Rohre().Text().contains(QStringLiteral("<B>2\"</B>")));
}

// Recomputes weight, load and permitted load from raw catalogue rows, so an error in the dialog's
// own formulas cannot confirm itself. The chosen inputs make each term count: water, insulation, a
// span other than 1 and an extra weight.
TEST_F(RohrAuswahlTest, LabelsFollowAHandCalculationFromTheCatalogueRow)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    // water filled, mineral wool 40 mm, clamp on the insulation, 3 m, 5 kg
    if (!a.Wassergefuellt())
        a.FuellungUmschalten();
    const int iso = index(a.Daemmungen(), QStringLiteral("Mineralwolle"));
    ASSERT_GT(iso, 0);
    a.DaemmungWaehlen(iso);
    // The blanks around 40 keep the search from matching the same digits inside a longer number.
    a.DaemmDickeWaehlen(index(a.DaemmDicken(), QStringLiteral(" 40 ")));
    a.SetSchelleAufRohr(false);
    a.SetStuetzweiteText(QStringLiteral("3"));
    a.SetZusatzgewichtText(QStringLiteral("5"));
    ASSERT_TRUE(a.OkErlaubt());

    // the raw row: outer diameter and wall, the insulation's density
    const QVariantMap rohr = KatalogZeile(QStringLiteral("Select * From Rohre Where Aussendurchmesser_mm = 60.3 And "
                                                  "Hersteller Like 'Stahl%'"));
    const double D = rohr.value(QStringLiteral("Aussendurchmesser_mm")).toDouble();
    const double s = rohr.value(QStringLiteral("Wandstaerke_mm")).toDouble();
    const QVariantMap daemmung = KatalogZeile(QStringLiteral("Select * From Daemmung Where ArtNr = :p0"),
                                       {a.Daemmungen().Keys[iso].toInt()});
    const double rho = daemmung.value(QStringLiteral("Dichte_kg_m3")).toDouble();
    // steel 7850 kg/m3, water 1000 kg/m3, areas in m2
    const double pi = 3.14159265358979;
    // The wall is taken off on both sides and millimetres become metres. For example, 60.3 mm with
    // a 3.6 mm wall leaves 53.1 mm, or 0.0531 m.
    const double innen = (D - 2 * s) / 1000.0;
    // Area of the steel ring times density. With the 3.6 mm wall of that example this gives about
    // 5.03 kg/m, and the water in the next line about 2.21 kg/m.
    const double stahl = 7850.0 * pi / 4.0 * ((D / 1000.0) * (D / 1000.0) - innen * innen);
    const double wasser = 1000.0 * pi / 4.0 * innen * innen;
    // The insulation lies all round the pipe, so its thickness counts twice: 60.3 + 80 = 140.3 mm.
    // The weight below uses only the ring between this diameter and the pipe.
    const double aussenIso = (D + 2 * 40.0) / 1000.0;
    const double daemm = rho * pi / 4.0 * (aussenIso * aussenIso - (D / 1000.0) * (D / 1000.0));
    const double gm = stahl + wasser + daemm;
    // The weight per metre is multiplied by the span of 3 m, while the 5 kg are added once for the
    // whole span and not per metre.
    const double G = gm * 3.0 + 5.0;
    const double last = G * 10.0;  // g taken as 10 m/s2
    EXPECT_NEAR(a.GewichtProMeter(), gm, 1e-6);
    EXPECT_NEAR(a.GewichtSpanne(), G, 1e-6);
    EXPECT_NEAR(a.Last(), last, 1e-5);
    EXPECT_EQ(a.GewichtProMeterText(), ZweiStellen(gm, QStringLiteral("kg/m")));
    EXPECT_EQ(a.GewichtSpanneText(), ZweiStellen(G, QStringLiteral("kg")));
    EXPECT_EQ(a.LastText(), ZweiStellen(last, QStringLiteral("N")));
    EXPECT_EQ(a.KatalogSpanneText(), ZweiStellen(rohr.value(QStringLiteral("Stuetzeweite_Katalog_m")).toDouble(),
                                          QStringLiteral("m")));

    // the permitted load: the smaller of the clamp's and the screw's on 41/41
    const QVariantMap schelle = KatalogZeile(QStringLiteral("Select * From Schelle Where ArtNr = :p0"),
                                      {a.Daten().Rohrschelle.ArtNr.Text()});
    const QVariantMap schraube = KatalogZeile(QStringLiteral("Select * From SchraubeSchiene Where ArtNrSchraube = :p0 And "
                                                      "Passend_zu_Breite = 41 And Passend_zu_Hoehe = 41"),
                                       {a.Daten().Schraube.ArtNr.Text()});
    // Clamp and screw carry the same load one after the other, so the weaker of the two decides.
    const double zul = std::min(schelle.value(QStringLiteral("Nutzlast_zentr_Zug")).toDouble(),
                                schraube.value(QStringLiteral("Zul_Zuglast_N")).toDouble());
    EXPECT_EQ(a.ZulLastText(), ZweiStellen(zul, QStringLiteral("N")));
    // A load equal to the permitted one still passes.
    EXPECT_EQ(a.LastOK(), zul >= last);
    EXPECT_TRUE(a.StuetzweiteOK());

    // the record takes the same values
    TRohrbefestigungDaten d{};
    // The record was zeroed before this call, so the values checked below can only come from
    // GetRohrDaten.
    a.GetRohrDaten(d);
    EXPECT_TRUE(d.Rohr.Wassergefuellt);
    EXPECT_TRUE(d.Daemmung.Vorhanden);
    EXPECT_EQ(std::int32_t(d.Daemmung.Daemmdicke), 40);
    EXPECT_FALSE(d.Schelle_auf_Rohr);
    EXPECT_DOUBLE_EQ(double(d.Stuetzweite), 3.0);
    EXPECT_DOUBLE_EQ(double(d.Zusatzgewicht), 5.0);
    EXPECT_NEAR(double(d.Last), last, 1e-5);
    EXPECT_NEAR(double(d.Daemmung.Gewicht), daemm, 1e-9);
    // the size list's columns as a name, without the list's rules
    EXPECT_EQ(d.Rohr.Rohrgroesse.Text(), QStringLiteral("DN 50, Da 60") + SystemDecimalSeparator()
                                             + QStringLiteral("3 mm, 2\""));
}

TEST_F(RohrAuswahlTest, StatusPicturesAtTheirLimits)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    // The limits are taken from the selected pipe instead of being written as numbers, so the test
    // survives a change of the catalogue's values.
    const double kat = a.KatalogSpanne();
    // a span equal to the catalogue span passes, above it fails
    a.SetStuetzweiteText(QString::number(kat));
    EXPECT_TRUE(a.StuetzweiteOK());
    a.SetStuetzweiteText(QString::number(kat + 0.01));
    EXPECT_FALSE(a.StuetzweiteOK());
    EXPECT_TRUE(a.StuetzweiteFehler().isEmpty());  // allowed, but shown as failed
    // Correcting sets the span back to the catalogue span, here from 0.01 m above it.
    a.StuetzweiteKorrigieren();
    EXPECT_DOUBLE_EQ(double(a.Daten().Stuetzweite), kat);
    EXPECT_TRUE(a.StuetzweiteOK());
    // clearing the span gives the catalogue span
    a.SetStuetzweiteText(QString());
    EXPECT_DOUBLE_EQ(double(a.Daten().Stuetzweite), kat);

    // a load just at the permitted load passes; a little more fails
    a.SetStuetzweiteText(QStringLiteral("1"));
    // Solves the load formula for the extra weight at a span of 1 m: (weight per metre * 1 +
    // extra) * 10 = permitted load. With 1000 N permitted and 7 kg/m, for example, 93 kg remain.
    // The selected parts must leave a positive rest, since a negative extra weight is rejected.
    const double rest = (a.ZulLast() / 10.0 - a.GewichtProMeter() * 1.0);
    a.SetZusatzgewichtText(QString::number(rest, 'f', 10));
    // Right at the limit only the load is compared, not LastOK, because rounding in the text and
    // the sum could tip it either way. The 0.01 kg used below shift the load by 0.1 N, far more
    // than any rounding.
    EXPECT_NEAR(a.Last(), a.ZulLast(), 1e-6);
    a.SetZusatzgewichtText(QString::number(rest + 0.01, 'f', 10));
    EXPECT_FALSE(a.LastOK());
    a.SetZusatzgewichtText(QString::number(rest - 0.01, 'f', 10));
    EXPECT_TRUE(a.LastOK());
}

TEST_F(RohrAuswahlTest, TypedNumbersAreCheckedAndNeverReachTheRecordInvalid)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    // Comma and point are both accepted as decimal separator, whatever the system uses.
    a.SetStuetzweiteText(QStringLiteral("2,5"));
    a.SetZusatzgewichtText(QStringLiteral("1.5"));
    ASSERT_TRUE(a.OkErlaubt());
    const double groesste = a.GroessteKatalogSpanne();
    const QVariantMap max = KatalogZeile(QStringLiteral("Select Max(Stuetzeweite_Katalog_m) as M From Rohre"));
    EXPECT_DOUBLE_EQ(groesste, max.value(QStringLiteral("M")).toDouble());
    struct Fall {
        const char* spanne;
        const char* zusatz;
        bool ok;
    };
    // Besides plain nonsense the table holds texts that a number parser may accept, such as nan,
    // inf and 1e308, and values out of range such as 99 m or -0.5 kg. Zero and empty fields are
    // valid input, yet the record must still get a span above zero.
    const Fall faelle[] = {{"abc", "1", false},  {"-1", "1", false}, {"nan", "1", false}, {"inf", "1", false},
                           {"1e308", "1", false}, {"99", "1", false}, {"2", "-0.5", false}, {"2", "x", false},
                           {"2", "1e9", false},  {"2", "nan", false}, {"0", "0", true},     {"", "", true},
                           {"3,0", "2,5", true}};
    for (const Fall& f : faelle) {
        // Each case starts again from 2.5 m and 1.5 kg. So the values that must survive a rejected
        // text are known and do not depend on the case before.
        a.SetStuetzweiteText(QStringLiteral("2,5"));
        a.SetZusatzgewichtText(QStringLiteral("1.5"));
        a.SetStuetzweiteText(QString::fromLatin1(f.spanne));
        a.SetZusatzgewichtText(QString::fromLatin1(f.zusatz));
        EXPECT_EQ(a.OkErlaubt(), f.ok) << f.spanne << " / " << f.zusatz;
        EXPECT_EQ(a.StuetzweiteFehler().isEmpty() && a.ZusatzgewichtFehler().isEmpty(), f.ok);
        // The record is taken from a copy, so nothing GetRohrDaten may change in its object
        // carries over into the next case.
        TRohrAuswahl kopie = a;
        TRohrbefestigungDaten d{};
        kopie.GetRohrDaten(d);
        EXPECT_TRUE(std::isfinite(double(d.Stuetzweite)) && double(d.Stuetzweite) > 0.0);
        EXPECT_TRUE(std::isfinite(double(d.Zusatzgewicht)) && double(d.Zusatzgewicht) >= 0.0);
        EXPECT_TRUE(std::isfinite(double(d.Last)));
        // A rejected field does not hold back the other one. With "abc" and "1" the span stays 2.5
        // while the extra weight becomes 1; with "2" and "x" the span becomes 2 and the extra
        // weight stays 1.5.
        if (!f.ok) {
            // the last valid values stay
            EXPECT_TRUE(double(d.Stuetzweite) == 2.5 || std::string(f.spanne) == "2");
            EXPECT_TRUE(double(d.Zusatzgewicht) == 1.5 || std::string(f.zusatz) == "1");
        }
    }
}

TEST_F(RohrAuswahlTest, NoInsulationForcesTheClampOntoThePipe)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    // Index 1 is the first real insulation, since index 0 stands for none. Only with insulation
    // can the clamp be moved off the pipe, so it has to be chosen before the next line.
    a.DaemmungWaehlen(1);
    a.SetSchelleAufRohr(false);
    EXPECT_TRUE(a.MitDaemmung());
    EXPECT_FALSE(a.SchelleAufRohr());
    // Removing the insulation must also undo what depended on it: the clamp goes back onto the
    // pipe, the insulation weight becomes 0, and the list of thicknesses and its text are emptied.
    a.DaemmungWaehlen(0);
    EXPECT_FALSE(a.MitDaemmung());
    EXPECT_TRUE(a.SchelleAufRohr());
    EXPECT_DOUBLE_EQ(double(a.Daten().Daemmung.Gewicht), 0.0);
    EXPECT_TRUE(a.GeometrieOK());
    EXPECT_TRUE(a.DaemmDicken().Items.isEmpty());
    EXPECT_EQ(a.DickeText(), QString());
    EXPECT_EQ(a.Bilddatei(), QStringLiteral("Rohr_ohne_Iso_ohne_Fuellung.BMP"));
}

TEST_F(RohrAuswahlTest, ScrewWithItsOwnThreadAndTheGeometryCheck)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    // a hammer-head bolt: own thread, one grey pin entry
    const int bolzen = index(a.Schrauben(), QStringLiteral("Hammerkopf"));
    ASSERT_GE(bolzen, 0);
    a.SchraubeWaehlen(bolzen);
    EXPECT_FALSE(a.StiftEnabled());
    ASSERT_EQ(a.Gewindestifte().Items.size(), 1);
    EXPECT_TRUE(a.Gewindestifte().Items[0].contains(QStringLiteral("#808080")));
    // The empty key marks an entry that stands for no separate pin. It is there to be shown, not
    // to be chosen.
    EXPECT_TRUE(a.Gewindestifte().Keys[0].isEmpty());
    // For a screw with its own thread, L2 is the length that has to reach through the insulation.
    const int l2 = a.Daten().Schraube.Laenge_L2_mm;
    // insulation thicker than L2 fails the geometry, thinner passes
    const int iso = index(a.Daemmungen(), QStringLiteral("Synthesekautschuk"));
    ASSERT_GT(iso, 0);
    a.DaemmungWaehlen(iso);
    for (int i = 0; i < a.DaemmDicken().Items.size(); ++i) {
        a.DaemmDickeWaehlen(i);
        const int dicke = a.DaemmDicken().Keys[i].toInt();
        // Equal is still enough. With an L2 of 30 mm, for example, 25 and 30 mm of insulation pass
        // and 32 mm fails. The hint has to turn green in exactly the cases that pass.
        EXPECT_EQ(a.GeometrieOK(), dicke <= l2) << dicke << " / " << l2;
        EXPECT_EQ(a.HinweisGeometrie().contains(QStringLiteral("#008000")), dicke <= l2);
    }
    // a channel nut with a threaded pin: pin length minus nut thickness
    const int mutter = index(a.Schrauben(), QStringLiteral("Schienenmutter"));
    ASSERT_GE(mutter, 0);
    a.SchraubeWaehlen(mutter);
    EXPECT_TRUE(a.StiftEnabled());
    ASSERT_FALSE(a.Gewindestifte().Items.isEmpty());
    // The nut takes up part of the pin, so only the rest is free for the insulation. A 40 mm pin
    // in a 6 mm nut leaves 34 mm: 32 mm of insulation fits, 40 mm does not.
    const int frei = std::int32_t(a.Daten().Gewindestift.Laenge_mm) - std::int32_t(a.Daten().Schraube.Staerke_mm);
    EXPECT_EQ(a.GeometrieOK(), !(frei < std::int32_t(a.Daten().Daemmung.Daemmdicke)));
}

TEST_F(RohrAuswahlTest, SlidingElementFlagsChooseTheScrews)
{
    // Initialises the dialog for side 2 with the given rail flags and returns which kinds of screw
    // are offered, as a set of "has a sliding element". Both values mean a free choice and one
    // value means a restriction. An empty screw list gives an empty set, which matches none of the
    // expectations.
    auto schrauben = [&](int flags) {
        TRohrKontext k;
        k.MitTraeger = true;
        k.SchienenFlags = flags;
        TRohrbefestigungDaten d = neuesRohr();
        // Maker and article number are set in the record, so Init selects the pipe by its keys and
        // no choice by hand is needed.
        d.Rohr.Hersteller.SetText(QStringLiteral("Stahl EN 10255"));
        d.Rohr.ArtNr = 100006;  // DN 50
        a.Init(d, k, 2);
        QSet<bool> gleit;
        for (const QString& key : a.Schrauben().Keys) {
            // A screw key has the article number before the first comma and its thread row after
            // it; only the article number is looked up.
            const QVariantMap r = KatalogZeile(QStringLiteral("Select Schiebeelement From Schrauben Where ArtNr = :p0"),
                                        {key.section(QLatin1Char(','), 0, 0)});
            gleit.insert(r.value(QStringLiteral("Schiebeelement")).toInt() != 0);
        }
        return gleit;
    };
    // These results are the conditions 0, 1 and 2 of the rule test above, seen in the list itself:
    // flag 4 leaves both kinds, flag 1 only those with a sliding element, no flag only those
    // without.
    EXPECT_EQ(schrauben(4), (QSet<bool>{true, false}));
    EXPECT_EQ(schrauben(1), (QSet<bool>{true}));
    EXPECT_EQ(schrauben(0), (QSet<bool>{false}));
    EXPECT_EQ(schrauben(8), (QSet<bool>{false}));  // flag of the other side
}

TEST_F(RohrAuswahlTest, RecordKeysSelectTheirRowsAndUnknownKeysTheFirst)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    a.SchraubeWaehlen(index(a.Schrauben(), QStringLiteral("Gleitelement")));
    TRohrbefestigungDaten d{};
    a.GetRohrDaten(d);
    ASSERT_EQ(d.Schraube.ArtNr.Text(), QStringLiteral("76030"));

    // thread row -1: the first row of that screw
    TRohrbefestigungDaten ohneZeile = d;
    // The article number stays valid and only the thread row is unknown, so the fallback has to
    // stay within this screw and not jump to the top of the list.
    ohneZeile.Schraube.SchraubeGewindeNr = -1;
    a.Init(ohneZeile, {}, 3);
    EXPECT_EQ(a.Schrauben().Key().section(QLatin1Char(','), 0, 0), QStringLiteral("76030"));
    // Looks up the first key of this screw and expects it to be the selected one. The comma in the
    // pattern keeps a longer article number with the same beginning from matching.
    EXPECT_EQ(a.Schrauben().Key(), a.Schrauben().Keys[a.Schrauben().Keys.indexOf(
                                       QRegularExpression(QStringLiteral("^76030,.*")))]);

    // unknown keys: the first item of each list
    TRohrbefestigungDaten fremd = d;
    fremd.Rohr.Hersteller.SetText(QStringLiteral("Unbekannt"));
    fremd.Rohr.ArtNr = 999;
    fremd.Rohrschelle.ArtNr.SetText(QStringLiteral("X"));
    fremd.Schraube.ArtNr.SetText(QStringLiteral("Y"));
    a.Init(fremd, {}, 3);
    // An unknown key must lead to the first item and not to an empty selection of -1, so that the
    // dialog always opens with a complete set of parts.
    EXPECT_EQ(a.Hersteller().ItemIndex, 0);
    EXPECT_EQ(a.Rohre().ItemIndex, 0);
    EXPECT_EQ(a.Schellen().ItemIndex, 0);
    EXPECT_EQ(a.Schrauben().ItemIndex, 0);
}

TEST_F(RohrAuswahlTest, ChangingThePipeSizeKeepsClampAndScrewWhileOffered)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    const int schwer = index(a.Schellen(), QStringLiteral("Schwerlast"));
    ASSERT_GE(schwer, 0);
    a.SchelleWaehlen(schwer);
    // The screw is remembered by its text, which is what has to survive the change of size.
    const QString schraube = a.Schrauben().Text();
    // DN 65 has no clamp with the same text: the first clamp is chosen
    a.RohrgroesseWaehlen(index(a.Rohre(), QStringLiteral("DN <B>65")));
    EXPECT_EQ(a.Schellen().ItemIndex, 0);
    // back to DN 50 and its heavy clamp; another size with the same clamp
    // family keeps the screw text
    a.RohrgroesseWaehlen(index(a.Rohre(), QStringLiteral("DN <B>50")));
    // The heavy clamp has to be chosen again because the detour over DN 65 replaced it with the
    // first clamp. The screw is set again for the same reason in the next line.
    a.SchelleWaehlen(index(a.Schellen(), QStringLiteral("Schwerlast")));
    a.SchraubeWaehlen(a.Schrauben().Items.indexOf(schraube));
    // The search text includes the DN and the markup before the number, so it finds the nominal
    // size and not a 40 in another column.
    a.RohrgroesseWaehlen(index(a.Rohre(), QStringLiteral("DN <B>40")));
    EXPECT_EQ(a.Schrauben().Text(), schraube);
}

// Builds a full record through the dialog, keeps only what a project file stores, and lets the
// rebuild fill in the rest from the catalogue. A field that is neither stored nor rebuilt makes
// the byte comparison fail, so a new record field has to be covered by one of the two.
TEST_F(RohrAuswahlTest, QuietRebuildFromTheKeysGivesTheSameRecord)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    a.FuellungUmschalten();
    a.DaemmungWaehlen(index(a.Daemmungen(), QStringLiteral("Mineralwolle")));
    a.SetSchelleAufRohr(false);
    a.SetStuetzweiteText(QStringLiteral("2.75"));
    a.SetZusatzgewichtText(QStringLiteral("3"));
    // Both records must grow from the default record; otherwise fields that GetRohrDaten leaves
    // alone would differ.
    TRohrbefestigungDaten original = neuesRohr();
    a.GetRohrDaten(original);
    // The dialog ran with side 3, but the rebuild below is asked for side 2. The field is set to
    // match before the bytes are compared.
    original.Wachstumsrichtung = 2;

    // what the project file's keys hold: the keys, the rail, the inputs
    TRohrbefestigungDaten geladen = DefaultRohrbefestigung;
    geladen.Schraube.Profile[0] = original.Schraube.Profile[0];
    geladen.Wachstumsrichtung = 2;
    geladen.Rohr.ArtNr = original.Rohr.ArtNr;
    geladen.Rohr.Hersteller = original.Rohr.Hersteller;
    geladen.Rohr.HerstellerLg = original.Rohr.HerstellerLg;
    geladen.Rohr.Stuetzeweite_Katalog_m = original.Rohr.Stuetzeweite_Katalog_m;
    geladen.Rohr.Wassergefuellt = original.Rohr.Wassergefuellt;
    geladen.Rohrschelle.ArtNr = original.Rohrschelle.ArtNr;
    geladen.Rohrschelle.Bezeichnung = original.Rohrschelle.Bezeichnung;
    geladen.Schraube.ArtNr = original.Schraube.ArtNr;
    geladen.Schraube.SchraubeGewindeNr = original.Schraube.SchraubeGewindeNr;
    geladen.Schraube.Bezeichnung = original.Schraube.Bezeichnung;
    geladen.Gewindestift.ArtNr = original.Gewindestift.ArtNr;
    geladen.Gewindestift.Bezeichnung = original.Gewindestift.Bezeichnung;
    geladen.Daemmung.ArtNr = original.Daemmung.ArtNr;
    geladen.Daemmung.Bezeichnung = original.Daemmung.Bezeichnung;
    geladen.Daemmung.Vorhanden = original.Daemmung.Vorhanden;
    geladen.Daemmung.Daemmdicke = original.Daemmung.Daemmdicke;
    geladen.Medientemperatur = original.Medientemperatur;
    geladen.Schelle_auf_Rohr = original.Schelle_auf_Rohr;
    geladen.Stuetzweite = original.Stuetzweite;
    geladen.Zusatzgewicht = original.Zusatzgewicht;

    // Dimensions, weights and the load were not copied above, so they have to come from the
    // catalogue and the calculation again.
    const TRohrbefestigungDaten neu = RohrDatenOhneAnzeige(geladen, nullptr, 2);
    EXPECT_TRUE(gleich(neu, original));
    // The next two checks are already covered by the byte comparison, but they name the value when
    // it fails, which gleich cannot do.
    EXPECT_EQ(neu.Rohrschelle.ArtNr.Text(), original.Rohrschelle.ArtNr.Text());
    EXPECT_DOUBLE_EQ(double(neu.Last), double(original.Last));
    EXPECT_TRUE(meldungen.isEmpty());

    // a span of 0 becomes the catalogue span in the quiet rebuild
    geladen.Stuetzweite = 0.0;
    const TRohrbefestigungDaten ohneSpanne = RohrDatenOhneAnzeige(geladen, nullptr, 2);
    EXPECT_DOUBLE_EQ(double(ohneSpanne.Stuetzweite), double(original.Rohr.Stuetzeweite_Katalog_m));
}

// ---------------------------------------------------------- extra pipes

class RohrAuswahlExtraTest : public RohrAuswahlBasis {
protected:
    // Declared before the catalogue that is built from this directory, so it is destroyed after
    // it.
    QTemporaryDir defs;
    // Held by pointer because the catalogue can only be built once SetUp has written the
    // definitions.
    std::unique_ptr<KatalogFixture> katalog;

    void SetUp() override
    {
        // the shipped definitions and three extra makers
        QDirIterator it(QStringLiteral(KV_SOURCE_DIR "/data/catalogue"), {QStringLiteral("*.json")});
        while (it.hasNext()) {
            it.next();
            QFile::copy(it.filePath(), defs.filePath(it.fileName()));
        }
        // Adds three pipes, each for one case: 508 mm is too large for the clamps, the second has
        // a filled weight of 0, and the third is limited to one country. The maker list shows the
        // text from "_d", while records hold "Hersteller". So tests search the list for "Großrohr"
        // but write "Grossrohr" into a record.
        KatalogFixture::WriteDefinitions(defs, {{"zeilen.json", R"({"rows": {"Rohre": [
  {"ArtNr": 900001, "Hersteller": "Grossrohr", "SortNr": 1, "Nennweite_DN": 500, "Aussendurchmesser_mm": 508,
   "Innendurchmesser_mm": 490, "Wandstaerke_mm": 9, "Rohrgewicht_leer_kg_m": 110, "Rohrgewicht_voll_kg_m": 298,
   "Stuetzeweite_Katalog_m": 9, "_art": 5, "_d": "Großrohr", "_gb": "Large pipe"},
  {"ArtNr": 900002, "Hersteller": "Gasrohr", "SortNr": 1, "Nennweite_DN": 50, "Aussendurchmesser_mm": 60.3,
   "Innendurchmesser_mm": 53.1, "Wandstaerke_mm": 3.6, "Rohrgewicht_leer_kg_m": 5.03, "Rohrgewicht_voll_kg_m": 0,
   "Stuetzeweite_Katalog_m": 4, "_art": 5, "_d": "Gasleitung", "_gb": "Gas line"},
  {"ArtNr": 900003, "Hersteller": "England", "SortNr": 1, "Nennweite_DN": 50, "Aussendurchmesser_mm": 60.3,
   "Innendurchmesser_mm": 53.1, "Wandstaerke_mm": 3.6, "Rohrgewicht_leer_kg_m": 5.03, "Rohrgewicht_voll_kg_m": 7.2,
   "Stuetzeweite_Katalog_m": 4, "countries": ["gb"], "_art": 5, "_d": "Nur England", "_gb": "England only"}
]}})"}});
        katalog = std::make_unique<KatalogFixture>(defs.path(), QStringLiteral(KV_SOURCE_DIR "/data/texts"));
        Oeffnen();
    }
    // Reverses SetUp: the data module goes first, then the catalogue it was working on.
    void TearDown() override
    {
        RohrAuswahlBasis::TearDown();
        katalog.reset();
    }
};

TEST_F(RohrAuswahlExtraTest, APipeWithoutAFittingClampKeepsThePreviousChoice)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    TRohrbefestigungDaten vorher{};
    // The earlier state is read from a copy, so the object under test is not touched before the
    // failing choice.
    TRohrAuswahl kopie = a;
    kopie.GetRohrDaten(vorher);
    const int gross = index(a.Hersteller(), QStringLiteral("Großrohr"));
    ASSERT_GE(gross, 0);
    // Drops anything reported while setting up, so that the count below covers only the choice of
    // the large pipe.
    meldungen.clear();
    a.HerstellerWaehlen(gross);
    // the dialog says so (text 173, then the statement) and goes back
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0], a.Texte().KeineSchelle);
    // The whole selection goes back, not just the clamp: pipe, maker and clamp are again those of
    // the DN 50 pipe, and the dialog can still be confirmed.
    EXPECT_EQ(double(a.Daten().Rohr.Aussendurchmesser_mm), 60.3);
    EXPECT_TRUE(a.Hersteller().Text().contains(QStringLiteral("Stahlrohr")));
    EXPECT_TRUE(a.OkErlaubt());
    TRohrbefestigungDaten nachher{};
    a.GetRohrDaten(nachher);
    EXPECT_EQ(nachher.Rohrschelle.ArtNr.Text(), vorher.Rohrschelle.ArtNr.Text());
    EXPECT_EQ(std::int32_t(nachher.Rohr.ArtNr), std::int32_t(vorher.Rohr.ArtNr));

    // a record of that pipe (a project from elsewhere) keeps its parts in the
    // quiet rebuild instead of getting empty ones
    TRohrbefestigungDaten fremd = vorher;
    // Puts the large pipe into a record that still holds the clamp and screw of the 60.3 mm pipe.
    // Unlike the dialog, the rebuild must not go back to another pipe.
    fremd.Rohr.Hersteller.SetText(QStringLiteral("Grossrohr"));
    fremd.Rohr.ArtNr = 900001;
    const TRohrbefestigungDaten neu = RohrDatenOhneAnzeige(fremd, nullptr, 2);
    EXPECT_EQ(std::int32_t(neu.Rohr.ArtNr), 900001);
    EXPECT_EQ(neu.Rohrschelle.ArtNr.Text(), vorher.Rohrschelle.ArtNr.Text());
    EXPECT_EQ(neu.Schraube.ArtNr.Text(), vorher.Schraube.ArtNr.Text());
    EXPECT_TRUE(std::isfinite(double(neu.Last)));
}

TEST_F(RohrAuswahlExtraTest, APipeWithoutFilledWeightIsGasFilled)
{
    a.Init(neuesRohr(), {}, 3);
    stahlDN50();
    // Starts from a filled pipe, so that the change of pipe has something to switch off.
    a.SetWassergefuellt(true);
    ASSERT_TRUE(a.Wassergefuellt());
    a.HerstellerWaehlen(index(a.Hersteller(), QStringLiteral("Gasleitung")));
    EXPECT_FALSE(a.FuellungEnabled());
    EXPECT_FALSE(a.Wassergefuellt());
    // This is the empty weight as the catalogue row gives it. The ring formula would yield about
    // 5.034 for 60.3 x 3.6 mm, which the narrow tolerance would reject.
    EXPECT_NEAR(a.GewichtProMeter(), 5.03, 1e-12);
    a.SetWassergefuellt(true);  // the menu cannot fill it
    EXPECT_FALSE(a.Wassergefuellt());
    TRohrbefestigungDaten d{};
    a.GetRohrDaten(d);
    EXPECT_FALSE(d.Rohr.Wassergefuellt);
}

TEST_F(RohrAuswahlExtraTest, MakersAreThoseOfTheProjectsCountry)
{
    a.Init(neuesRohr(), {}, 3);
    EXPECT_LT(index(a.Hersteller(), QStringLiteral("Nur England")), 0);
    KatalogAuswahl::SetLand(2);
    // Both queries were read for the first country. Closing them makes the next Init read makers
    // and sizes again for the new one.
    dm->QueryRohreHersteller->Close();
    dm->QueryRohre->Close();
    a.Init(neuesRohr(), {}, 3);
    EXPECT_GE(index(a.Hersteller(), QStringLiteral("Nur England")), 0);
    // The country is a static setting that outlives this fixture, so it is put back for whatever
    // runs next.
    KatalogAuswahl::SetLand(1);
}

} // namespace
