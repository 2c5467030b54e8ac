// The drawing window's dialog exchanges without windows: the rail dialog's
// check display, the live check of a route's beam calculated apart from the
// route's result, the exchanges' record handling, and intermediate supports
// kept on a beam that gets shorter, also in a project file.

#include "tests/support/NeueTrasseUmgebung.h"
#include "tests/catalogue/KatalogFixture.h"
#include "tests/fixings/StrukturUmgebung.h"
#include "catalogue/SchienenAuswahl.h"
#include "catalogue/SchienenPruefung.h"
#include "catalogue/UDBModul.h"
#include "common/LoadSaveIni.h"
#include "fixings/UGewindestabObj.h"
#include "frame/KatalogOhneAnzeige.h"
#include "frame/UDialogAustausch.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "platform/KvError.h"
#include "platform/KvNumbers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

QString zwei(double v)
{
    QString s = QString::number(v, 'f', 2);
    s.replace(QLatin1Char('.'), SystemDecimalSeparator());
    return s;
}

// --- the check display ----------------------------------------------------------------------

TEST(SchienenPruefAnzeige, RowsFollowHandValues)
{
    TSchienenPruefWerte w;
    w.Durchbiegung = 1.5;
    w.ZulDurchbiegung = 3.75;      // 1.5 / 3.75 = 40 %
    w.Biegespannung = 120.0;
    w.Normalspannung = 30.0;       // the larger one counts
    w.ZulSpannung = 100.0;         // 120 %: over
    w.Last1Quer = 300.0;
    w.ZulLast1Quer = 1500.0;       // 20 %
    w.Last1Laengs = 100.0;
    w.ZulLast1Laengs = 1000.0;     // 10 %: across governs
    w.Last2Quer = 10.0;
    w.ZulLast2Quer = 0.0;
    w.Last2Laengs = 0.0;
    w.ZulLast2Laengs = 0.0;        // no permitted load: the row stays empty
    const TPruefAnzeige a = SchienenPruefung::Anzeige(w);

    EXPECT_EQ(a.Durchbiegung.Vorh, zwei(1.5) + QStringLiteral(" mm"));
    EXPECT_EQ(a.Durchbiegung.Zul, zwei(3.75) + QStringLiteral(" mm"));
    EXPECT_EQ(a.Durchbiegung.Prozent, zwei(40.0));
    EXPECT_FALSE(a.Durchbiegung.Ueberschritten);
    EXPECT_TRUE(a.Durchbiegung.Hint.contains(QStringLiteral("#008000")));

    EXPECT_EQ(a.Spannung.Vorh, zwei(120.0) + QStringLiteral(" N/mm²"));
    EXPECT_EQ(a.Spannung.Prozent, zwei(120.0));
    EXPECT_TRUE(a.Spannung.Ueberschritten);
    EXPECT_TRUE(a.Spannung.Hint.contains(QStringLiteral("#FF0000")));

    EXPECT_EQ(a.Auflager1.Vorh, zwei(300.0) + QStringLiteral(" N"));
    EXPECT_EQ(a.Auflager1.Zul, zwei(1500.0) + QStringLiteral(" N"));
    EXPECT_FALSE(a.Auflager1.Ueberschritten);
    // the hint shows both directions with their percentages
    EXPECT_TRUE(a.Auflager1.Hint.contains(zwei(100.0) + QStringLiteral(" N")));
    EXPECT_TRUE(a.Auflager1.Hint.contains(zwei(10.0) + QStringLiteral(" %")));
    EXPECT_TRUE(a.Auflager1.Hint.contains(zwei(20.0) + QStringLiteral(" %")));

    EXPECT_TRUE(a.Auflager2.Vorh.isEmpty());
    EXPECT_TRUE(a.Auflager2.Zul.isEmpty());
    EXPECT_TRUE(a.Auflager2.Hint.isEmpty());
}

