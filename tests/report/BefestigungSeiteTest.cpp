// The fixing page (end connections and anchor check) and the cover page,
// with figures worked by hand from the loads and resistances given here.

#include "tests/report/ReportUmgebung.h"

#include "platform/KvError.h"
#include "catalogue/UAnkerPool.h"

#include <QRegularExpression>

#include <limits>

using namespace reporttest;

namespace {

QString T(int nr)
{
    return ErgebnisText(nr);
}

QString Passt(const char* ratio, const char* limit = "1.00")
{
    return QString::fromLatin1(ratio) + QStringLiteral(" <u>&lt;</u> ") + QString::fromLatin1(limit);
}

QString Ueber(const char* ratio, const char* limit = "1.00")
{
    return QString::fromLatin1(ratio) + QStringLiteral(" &gt; ") + QString::fromLatin1(limit);
}

QString Bestanden(int nr)
{
    return QStringLiteral("<span class=\"bold\">") + T(nr) + QStringLiteral("</span>");
}

QString Durchgefallen(int nr)
{
    return QStringLiteral("<span class=\"error\">") + T(nr) + QStringLiteral("</span>");
}

// An anchor whose design resistances are round figures with the factor 1.5
// on the actions: steel 15 kN / 1.5 = 10 kN, pull-out 30 / 1.5 = 20 kN, cone
// 45 / 1.5 = 30 kN, so N_Rd = 10 kN; shear: steel 12 / 1.5 = 8 kN, pry-out
// 2 * 45 / 1.5 = 60 kN, so V_Rd = 8 kN. Effective depth 50 mm.
struct AnkerPool {
    TAnkerPool Pool;
    TAnker* A = nullptr;

    explicit AnkerPool(quint8 Typ, qint32 Abstand = 100)
    {
        auto a = std::make_unique<TAnker>();
        a->ArtNr = QStringLiteral("A1");
        a->Bezeichnung = QStringLiteral("Bolzenanker M10 <Stahl> & Zink");
        a->N_Rks_kN = 15;
        a->Gamma_Ms_N = 1;
        a->N_Rkp_kN = 30;
        a->Gamma_Mp = 1;
        a->N0_Rkc_kN = 45;
        a->Gamma_Mc = 1;
        a->H_eff_mm = 50;
        a->V_Rks_kN = 12;
        a->Gamma_Ms_Q = 1;
        a->K = 2;
        a->Gamma_Mcp = 1;
        A = Pool.Add(std::move(a));
        Pool.SetAnkertyp(Typ);
        if (Typ < 2)
            Pool.SetAbstand(Abstand);
    }
};

TWinkelDaten Winkel(const char* name, std::uint8_t Schlussart)
{
    TWinkelDaten w;
    w.Bezeichnung.SetText(QString::fromLatin1(name));
    w.Schlussart = Schlussart;
    return w;
}

// A value written as "nan" or "inf" instead of a number.
QRegularExpression KeineZahl()
{
    return QRegularExpression(QStringLiteral(">-?(nan|inf)"), QRegularExpression::CaseInsensitiveOption);
}

int Anzahl(const QString& text, const QString& teil)
{
    return int(text.count(teil));
}

}  // namespace

// --- end connections -------------------------------------------------------------------

