#pragma once
// Test surroundings of the parts lists: a fixture catalogue built by the
// catalogue generator from data/fixture (packages P-F, P-K, P-S, P-A of the
// master articles 90010, 90110, 90200; screw packages of rail 71443 with
// angle 79655, form-fit P-F and force-fit P-K; anchor package P-A of rail
// 71443 with anchor A10), its pools, an anchor source, a route that hands
// the lists its root fixing, and the fixture structures.

#include "tests/catalogue/KatalogFixture.h"
#include "tests/fixings/StrukturUmgebung.h"

#include "platform/KvDataset.h"
#include "platform/KvError.h"
#include "base/Sprachauswahl.h"
#include "catalogue/UArtikelPool.h"
#include "results/UStuecklisteData.h"

#include <gtest/gtest.h>

#include <map>

inline const QString kDb = QStringLiteral("KolvantiData");

// Anchor A10 with two anchors per fixing point; an empty number selects it.
class FakeAnkerQuelle : public IStuecklisteAnkerQuelle {
public:
    TStuecklisteAnker Anker(const QString& ArtNr) override
    {
        if (ArtNr.isEmpty() || ArtNr == QStringLiteral("A10"))
            return {QStringLiteral("A10"), QStringLiteral("Anker M10"), 2};
        throw EKolvanti("Listenindex überschreitet das Maximum (-1)");
    }
    // The ceiling anchor of threaded rods: StabAnker (A10 too unless a test
    // sets another), one per rod; the thread and the tensions asked for are
    // kept.
    TStuecklisteAnker Stabanker(int Gewinde, const std::vector<double>& Zug) override
    {
        StabGewinde = Gewinde;
        StabZug = Zug;
        return StabAnker;
    }
    TStuecklisteAnker StabAnker{QStringLiteral("A10"), QStringLiteral("Anker M10"), 1};
    int StabGewinde = -1;
    std::vector<double> StabZug;
};

class FakeStuecklisteTrasse : public IStuecklisteTrasse {
public:
    TBasicBefestigung* Wurzel = nullptr;
    TBasicBefestigung* GetStuecklisteBefestigung() override { return Wurzel; }
};

// A two-post threaded-rod frame with a replaceable post connection; its
// beams get claws at both ends.
class TestStabRahmen : public TBasicBefestigung, public IRahmen, public IBefGewindestab, public IBefestigung1 {
public:
    explicit TestStabRahmen(ITrasseKontext* Trasse)
        : TBasicBefestigung(QStringLiteral("Stab"), nullptr, Koord(150.0, 50.0), 3, Trasse)
    {
    }
    ~TestStabRahmen() override { FreeTraeger(); }
    int GetTraegerLaenge() override { return 750; }
    double GetAuflagerAbstand() override { return 0.0; }
    int GetStielHalbeHoehe() override { return 0; }
    void Absolute_Masse_Berechnen() override {}
    int GetStielIndex1() override { return 0; }
    void SetStielIndex1(int) override {}
    int GetStielIndex2() override { return 0; }
    void SetStielIndex2(int) override {}
    double GetAbstandRahmen() override { return 750.0; }
    void SetAbstandRahmen(double) override {}
    TGewindestabDaten& GetGewindestabDaten() override { return Stab; }
    TBefestigungAnschluss* GetBefestigung1() override { return Anschluss; }

    TGewindestabDaten Stab{};
    TBefestigungAnschluss* Anschluss = nullptr;     // not owned
};

// A single fixing anchored to the wall; its beam is a cantilever.
class TestEinzel : public TBasicEinzelBefestigung {
public:
    explicit TestEinzel(ITrasseKontext* Trasse)
        : TBasicEinzelBefestigung(QStringLiteral("Einzel"), nullptr, Koord(150.0, 50.0), 3, Trasse)
    {
    }
    ~TestEinzel() override { FreeTraeger(); }
    double GetAuflagerAbstand() override { return 0.0; }
    void Absolute_Masse_Berechnen() override {}
    void SetBefestigungsPosition(double) override {}
    double GetBefestigungsPosition() override { return 0.0; }
};

