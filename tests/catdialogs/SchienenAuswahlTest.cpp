// The rail dialog's choice logic on the shipped catalogue, used as the
// structure objects and new routes use it: without a window.

#include "tests/catalogue/KatalogFixture.h"
#include "platform/KvError.h"
#include "catalogue/SchienenAuswahl.h"
#include "catalogue/UDBModul.h"
#include "fixings/UStrukturDialoge.h"
#include "frame/KatalogOhneAnzeige.h"

#include "base/Sprachauswahl.h"

#include <QRegularExpression>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the rail dialog's choice logic with plain records: a case fills them, calls Init, makes
// choices, then compares records, lists and messages. Init takes pointers, so a choice shows in
// the caller's record straight away, while the Get routines hand out the result and Abbrechen puts
// the old bytes back. The test framework builds a new fixture for each case, and SetUp publishes
// its data module through the global DatMod before the case runs. The last two cases leave the
// rail logic and cover the positions of intermediate supports and the deflection ratios.
class SchienenAuswahlTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the catalogue exists before the
    // data module and the choice object and outlives both.
    ShippedKatalog katalog;
    TDatMod dm;
    QStringList meldungen;
    TSchienenAuswahl a;

    void SetUp() override
    {
        dm.SetSprache(QStringLiteral("D"));
        DatMod = &dm;  // as the main window sets it
        // The empty-list case builds its expected country filter with the same number 1, so the
        // two have to change together.
        KatalogAuswahl::SetLand(1);
        // Messages are collected in order instead of being shown, so a case can check both their
        // number and their texts.
        a.Meldung = [this](const QString& m) { meldungen << m; };
    }

    // An angle record marked as required; erlaubt goes into ErlaubteSchlussarten unchanged, and
    // the cases that switch the closure at an end pass 3 instead of the default 1.
    static TWinkelDaten winkel(const char* artNr = "", std::uint8_t erlaubt = 1)
    {
        TWinkelDaten w{};
        w.Erforderlich = true;
        w.ArtNr.SetText(QString::fromLatin1(artNr));
        w.ErlaubteSchlussarten = erlaubt;
        return w;
    }
    // A rail record holding just position 0 and the wanted length. The list query asks for
    // Laenge_mm of at least this length, so 500 leaves rails to choose from while 100000 leaves
    // none.
    static TSchieneDaten schiene(int laenge = 500)
    {
        TSchieneDaten s{};
        s.Lage = 0;
        s.Laenge = laenge;
        return s;
    }
};


// Passing both records and passing neither must end in the same exception, and the rail record
// must come out of both attempts with its bytes unchanged.
TEST_F(SchienenAuswahlTest, InitNeedsExactlyOneOfRailAndRodAndChangesNothingOtherwise)
{
    TSchieneDaten s = schiene();
    TGewindestabDaten g{};
    TWinkelDaten w = winkel();
    const TSchieneDaten s0 = s;
    // The second pair spells out its types because two bare nullptr values would be deduced as
    // nullptr_t, and the list needs one common element type.
    for (auto [rail, rod] : {std::pair{&s, &g}, std::pair<TSchieneDaten*, TGewindestabDaten*>{nullptr, nullptr}}) {
        try {
            a.Init(rail, rod, &w, nullptr, nullptr, nullptr);
            // FAIL returns from the test at once, so the byte comparison after the loop is not
            // reached if Init accepts a wrong combination.
            FAIL() << "no exception";
        } catch (const EKolvanti& e) {
            EXPECT_STREQ(e.what(), "Schiene _ODER_ Gewindestab muss gesetzt sein!");
        }
    }
    EXPECT_EQ(std::memcmp(&s, &s0, sizeof s), 0);
}