TEST_F(ReportTest, BeamWithOneConnectionShowsItsChecksAndThenTheAnchors)
{
    auto q = DreiEbenenRahmen();
    const TWinkelDaten w = Winkel("Winkel 90 <a>", 0);
    // N 1.5 kN of 2 kN: 0.75; Q -0.6 kN (an uplift) of 3 kN: its magnitude, 0.20
    q->Anschluesse = {{&w, nullptr, 2000.0, 3000.0, 1500.0, -600.0, {}}};
    AnkerPool anker(2);
    anker.Pool.SetN(0, 6000.0);
    q->AnkerZeiger = anker.A;

    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    ASSERT_EQ(e.Anker, anker.A);
    const QString s = e.HtmlBefestigung()->Text();

    EXPECT_TRUE(s.contains(QStringLiteral("<h1>") + T(670) + QStringLiteral(" - ") + T(668) + QStringLiteral(" 1</h1>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<h2>") + T(597) + QStringLiteral(" 1</h2>")));
    EXPECT_TRUE(s.contains(QStringLiteral("Winkel 90 &lt;a&gt;")));
    EXPECT_TRUE(s.contains(T(599)));  // form-locked
    EXPECT_EQ(Anzahl(s, QStringLiteral("<td>1.50</td>")), 2);  // reaction table and check row
    EXPECT_EQ(Anzahl(s, QStringLiteral("<td>-0.60</td>")), 2);
    EXPECT_TRUE(s.contains(QStringLiteral("<td>2.00</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>3.00</td>")));
    EXPECT_TRUE(s.contains(Passt("0.75")));
    EXPECT_TRUE(s.contains(Passt("0.20")));
    EXPECT_TRUE(s.contains(Bestanden(712)));
    // the first connection sits at 0 m; the moment is the curve's first point
    const double m0 = q->G.Traeger[0].Ergebnis.Moment.front().Y / 1000;
    EXPECT_TRUE(s.contains(QStringLiteral("<tr><td>0.00</td><td>1.50</td><td>-0.60</td><td>%1</td></tr>")
                               .arg(ErgebnisZahl(m0, 2))));
    EXPECT_FALSE(s.contains(QStringLiteral("<hr>")));
    EXPECT_FALSE(s.contains(QStringLiteral("##")));
    // one connection: the anchor part follows the block
    EXPECT_GT(s.indexOf(T(714)), s.indexOf(T(601)));
    EXPECT_TRUE(s.contains(Bestanden(720)));
}

TEST_F(ReportTest, BeamWithTwoConnectionsSeparatesThemAndLeavesTheAnchorsOut)
{
    auto q = DreiEbenenRahmen();
    // The second connection sits at the end of the calculated beam (1200 mm),
    // where the statics page puts it, whatever the support distance.
    q->Abstand = 25.0;
    const TWinkelDaten w = Winkel("Winkel A", 1);
    TSchraubeDaten klaue;
    klaue.Bezeichnung.SetText(QStringLiteral("Klaue K"));
    q->Anschluesse = {{&w, nullptr, 1000.0, 1000.0, 500.0, 500.0, {}}, {nullptr, &klaue, 1000.0, 1000.0, 200.0, 300.0, {}}};
    AnkerPool anker(2);
    q->AnkerZeiger = anker.A;

    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    const QString s = e.HtmlBefestigung()->Text();
    EXPECT_EQ(Anzahl(s, QStringLiteral("<hr>")), 1);
    EXPECT_LT(s.indexOf(QStringLiteral(" 1</h2>")), s.indexOf(QStringLiteral("<hr>")));
    EXPECT_LT(s.indexOf(QStringLiteral("<hr>")), s.indexOf(QStringLiteral(" 2</h2>")));
    EXPECT_TRUE(s.contains(T(600)));  // friction-locked angle
    EXPECT_TRUE(s.contains(QStringLiteral("Klaue K</td></tr>\n<tr><td>&nbsp;</td><td class=\"wert\"></td>")));
    const double mEnde = q->G.Traeger[0].Ergebnis.Moment.back().Y / 1000;
    EXPECT_TRUE(s.contains(QStringLiteral("<tr><td>1.20</td><td>0.20</td><td>0.30</td><td>%1</td></tr>")
                               .arg(ErgebnisZahl(mEnde, 2))));
    EXPECT_FALSE(s.contains(T(714)));
}