inline TSchieneDaten Rail71443(int Laenge)
{
    TSchieneDaten S = Schiene(41, 41, Laenge);
    S.ArtNr.SetText(QStringLiteral("71443"));
    S.Bezeichnung.SetText(QStringLiteral("Schiene 41/41"));
    S.Verp_Stueck = 1;
    return S;
}

inline TWinkelDaten Angle79655(std::uint8_t Schlussart)
{
    TWinkelDaten W{};
    W.Vorhanden = true;
    W.ArtNr.SetText(QStringLiteral("79655"));
    W.Bezeichnung.SetText(QStringLiteral("Winkel"));
    W.Schlussart = Schlussart;
    W.Verp_Stueck = 10;
    return W;
}

inline TGewindestabDaten Rod77101()
{
    TGewindestabDaten G{};
    G.ArtNr.SetText(QStringLiteral("77101"));
    G.Bezeichnung.SetText(QStringLiteral("Gewindestange M10"));
    G.Gewinde_M = 10;
    G.Laenge = 1000;
    G.Verpackung_pro_Stueck = 25;
    return G;
}

inline void SetAngle(TBefestigungAnschluss* A, const TWinkelDaten& W)
{
    auto* Winkel = dynamic_cast<TSchieneWinkelBef*>(A);
    ASSERT_NE(Winkel, nullptr);
    Winkel->GetWinkelDaten() = W;
}

// A pipe clamp of pipe "Stahlrohr / DN 50" with clamp 73010: with
// OwnThread the screw 76010 with its own thread and package P-S, otherwise
// the sliding nut 76020 without a package and the threaded pin 775010060.
inline TRohrbefestigungDaten Clamp(bool OwnThread)
{
    TRohrbefestigungDaten D = Rohrdaten();
    D.Rohr.HerstellerLg.SetText(QStringLiteral("Stahlrohr"));
    D.Rohr.Rohrgroesse.SetText(QStringLiteral("DN 50"));
    D.Rohrschelle.ArtNr.SetText(QStringLiteral("73010"));
    D.Rohrschelle.Bezeichnung.SetText(QStringLiteral("Schelle DN50"));
    D.Rohrschelle.Verpackung_Stueck = 20;
    D.Schraube.Gewinde_vorhanden = OwnThread;
    if (OwnThread) {
        D.Schraube.ArtNr.SetText(QStringLiteral("76010"));
        D.Schraube.Bezeichnung.SetText(QStringLiteral("Schraube M10"));
        D.Schraube.Laenge_L1_mm = 30;
        D.Schraube.Verp_Stueck = 50;
        D.Schraube.ScrewPackage.SetText(QStringLiteral("P-S"));
    } else {
        D.Schraube.ArtNr.SetText(QStringLiteral("76020"));
        D.Schraube.Bezeichnung.SetText(QStringLiteral("Gleitmutter"));
        D.Schraube.Laenge_L1_mm = 8;
        D.Schraube.Verp_Stueck = 100;
        D.Schraube.ScrewPackage.SetText(QString());
        D.Gewindestift.ArtNr.SetText(QStringLiteral("775010060"));
        D.Gewindestift.Bezeichnung.SetText(QStringLiteral("Gewindestift M10"));
        D.Gewindestift.Laenge_mm = 60;
        D.Gewindestift.Verpackung_pro_Stueck = 100;
    }
    return D;
}

class StuecklisteTest : public StrukturTest {
protected:
    static TArtikelPool& MitTexten(TArtikelPool& Pool)
    {
        Pool.LoadTexts(kDb, QStringLiteral("LGArt_D"));
        return Pool;
    }

    KatalogFixture Katalog{QStringLiteral(KV_TEST_DATA_DIR "/fixture")};
    TArtikelPool Artikel{kDb};
    TPackagePool Packages{kDb, &MitTexten(Artikel)};
    TScrewPackages Screws{kDb, &Packages};
    TAnkerPackages Anchors{kDb, &Packages};
    FakeAnkerQuelle AnkerQuelle;
    FakeStuecklisteTrasse Route;

    TStuecklisteKatalog Pools() { return {&Packages, &Screws, &Anchors, &AnkerQuelle}; }

