#pragma once
// Test surroundings of the structure model: a drawing host that counts
// redraws, a drawing window that answers the dialog requests, a route with
// deflection limits and a governing result, and small builders of records.

#include "fixings/UBefestigungObj.h"
#include "fixings/UNachweisStatus.h"
#include "fixings/URahmenObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UStrukturAnfragen.h"
#include "fixings/UStrukturDialoge.h"
#include "fixings/UTraegerObj.h"
#include "model/UZeichnungsHost.h"
#include "common/TypeDefXH.h"
#include "platform/KvCanvas.h"

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The number of pixels of the image in exactly that colour.
inline int Pixel(const QImage& Bild, TColor Farbe)
{
    const QRgb Gesucht = ColorToQColor(Farbe).rgb();
    int n = 0;
    for (int y = 0; y < Bild.height(); ++y)
        for (int x = 0; x < Bild.width(); ++x)
            if (Bild.pixel(x, y) == Gesucht)
                ++n;
    return n;
}

// The whole content of a file written by a test.
inline QByteArray DateiInhalt(const QString& Pfad)
{
    QFile f(Pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

class FakeHost : public IZeichnungsHost {
public:
    std::vector<int> Redraws;
    TZeichnungsobjekt* Marked = nullptr;
    TZeichnungsobjekt* Work = nullptr;

    void Neuzeichnen(int Flags) override { Redraws.push_back(Flags); }
    TZeichnungsobjekt* GetMarkedObjekt() override { return Marked; }
    void SetMarkedObjekt(TZeichnungsobjekt* Objekt) override { Marked = Objekt; }
    TZeichnungsobjekt* GetWorkObjekt() override { return Work; }
    void SetWorkObjekt(TZeichnungsobjekt* Objekt) override { Work = Objekt; }
};

class FakeAnfragen : public IStrukturAnfragen {
public:
    // Answer of the pipe dialog: 1 OK, 0 cancel; the chooser may fill the record.
    int RohrDialogErgebnis = 1;
    std::function<void(TRohrbefestigungDaten&)> RohrAuswahl;
    int RohrDialogAufrufe = 0;
    std::vector<int> Meldungen;
    std::vector<TObjektRef<TRohrBefestigung>> SchellenPosten;
    std::vector<TObjektRef<TZeichnungsobjekt>> SchienenPosten;

    int RohrschelleBearbeiten(TRohrbefestigungDaten& Daten, TTraeger*) override
    {
        ++RohrDialogAufrufe;
        if (RohrDialogErgebnis == 1 && RohrAuswahl)
            RohrAuswahl(Daten);
        return RohrDialogErgebnis;
    }
    void RohrschelleBearbeitenPosten(TObjektRef<TRohrBefestigung> Schelle) override { SchellenPosten.push_back(Schelle); }
    void SchieneKonfigurierenPosten(TObjektRef<TZeichnungsobjekt> Objekt) override { SchienenPosten.push_back(Objekt); }
    void FehlerMeldung(int TextNr) override { Meldungen.push_back(TextNr); }
    IZeichnungsButton* RohrButton(int, std::uint8_t) override { return nullptr; }
    void Fortschritt(const QString&, double) override {}
};

class FakeTrasse : public ITrasseKontext {
public:
    double DurchbiegKonsole = 1.0 / 150.0;
    double DurchbiegSchiene = 0.005;
    t_Gesamtbefestigung Ergebnis;
    bool Berechnet = false;

    double GetDurchbiegKonsole() const override { return DurchbiegKonsole; }
    double GetDurchbiegSchiene() const override { return DurchbiegSchiene; }
    const t_Gesamtbefestigung* GetErgebnis() const override { return Berechnet ? &Ergebnis : nullptr; }
};

// A fixing with freely chosen support distance, edge margin and edge
// position, for the rules every fixing shares.
class TestBefestigung : public TBasicBefestigung {
public:
    double Auflagerabstand = 0.0;
    double MinRandabstand = 0.0;
    double RandPosition = 0.0;
    int Traegerlaenge = 0;

    TestBefestigung(const t_Double_Point& Position = Koord(0.0, 0.0))
        : TBasicBefestigung(QStringLiteral("Test"), nullptr, Position, 3, nullptr)
    {
    }
    ~TestBefestigung() override { FreeTraeger(); }
    int GetTraegerLaenge() override { return Traegerlaenge; }
    double GetAuflagerAbstand() override { return Auflagerabstand; }
    int GetStielHalbeHoehe() override { return 0; }
    double GetMinRandabstand() override { return MinRandabstand; }
    double GetRandPosition() override { return RandPosition; }
    void Absolute_Masse_Berechnen() override {}
};

// A rail of the given profile and lengths.
inline TSchieneDaten Schiene(int Breite, int Hoehe, int Laenge, int Laenge_mm = 6000)
{
    TSchieneDaten S{};
    S.Breite = Breite;
    S.Hoehe = Hoehe;
    S.Laenge = Laenge;
    S.Laenge_mm = Laenge_mm;
    S.Zulaessige_spanung_zug = 160.0;
    return S;
}

// A pipe clamp record: outer diameter D, clamp thickness t, screw thread M
// and length L (its own thread), screw thickness s; the screw fits the
// 41 x 41 profile and carries 1000 N, the clamp 800 N.
inline TRohrbefestigungDaten Rohrdaten(double D = 60.0, double t = 2.0, int M = 8, int L = 20, int s = 5)
{
    TRohrbefestigungDaten R = DefaultRohrbefestigung;
    R.Rohr.Aussendurchmesser_mm = D;
    R.Rohr.Rohrgewicht = 3.5;
    R.Rohr.Stuetzeweite_Katalog_m = 3.0;
    R.Rohrschelle.Staerke = t;
    R.Rohrschelle.Nutzlast_zentr_Zug = 800.0;
    R.Schraube.Gewinde_vorhanden = true;
    R.Schraube.Gewinde_M = M;
    R.Schraube.Laenge_L2_mm = L;
    R.Schraube.Staerke_mm = s;
    R.Schraube.Zul_Zuglast_N = 1000.0;
    R.Schraube.Profile[1].Breite = 41;
    R.Schraube.Profile[1].Hoehe = 41;
    R.Schraube.Profile[0].Breite = 41;
    R.Schraube.Profile[0].Hoehe = 41;
    R.Stuetzweite = 2.0;
    R.Last = 100.0;
    return R;
}

// Adds a clamp at the given X on a side of the beam, with its record.
inline TRohrBefestigung* SchelleSetzen(TTraeger* T, double X, std::uint8_t Seite,
                                       const TRohrbefestigungDaten& Daten = Rohrdaten())
{
    auto* S = new TRohrBefestigung(QStringLiteral("Rohr"), T->GetCanvas(), X, Seite, T);
    S->SetDaten(Daten);
    EXPECT_TRUE(T->AddSchelle(S));
    return S;
}

// Installs the fakes for one test and removes them afterwards.
class StrukturTest : public ::testing::Test {
protected:
    FakeHost Host;
    FakeAnfragen Anfragen;
    FakeTrasse Trasse;

    void SetUp() override
    {
        SetZeichnungsHost(&Host);
        IStrukturAnfragen::SetInstance(&Anfragen);
        NachweisStatusLeeren();
        Massstab = 1.0;
    }
    void TearDown() override
    {
        SetZeichnungsHost(nullptr);
        IStrukturAnfragen::SetInstance(nullptr);
    }

    // A suspended rail frame at (150, 50) with posts of a 41 x 41 rail, 650 mm
    // long, and beams at the given heights, each 750 mm of a 41 x 41 rail.
    std::unique_ptr<TSchieneDoppelHaengend> Rahmen(std::vector<int> Hoehen, TCanvas* Canvas = nullptr)
    {
        auto R = std::make_unique<TSchieneDoppelHaengend>(QStringLiteral("Rahmen"), Canvas, Koord(150.0, 50.0),
                                                           750.0, 3, &Trasse);
        R->GetSchieneDaten() = Schiene(41, 41, 650);
        int Ebene = 1;
        for (int h : Hoehen) {
            TTraeger* T = R->AddTraeger(QStringLiteral("Ebene %1").arg(Ebene++), h, 1, nullptr, nullptr);
            T->GetSchieneDaten() = Schiene(41, 41, 750);
        }
        R->Absolute_Masse_Berechnen();
        return R;
    }
};