TEST_F(ReportTest, ConnectionChecksDecideOnTheMagnitudeAsTheStatusBarDoes)
{
    struct Fall {
        const char* name;
        double zulL, zulQ, lastL, lastQ;
        bool laengsZeile, querZeile;
        QString vergleich;
        bool erfuellt;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Fall faelle[] = {
        // 1000.4 / 1000 fails; two decimals would read 1.00, so four are written
        {"just above 1", 1000.0, 2000.0, 1000.4, 100.0, true, true, Ueber("1.0004"), false},
        {"exactly 1", 1000.0, 2000.0, 1000.0, 100.0, true, true, Passt("1.00"), true},
        // 1006 / 1000 is written 1.01 and fails
        {"1.01 fails", 1000.0, 2000.0, 1006.0, 100.0, true, true, Ueber("1.01"), false},
        // an uplift of 1.95 kN on a claw that permits 1.80 kN: 1950 / 1800 = 1.083
        {"uplift", 0.0, 1800.0, 0.0, -1950.0, false, true, Ueber("1.08"), false},
        // nothing permitted and nothing carried along the member: no row
        {"zero longitudinal", 0.0, 2000.0, 0.0, 1000.0, false, true, Passt("0.50"), true},
        // a load in a direction that carries nothing fails
        {"load without a permitted value", 0.0, 2000.0, 99999.0, 1000.0, true, true, Ueber("-"), false},
        {"zero longitudinal, shear fails", 0.0, 2000.0, 0.0, 2500.0, false, true, Ueber("1.25"), false},
        // nothing permitted in either direction: nothing to check against,
        // "not checked" (never "passed")
        {"no load, nothing permitted", 0.0, 0.0, 0.0, 0.0, false, false, QString(), true},
        // a load that cannot be evaluated is shown as "-" and fails
        {"NaN load", 1000.0, 0.0, nan, 0.0, true, false, QStringLiteral("- &gt; 1.00"), false},
        {"NaN without a permitted value", 0.0, 0.0, 0.0, nan, false, true, QStringLiteral("- &gt; 1.00"), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto q = DreiEbenenRahmen();
        const TWinkelDaten w = Winkel("W", 0);
        q->Anschluesse = {{&w, nullptr, f.zulL, f.zulQ, f.lastL, f.lastQ, {}}};
        THTMLErgebnis e(*q, 0);
        e.SetTraeger(0);
        const QString s = e.HtmlBefestigung()->Text();
        EXPECT_EQ(s.contains(QStringLiteral("<td class=\"text\">") + T(581)), f.laengsZeile);
        EXPECT_EQ(s.contains(QStringLiteral("<td class=\"text\">") + T(582)), f.querZeile);
        if (!f.vergleich.isEmpty()) {
            EXPECT_TRUE(s.contains(f.vergleich)) << s.toStdString();
        }
        if (f.zulL == 0.0 && f.zulQ == 0.0 && f.erfuellt) {
            EXPECT_TRUE(s.contains(T(TextNichtGeprueft))) << s.toStdString();
            EXPECT_FALSE(s.contains(T(712)));
            EXPECT_FALSE(s.contains(T(713)));
        } else {
            EXPECT_TRUE(s.contains(f.erfuellt ? Bestanden(712) : Durchgefallen(713)));
            EXPECT_FALSE(s.contains(T(TextNichtGeprueft)));
        }
        EXPECT_FALSE(s.contains(QStringLiteral("##")));
        EXPECT_FALSE(s.contains(KeineZahl()));
    }
}

// A post connection with N = 3.59 kN and M = 0.163 kNm at the attachment,
// its angle's bolts 80 mm apart, permitted 4.50 kN along the post: the
// moment adds 2 * 163 N*m / 80 mm = 4.075 kN, so the check takes
// 3.59 + 4.075 = 7.665 kN, 7.665 / 4.50 = 1.70, and fails (N alone would
// pass at 0.80).
TEST_F(ReportTest, PostConnectionIsCheckedWithItsMoment)
{
    auto q = DreiEbenenRahmen();
    const TWinkelDaten w = Winkel("Winkel P", 0);
    TAnschlussNachweis a{&w, nullptr, 4500.0, 2000.0, 3590.0, 300.0, {}};
    a.Urteil = AnschlussUrteil(3590.0, 300.0, 163.0, 80.0, 4500.0, 2000.0);
    q->PostAnschluesse = {a};
    THTMLErgebnis e(*q, 0);
    e.SetStiel(1);
    const QString s = e.HtmlBefestigung()->Text();
    EXPECT_TRUE(s.contains(QStringLiteral("<td>3.59</td><td>0.30</td><td>0.16</td>"))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("<td class=\"text\">") + T(1401) + QStringLiteral("</td><td>7.67</td><td>4.50</td>")));
    EXPECT_TRUE(s.contains(Ueber("1.70")));
    EXPECT_TRUE(s.contains(Passt("0.15")));
    EXPECT_TRUE(s.contains(Durchgefallen(713)));
    EXPECT_FALSE(s.contains(QStringLiteral("##")));
}

TEST_F(ReportTest, ConnectionWithoutAngleOrClawKeepsOnlyItsHeading)
{
    auto q = DreiEbenenRahmen();
    q->Anschluesse = {{nullptr, nullptr, 1000.0, 1000.0, 10.0, 10.0, {}}};
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    const QString s = e.HtmlBefestigung()->Text();
    EXPECT_TRUE(s.contains(QStringLiteral("<h2>") + T(597) + QStringLiteral(" 1</h2>")));
    EXPECT_FALSE(s.contains(T(601)));
    EXPECT_FALSE(s.contains(QStringLiteral("<table")));
}

TEST_F(ReportTest, PostsCarryTheAnchorsOnScreenAndOnlyTheSecondInPrint)
{
    auto q = DreiEbenenRahmen();  // posts without connections
    AnkerPool anker(2);
    q->AnkerZeiger = anker.A;
    for (bool druck : {false, true}) {
        for (int stiel : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "Druck " << druck << " post " << stiel);
            THTMLErgebnis e(*q, 0);
            e.Druck = druck;
            e.SetStiel(stiel);
            const QString s = e.HtmlBefestigung()->Text();
            const bool mitAnker = !druck || stiel == 1;
            EXPECT_EQ(s.contains(T(714)), mitAnker);
            EXPECT_FALSE(s.contains(T(670)));  // no frame template
            if (mitAnker) {
                EXPECT_TRUE(s.startsWith(QStringLiteral("<h2>") + T(714)));
            } else {
                EXPECT_TRUE(s.isEmpty());
            }
        }
    }
    // no anchor in the pool: no anchor part, no failure
    q->AnkerZeiger = nullptr;
    THTMLErgebnis e(*q, 0);
    e.SetStiel(1);
    EXPECT_TRUE(e.HtmlBefestigung()->IsEmpty());
}