TEST(SchienenPruefAnzeige, ZeroAndNonFiniteValuesNeverDivideOrPass)
{
    TSchienenPruefWerte w;
    w.Durchbiegung = 2.0;
    w.ZulDurchbiegung = 0.0;  // no permitted value
    w.Biegespannung = std::numeric_limits<double>::quiet_NaN();
    w.ZulSpannung = 235.0;
    w.Last1Laengs = 50.0;
    w.ZulLast1Laengs = 0.0;   // a load along with nothing permitted governs
    w.Last1Quer = 10.0;
    w.ZulLast1Quer = 1000.0;
    const TPruefAnzeige a = SchienenPruefung::Anzeige(w);
    EXPECT_EQ(a.Durchbiegung.Prozent, QStringLiteral("-"));
    EXPECT_TRUE(a.Durchbiegung.Ueberschritten);
    EXPECT_TRUE(a.Spannung.Vorh.startsWith(QLatin1Char('-')));
    EXPECT_TRUE(a.Spannung.Ueberschritten);
    EXPECT_EQ(a.Auflager1.Vorh, zwei(50.0) + QStringLiteral(" N"));
    EXPECT_TRUE(a.Auflager1.Ueberschritten);

    const TPruefAnzeige f = SchienenPruefung::FehlerAnzeige(QStringLiteral("kaputt"));
    EXPECT_EQ(f.Fehler, QStringLiteral("kaputt"));
    EXPECT_EQ(f.Durchbiegung.Vorh, QStringLiteral("-"));
    EXPECT_TRUE(f.Auflager2.Ueberschritten);
}

// --- routes on the shipped catalogue --------------------------------------------------------

class HinweisAnfragen : public FakeAnfragen {
public:
    std::vector<int> Hinweise;
    void Hinweis(int TextNr) override { Hinweise.push_back(TextNr); }
};

class DialogAustausch : public ::testing::Test {
protected:
    ShippedKatalog katalog;
    TDatMod dm;
    FakeHost Host;
    HinweisAnfragen Anfragen;
    QTemporaryDir Ordner;

    void SetUp() override
    {
        SetZeichnungsHost(&Host);
        IStrukturAnfragen::SetInstance(&Anfragen);
        kvtest::DatenmodulEinrichten(dm);
        TrasseDiensteEinrichten();
    }
    void TearDown() override
    {
        TrasseDienste().Berechnen = nullptr;
        TrasseDienste().NeueStueckliste = nullptr;
        kvtest::DatenmodulLoesen();
        SetZeichnungsHost(nullptr);
        IStrukturAnfragen::SetInstance(nullptr);
    }

    static TNeueTrasseVorgaben Vorgaben()
    {
        return kvtest::NeueTrasseVorgaben();
    }
    static void Berechnen(TTrasse& T)
    {
        T.Ergebnis = t_Gesamtbefestigung{};
        TTrasseRechner(*TrassenWurzel(T), T.GetMontageArt(), T.Ergebnis).Berechnen();
        T.SetBerechnet(true);
    }
    static TBasicDoppelSymBefestigung* Rahmen(TTrasse& T)
    {
        return dynamic_cast<TBasicDoppelSymBefestigung*>(TrassenWurzel(T));
    }
};

// The suspended frame (type 2) and the threaded-rod frame (type 4) with their
// beams set to 500 mm. The suspended frame's rail is that long and the
// supports may use all of it; the rod frame's supports count from the rod
// axes 60 mm inside the rail's ends, so its rail becomes 500 + 2 * 60 = 620
// mm with 500 mm between the rods. Supports at or beyond 500 are dropped
// with one note.
TEST_F(DialogAustausch, SupportsBeyondAShortenedBeamAreDroppedWithANote)
{
    struct Fall {
        TMontageArt Art;
        std::array<std::int32_t, 2> Vorher;
        std::array<std::int32_t, 2> Nachher;
        bool Hinweis;
    };
    const Fall Faelle[] = {
        {2, {700, 0}, {0, 0}, true},
        {2, {300, 700}, {300, 0}, true},
        {2, {700, 300}, {300, 0}, true},
        {2, {200, 400}, {200, 400}, false},
        {2, {499, 0}, {499, 0}, false},
        {2, {500, 0}, {0, 0}, true},
        {4, {300, 600}, {300, 0}, true},
        {4, {499, 0}, {499, 0}, false},
    };
    for (const Fall& F : Faelle) {
        SCOPED_TRACE(testing::Message() << int(F.Art) << ": " << F.Vorher[0] << ", " << F.Vorher[1]);
        Anfragen.Hinweise.clear();
        TProjekt P(nullptr);
        TTrasse* T = NeueTrasseAnlegen(P, F.Art, QStringLiteral("T"), QString(), Vorgaben());
        TBasicDoppelSymBefestigung* R = Rahmen(*T);
        ASSERT_NE(R, nullptr);
        TTraeger* B = R->GetTraeger(0);
        TBasicZwischenauflager* Z = R->GetZwischenauflager();
        ASSERT_NE(Z, nullptr);
        Z->GetPositionen() = F.Vorher;
        B->SetLaenge(500);
        EXPECT_EQ(B->GetSchieneDaten().Laenge, F.Art == 2 ? 500 : 620);
        EXPECT_EQ(Z->GetPositionen(), F.Nachher);
        EXPECT_EQ(Anfragen.Hinweise.size(), F.Hinweis ? 1u : 0u);
        // the route calculates with what is left
        EXPECT_NO_THROW(Berechnen(*T));
    }
}