// Records without a stored choice make Init pick item 0 of every list and write that choice into
// them, without a message.
TEST_F(SchienenAuswahlTest, DefaultRecordsTakeTheFirstRailAngleAndArrangement)
{
    TSchieneDaten s = schiene();
    TWinkelDaten w1 = winkel(), w2 = winkel("", 3);
    a.Init(&s, nullptr, &w1, &w2, nullptr, nullptr);
    ASSERT_FALSE(a.Schienen().Items.isEmpty());
    EXPECT_EQ(a.Schienen().ItemIndex, 0);
    EXPECT_EQ(s.ArtNr.Text(), a.Schienen().Keys[0]);
    EXPECT_FALSE(s.Bezeichnung.Text().isEmpty()) << "the record is filled from the catalogue row";
    EXPECT_GT(std::int32_t(s.Breite), 0);
    for (int nr = 1; nr <= 2; ++nr) {
        TWinkelDaten& w = nr == 1 ? w1 : w2;
        EXPECT_TRUE(w.Vorhanden) << nr;
        EXPECT_EQ(a.Winkel(nr).ItemIndex, 0) << nr;
        EXPECT_EQ(w.ArtNr.Text(), a.Winkel(nr).Keys[0]) << nr;
        EXPECT_EQ(a.Anordnung(nr).ItemIndex, 0) << nr;
        // The record holds a code, not the list index: item 0 is stored as 6 here, and the
        // symmetry case shows item 1 stored as 5.
        EXPECT_EQ(w.Anordnung, 6) << "an angle article, first arrangement item; end " << nr;
    }
    EXPECT_TRUE(a.Initialisiert());
    EXPECT_TRUE(meldungen.isEmpty());

    TSchieneDaten out{};
    // Initialisiert stays true from Init until the rail is handed out here. The copy equals s byte
    // for byte, because Init had already written the choice into s.
    a.GetSchiene(out);
    EXPECT_FALSE(a.Initialisiert());
    EXPECT_EQ(std::memcmp(&out, &s, sizeof s), 0);
}

// Article 72041 is missing from the list while two angles are passed and appears once there is a
// single one. Its choice then takes the place of the angle at that end.
TEST_F(SchienenAuswahlTest, BracketRailsAreOfferedOnlyWithExactlyOneAngle)
{
    TSchieneDaten s = schiene(300);
    TWinkelDaten w1 = winkel(), w2 = winkel();
    a.Init(&s, nullptr, &w1, &w2, nullptr, nullptr);
    EXPECT_FALSE(a.Schienen().Keys.contains(QStringLiteral("72041")));

    TSchieneDaten s1 = schiene(300);
    // The article number is stored before Init, so this also checks that Init selects a stored
    // rail rather than the first one.
    s1.ArtNr.SetText(QStringLiteral("72041"));
    TWinkelDaten einzeln = winkel();
    TSchienenAuswahl b;
    b.Init(&s1, nullptr, &einzeln, nullptr, nullptr, nullptr);
    ASSERT_TRUE(b.Schienen().Keys.contains(QStringLiteral("72041")));
    EXPECT_EQ(b.Schienen().Key(), QStringLiteral("72041"));
    // The rail is its own bracket: no separate angle, code 1, text 323 greyed.
    EXPECT_FALSE(einzeln.Vorhanden);
    EXPECT_EQ(einzeln.Anordnung, 1);
    EXPECT_FALSE(b.Winkel(1).Enabled);
    EXPECT_EQ(b.Winkel(1).Items, QStringList{KatalogAuswahl::Grau(GetText(323))});
    EXPECT_EQ(b.PanelText(1), GetText(327));
}

