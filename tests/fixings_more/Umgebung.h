#pragma once
// Builders of the threaded-rod and direct frames, the wall rail and the wall
// bracket on top of the structure's test surroundings.

#include "tests/fixings/StrukturUmgebung.h"

#include "fixings/UEinzelBefestigungObj.h"
#include "fixings/UGewindestabObj.h"

// A threaded rod of thread M, length L of a catalogue length Lmax.
inline TGewindestabDaten Gewindestab(int M, int L, int Lmax = 2000)
{
    TGewindestabDaten G{};
    G.Gewinde_M = M;
    G.Laenge = L;
    G.Laenge_mm = Lmax;
    G.Zulaessige_spanung_zug = 100.0;
    return G;
}

// Records the posted threaded-rod dialog requests as well.
class FakeAnfragenGewinde : public FakeAnfragen {
public:
    std::vector<TObjektRef<TZeichnungsobjekt>> GewindePosten;
    void GewindestabKonfigurierenPosten(TObjektRef<TZeichnungsobjekt> Objekt) override
    {
        GewindePosten.push_back(Objekt);
    }
};

class FixingsTest : public StrukturTest {
protected:
    FakeAnfragenGewinde Anfragen2;

    void SetUp() override
    {
        StrukturTest::SetUp();
        IStrukturAnfragen::SetInstance(&Anfragen2);
    }

    // A frame on M10 rods 500 mm long at (100, 50), beams of an 800 mm 41 x 41
    // rail at the given heights.
    std::unique_ptr<TGewindestabDoppel> Gewinderahmen(std::vector<int> Hoehen, TCanvas* Canvas = nullptr)
    {
        auto R = std::make_unique<TGewindestabDoppel>(QStringLiteral("Gewinde"), Canvas, Koord(100.0, 50.0), 500.0,
                                                      3, &Trasse);
        R->GetGewindestabDaten() = Gewindestab(10, 500);
        for (int h : Hoehen)
            R->AddTraeger(QStringLiteral("Ebene"), h, 1, nullptr, nullptr)->GetSchieneDaten() = Schiene(41, 41, 800);
        R->Absolute_Masse_Berechnen();
        return R;
    }

    // A direct frame at (100, 50) with one beam of an 800 mm rail of the given
    // width, 41 mm high.
    std::unique_ptr<TDirektDoppel> Direktrahmen(int Breite = 38, TCanvas* Canvas = nullptr, bool MitTraeger = true)
    {
        auto R = std::make_unique<TDirektDoppel>(QStringLiteral("Direkt"), Canvas, Koord(100.0, 50.0), 500.0, 3,
                                                 &Trasse);
        if (MitTraeger)
            R->AddTraeger(QStringLiteral("Ebene"), 30, 1, nullptr, nullptr)->GetSchieneDaten()
                = Schiene(Breite, 41, 800);
        R->Absolute_Masse_Berechnen();
        return R;
    }

    // A wall rail 41 wide and 62 high, 1000 mm of 3000 mm, at (100, 50), with
    // beams of a 600 mm 41 x 41 rail at the given heights.
    std::unique_ptr<TSchieneSchieneDirekt> Wandschiene(std::vector<int> Hoehen, TCanvas* Canvas = nullptr)
    {
        auto W = std::make_unique<TSchieneSchieneDirekt>(QStringLiteral("Wand"), Canvas, Koord(100.0, 50.0), 3,
                                                         &Trasse);
        W->GetSchieneDaten() = Schiene(41, 62, 1000, 3000);
        for (int h : Hoehen)
            W->AddTraeger(QStringLiteral("Ebene"), h, 1, nullptr, nullptr)->GetSchieneDaten() = Schiene(41, 41, 600);
        W->Absolute_Masse_Berechnen();
        return W;
    }

    // A wall bracket at (100, 50) with one 500 mm beam of a 41 x 41 rail.
    std::unique_ptr<TSchieneEinzelHorizontal> Konsole(TCanvas* Canvas = nullptr)
    {
        auto K = std::make_unique<TSchieneEinzelHorizontal>(QStringLiteral("Konsole"), Canvas, Koord(100.0, 50.0), 3,
                                                            &Trasse);
        K->AddTraeger(QStringLiteral("Ebene"), 0, 1, nullptr, nullptr)->GetSchieneDaten() = Schiene(41, 41, 500);
        K->Absolute_Masse_Berechnen();
        return K;
    }
};

inline void ExpectRect(const t_Double_Rect& R, double L, double T, double Rt, double B)
{
    EXPECT_DOUBLE_EQ(R.Left, L);
    EXPECT_DOUBLE_EQ(R.Top, T);
    EXPECT_DOUBLE_EQ(R.Right, Rt);
    EXPECT_DOUBLE_EQ(R.Bottom, B);
}
