#pragma once
// Test surroundings of the route calculation: a recording stand-in for the
// calculation library, frames with one or more beams whose intermediate
// supports can be set, and records of realistic rails.

#include "tests/support/Profilschiene.h"
#include "tests/fixings/StrukturUmgebung.h"

#include "frame/UTrasseBerechnung.h"
#include "tests/catalogue/KatalogFixture.h"
#include "platform/KvDataset.h"
#include "catalogue/UDBModul.h"

#include <functional>
#include <vector>


// Records every input the driver hands to the library and answers with a
// shear line per beam: at every support the line steps by Reaktion(k, call)
// (positive: the support pushes up; negative: it pulls the beam down).
class AufzeichnendeBibliothek {
public:
    std::vector<t_Gesamtbefestigung> Eingaben;
    // Reaction of support k (index in the beam's Lager) in the given call.
    std::function<double(const t_Traeger& T, std::size_t k, std::size_t Aufruf)> Reaktion
        = [](const t_Traeger&, std::size_t, std::size_t) { return 100.0; };

    TBemessungsFunktion Funktion()
    {
        return [this](t_Gesamtbefestigung& G) {
            Eingaben.push_back(G);
            const std::size_t Aufruf = Eingaben.size() - 1;
            for (t_Stiel& S : G.Stiele) {
                S.Ergebnis.Lager.assign(S.Lager.size(), t_Lager_Ergebnis{});
                S.Ergebnis.Querkraft = {{0.0, 0.0}, {S.Laenge, 0.0}};
            }
            for (t_Traeger& T : G.Traeger) {
                T.Ergebnis.Lager.clear();
                T.Ergebnis.Querkraft.clear();
                double V = 50.0;
                T.Ergebnis.Querkraft.push_back({0.0, V});
                for (std::size_t k = 0; k < T.Lager.size(); ++k) {
                    const double p = T.Lager[k].Position;
                    const double R = Reaktion(T, k, Aufruf);
                    T.Ergebnis.Querkraft.push_back({p - 0.001, V});
                    V += R;
                    T.Ergebnis.Querkraft.push_back({p + 0.001, V});
                    T.Ergebnis.Lager.push_back(t_Lager_Ergebnis{0.0, R, 0.0, 0});
                }
                T.Ergebnis.Querkraft.push_back({T.Laenge, V});
                T.Ergebnis.Normalkraft = {{0.0, 0.0}, {T.Laenge, 0.0}};
                T.Ergebnis.MaxDurchbiegung = double(Aufruf);
            }
        };
    }
};

// A suspended frame whose intermediate supports are reported for any number
// of beams, optionally anchored directly.
class AuflagerRahmen : public TSchieneDoppelHaengend {
public:
    TZwischenauflAnker Anker{this};
    bool Verankert = false;
    bool ImmerZwischenauflager = false;

    AuflagerRahmen(ITrasseKontext* Trasse)
        : TSchieneDoppelHaengend(QStringLiteral("Rahmen"), nullptr, Koord(150.0, 50.0), 750.0, 3, Trasse)
    {
    }
    bool HatZwischenauflager() override
    {
        return ImmerZwischenauflager || TSchieneDoppelHaengend::HatZwischenauflager();
    }
    TBasicZwischenauflager* GetZwischenauflager() override
    {
        if (Verankert)
            return &Anker;
        return HatZwischenauflager() ? Zwischenauflager.get() : nullptr;
    }
    void SetzePositionen(int P0, int P1)
    {
        TBasicZwischenauflager* Z = GetZwischenauflager();
        Z->GetPositionen() = {P0, P1};
    }
};

class RechenTest : public StrukturTest {
protected:
    AufzeichnendeBibliothek Bibliothek;

    // A frame of profile rails: posts 650 mm, beams at the given heights,
    // each of the given length.
    std::unique_ptr<AuflagerRahmen> Rahmen(std::vector<int> Hoehen, int Laenge = 2000)
    {
        auto R = std::make_unique<AuflagerRahmen>(&Trasse);
        R->GetSchieneDaten() = Profilschiene(650);
        int Ebene = 1;
        for (int h : Hoehen) {
            TTraeger* T = R->AddTraeger(QStringLiteral("Ebene %1").arg(Ebene++), h, 1, nullptr, nullptr);
            T->GetSchieneDaten() = Profilschiene(Laenge);
        }
        return R;
    }

    TTrasseRechner Rechner(TBasicBefestigung& W, t_Gesamtbefestigung& Ergebnis, std::uint8_t Art = 0)
    {
        return TTrasseRechner(W, Art, Ergebnis, Bibliothek.Funktion());
    }
};

// A filled pipe: 100 N on the beam, 2 kg/m water over a 2 m span (40 N).
inline TRohrbefestigungDaten Wasserrohr(bool Gefuellt = true)
{
    TRohrbefestigungDaten D = Rohrdaten();
    D.Rohr.Wassergefuellt = Gefuellt;
    D.Rohr.Wassergewicht = 2.0;
    D.Stuetzweite = 2.0;
    D.Last = 100.0;
    return D;
}

// An angle of the shipped catalogue, read as the rail dialog reads the angle
// it chose.
inline TWinkelDaten KatalogWinkel(const QString& ArtNr)
{
    ShippedKatalog Katalog;
    TWinkelDaten W = DefaultWinkel;
    {
        TDatMod Modul;
        Modul.QueryWinkel1->SetSQL(QStringLiteral("Select * From Montageschiene Where ArtNr = :ArtNr"));
        Modul.QueryWinkel1->SetParam(QStringLiteral("ArtNr"), ArtNr);
        Modul.QueryWinkel1->Open();
        EXPECT_FALSE(Modul.QueryWinkel1->Eof()) << ArtNr.toStdString();
        Modul.GetWinkel(W, 1);
    }
    W.Erforderlich = true;
    W.Vorhanden = true;
    return W;
}

// Gives both angles of a frame beam the catalogue's default angle (79655,
// 90° for the 41 profiles) as a separate article.
inline void PassendeWinkel(TTraeger* T)
{
    const TWinkelDaten Katalog = KatalogWinkel(QStringLiteral("79655"));
    for (TBefestigungAnschluss* A : {T->GetBefestigung1(), T->GetBefestigung2()}) {
        TWinkelDaten& W = Supports<IBefWinkel>(A)->GetWinkelDaten();
        W = Katalog;
    }
}