// While the symmetry box is ticked, a choice at end 1 is copied to end 2, whose list is disabled
// and drawn grey. Clearing the box separates the ends.
TEST_F(SchienenAuswahlTest, SymmetricEndsFollowEndOneUntilReleased)
{
    TSchieneDaten s = schiene();
    // Both ends start with equal records, so Init picks the same angle and arrangement for them
    // and ticks the symmetry box itself.
    TWinkelDaten w1 = winkel("", 3), w2 = winkel("", 3);
    a.Init(&s, nullptr, &w1, &w2, nullptr, nullptr);
    ASSERT_TRUE(a.SymmetrieEnabled());
    ASSERT_TRUE(a.SymmetrieChecked()) << "same angle and arrangement";
    ASSERT_GE(a.Winkel(1).Items.size(), 2);
    EXPECT_FALSE(a.Winkel(2).Enabled);
    EXPECT_TRUE(a.Winkel(2).Items[0].startsWith(QStringLiteral("<FONT color=\"#808080\">")));

    a.WinkelWaehlen(1, 1);
    a.AnordnungWaehlen(1, 1);
    // False stores Schlussart 0 and shows as a ticked Formschluss box; the checks below read this
    // at end 2, which was not touched directly.
    a.SchlussWaehlen(1, false);
    EXPECT_EQ(a.Winkel(2).ItemIndex, 1);
    EXPECT_EQ(a.Anordnung(2).ItemIndex, 1);
    EXPECT_EQ(w2.Anordnung, 5);
    EXPECT_EQ(w2.Schlussart, 0);
    EXPECT_TRUE(a.Formschluss(2).Checked);
    EXPECT_FALSE(a.Formschluss(2).Enabled);

    a.SymmetrieSetzen(false);
    EXPECT_TRUE(a.Winkel(2).Enabled);
    a.WinkelWaehlen(2, 0);
    // End 1 already stands at item 1. Choosing it again would carry item 1 to end 2 if the ends
    // were still coupled, so end 2 staying at 0 proves the release.
    a.WinkelWaehlen(1, 1);
    EXPECT_EQ(a.Winkel(2).ItemIndex, 0) << "no longer follows";
    TWinkelDaten r1{}, r2{};
    a.GetWinkel1(r1);
    a.GetWinkel2(r2);
    EXPECT_EQ(r1.ArtNr.Text(), a.Winkel(1).Keys[1]);
    EXPECT_EQ(r2.ArtNr.Text(), a.Winkel(2).Keys[0]);
}

// Stored articles and codes must come back as the matching list items. Two short-lived objects
// first look up what the catalogue offers, so the case needs no fixed article numbers.
TEST_F(SchienenAuswahlTest, InitShowsTheChoiceTheRecordsHeld)
{
    TSchieneDaten s = schiene();
    TWinkelDaten probe = winkel();
    {
        TSchienenAuswahl p;
        TSchieneDaten sp = schiene();
        p.Init(&sp, nullptr, &probe, nullptr, nullptr, nullptr);
        ASSERT_GE(p.Schienen().Items.size(), 3);
        s.ArtNr.SetText(p.Schienen().Keys[2]);
    }
    // Init writes into the record it gets, so the second lookup works on a copy and s keeps just
    // the article number stored above.
    TSchieneDaten vorher = s;
    {
        TSchienenAuswahl p;
        p.Init(&vorher, nullptr, &probe, nullptr, nullptr, nullptr);
        ASSERT_GE(p.Winkel(1).Items.size(), 2);
        probe.ArtNr.SetText(p.Winkel(1).Keys[1]);
    }
    TWinkelDaten w1 = winkel(), w2 = winkel();
    w1.ArtNr = probe.ArtNr;
    // Code 5 belongs to arrangement item 1 and closure 0 to the ticked Formschluss box, which is
    // what the checks after Init expect.
    w1.Anordnung = 5;
    w1.Schlussart = 0;
    a.Init(&s, nullptr, &w1, &w2, nullptr, nullptr);
    EXPECT_EQ(a.Schienen().ItemIndex, 2);
    EXPECT_EQ(a.Winkel(1).ItemIndex, 1);
    EXPECT_EQ(w1.ArtNr.Text(), probe.ArtNr.Text());
    EXPECT_EQ(a.Anordnung(1).ItemIndex, 1);
    EXPECT_EQ(w1.Anordnung, 5);
    EXPECT_TRUE(a.Formschluss(1).Checked);
    // End 1 holds the second angle of the list, while the fresh record of end 2 received the
    // first, so Init must leave the box clear.
    EXPECT_FALSE(a.SymmetrieChecked()) << "different angles at the two ends";
}

