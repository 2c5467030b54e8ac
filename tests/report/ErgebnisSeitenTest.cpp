// Result pages of a calculated frame: file names, every page with its
// pictures, the values on them and the removal of generated files.

#include "tests/report/ReportUmgebung.h"
#include "frame/UTrasseBerechnung.h"

#include "platform/KvError.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

using namespace reporttest;

namespace {

// The picture files a page refers to.
QStringList Bilder(const QString& seite)
{
    QStringList out;
    static const QRegularExpression src(QStringLiteral("src=\"([^\"]*)\""));
    for (auto it = src.globalMatch(seite); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

}  // namespace

TEST_F(ReportTest, FileNamesCarryTheRouteIndexInThreeCharacters)
{
    auto q = DreiEbenenRahmen();
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    EXPECT_EQ(e.Dateiname, HtmlDir() + QStringLiteral("  0_t0_System"));
    EXPECT_EQ(e.Bildname, HtmlDir() + QStringLiteral("  0_t0"));
    e.BuildDateinameTyp(ErgebnistypStatik);
    EXPECT_EQ(e.Dateiname, HtmlDir() + QStringLiteral("  0_t0_Statik"));
    EXPECT_EQ(e.Ergebnistyp, ErgebnistypSystem);
    e.BuildDateinameTyp(ErgebnistypDeckblatt);
    EXPECT_EQ(e.Dateiname, HtmlDir() + QStringLiteral("  0_Deckblatt"));

    THTMLErgebnis f(*q, 12);
    f.SetStiel(1);
    EXPECT_EQ(f.Dateiname, HtmlDir() + QStringLiteral(" 12_s1_System"));
    EXPECT_EQ(f.TraegerNr, -1);

    THTMLErgebnis ohne(*q, 0);
    EXPECT_THROW(ohne.WritePage(ErgebnistypSystem), EKolvanti);
    try {
        ohne.WritePage(5);
        FAIL();
    } catch (const EKolvanti& err) {
        EXPECT_STREQ(err.what(), "Der Ergebnistyp ist noch nicht hinterlegt");
    }
}

TEST_F(ReportTest, ThreeLevelFrameWritesEveryPageWithPicturesThatLoad)
{
    auto q = DreiEbenenRahmen();
    THTMLErgebnis e(*q, 0);
    struct Element {
        char art;
        int index;
    };
    const Element elemente[] = {{'t', 0}, {'t', 1}, {'t', 2}, {'s', 0}, {'s', 1}};
    for (const Element& el : elemente) {
        for (std::uint8_t typ : {ErgebnistypSystem, ErgebnistypGrafiken, ErgebnistypStatik}) {
            if (el.art == 't')
                e.SetTraeger(el.index);
            else
                e.SetStiel(el.index);
            e.WritePage(typ);
            const QString datei = e.Dateiname + QStringLiteral(".htm");
            ASSERT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
            const QString seite = Lies(datei);
            SCOPED_TRACE(datei.toStdString());
            // every placeholder of the member pages is filled
            EXPECT_FALSE(seite.contains(QStringLiteral("##"))) << seite.toStdString();
            EXPECT_FALSE(seite.contains(QStringLiteral("<print>")));
            EXPECT_FALSE(seite.contains(QStringLiteral("NAN"), Qt::CaseInsensitive));
            EXPECT_FALSE(seite.contains(QStringLiteral("INF")));
            EXPECT_TRUE(seite.contains(QStringLiteral("bgcolor=\"#E3E7E9\"")));
            const QStringList bilder = Bilder(seite);
            EXPECT_EQ(bilder.size(), typ == ErgebnistypSystem ? 1 : typ == ErgebnistypStatik ? 0 : el.art == 't' ? 4 : 2);
            for (const QString& b : bilder) {
                const QImage bild(b);
                ASSERT_FALSE(bild.isNull()) << b.toStdString();
                // the larger side is 140 mm at 72 dpi
                EXPECT_EQ(std::max(bild.width(), bild.height()), 397);
                EXPECT_TRUE(seite.contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(bild.width()).arg(bild.height())));
            }
        }
    }
    EXPECT_TRUE(QFileInfo::exists(HtmlDir() + QStringLiteral("  0_t2_Querkraft.gif")));
    EXPECT_TRUE(QFileInfo::exists(HtmlDir() + QStringLiteral("  0_s1_Normalkraft.gif")));
    EXPECT_EQ(QImage(HtmlDir() + QStringLiteral("  0_s1_Moment.gif")).size(), QSize(132, 397));
}

TEST_F(ReportTest, SystemPageOfABeam)
{
    auto q = DreiEbenenRahmen();
    q->Abstand = 20.0;
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(1);
    e.WritePage(ErgebnistypSystem);
    const QString s = Lies(e.Dateiname + QStringLiteral(".htm"));
    EXPECT_TRUE(s.contains(QStringLiteral("System - Beam 2")));
    // catalogue texts arrive escaped
    EXPECT_TRUE(s.contains(QStringLiteral("MS 41/41 &lt;2,5&gt; &amp; Co")));
    EXPECT_TRUE(s.contains(QStringLiteral(">1160 mm<")));  // 1200 - 2 x 20
    EXPECT_TRUE(s.contains(QStringLiteral(">1.60 kg/m<")));
    EXPECT_TRUE(s.contains(QStringLiteral(">300.00 mm<sup>2</sup><")));
    EXPECT_TRUE(s.contains(QStringLiteral(">1 / 200<")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>1</td><td>0.000</td><td>1.160</td><td>1.160</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("Dead weight</td><td>0.016</td><td>0.000</td><td>1.160</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>4</td><td class=\"text\">Pipe load</td><td>0.700</td><td>1.050</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("  0_t1_System.gif")));
}

TEST_F(ReportTest, StaticsPageMarksExtremesAndChecks)
{
    auto q = DreiEbenenRahmen();
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    e.WritePage(ErgebnistypStatik);
    const QString s = Lies(e.Dateiname + QStringLiteral(".htm"));
    // first and last point, largest moment and the points around every load
    ASSERT_GE(e.Feldwerte.size(), 3u);
    EXPECT_EQ(e.Feldwerte.front(), 0);
    EXPECT_EQ(e.Feldwerte.back(), std::int32_t(q->G.Traeger[0].Ergebnis.Moment.size() - 1));
    EXPECT_TRUE(std::is_sorted(e.Feldwerte.begin(), e.Feldwerte.end()));
    EXPECT_GT(e.MaxMoment, 0.0);
    EXPECT_LE(e.MinMoment, 0.0);
    // the largest moment is bold and followed by "(max)", the shear's extremes too
    EXPECT_TRUE(s.contains(QStringLiteral("<span class=\"bold\">%1</span> (max)").arg(ErgebnisZahl(e.MaxMoment / 1000, 2))));
    EXPECT_TRUE(s.contains(QStringLiteral("</span> (min)")));
    // sums: the loads 400 + 500 + 600 + 700 N and 1.2 m x 16 N/m = 2219.2 N;
    // the upward reactions shown add up to the same, written against them
    EXPECT_EQ(s.count(QStringLiteral(">2.219 kN")), 1);
    EXPECT_EQ(s.count(QStringLiteral(">-2.219 kN")), 1);
    EXPECT_TRUE(s.contains(QStringLiteral("Check passed")));
    EXPECT_TRUE(s.contains(QStringLiteral("Deflection check passed")));
    EXPECT_TRUE(s.contains(QStringLiteral(" <u>&lt;</u> 1.00")));
    EXPECT_TRUE(s.contains(QStringLiteral("L = 1.20 m")));
}

// A beam of two spans of 1000 mm with P = 3200 N in the middle of the first
// span and no self weight. By the force method the middle moment is
// M_B = -3PL/32, so the upward reactions are R_A = 13P/32 = 1300 N,
// R_B = 11P/16 = 2200 N and R_C = -3P/32 = -300 N: the far end lifts. Every
// row of the table carries the upward reaction, the uplift is marked, and
// the sum of the reactions is that of the rows, 3.200 kN, written against the
// loads: -3.200 kN against 3.200 kN.
TEST_F(ReportTest, SupportReactionsShareOneSignAndAddUpToTheirSum)
{
    auto q = TraegerMitZwischenauflager();
    t_Traeger& T = q->G.Traeger[0];
    T.Punktlasten = {{500.0, 3200.0, 0, 0.0}};
    T.Streckenlasten.clear();
    BemessungskonzeptKolvanti(q->G);
    t_Gesamtbefestigung Route;
    TTrasseRechner::TakeResults(q->G, Route, 0);
    q->G = Route;

    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    e.WritePage(ErgebnistypStatik);
    const QString s = Lies(e.Dateiname + QStringLiteral(".htm"));
    const QString uplift = QStringLiteral(" (") + ErgebnisText(1099) + QLatin1Char(')');
    EXPECT_TRUE(s.contains(QStringLiteral("<td>0.00</td><td>0.00</td><td>1.30</td>"))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("<td>1.00</td><td>0.00</td><td>2.20</td>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<td>2.00</td><td>0.00</td><td>-0.30") + uplift + QStringLiteral("</td>")));
    EXPECT_EQ(s.count(uplift), 1);
    EXPECT_EQ(s.count(QStringLiteral(">-3.200 kN")), 1);  // reactions
    EXPECT_EQ(s.count(QStringLiteral(">3.200 kN")), 1);   // loads
}

// The sums of a post's and of an intermediate rod's statics page are an
// equilibrium control: the loads the member carries against the reactions
// shown. Each beam of the three-level frame (L = 1200 mm, P = 400, 500, 600,
// 700 N at 150, 450, 750, 1050 mm, q = 16 N/m) hangs on the first post with
//   RA = (400 * 1050 + 500 * 750 + 600 * 450 + 700 * 150) / 1200 + 16 * 1.2 / 2
//      = 350 + 312.5 + 225 + 87.5 + 9.6 = 984.6 N
// and on the second with RB = 2219.2 - 984.6 = 1234.6 N: the posts carry
// 3 * 984.6 = 2953.8 N and 3 * 1234.6 = 3703.8 N. The rod under the 2 x 1000
// mm beam (P = 600 N in each middle, q = 16 N/m) carries 11/8 P + 5/4 q l =
// 825 + 20 = 845 N.
TEST_F(ReportTest, PostAndRodSumsBalanceTheirReactionsAgainstTheLoadsTheyCarry)
{
    auto q = DreiEbenenRahmen();
    THTMLErgebnis e(*q, 0);
    const struct {
        int Stiel;
        const char *Reaktion, *Summe, *Last;
    } Faelle[] = {{0, "<td>2.95</td>", ">-2.954 kN", ">2.954 kN"}, {1, "<td>3.70</td>", ">-3.704 kN", ">3.704 kN"}};
    for (const auto& f : Faelle) {
        SCOPED_TRACE(f.Stiel);
        e.SetStiel(f.Stiel);
        e.WritePage(ErgebnistypStatik);
        const QString s = Lies(e.Dateiname + QStringLiteral(".htm"));
        EXPECT_TRUE(s.contains(QString::fromLatin1(f.Reaktion))) << s.toStdString();
        EXPECT_EQ(s.count(QString::fromLatin1(f.Summe)), 1) << s.toStdString();
        EXPECT_EQ(s.count(QString::fromLatin1(f.Last)), 1);
    }

    auto z = TraegerMitZwischenauflager();
    THTMLErgebnis r(*z, 0);
    r.SetZwischenauflager(0);
    r.WritePage(ErgebnistypStatik);
    const QString s = Lies(r.Dateiname + QStringLiteral(".htm"));
    EXPECT_EQ(s.count(QStringLiteral(">-0.845 kN")), 1) << s.toStdString();
    EXPECT_EQ(s.count(QStringLiteral(">0.845 kN")), 1);
}

TEST_F(ReportTest, DeflectionIsJudgedInTheGoverningField)
{
    // 2 x 1000 mm over a support at 1000 mm, as the route merges it: each
    // field against its own 1.00 m (before, the whole 2.00 m beam).
    auto q = TraegerMitZwischenauflager();
    t_Gesamtbefestigung Route;
    TTrasseRechner::TakeResults(q->G, Route, 0);
    q->G = Route;
    const t_Massgebend& M = q->G.Traeger[0].Ergebnis.Massgebend;
    ASSERT_DOUBLE_EQ(M.FeldStuetzweite, 1000.0);
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    e.WritePage(ErgebnistypStatik);
    const QString s = Lies(e.Dateiname + QStringLiteral(".htm"));
    EXPECT_TRUE(s.contains(QStringLiteral("L = 1.00 m")));
    EXPECT_FALSE(s.contains(QStringLiteral("L = 2.00 m")));
    EXPECT_TRUE(s.contains(ErgebnisZahl(std::fabs(M.FeldDurchbiegung), 2) + QStringLiteral(" mm")));
}

TEST_F(ReportTest, OverloadedBeamFailsItsChecks)
{
    auto q = DreiEbenenRahmen();
    q->TraegerSchieneDaten.Widerstandsmoment_Y = 10.0;
    q->TraegerSchieneDaten.Zulaessige_spanung_zug = 1.0;
    q->G.Traeger[0].Ergebnis.MaxDurchbiegung = 100.0;
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    e.WritePage(ErgebnistypStatik);
    const QString s = Lies(e.Dateiname + QStringLiteral(".htm"));
    EXPECT_TRUE(s.contains(QStringLiteral("<span class=\"error\">Check not passed!!!!!</span>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<span class=\"error\">Deflection check not passed</span>")));
    EXPECT_TRUE(s.contains(QStringLiteral(" &gt; 1.00")));
}

// A post whose largest bending stress is 140 N/mm² (of 160 permitted) where
// it also carries N = -9000 N on A = 300 mm², -30 N/mm²: together
// -30 - 140 = -170 N/mm² at one point, 170 / 160 = 1.06, which fails;
// bending alone (0.88) would pass. The page shows all three and decides on
// them together, and has no deflection check.
TEST_F(ReportTest, PostStaticsPageDecidesOnTheCombinedStress)
{
    auto q = DreiEbenenRahmen();
    t_Ergebnis& E = q->G.Stiele[1].Ergebnis;
    E.MaxNormalspannung = -30.0;
    E.MaxBiegespannung = 140.0;
    E.Massgebend.KombinierteSpannung = -170.0;
    THTMLErgebnis e(*q, 0);
    e.SetStiel(1);
    e.WritePage(ErgebnistypStatik);
    const QString s = Lies(e.Dateiname + QStringLiteral(".htm"));
    EXPECT_TRUE(s.contains(ErgebnisText(1400)));
    EXPECT_TRUE(s.contains(QStringLiteral(">-30.00 N/mm<sup>2</sup>")));
    EXPECT_TRUE(s.contains(QStringLiteral(">140.00 N/mm<sup>2</sup>")));
    EXPECT_TRUE(s.contains(QStringLiteral(">-170.00 N/mm<sup>2</sup>")));
    EXPECT_TRUE(s.contains(QStringLiteral(">160.00 N/mm<sup>2</sup>")));
    EXPECT_TRUE(s.contains(QStringLiteral("1.06 &gt; 1.00")));
    EXPECT_TRUE(s.contains(QStringLiteral("<span class=\"error\">Check not passed!!!!!</span>")));
    EXPECT_FALSE(s.contains(QStringLiteral("Bending stress check")));
    EXPECT_FALSE(s.contains(ErgebnisText(590)));  // no deflection check
    EXPECT_FALSE(s.contains(QStringLiteral("##")));

    // the other post, lightly loaded, passes
    e.SetStiel(0);
    e.WritePage(ErgebnistypStatik);
    EXPECT_TRUE(Lies(e.Dateiname + QStringLiteral(".htm")).contains(QStringLiteral("<span class=\"bold\">Check passed</span>")));
}

TEST_F(ReportTest, PostOnAThreadedRodShowsNoRailValues)
{
    auto q = DreiEbenenRahmen();
    q->StielMitSchiene = false;
    THTMLErgebnis e(*q, 0);
    e.SetStiel(0);
    e.WritePage(ErgebnistypSystem);
    const QString sys = Lies(e.Dateiname + QStringLiteral(".htm"));
    EXPECT_TRUE(sys.contains(QStringLiteral("Gewindestange M10")));
    // the tensile stress area of M10 (ISO 898-1), not pi/4 * 10² = 78.54
    EXPECT_TRUE(sys.contains(QStringLiteral(">58.00 mm<sup>2</sup><")));
    EXPECT_TRUE(sys.contains(QStringLiteral(">240 N / mm<sup>2</sup><")));
    // six section values, the compressive stress, and the permitted
    // deflection: a post has no deflection check
    EXPECT_EQ(sys.count(QStringLiteral("class=\"wert\">-</td>")), 8);
    EXPECT_FALSE(sys.contains(QStringLiteral("Span loads")));
    EXPECT_FALSE(sys.contains(QStringLiteral("Point loads")));
    e.WritePage(ErgebnistypStatik);
    const QString st = Lies(e.Dateiname + QStringLiteral(".htm"));
    EXPECT_FALSE(st.contains(QStringLiteral("Bending stress check")));
    EXPECT_TRUE(st.contains(QStringLiteral("</td><td>-</td></tr>")));

    q->StabDaten = Gewindestab(10, 1000);
    THTMLErgebnis weder(*q, 0);
    q->StielMitSchiene = true;
    weder.SetStiel(0);
    weder.Schiene = nullptr;
    weder.Gewindestab = nullptr;
    try {
        weder.WritePage(ErgebnistypSystem);
        FAIL();
    } catch (const EKolvanti& err) {
        EXPECT_STREQ(err.what(), "Weder Stiel noch Gewindestange sind definiert");
    }
}

TEST_F(ReportTest, IntermediateSupportOnARodGetsItsOwnResults)
{
    auto q = TraegerMitZwischenauflager();
    q->G.Traeger[0].Ergebnis.Lager[0].Querkraft = 5800.0;
    THTMLErgebnis e(*q, 0);
    e.SetZwischenauflager(0);
    EXPECT_EQ(e.Dateiname, HtmlDir() + QStringLiteral("  0_z0_System"));
    ASSERT_NE(e.Ergebnis, nullptr);
    // 5800 N on the M10 rod's stress area of 58.0 mm² (on the gross area
    // 78.54 mm² it showed 73.85)
    EXPECT_NEAR(e.Ergebnis->MaxNormalspannung, 100.0, 1e-3);
    ASSERT_EQ(e.Ergebnis->Normalkraft.size(), 4u);
    EXPECT_DOUBLE_EQ(e.Ergebnis->Normalkraft[1].X, 300.0 - 0.001);
    EXPECT_DOUBLE_EQ(e.Ergebnis->Normalkraft[1].Y, 5800.0);
    EXPECT_DOUBLE_EQ(e.Ergebnis->Normalkraft[2].X, 300.0 + 0.001);
    EXPECT_DOUBLE_EQ(e.Ergebnis->Normalkraft[2].Y, 0.0);
    EXPECT_DOUBLE_EQ(e.Ergebnis->Normalkraft[3].X, 800.0);
    for (std::uint8_t typ : {ErgebnistypSystem, ErgebnistypGrafiken, ErgebnistypStatik}) {
        e.WritePage(typ);
        const QString s = Lies(e.Dateiname + QStringLiteral(".htm"));
        EXPECT_FALSE(s.contains(QStringLiteral("##"))) << int(typ);
        EXPECT_TRUE(s.contains(QStringLiteral("Intermediate support 1")));
        for (const QString& b : Bilder(s))
            EXPECT_FALSE(QImage(b).isNull()) << b.toStdString();
    }
    // the beam's pages carry the load patterns and two spans
    THTMLErgebnis t(*q, 0);
    t.SetTraeger(0);
    t.WritePage(ErgebnistypGrafiken);
    const QString grafiken = Lies(t.Dateiname + QStringLiteral(".htm"));
    EXPECT_TRUE(grafiken.contains(QStringLiteral("<h2>Load patterns</h2>")));
    EXPECT_TRUE(grafiken.contains(QStringLiteral("<th>Load pattern</th><th>Span 1</th><th>Span 2</th>")));
    EXPECT_TRUE(grafiken.contains(QStringLiteral("<tr><td>2</td><td class=\"text\">empty</td><td class=\"text\">filled</td></tr>")));
    t.WritePage(ErgebnistypSystem);
    const QString sys = Lies(t.Dateiname + QStringLiteral(".htm"));
    EXPECT_TRUE(sys.contains(QStringLiteral("<td>2</td><td>1.000</td><td>2.000</td><td>1.000</td>")));
    EXPECT_TRUE(sys.contains(QStringLiteral("class=\"wert\">3</td>")));
    // without end connections the supports carry the beam alone
    EXPECT_TRUE(sys.contains(ErgebnisText(972)));
}

TEST_F(ReportTest, ExistingPictureIsReusedAndPrintSizesUseAPoint)
{
    auto q = DreiEbenenRahmen();
    QLocale::setDefault(QLocale(QLocale::German));
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    const QString gif = e.Bildname + QStringLiteral("_Moment.gif");
    QImage klein(10, 20, QImage::Format_RGB32);
    klein.fill(Qt::white);
    ASSERT_TRUE(klein.save(gif, "PNG"));  // any readable picture stands for an existing one
    THtmlFile f;
    f.Add(QStringLiteral("<img src=\"##iMoment##\" width=\"##iMomentW##\" height=\"##iMomentH##\">"));
    e.AddImage(f, QStringLiteral("iMoment"), BildMoment);
    EXPECT_EQ(f.Lines[0], QStringLiteral("<img src=\"%1\" width=\"10\" height=\"20\">").arg(gif));

    e.Druck = true;
    f.Lines = QStringList{QStringLiteral("##iMoment## ##iMomentW## ##iMomentH## ##iQuerkraftW##")};
    e.AddImage(f, QStringLiteral("iMoment"), BildMoment);
    EXPECT_TRUE(f.Lines[0].endsWith(QStringLiteral(" 0.0666667in 0.1333333in ##iQuerkraftW##")));
    e.AddImage(f, QStringLiteral("iQuerkraft"), BildQuerkraft);
    e.BilderAbwarten();  // written on a worker
    // drawn at 150 dpi: 827 pixels for 140 mm
    EXPECT_EQ(QImage(e.Bildname + QStringLiteral("_Querkraft.gif")).width(), 827);
    EXPECT_TRUE(f.Lines[0].endsWith(QStringLiteral(" 5.5133333in")));
}

TEST_F(ReportTest, DeleteResultFilesRemovesEveryGeneratedFileAndNoTemplate)
{
    auto q = DreiEbenenRahmen();
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    e.WritePage(ErgebnistypGrafiken);
    const QStringList generiert = {QStringLiteral("  0_t10_System.htm"), QStringLiteral("  0_z12_Moment.gif"),
                                   QStringLiteral("123_s1_Statik.htm"), QStringLiteral("  3_Konstruktion.gif"),
                                   QStringLiteral("  3_Deckblatt.htm"), QStringLiteral("print.htm")};
    for (const QString& name : generiert) {
        QFile f(HtmlDir() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList vorher = QDir(HtmlDir()).entryList(QDir::Files);
    THTMLErgebnis::SetDruckdokumentInArbeit(true);
    THTMLErgebnis::DeleteResultFiles();
    EXPECT_EQ(QDir(HtmlDir()).entryList(QDir::Files), vorher);
    THTMLErgebnis::SetDruckdokumentInArbeit(false);
    THTMLErgebnis::DeleteResultFiles();
    const QStringList danach = QDir(HtmlDir()).entryList(QDir::Files);
    const QStringList vorlagen = QDir(QStringLiteral(KV_SOURCE_DIR "/data/HTML")).entryList(QDir::Files);
    EXPECT_EQ(danach, vorlagen);
}

TEST_F(ReportTest, TemplatesHoldTheirInsertionPointsOnLinesOfTheirOwn)
{
    // every "##tb...##" stands alone on its line, and every removable section closes
    const QDir vorlagen(HtmlDir());
    for (const QString& name : vorlagen.entryList({QStringLiteral("*.htm")}, QDir::Files)) {
        THtmlFile f;
        f.LoadFromFile(vorlagen.filePath(name));
        for (const QString& zeile : f.Lines) {
            const qsizetype at = zeile.indexOf(QStringLiteral("##tb"));
            if (at >= 0) {
                EXPECT_TRUE(zeile.startsWith(QStringLiteral("##tb")) && zeile.endsWith(QStringLiteral("##")))
                    << name.toStdString() << ": " << zeile.toStdString();
            }
        }
        const QString text = f.Text();
        static const QRegularExpression tag(QStringLiteral("<(print|screen|tb[A-Za-z]+|Biegespannung|Auflager|NW[A-Za-z]+)>"));
        for (auto it = tag.globalMatch(text); it.hasNext();) {
            const QString t = it.next().captured(1);
            EXPECT_EQ(text.count(QLatin1Char('<') + t + QLatin1Char('>')), text.count(QStringLiteral("</") + t + QLatin1Char('>')))
                << name.toStdString() << " " << t.toStdString();
        }
    }
    EXPECT_TRUE(vorlagen.exists(QStringLiteral("Kolvanti.css")));
}

TEST_F(ReportTest, PrintDocumentJoinsThePagesOfEveryMemberAtPrintResolution)
{
    auto q = DreiEbenenRahmen();
    q->Zw = {600};  // supports get no pages in the print document
    q->ZwAnStab = true;
    THTMLErgebnis::SetSeitenSchreiber(ErgebnistypDeckblatt, [](THTMLErgebnis&) {
        auto f = std::make_unique<THtmlFile>();
        f->Add(QStringLiteral("<h1>Deckblatt</h1>"));
        return f;
    });
    THTMLErgebnis::SetSeitenSchreiber(ErgebnistypBefestigung, [](THTMLErgebnis& e) {
        auto f = std::make_unique<THtmlFile>();
        f->Add(QStringLiteral("<h1>Befestigung %1</h1>").arg(e.SystemBezeichnung()));
        return f;
    });
    THTMLErgebnis e(*q, 0);
    e.Druck = true;
    std::vector<int> fortschritt;
    e.Fortschritt = [&](int p) { fortschritt.push_back(p); };
    std::unique_ptr<THtmlFile> dok;
    ASSERT_NO_THROW(dok = e.PrintDocument());
    THTMLErgebnis::SetSeitenSchreiber(ErgebnistypDeckblatt, {});
    THTMLErgebnis::SetSeitenSchreiber(ErgebnistypBefestigung, {});

    QStringList titel;
    for (const QString& z : dok->Lines)
        if (z.startsWith(QStringLiteral("<h1>")))
            titel << z.mid(4, z.indexOf(QStringLiteral("</h1>")) - 4);
    QStringList erwartet{QStringLiteral("Deckblatt")};
    for (const QString m : {"Beam 1", "Beam 2", "Beam 3", "Post 1", "Post 2"}) {
        const QString grafiken = m.startsWith(QLatin1String("Beam")) ? QStringLiteral("Beam diagrams") : QStringLiteral("Post diagrams");
        erwartet << QStringLiteral("System - ") + m << grafiken + QStringLiteral(" - ") + m << QStringLiteral("Statics - ") + m
                 << QStringLiteral("Befestigung ") + m;
    }
    EXPECT_EQ(titel, erwartet);
    ASSERT_EQ(fortschritt.size(), 20u);
    EXPECT_EQ(fortschritt[0], 0);
    EXPECT_EQ(fortschritt[1], 5);
    EXPECT_EQ(fortschritt[19], 95);
    const QString text = dok->Text();
    EXPECT_FALSE(text.contains(QStringLiteral("<screen>")));
    EXPECT_TRUE(text.contains(QStringLiteral("style=\"width: 5.5133333in; height: 1.8400000in\"")));
    EXPECT_EQ(QImage(HtmlDir() + QStringLiteral("  0_t0_System.gif")).size(), QSize(827, 276));
}

TEST_F(ReportTest, PictureThatCannotBeWrittenReachesTheCaller)
{
    // the pictures are written on workers; a failure passes on when the
    // caller waits for them, the others are written all the same
    auto q = DreiEbenenRahmen();
    THTMLErgebnis e(*q, 0);
    e.SetTraeger(0);
    const QString gut = e.Bildname;
    THtmlFile f;
    f.Add(QStringLiteral("##iMoment## ##iQuerkraft##"));
    e.Bildname = HtmlDir() + QStringLiteral("fehlt/  0_t0");
    e.AddImage(f, QStringLiteral("iMoment"), BildMoment);
    e.Bildname = gut;
    e.AddImage(f, QStringLiteral("iQuerkraft"), BildQuerkraft);
    EXPECT_THROW(e.BilderAbwarten(), EKolvanti);
    EXPECT_FALSE(QImage(gut + QStringLiteral("_Querkraft.gif")).isNull());
    EXPECT_NO_THROW(e.BilderAbwarten());  // nothing left to wait for
}