TEST_F(ReportTest, IntermediateSupportAlwaysShowsTheAnchors)
{
    auto q = TraegerMitZwischenauflager();
    AnkerPool anker(2);
    anker.Pool.SetN(2, 3000.0);  // the support's anchor point
    q->AnkerZeiger = anker.A;
    THTMLErgebnis e(*q, 0);
    e.Druck = true;
    e.SetZwischenauflager(0);
    const QString s = e.HtmlBefestigung()->Text();
    EXPECT_TRUE(s.contains(T(714)));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>3.00</td><td>10.00</td><td>") + Passt("0.30")));
}

// --- anchor check -------------------------------------------------------------------------

TEST_F(ReportTest, AnchorCheckOfASingleAnchorInTension)
{
    auto q = DreiEbenenRahmen();
    AnkerPool anker(2);  // one anchor per point
    anker.Pool.SetN(1, 6000.0);
    q->AnkerZeiger = anker.A;
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    const QString s = e.HtmlAnker()->Text();
    // both headings, the first from text 714 and the second from 716
    EXPECT_LT(s.indexOf(QStringLiteral("<h2>") + T(714)), s.indexOf(QStringLiteral("<h2>") + T(716)));
    EXPECT_TRUE(s.contains(QStringLiteral("Bolzenanker M10 &lt;Stahl&gt; &amp; Zink")));
    EXPECT_TRUE(s.contains(QStringLiteral(">1 ") + T(937) + QStringLiteral("<")));
    // governing point 1: 6 kN of 10 kN
    EXPECT_TRUE(s.contains(QStringLiteral("<td>6.00</td><td>10.00</td><td>") + Passt("0.60")));
    EXPECT_FALSE(s.contains(QStringLiteral("N<sub>1</sub> + N<sub>2</sub>")));  // not a pair
    EXPECT_FALSE(s.contains(QStringLiteral("V / V<sub>zul</sub>")));         // no shear
    EXPECT_TRUE(s.contains(Bestanden(720)));
    EXPECT_FALSE(s.contains(QStringLiteral("##")));
}