TEST_F(SchienenAuswahlTest, CancelRestoresEveryRecordByteForByte)
{
    TSchieneDaten s = schiene();
    TWinkelDaten w1 = winkel(), w2 = winkel("", 3);
    // The copies are taken before Init because Init itself already fills the records; Cancel has
    // to go back to the state before that, not to the first choice.
    const TSchieneDaten s0 = s;
    const TWinkelDaten w10 = w1, w20 = w2;
    a.Init(&s, nullptr, &w1, &w2, nullptr, nullptr);
    a.SchieneWaehlen(3);
    a.WinkelWaehlen(1, 1);
    a.AnordnungWaehlen(2, 1);
    // Without a proven change the comparisons after Abbrechen would also pass if nothing had ever
    // been written.
    ASSERT_NE(std::memcmp(&s, &s0, sizeof s), 0);
    a.Abbrechen();
    EXPECT_EQ(std::memcmp(&s, &s0, sizeof s), 0);
    EXPECT_EQ(std::memcmp(&w1, &w10, sizeof w1), 0);
    EXPECT_EQ(std::memcmp(&w2, &w20, sizeof w2), 0);
}

// With claws in place of angles the same two end lists hold claws. A key joins article number and
// thread row with a comma, since one article can be offered with several rows.
TEST_F(SchienenAuswahlTest, ClawsPerEndWithTheirThreadRow)
{
    TSchieneDaten s = schiene();
    TSchraubeDaten k1{}, k2{};
    // The keys checked below end in plain digits, so a thread row of -1 matches none of them and
    // Init falls back to the first item.
    k1.SchraubeGewindeNr = -1;
    k2.SchraubeGewindeNr = -1;
    a.Init(&s, nullptr, nullptr, nullptr, &k1, &k2);
    const TAuswahlListe& l = a.Winkel(1);
    ASSERT_GE(l.Items.size(), 2);
    for (const QString& key : l.Keys)
        EXPECT_TRUE(key.contains(QRegularExpression(QStringLiteral("^[^,]+,\\d+$")))) << key.toStdString();
    EXPECT_TRUE(a.SymmetrieChecked());
    EXPECT_TRUE(a.Winkel(2).Enabled) << "the box is checked but not enabled without angles";

    a.SymmetrieSetzen(false);
    const int last = int(l.Items.size()) - 1;
    a.WinkelWaehlen(2, last);
    TSchraubeDaten r1{}, r2{};
    a.GetKlaue1(r1);
    a.GetKlaue2(r2);
    // The key is put together again from the two record fields, so a claw stored with the wrong
    // thread row fails even if its article is right.
    EXPECT_EQ(r1.ArtNr.Text() + ',' + QString::number(std::int32_t(r1.SchraubeGewindeNr)), l.Keys[0]);
    EXPECT_EQ(r2.ArtNr.Text() + ',' + QString::number(std::int32_t(r2.SchraubeGewindeNr)), a.Winkel(2).Keys[last]);
    EXPECT_EQ(std::memcmp(&k2, &r2, sizeof r2), 0);

    // A stored claw and thread row is selected again.
    TSchieneDaten s2 = s;
    // Both ends receive the claw chosen last, and a new object must find it by article and row
    // together.
    TSchraubeDaten c1 = r2, c2 = r2;
    TSchienenAuswahl b;
    b.Init(&s2, nullptr, nullptr, nullptr, &c1, &c2);
    EXPECT_EQ(b.Winkel(1).ItemIndex, last);
}

TEST_F(SchienenAuswahlTest, ClawsFitTheRailsClearanceHole)
{
    TSchieneDaten s = schiene();
    TSchraubeDaten k1{};
    k1.SchraubeGewindeNr = -1;
    a.Init(&s, nullptr, nullptr, nullptr, &k1, nullptr);
    ASSERT_FALSE(a.Winkel(1).Items.isEmpty());
    // The hole size is read after Init because the record gets it from the catalogue row of the
    // chosen rail.
    const int d = s.Durchgangsloch_max;
    for (const QString& item : a.Winkel(1).Items) {
        // Takes the number between the diameter sign and the closing bracket: an item ending in
        // (Ø10) gives "10)", then 10 once the last character is cut.
        const int m = item.section(QStringLiteral("(Ø"), 1).chopped(1).toInt();
        EXPECT_LE(m, d) << item.toStdString();
    }
}

