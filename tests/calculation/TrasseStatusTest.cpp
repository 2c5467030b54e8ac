// The route's checks of all objects, its status-bar text and its report
// picture.

#include "tests/calculation/RechenUmgebung.h"

#include "platform/KvCanvas.h"
#include "platform/KvError.h"
#include "platform/KvGif.h"
#include "common/TYPEDEFQV.h"
#include "model/UStatusText.h"
#include "fixings/UStrukturHtml.h"

#include <QTemporaryDir>

namespace {

// Turns failed checks of a route into bits, bits into status-bar HTML, and the route into a report
// picture, and compares the outcomes. The text tests clear the status, set bits by hand and
// compare markup; the text source installed by the fixture answers "T" plus the number, so 528
// reads "T528". The calculation tests build a frame, run the calculator and read the bits back.
// Status bits, drawing settings, text source and drawing host are shared global state that
// outlives a single call.
QString TestText(int Nr) { return QStringLiteral("T%1").arg(Nr); }

class TrasseStatusTest : public RechenTest {
protected:
    void SetUp() override
    {
        RechenTest::SetUp();
        StrukturHtml::SetTextQuelle(&TestText);
    }
    void TearDown() override
    {
        // The source is a static setting that outlives the test object; left installed, it would
        // give later tests in the same process these made-up texts.
        StrukturHtml::SetTextQuelle(nullptr);
        RechenTest::TearDown();
    }
};

// Wingdings draws U+00FC as a check mark and U+00FB as a cross, so colour and glyph both carry the
// result.
const QString Gruen = "<FONT color=\"#008000\"><FONT size=\"10\" face=\"Wingdings\" >\u00FC</FONT></FONT>";
const QString Rot = "<FONT color=\"#FF0000\"><FONT size=\"10\" face=\"Wingdings\" >\u00FB</FONT></FONT>";

// Bit 4 has no line of its own: the six lines stay green while the group's icon and its total
// under T533 show image 156. The beam group, which the bit does not touch, shows 157.
TEST_F(TrasseStatusTest, InsulationAloneFailsTheClampGroupWithAllLinesGreen)
{
    NachweisStatusLeeren();
    NachweisStatusSetzen(4);
    const auto S = GetTrasseStatusHtml(false);
    ASSERT_EQ(S->Count(), 2);  // no posts: clamps and beams only
    EXPECT_EQ(S->Captions[0], "<IMG src=\"idx:153\"> <IMG src=\"idx:156\">");
    QString Erwartet = "<IMG src=\"idx:153\"> T528<HR>";
    // Display order, not numeric order: 912 and 913 stand between 530 and 531. The first five
    // lines end in a break, the sixth, T532, in a rule that sets off the total.
    const int Texte[] = {529, 530, 912, 913, 531, 532};
    for (int i = 0; i < 6; ++i)
        Erwartet += QStringLiteral("T%1:<IND x=\"150\"><B>").arg(Texte[i]) + Gruen + (i == 5 ? "</B><HR>" : "</B><BR>");
    Erwartet += "<B>T533:<IND x=\"150\"><IMG src=\"idx:156\"></B>";
    EXPECT_EQ(S->Values[0], Erwartet);
    EXPECT_EQ(S->Captions[1], "<IMG src=\"idx:154\"> <IMG src=\"idx:157\">");
}

// Bits 8 and 12 give one red line among the beams and one among the posts. T536 occurs in both
// groups, here green for the beams and red for the posts, so a text number alone does not identify
// a check.
TEST_F(TrasseStatusTest, BeamGroupListsTheFitLast)
{
    NachweisStatusLeeren();
    NachweisStatusSetzen(8);
    NachweisStatusSetzen(12);
    const auto S = GetTrasseStatusHtml(true);
    ASSERT_EQ(S->Count(), 3);
    EXPECT_EQ(S->Values[1], "<IMG src=\"idx:154\"> T534<HR>T535:<IND x=\"150\"><B>" + Gruen + "</B><BR>"
                                + "T536:<IND x=\"150\"><B>" + Gruen + "</B><BR>" + "T537:<IND x=\"150\"><B>" + Gruen
                                + "</B><BR>" + "T914:<IND x=\"150\"><B>" + Rot + "</B><HR>"
                                + "<B>T533:<IND x=\"150\"><IMG src=\"idx:156\"></B>");
    EXPECT_EQ(S->Captions[2], "<IMG src=\"idx:155\"> <IMG src=\"idx:156\">");
    EXPECT_TRUE(S->Values[2].startsWith("<IMG src=\"idx:155\"> T538<HR>T539:<IND x=\"150\"><B>" + Gruen
                                        + "</B><BR>T1452:<IND x=\"150\"><B>" + Gruen
                                        + "</B><BR>T1454:<IND x=\"150\"><B>" + Gruen
                                        + "</B><BR>T536:<IND x=\"150\"><B>" + Rot + "</B><BR>"));

    // the buckling of a compressed post has its own line in the post group
    NachweisStatusLeeren();
    NachweisStatusSetzen(13);
    const auto K = GetTrasseStatusHtml(true);
    EXPECT_EQ(K->Captions[2], "<IMG src=\"idx:155\"> <IMG src=\"idx:156\">");
    EXPECT_TRUE(K->Values[2].contains("T1452:<IND x=\"150\"><B>" + Rot + "</B><BR>"));
}

// The two failures sit on different beams: a check that stopped at the overstressed first beam
// would leave bit 5 unset. The comparison is exact, 128 + 32 = 160, so apart from the planted
// failures the frame has to pass.
TEST_F(TrasseStatusTest, CheckStatusAsksEveryObjectAfterAFailure)
{
    auto R = Rahmen({200, 450}, 1000);
    TTraeger* T0 = R->GetTraeger(0);
    TTraeger* T1 = R->GetTraeger(1);
    PassendeWinkel(T0);
    PassendeWinkel(T1);
    // a clamp whose span is beyond its pipe's catalogue span (bit 5) on the
    // second beam, and an overstressed first beam (bit 7)
    TRohrbefestigungDaten D = Rohrdaten();
    D.Stuetzweite = 9.0;
    SchelleSetzen(T1, 300.0, 2, D);
    t_Gesamtbefestigung E;
    // The filled structure serves as the stored result: the stress is then overwritten in the copy
    // and the route marked as calculated, so the test controls what the check reads.
    Rechner(*R, E).FillCalcInput(E, 0, {}, 0);  // indices of posts and beams
    Trasse.Ergebnis = E;
    Trasse.Ergebnis.Traeger[0].Ergebnis.MaxBiegespannung = 500.0;
    Trasse.Berechnet = true;
    t_Gesamtbefestigung Rueck;
    TTrasseRechner Rech = Rechner(*R, Rueck);
    NachweisStatusSetzen(1);  // an old bit is dropped
    EXPECT_FALSE(Rech.CheckStatus());
    EXPECT_EQ(NachweisStatus, (1u << 7) | (1u << 5));
}

TEST_F(TrasseStatusTest, RefreshRunsItsStepsInOrder)
{
    auto R = Rahmen({200}, 1000);
    PassendeWinkel(R->GetTraeger(0));
    t_Gesamtbefestigung E;
    std::vector<QString> Schritte;
    TTrasseRechner Rech(*R, 0, E, [&](t_Gesamtbefestigung& G) {
        Schritte.push_back("Berechnen");
        Bibliothek.Funktion()(G);
    });
    // Bit 3 serves as a marker. The list step logs "Liste nach Pruefung" if the status is 0 by
    // then, which shows that the check has replaced the old status before the list is refreshed.
    NachweisStatusSetzen(3);
    Rech.Aktualisieren({[&] { Schritte.push_back("Ergebnis"); }, [&] {
                            Schritte.push_back(NachweisStatus == 0 ? "Liste nach Pruefung" : "Liste");
                        },
                        [&] { Schritte.push_back("Anker"); }, {}});
    EXPECT_EQ(Schritte, (std::vector<QString>{"Berechnen", "Berechnen", "Ergebnis", "Liste nach Pruefung", "Anker"}));

    // a failing calculation leaves before the other steps
    Schritte.clear();
    // The exception passes through the refresh to the caller, and the log stays empty because even
    // the first step comes after the calculation.
    TTrasseRechner Fehler(*R, 0, E, [](t_Gesamtbefestigung&) { throw EKolvanti("statisches System noch nicht hinterlegt"); });
    EXPECT_THROW(Fehler.Aktualisieren({[&] { Schritte.push_back("Ergebnis"); }, {}, {}, {}}), EKolvanti);
    EXPECT_TRUE(Schritte.empty());
}

// The anchor in use is judged after the anchors are refreshed: when it
// fails, the route's status fails on the anchors' line, which sits in the
// posts' group of a route with posts and in the beams' group otherwise.
TEST_F(TrasseStatusTest, AFailingAnchorFailsTheRouteStatus)
{
    auto R = Rahmen({200}, 1000);
    PassendeWinkel(R->GetTraeger(0));
    t_Gesamtbefestigung E;
    TTrasseRechner Rech(*R, 0, E, Bibliothek.Funktion());
    TAktualisierenSchritte S;
    // The refresh asks this callback for the verdict on the anchor. The passing run comes first,
    // so that bit 14 seen afterwards must stem from the second run.
    S.AnkerBestanden = [] { return true; };
    Rech.Aktualisieren(S);
    EXPECT_FALSE(NachweisStatusGesetzt(14));
    S.AnkerBestanden = [] { return false; };
    Rech.Aktualisieren(S);
    EXPECT_TRUE(NachweisStatusGesetzt(14));

    NachweisStatusLeeren();
    NachweisStatusSetzen(14);
    const auto MitStielen = GetTrasseStatusHtml(true);
    EXPECT_EQ(MitStielen->Captions[1], "<IMG src=\"idx:154\"> <IMG src=\"idx:157\">");
    EXPECT_EQ(MitStielen->Captions[2], "<IMG src=\"idx:155\"> <IMG src=\"idx:156\">");
    EXPECT_TRUE(MitStielen->Values[2].contains("T1453:<IND x=\"150\"><B>" + Rot + "</B><HR>"));
    const auto OhneStiele = GetTrasseStatusHtml(false);
    ASSERT_EQ(OhneStiele->Count(), 2);
    EXPECT_EQ(OhneStiele->Captions[1], "<IMG src=\"idx:154\"> <IMG src=\"idx:156\">");
    EXPECT_TRUE(OhneStiele->Values[1].contains("T1453:<IND x=\"150\"><B>" + Rot + "</B><HR>"));
}

// Records the drawing settings at every redraw; may fail the first one.
class EinstellungsHost : public FakeHost {
public:
    // Filled by position in the redraw, so the field order must match the values there; the three
    // ints could swap without a compile error.
    struct Stand {
        TColor Clear;
        double Massstab;
        int Abstand, Klein, Normal;
        QString NameKlein, NameNormal;
    };
    std::vector<Stand> Staende;
    bool Fehler = false;
    QImage* Bild = nullptr;