TEST_F(DialogAustausch, AProjectWrittenWithASupportBeyondItsBeamOpensWithTheSupportDropped)
{
    const QString Pfad = Ordner.filePath(QStringLiteral("p.kvt"));
    {
        TProjekt P(nullptr);
        TTrasse* T = NeueTrasseAnlegen(P, 2, QStringLiteral("T"), QString(), Vorgaben());
        Rahmen(*T)->GetZwischenauflager()->GetPositionen() = {300, 0};
        P.SaveToFile(Pfad);
    }
    // as a file of a program that kept a support at 900 mm on the 750 mm beam
    QFile f(Pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    ASSERT_TRUE(text.contains("Zwischenaufl0=300"));
    text.replace("Zwischenaufl0=300", "Zwischenaufl0=900");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();

    TLoadSaveIni Ini(Pfad);
    std::unique_ptr<TProjekt> Q;
    ASSERT_NO_THROW(Q = TProjekt::LoadFromFile(nullptr, Ini));
    ASSERT_EQ(Q->TrassenCount(), 1);
    TTrasse* T = Q->GetTrasse(0);
    EXPECT_EQ(Rahmen(*T)->GetZwischenauflager()->GetPositionen(), (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(Anfragen.Hinweise, std::vector<int>{1360});
    EXPECT_TRUE(T->GetBerechnungsfehler().isEmpty()) << T->GetBerechnungsfehler().toStdString();
}

// A project file may hold a clamp outside its beam's end supports (the
// window keeps clamps between them): on the rod frame (type 4) the rods stand
// 60 mm inside the rail's ends, and a clamp on that overhang was calculated
// without its hogging moment (right) or stopped the calculation (left). Such
// a clamp is moved between the rods on reading, with a note; one between
// them stays where it is. The moved clamp's load is then carried by hand:
// beam L = 500 mm between the rods, P = 400 N at x from the first rod, the
// rail's own weight q over L:
//   RA = P (L - x) / L + q L / 2,  RB = P x / L + q L / 2.
TEST_F(DialogAustausch, AClampOutsideTheEndSupportsOfAFileIsMovedBetweenThemWithANote)
{
    struct Fall {
        const char* Wo;
        double X;  // along the 620 mm rail
        bool Verschoben;
    };
    const Fall Faelle[] = {{"left overhang", 20.0, true}, {"right overhang", 600.0, true}, {"between", 300.0, false}};
    for (const Fall& F : Faelle) {
        SCOPED_TRACE(F.Wo);
        const QString Pfad = Ordner.filePath(QStringLiteral("s.kvt"));
        {
            TProjekt P(nullptr);
            TTrasse* T = NeueTrasseAnlegen(P, 4, QStringLiteral("T"), QString(), Vorgaben());
            TTraeger* B = Rahmen(*T)->GetTraeger(0);
            B->SetLaenge(500);
            ASSERT_EQ(B->GetSchieneDaten().Laenge, 620);
            TRohrbefestigungDaten D = Rohrdaten();
            D.Last = 400.0;
            SchelleSetzen(B, 300.0, 3, D);
            P.SaveToFile(Pfad);
        }
        // as a file of a program that let the clamp stand at X
        QFile f(Pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        ASSERT_EQ(text.count("RelativX=300\r\n"), 1);
        text.replace("RelativX=300\r\n", "RelativX=" + QByteArray::number(F.X) + "\r\n");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();

        Anfragen.Hinweise.clear();
        TLoadSaveIni Ini(Pfad);
        std::unique_ptr<TProjekt> Q;
        ASSERT_NO_THROW(Q = TProjekt::LoadFromFile(nullptr, Ini));
        TTrasse* T = Q->GetTrasse(0);
        TTraeger* B = Rahmen(*T)->GetTraeger(0);
        ASSERT_EQ(B->SchellenCount(), 1);
        const double X = B->GetSchelle(0)->GetRelativ().X;
        EXPECT_EQ(Anfragen.Hinweise, F.Verschoben ? std::vector<int>{1690} : std::vector<int>{});
        if (F.Verschoben)
            EXPECT_NE(X, F.X);
        else
            EXPECT_EQ(X, F.X);
        EXPECT_GE(X, 60.0);
        EXPECT_LE(X, 560.0);

        ASSERT_NO_THROW(Berechnen(*T));
        const TSchieneDaten& S = B->GetSchieneDaten();
        const double q = double(S.Eigengewicht_m) * 10.0 / (double(S.Laenge_mm) / 1000.0) / 1000.0;  // N/mm
        const double L = 500.0, x = X - 60.0, P = 400.0;
        const t_Ergebnis& E = T->Ergebnis.Traeger.at(0).Ergebnis;
        EXPECT_NEAR(E.Massgebend.Ende1.Querkraft, P * (L - x) / L + q * L / 2.0, 1e-6);
        EXPECT_NEAR(E.Massgebend.Ende2.Querkraft, P * x / L + q * L / 2.0, 1e-6);
    }
}

// The live check of the beam: the end reaction of the 750 mm beam under its
// own weight is q L / 2; rail 71442 weighs 5.61275 kg per 2 m, so q = 28.064
// N/m and the reaction 10.52 N; rail 71462 weighs 7.26125 kg per 2 m: 13.61
// N. The route's own result stays that of the rail it had.
TEST_F(DialogAustausch, TheLiveCheckCalculatesTheChosenRailApartFromTheRoutesResult)
{
    TProjekt P(nullptr);
    TTrasse* T = NeueTrasseAnlegen(P, 2, QStringLiteral("T"), QString(), Vorgaben());
    Berechnen(*T);
    TTraeger* B = Rahmen(*T)->GetTraeger(0);
    ASSERT_EQ(B->GetSchieneDaten().ArtNr.Text(), QStringLiteral("71442"));
    const double Vorher = T->Ergebnis.Traeger.at(0).Ergebnis.Querkraft.front().Y;
    EXPECT_NEAR(std::fabs(Vorher), 5.61275 * 10.0 / 2.0 * 0.75 / 2.0, 0.01);

    TTrassenSchienenPruefung Pruefung(*T, &B->GetSchieneDaten(), nullptr);
    EXPECT_FALSE(Pruefung.IstBefestigung());
    EXPECT_EQ(Pruefung.GetTraeger(), B);

    // the rail dialog writes its choice into the beam's record
    TSchienenAuswahl Auswahl;
    Auswahl.Init(&B->GetSchieneDaten(), nullptr, nullptr, nullptr, nullptr, nullptr);
    const int i = Auswahl.Schienen().Keys.indexOf(QStringLiteral("71462"));
    ASSERT_GE(i, 0);
    Auswahl.SchieneWaehlen(i);
    ASSERT_EQ(B->GetSchieneDaten().ArtNr.Text(), QStringLiteral("71462"));

    TSchienenPruefWerte W;
    QString Fehler;
    ASSERT_TRUE(Pruefung.Pruefen(W, Fehler)) << Fehler.toStdString();
    EXPECT_NEAR(std::max(std::fabs(W.Last1Quer), std::fabs(W.Last1Laengs)), 7.26125 * 10.0 / 2.0 * 0.75 / 2.0, 0.01);
    EXPECT_NEAR(W.ZulDurchbiegung, 750.0 / 200.0, 1e-9);
    EXPECT_DOUBLE_EQ(T->Ergebnis.Traeger.at(0).Ergebnis.Querkraft.front().Y, Vorher);
    EXPECT_NE(T->GetErgebnis(), nullptr);

    // a record that belongs to no object of the route
    TSchieneDaten Fremd = B->GetSchieneDaten();
    try {
        TTrassenSchienenPruefung X(*T, &Fremd, nullptr);
        FAIL();
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Es wurde kein zu konfigurierendes Objekt gefunden!");
    }
    // the fixing's own rail
    TTrassenSchienenPruefung Stiel(*T, &Supports<IBefSchiene>(Rahmen(*T))->GetSchieneDaten(), nullptr);
    EXPECT_TRUE(Stiel.IstBefestigung());
}

// A dialog that records what it is given and answers as told.
class FakeSchienenDialog : public ISchienenDialogAnzeige {
public:
    bool Ok = true;
    std::function<void(const TSchienenDialogRecords&)> Waehlen;
    TSchienenDialogRecords Gegeben;
    bool MitPruefung = false;
    bool Zeigen(const TSchienenDialogRecords& R, ISchienenPruefung* Pruefung) override
    {
        Gegeben = R;
        MitPruefung = Pruefung != nullptr;
        if (Ok && Waehlen)
            Waehlen(R);
        return Ok;
    }
};

TEST_F(DialogAustausch, TheRailExchangeHandsOverTheObjectsRecordsAndAsksOnlyForASectionChange)
{
    TProjekt P(nullptr);
    TTrasse* T = NeueTrasseAnlegen(P, 2, QStringLiteral("T"), QString(), Vorgaben());
    TTraeger* B = Rahmen(*T)->GetTraeger(0);
    FakeSchienenDialog D;
    int Fragen = 0;
    auto Frage = [&](const QString&) {
        ++Fragen;
        return false;
    };
    EXPECT_TRUE(SchieneAustausch(*B, T, D, Frage));
    EXPECT_EQ(D.Gegeben.Schiene, &B->GetSchieneDaten());
    EXPECT_EQ(D.Gegeben.Winkel1, &Supports<IBefWinkel>(B->GetBefestigung1())->GetWinkelDaten());
    EXPECT_EQ(D.Gegeben.Winkel2, &Supports<IBefWinkel>(B->GetBefestigung2())->GetWinkelDaten());
    EXPECT_EQ(D.Gegeben.Gewindestab, nullptr);
    EXPECT_TRUE(D.MitPruefung);
    EXPECT_EQ(Fragen, 0);  // no clamps, no change

    D.Ok = false;
    EXPECT_FALSE(SchieneAustausch(*B, T, D, Frage));

    // the threaded-rod frame: its rod and the anchor nut's article number
    TTrasse* G = NeueTrasseAnlegen(P, 4, QStringLiteral("G"), QString(), Vorgaben());
    auto* Stab = dynamic_cast<TGewindestabDoppel*>(TrassenWurzel(*G));
    ASSERT_NE(Stab, nullptr);
    D.Ok = true;
    EXPECT_TRUE(GewindestabAustausch(*Stab, G, D));
    EXPECT_EQ(D.Gegeben.Gewindestab, &Stab->GetGewindestabDaten());
    EXPECT_EQ(D.Gegeben.Ankermutter, Stab->GetAnkermutter()->GetAnkermutterArtNr());
    EXPECT_EQ(D.Gegeben.Schiene, nullptr);
    // a rod frame has no rail of its own to configure
    try {
        SchieneAustausch(*Stab, G, D, Frage);
        FAIL();
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "TFormZeichnung.Config_Traeger Interface der Schiene nicht hinterlegt");
    }
}

class FakeZwischenauflagerDialog : public IZwischenauflagerDialogAnzeige {
public:
    int Laenge = -1;
    TGewindestabDaten* Stab = nullptr;
    std::array<std::int32_t, 2> Antwort{};
    bool Ok = true;
    bool Zeigen(const std::array<std::int32_t, 2>&, TGewindestabDaten* G, int L,
                std::array<std::int32_t, 2>& E) override
    {
        Laenge = L;
        Stab = G;
        E = Antwort;
        return Ok;
    }
};

TEST_F(DialogAustausch, TheSupportExchangeOffersTheAvailableLengthAndTakesPositionsOnOkOnly)
{
    TProjekt P(nullptr);
    TTrasse* T = NeueTrasseAnlegen(P, 2, QStringLiteral("T"), QString(), Vorgaben());
    Rahmen(*T)->Absolute_Masse_Berechnen();  // as the drawing does
    TBasicZwischenauflager* Z = Rahmen(*T)->GetZwischenauflager();
    FakeZwischenauflagerDialog D;
    D.Antwort = {250, 500};
    EXPECT_TRUE(ZwischenauflagerAustausch(*Z, D));
    EXPECT_EQ(D.Laenge, 750);  // the beam's rail; the support distance counts only when positive
    EXPECT_EQ(D.Stab, &Supports<IBefGewindestab>(Z)->GetGewindestabDaten());
    EXPECT_EQ(Z->GetPositionen(), (std::array<std::int32_t, 2>{250, 500}));
    D.Ok = false;
    D.Antwort = {100, 0};
    EXPECT_FALSE(ZwischenauflagerAustausch(*Z, D));
    EXPECT_EQ(Z->GetPositionen(), (std::array<std::int32_t, 2>{250, 500}));

    // the rod frame: 750 mm between the rods (its rail 870 mm less twice
    // 60 mm); no rail of its own, so no rod choice
    TTrasse* G = NeueTrasseAnlegen(P, 4, QStringLiteral("G"), QString(), Vorgaben());
    D.Ok = true;
    EXPECT_TRUE(ZwischenauflagerAustausch(*Rahmen(*G)->GetZwischenauflager(), D));
    EXPECT_EQ(D.Laenge, 750);
    EXPECT_EQ(D.Stab, nullptr);
}

}  // namespace