// A rod uses the same main list as a rail. The second half checks that a Get routine throws when
// Init was not given the record it belongs to.
TEST_F(SchienenAuswahlTest, ThreadedRodAndTheGetRoutinesOfAbsentRecords)
{
    TGewindestabDaten g{};
    g.Laenge = 1500;
    a.Init(nullptr, &g, nullptr, nullptr, nullptr, nullptr);
    ASSERT_FALSE(a.Schienen().Items.isEmpty());
    EXPECT_TRUE(a.Schienen().Hint.contains(GetText(316)));
    // The length stands after the column mark at 240 and ends at the first blank, so text
    // beginning with "2000 " there is read as 2000 and passes the wanted 1500.
    for (const QString& item : a.Schienen().Items)
        EXPECT_GE(item.section(QStringLiteral("<IND x=\"240\">"), 1).section(' ', 0, 0).toInt(), 1500);
    TGewindestabDaten out{};
    a.GetGewindestab(out);
    EXPECT_EQ(out.ArtNr.Text(), a.Schienen().Keys[0]);
    EXPECT_EQ(a.Oeffnungen(), GetText(850));

    TWinkelDaten w{};
    TSchraubeDaten k{};
    const std::pair<std::function<void()>, const char*> faelle[] = {
        {[&] { a.GetWinkel1(w); }, "Winkel nicht definiert"},
        {[&] { a.GetWinkel2(w); }, "Winkel nicht definiert"},
        {[&] { a.GetKlaue1(k); }, "Klaue nicht definiert"},
        {[&] { a.GetKlaue2(k); }, "Klaue nicht definiert"},
    };
    for (const auto& [f, text] : faelle) {
        try {
            f();
            // ADD_FAILURE does not leave the test, so the remaining routines are still tried after
            // one fails to throw.
            ADD_FAILURE() << text;
        } catch (const EKolvanti& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
    // The opposite case: with a rail and nothing else, the rod and the anchor are refused, and
    // both end lists have nothing to offer.
    TSchienenAuswahl b;
    TSchieneDaten s = schiene();
    b.Init(&s, nullptr, nullptr, nullptr, nullptr, nullptr);
    TScrewPackageAnchor anker{};
    EXPECT_THROW(b.GetGewindestab(out), EKolvanti);
    EXPECT_THROW(b.GetScrewPackageAnchor(anker), EKolvanti);
    EXPECT_FALSE(b.Winkel(1).Enabled) << "neither angles nor claws";
    EXPECT_EQ(b.Winkel(2).Items, QStringList{KatalogAuswahl::Grau(GetText(324))});
}

// No rail reaches a length of 100000, so the list stays empty and two messages follow: the text
// for the user, then the statement that found nothing.
TEST_F(SchienenAuswahlTest, AnEmptyRailListIsReportedWithItsStatement)
{
    TSchieneDaten s = schiene(100000);
    a.Init(&s, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(a.Schienen().Items.isEmpty());
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0], GetText(320));
    EXPECT_TRUE(meldungen[1].contains(QStringLiteral("(Laenge_mm >= :Laenge)"))) << "the length is bound";
    EXPECT_TRUE(meldungen[1].contains(TDatMod::LandFilter(QStringLiteral("Montageschiene"), 1)));
}

// Records are completed through the registered interfaces, without a dialog object in the calling
// code.
TEST_F(SchienenAuswahlTest, TheRegisteredUnseenDialogsRebuildRecords)
{
    KatalogDialogeOhneAnzeigeRegistrieren();
    ASSERT_NE(ISchienenDialogOhneAnzeige::Instance(), nullptr);
    TSchieneDaten s = schiene();
    TWinkelDaten w1 = winkel(), w2 = winkel();
    ISchienenDialogOhneAnzeige::Instance()->DatenErgaenzen(&s, nullptr, &w1, &w2, nullptr, nullptr, nullptr);
    EXPECT_FALSE(s.ArtNr.Text().isEmpty());
    EXPECT_FALSE(w1.ArtNr.Text().isEmpty());
    EXPECT_EQ(w2.Anordnung, 6);

    TGewindestabDaten g{};
    g.ArtNr.SetText(QStringLiteral("kein"));
    g.Laenge = 800;
    const TGewindestabDaten neu = IZwischenauflagerDialogOhneAnzeige::Instance()->GewindestabNeu({0, 0}, g, 0);
    EXPECT_NE(neu.ArtNr.Text(), QStringLiteral("kein")) << "an article not offered is replaced by the first";
    EXPECT_FALSE(neu.Bezeichnung.Text().isEmpty());
    // The instances are global and would otherwise stay registered for the cases that run after
    // this one.
    ISchienenDialogOhneAnzeige::SetInstance(nullptr);
    IZwischenauflagerDialogOhneAnzeige::SetInstance(nullptr);
}

TEST_F(SchienenAuswahlTest, IntermediateSupports)
{
    TZwischenauflagerAuswahl z;
    z.Init({0, 0}, nullptr, 2000);
    // The largest distance is one less than the length, so 2000 gives 1999 and a support cannot
    // sit on the far end.
    EXPECT_EQ(z.Maximum(), 1999);
    EXPECT_TRUE(z.AbstandHint().contains(QStringLiteral("<br>1..<b>1999</b> = ")));
    EXPECT_FALSE(z.MitGewindestab());
    TGewindestabDaten g{};
    EXPECT_THROW(z.GetGewindestab(g), EKolvanti);

    // Inputs and expected positions: two set values come back in ascending order, equal ones
    // collapse to one and a 0, and a 0 next to a single value keeps its place, so 0 and 500 are
    // not swapped or moved up.
    const struct {
        int zw0, zw1, p0, p1;
    } faelle[] = {{400, 100, 100, 400}, {250, 250, 250, 0}, {300, 0, 300, 0}, {0, 500, 0, 500}};
    for (const auto& f : faelle) {
        z.SetAbstand(0, f.zw0);
        z.SetAbstand(1, f.zw1);
        const auto p = z.GetPositionen();
        EXPECT_EQ(p[0], f.p0) << f.zw0 << " " << f.zw1;
        EXPECT_EQ(p[1], f.p1) << f.zw0 << " " << f.zw1;
    }
    // A value above the maximum is cut to it, not refused: 5000 becomes 1999.
    z.SetAbstand(0, 5000);
    EXPECT_EQ(z.Abstand(0), 1999);

    TGewindestabDaten rod{};
    rod.Laenge = 800;
    z.Init({10, 20}, &rod, 2000);
    ASSERT_GE(z.Gewinde().Items.size(), 2);
    z.GewindeWaehlen(1);
    EXPECT_EQ(rod.ArtNr.Text(), z.Gewinde().Keys[1]) << "the record follows the combo at once";
    TGewindestabDaten out{};
    z.GetGewindestab(out);
    EXPECT_EQ(out.ArtNr.Text(), z.Gewinde().Keys[1]);
}

// Button 0 stands for 1/150, 1 for 1/200 and 2 for 1/250; another ratio goes to the free entry 3
// with its denominator, so 0.01 gives 100. Converting back must return the same ratio.
TEST(Durchbiegung, RatiosAndTheirChoices)
{
    const struct {
        double ratio;
        int knopf, n;
    } faelle[] = {{0.01, 3, 100}, {0.005, 1, 200}, {1.0 / 150, 0, 150}, {0.004, 2, 250}, {1.0 / 300, 3, 300}};
    for (const auto& f : faelle) {
        const auto w = Durchbiegung::WahlFuer(f.ratio);
        EXPECT_EQ(w.Knopf, f.knopf) << f.ratio;
        // N matters for the free entry alone. For a fixed button the number alone gives the ratio,
        // as {0, 0} giving 1/150 shows below.
        if (w.Knopf == 3) {
            EXPECT_EQ(w.N, f.n) << f.ratio;
        }
        EXPECT_NEAR(Durchbiegung::VerhaeltnisFuer(w), f.ratio, 1e-12);
    }
    EXPECT_DOUBLE_EQ(Durchbiegung::VerhaeltnisFuer({0, 0}), 1.0 / 150);
    // A ratio of 0 has no denominator, so it must be caught before a division and lead to the free
    // entry.
    EXPECT_EQ(Durchbiegung::WahlFuer(0).Knopf, 3) << "no ratio yet: the free entry with its default";
}

} // namespace