    template <class L>
    std::unique_ptr<L> Liste()
    {
        auto l = std::make_unique<L>(&Route);
        l->SetKatalog(Pools());
        return l;
    }

    // The parts-list table of the user file, open in the view's order.
    std::unique_ptr<TKvTable> Tabelle(const QString& Name)
    {
        auto t = std::make_unique<TKvTable>();
        t->SetDatabaseName(kDb);
        t->SetTableName(Name);
        t->SetIndexFieldNames(QStringLiteral("SortNr;ArtNr;Nr"));
        t->Open();
        return t;
    }

    // The fixture route: a suspended rail frame (post rail 71443, 650 mm;
    // post angle 79655 form-fit; anchor A10) with one beam (71443, 750 mm;
    // angle 79655 force-fit at the first end, form-fit at the second)
    // carrying a clamp with its own screw and a clamp with a threaded pin,
    // and one intermediate support on its own rod 77101.
    std::unique_ptr<TSchieneDoppelHaengend> Fixture()
    {
        auto R = Rahmen({300});
        R->GetSchieneDaten() = Rail71443(650);
        R->GetStielBefestigung()->GetWinkelDaten() = Angle79655(0);
        R->SetArtNrAnker(QStringLiteral("A10"));
        TTraeger* T = R->GetTraeger(0);
        T->GetSchieneDaten() = Rail71443(750);
        SetAngle(T->GetBefestigung1(), Angle79655(1));
        SetAngle(T->GetBefestigung2(), Angle79655(0));
        SchelleSetzen(T, 200.0, 2, Clamp(true));
        SchelleSetzen(T, 400.0, 2, Clamp(false));
        TBasicZwischenauflager* Z = T->GetZwischenauflager();
        EXPECT_NE(Z, nullptr);
        if (Z) {
            Z->GetPositionen() = {300, 0};
            dynamic_cast<TZwischenauflGewinde&>(*Z).GetGewindestabDaten() = Rod77101();
        }
        Route.Wurzel = R.get();
        return R;
    }
};

// A row as the tests write it down.
struct Zeile {
    int SatzNr;
    QString ArtNr;
    int ParentNr;
    int Stueckzahl;
    int SortNr;
    int StueckProPckg;
};

inline std::vector<Zeile> Zeilen(const TStuecklisteData& L)
{
    std::vector<Zeile> z;
    for (const TStuecklisteArtikel& a : L.GetArtikelListe())
        z.push_back({a.SatzNr, a.ArtNr, a.ParentNr, a.Stueckzahl, a.SortNr, a.StueckProPckg});
    return z;
}

inline bool operator==(const Zeile& a, const Zeile& b)
{
    return a.SatzNr == b.SatzNr && a.ArtNr == b.ArtNr && a.ParentNr == b.ParentNr && a.Stueckzahl == b.Stueckzahl
        && a.SortNr == b.SortNr && a.StueckProPckg == b.StueckProPckg;
}

inline void PrintTo(const Zeile& z, std::ostream* os)
{
    *os << "{" << z.SatzNr << ", \"" << z.ArtNr.toStdString() << "\", " << z.ParentNr << ", " << z.Stueckzahl
        << ", " << z.SortNr << ", " << z.StueckProPckg << "}";
}

// Every field of every row.
inline bool GleicheZeilen(const TArtikelArray& x, const TArtikelArray& y)
{
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const TStuecklisteArtikel& p = x[i];
        const TStuecklisteArtikel& q = y[i];
        if (p.ArtNr != q.ArtNr || p.ArtNrArt != q.ArtNrArt || p.SatzNr != q.SatzNr || p.ParentNr != q.ParentNr
            || p.Bezeichnung != q.Bezeichnung || p.StueckDifferenz != q.StueckDifferenz
            || p.Stueckzahl != q.Stueckzahl || p.Hint != q.Hint || p.Icon != q.Icon || p.Typ != q.Typ
            || p.ArtikelTyp != q.ArtikelTyp || p.Laenge != q.Laenge || p.SortNr != q.SortNr
            || p.UserDef != q.UserDef || p.StueckProPckg != q.StueckProPckg)
            return false;
    }
    return true;
}