    void Neuzeichnen(int Flags) override
    {
        FakeHost::Neuzeichnen(Flags);
        Staende.push_back({ColorClear, Massstab, PixelAbstand, FontSizeKlein, FontSizeNormal, FontNameKlein,
                           FontNameNormal});
        // Stands in for a real drawing. A TColor holds red in its lowest byte, so 0x00C0C0C0 fills
        // with 192, 192, 192 and 0xFFFFFF with white.
        if (Bild != nullptr)
            Bild->fill(QColor::fromRgb(ColorClear & 0xFF, (ColorClear >> 8) & 0xFF, (ColorClear >> 16) & 0xFF));
        // The state is recorded before the throw, so size 1 means the first redraw; the second
        // goes through.
        if (Fehler && Staende.size() == 1)
            throw EKolvanti("Zeichnen fehlgeschlagen");
    }
};

TEST_F(TrasseStatusTest, ReportPictureIsDrawnWithReportSettingsWhichAreRestored)
{
    EinstellungsHost H;
    SetZeichnungsHost(&H);
    ColorClear = 0x00C0C0C0;
    Massstab = 0.5;
    PixelAbstand = 5;
    FontSizeKlein = 6;
    FontSizeNormal = 7;
    FontNameKlein = "Small Fonts";
    FontNameNormal = "Arial";
    QImage Bild(120, 80, QImage::Format_RGB32);
    H.Bild = &Bild;
    TImageCanvas C(&Bild);

    const QImage Gif = GetTrasseGif(&C);
    ASSERT_EQ(H.Staende.size(), 2u);
    EXPECT_EQ(H.Redraws, (std::vector<int>{ZF_OHNE_BERECHNUNG, ZF_OHNE_BERECHNUNG}));
    const auto& B = H.Staende[0];
    EXPECT_EQ(B.Clear, TColor(0xFFFFFF));
    EXPECT_EQ(B.Abstand, 10);
    EXPECT_EQ(B.Normal, 15);
    EXPECT_EQ(B.Klein, 15);
    EXPECT_NEAR(B.Massstab, 1.0417, 1e-4);
    EXPECT_EQ(B.NameKlein, "Arial");
    EXPECT_EQ(B.NameNormal, "Arial");
    const auto& Z = H.Staende[1];
    EXPECT_EQ(Z.Clear, TColor(0x00C0C0C0));
    EXPECT_EQ(Z.Abstand, 5);
    EXPECT_EQ(Z.Klein, 6);
    EXPECT_EQ(Z.Normal, 7);
    EXPECT_EQ(Z.NameKlein, "Small Fonts");
    EXPECT_DOUBLE_EQ(Z.Massstab, 0.5);
    // the copy holds the picture as drawn for the report: white, 256 colours
    EXPECT_EQ(Gif.size(), QSize(120, 80));
    EXPECT_EQ(Gif.format(), QImage::Format_Indexed8);
    // The second redraw has filled the image with grey by now, so a white pixel shows that the
    // copy was taken between the two redraws and is independent of the image.
    EXPECT_EQ(QColor(Gif.pixel(5, 5)), QColor(Qt::white));
    // and it is written as a GIF file
    QTemporaryDir Ordner;
    const QString Datei = Ordner.filePath(QStringLiteral("trasse.gif"));
    SaveGif(Gif, Datei);
    const QImage Gelesen(Datei);
    EXPECT_EQ(Gelesen.size(), QSize(120, 80));
    EXPECT_EQ(QColor(Gelesen.pixel(60, 40)), QColor(Qt::white));

    // a failing redraw: settings restored and the route drawn again
    EinstellungsHost H2;
    H2.Fehler = true;
    SetZeichnungsHost(&H2);
    EXPECT_THROW(GetTrasseGif(&C), EKolvanti);
    EXPECT_EQ(H2.Staende.size(), 2u);
    EXPECT_EQ(FontSizeNormal, 7);
    EXPECT_DOUBLE_EQ(Massstab, 0.5);
    // The hosts are local objects, so the global pointer has to be cleared before they go out of
    // scope.
    SetZeichnungsHost(nullptr);
}

}  // namespace