TEST_F(ReportTest, AnchorPairShowsTheSumOfBothAnchors)
{
    auto q = DreiEbenenRahmen();
    // Pair on a rail: s = 100 mm <= 3 * 50 mm. With rail height and axis
    // distance 0, M = 0.05 m * 8 kN = 400 N*m balances N, so N1 = N2 = 4 kN.
    AnkerPool anker(1, 100);
    anker.Pool.SetN(0, 8000.0);
    anker.Pool.SetM(0, 400.0);
    q->AnkerZeiger = anker.A;
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    const QString s = e.HtmlAnker()->Text();
    EXPECT_TRUE(s.contains(QStringLiteral(">2 ") + T(937) + QStringLiteral("<")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>4.00</td><td>10.00</td><td>") + Passt("0.40")));
    // cone of the pair: 45 kN * (100 + 150) / 150 / 1.5 = 50 kN (no eccentricity)
    EXPECT_TRUE(s.contains(QStringLiteral("<td>8.00</td><td>50.00</td><td>") + Passt("0.16")));
    EXPECT_FALSE(s.contains(QStringLiteral("V / V<sub>zul</sub>")));
}

TEST_F(ReportTest, AnchorInteractionPassesUpTo120)
{
    struct Fall {
        double V;
        QString vergleich;
        bool ok;
    };
    // Two anchors 100 mm apart under M = 500 N*m: N1 = 5 kN of 10 kN (0.50);
    // shear V of 8 kN.
    const Fall faelle[] = {
        {4000.0, Passt("1.00", "1.20"), true},   // 0.50 + 0.50
        {5600.0, Passt("1.20", "1.20"), true},   // 0.50 + 0.70
        {5700.0, Ueber("1.21", "1.20"), false},  // 0.50 + 0.7125
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.V);
        auto q = DreiEbenenRahmen();
        AnkerPool anker(0, 100);
        anker.Pool.SetM(0, 500.0);
        anker.Pool.SetV(0, f.V);
        q->AnkerZeiger = anker.A;
        THTMLErgebnis e(*q, 0);
        e.SetTraeger(0);
        const QString s = e.HtmlAnker()->Text();
        EXPECT_TRUE(s.contains(QStringLiteral("<td>5.00</td><td>10.00</td><td>") + Passt("0.50")));
        EXPECT_TRUE(s.contains(QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td><td>") + f.vergleich)) << s.toStdString();
        EXPECT_EQ(s.contains(Durchgefallen(721)), !f.ok);
    }
}

TEST_F(ReportTest, UnloadedAnchorShowsTheFirstFixingPoint)
{
    // No point carries a load, so there is no governing point; the figures
    // of point 0 stand (all zero) and the check passes.
    auto q = DreiEbenenRahmen();
    AnkerPool anker(2);
    q->AnkerZeiger = anker.A;
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    ASSERT_EQ(anker.A->MassgebenderLastfall(), -1);
    const QString s = e.HtmlAnker()->Text();
    EXPECT_TRUE(s.contains(QStringLiteral("<td>0.00</td><td>10.00</td><td>") + Passt("0.00")));
    EXPECT_FALSE(s.contains(QStringLiteral("V / V<sub>zul</sub>")));
    EXPECT_TRUE(s.contains(Bestanden(720)));
}

TEST_F(ReportTest, AnchorWithoutUsableResistanceIsShownAsDashAndFails)
{
    auto q = DreiEbenenRahmen();
    AnkerPool anker(2);
    anker.A->N_Rks_kN = 0;
    anker.A->Gamma_Ms_N = 0;  // 0 / 0: no steel resistance
    anker.Pool.SetN(0, 1000.0);
    q->AnkerZeiger = anker.A;
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    const QString s = e.HtmlAnker()->Text();
    EXPECT_TRUE(s.contains(QStringLiteral("<td>-</td><td>- &gt; 1.00</td>"))) << s.toStdString();
    EXPECT_TRUE(s.contains(Durchgefallen(721)));
    EXPECT_FALSE(s.contains(KeineZahl()));
}

// Normal force and shear at one anchor point cannot be checked together: the
// check that cannot be made is not passed. The fixing page shows the pool's
// message and the failed verdict; so it does for a source whose anchors
// cannot be configured at all.
TEST_F(ReportTest, AnAnchorCheckThatCannotBeMadeShowsItsMessageAndFails)
{
    auto q = DreiEbenenRahmen();
    AnkerPool anker(2);
    anker.Pool.SetN(0, 10000.0);
    anker.Pool.SetV(0, 1000.0);
    q->AnkerZeiger = anker.A;
    {
        THTMLErgebnis e(*q, 0);
        e.SetTraeger(0);
        const QString s = e.HtmlBefestigung()->Text();
        EXPECT_TRUE(s.contains(QStringLiteral("Kein gleichzeitiger Nachweis von Querkraft und Normalkraft")))
            << s.toStdString();
        EXPECT_TRUE(s.contains(Durchgefallen(721)));
        EXPECT_FALSE(s.contains(T(720)));
    }
    q->AnkerZeiger = nullptr;
    q->Fehler = QStringLiteral("TFormAnker.InitAnkerPool Logik-Fehler");
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    const QString s = e.HtmlBefestigung()->Text();
    EXPECT_TRUE(s.contains(q->Fehler)) << s.toStdString();
    EXPECT_TRUE(s.contains(Durchgefallen(721)));
    EXPECT_FALSE(s.contains(T(720)));
}

// --- cover page ----------------------------------------------------------------------------

namespace {

TDeckblattDaten Projektdaten()
{
    TDeckblattDaten d;
    d.Kunde = {QStringLiteral("Haustechnik Nord"), QStringLiteral("GmbH & Co"), QStringLiteral("Ring 1"),
               QStringLiteral("20095"), QStringLiteral("Hamburg"), QStringLiteral("040 1"), QStringLiteral("040 2"),
               QStringLiteral("info@nord.example"), QString(), QString(), {}};
    d.Bearbeiter.Name1 = QStringLiteral("M. Muster");
    d.Bauherr = {QStringLiteral("Klinikum"), QString(), QStringLiteral("Allee 5"), QStringLiteral("10115"),
                 QStringLiteral("Berlin"), QStringLiteral("030 9"), QStringLiteral("030 8"), QStringLiteral("bau@k.example"),
                 QStringLiteral("Frau Bau"), QStringLiteral("0170 1"), {QStringLiteral("Haus A"), QStringLiteral("<Keller>")}};
    d.Nr = QStringLiteral("4711");
    d.Bezeichnung = QStringLiteral("Klinikum Nord");
    d.Abschnitt = QStringLiteral("BA 2");
    d.TrasseBezeichnung = QStringLiteral("Trasse Flur");
    d.Zusatz = {QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")};
    d.LastEdit = QDate(2026, 3, 5);
    return d;
}

}  // namespace

TEST_F(ReportTest, CoverPageShowsProjectRouteAndPipesOfEachBeam)
{
    auto q = DreiEbenenRahmen();
    q->DeckblattDaten = Projektdaten();
    q->DeckblattDaten.Traeger = {
        {{QStringLiteral("Stahlrohr DN 100"), 114.3, true, 123.456, 2.5, 350.4},
         {QStringLiteral("Kupfer 28"), 28.0, false, 10.0, 1.26, 900.0}},
        {},
        {{QStringLiteral("PE 50"), 50.0, false, 7.006, 1.0, 120.6}},
    };
    THTMLErgebnis e(*q, 0);
    e.Druck = true;
    e.Ergebnistyp = ErgebnistypDeckblatt;
    e.BuildDateiname();
    const QString s = e.HtmlDeckblatt()->Text();

    EXPECT_TRUE(s.contains(QStringLiteral("Haustechnik Nord<br>GmbH &amp; Co<br>Ring 1<br>20095 Hamburg<br>") + T(240)
                           + QStringLiteral(": 040 1 ") + T(241) + QStringLiteral(":040 2<br>") + T(915)
                           + QStringLiteral(": info@nord.example")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>4711</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>10115 Berlin</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>030 9 030 8</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>Haus A<br>&lt;Keller&gt;</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>Zeile 1<br>Zeile 2</td>")));
    EXPECT_EQ(Anzahl(s, T(685)), 2);  // the additional lines' caption, twice
    EXPECT_TRUE(s.contains(QStringLiteral("<td>Trasse Flur</td>")));

    // beams 1 and 3 carry clamps, beam 2 none
    EXPECT_TRUE(s.contains(QStringLiteral(">") + T(691) + QStringLiteral(" 1<")));
    EXPECT_FALSE(s.contains(QStringLiteral(">") + T(691) + QStringLiteral(" 2<")));
    EXPECT_TRUE(s.contains(QStringLiteral(">") + T(691) + QStringLiteral(" 3<")));
    EXPECT_TRUE(s.contains(QStringLiteral(
        "<td class=\"text\">Stahlrohr DN 100</td><td>114.3</td><td>x</td><td>123.46</td><td>2.5</td><td>350</td>")));
    EXPECT_TRUE(s.contains(
        QStringLiteral("<td class=\"text\">Kupfer 28</td><td>28.0</td><td>-</td><td>10.00</td><td>1.3</td><td>900</td>")));
    EXPECT_TRUE(s.contains(
        QStringLiteral("<td class=\"text\">PE 50</td><td>50.0</td><td>-</td><td>7.01</td><td>1.0</td><td>121</td>")));
    EXPECT_LT(s.indexOf(QStringLiteral("Kupfer 28")), s.indexOf(QStringLiteral("PE 50")));
    EXPECT_FALSE(s.contains(QStringLiteral("##")));
}

TEST_F(ReportTest, CoverPageDateFollowsTheProgramLanguageAndNoClampsGiveNoPipeTable)
{
    auto q = DreiEbenenRahmen();
    q->DeckblattDaten = Projektdaten();
    q->DeckblattDaten.Traeger = {{}, {}, {}};
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    THTMLErgebnis e(*q, 0);
    e.Ergebnistyp = ErgebnistypDeckblatt;
    e.BuildDateiname();
    const QString s = e.HtmlDeckblatt()->Text();
    // the pages' texts are English here: 5 March 2026 as dd/MM/yyyy, whatever the locale
    EXPECT_TRUE(s.contains(QStringLiteral("<td>05/03/2026</td>"))) << s.toStdString();
    EXPECT_TRUE(s.trimmed().endsWith(QStringLiteral("<h2>") + T(690) + QStringLiteral("</h2>")));
    EXPECT_FALSE(s.contains(QStringLiteral("<table class=\"liste\"")));
}
