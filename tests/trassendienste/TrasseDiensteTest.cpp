#include "tests/support/Profilschiene.h"
#include <gtest/gtest.h>

#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "common/LoadSaveIni.h"
#include "fixings/UBefestigungObj.h"
#include "model/UInterfaces.h"
#include "frame/UProjektObj.h"
#include "fixings/UTraegerObj.h"

#include <QTemporaryDir>

// A route made after the services are installed owns an order list and an
// assembly list; a route without a root fixing gives the lists no structure.
TEST(TrasseDienste, RouteCreatesItsPartsListsAndFindsNoFixingBeforeItHasOne)
{
    TrasseDiensteEinrichten();
    TTrasse Trasse(nullptr, nullptr);
    EXPECT_NE(Trasse.GetBestellData(), nullptr);
    EXPECT_NE(Trasse.GetMontageData(), nullptr);
    EXPECT_EQ(TrassenWurzel(Trasse), nullptr);
    TrasseDienste().NeueStueckliste = nullptr;
    TrasseDienste().Berechnen = nullptr;
}

namespace {


// A suspended one-level frame; its beam's modulus of elasticity as given.
void Rahmen(TProjekt& P, const QString& Name, double E_Modul)
{
    TTrasse* T = P.AddTrasse(Name, QString());
    T->SetMontageArt(2);
    T->CreateSchieneDoppelHaengend(QStringLiteral("Rahmen"), Koord(150, 50), 750, 400, 3);
    auto* Root = TrassenWurzel(*T);
    ASSERT_NE(Root, nullptr);
    Supports<IBefSchiene>(Root)->GetSchieneDaten() = Profilschiene(400, 60.0, DefaultSchiene);
    TTraeger* B = Root->AddTraeger(QStringLiteral("Ebene 1"), 200, 1, nullptr, nullptr);
    B->GetSchieneDaten() = Profilschiene(750, 60.0, DefaultSchiene);
    B->GetSchieneDaten().E_Modul = E_Modul;
}

} // namespace

// Reading a project calculates every route. A route whose calculation fails
// loads uncalculated with the message on it, the other routes load
// calculated, and the message names the route (before, the whole project
// failed to open and came back empty).
TEST(TrasseDienste, ACalculationErrorWhileLoadingMarksOnlyThatRoute)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    TTrasseDienste& d = TrasseDienste();
    d = TTrasseDienste{};
    d.Text = [](int Nr) { return QStringLiteral("T%1").arg(Nr); };
    QStringList Warnungen, Fehler;
    ProjektDienste() = TProjektDienste{};
    ProjektDienste().Warnung = [&](const QString& t) { Warnungen << t; };
    ProjektDienste().Fehler = [&](const QString& t) { Fehler << t; };
    const QString Datei = Dir.filePath(QStringLiteral("p.kvt"));
    {
        TProjekt P(nullptr);
        Rahmen(P, QStringLiteral("Gut"), 210000.0);
        Rahmen(P, QStringLiteral("Ohne E-Modul"), 0.0);  // the library divides by E*I
        Rahmen(P, QStringLiteral("Auch gut"), 210000.0);
        P.SaveToFile(Datei);
    }

    TrasseDiensteEinrichten();  // the load-time calculation as the program installs it
    const auto Q = TProjekt::Laden(nullptr, Datei);
    EXPECT_TRUE(Fehler.isEmpty()) << Fehler.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(Q->TrassenCount(), 3);
    for (int i : {0, 2}) {
        EXPECT_NE(Q->GetTrasse(i)->GetErgebnis(), nullptr) << i;
        EXPECT_TRUE(Q->GetTrasse(i)->GetBerechnungsfehler().isEmpty()) << i;
    }
    TTrasse* Fehlerhaft = Q->GetTrasse(1);
    EXPECT_EQ(Fehlerhaft->GetErgebnis(), nullptr);
    EXPECT_FALSE(Fehlerhaft->IstBerechnet());
    EXPECT_TRUE(Fehlerhaft->GetBerechnungsfehler().contains(QStringLiteral("E_Modul")))
        << Fehlerhaft->GetBerechnungsfehler().toStdString();
    // the uncalculated route, then the routes whose angles have no
    // arrangement yet (their anchors are not checked, text 1744)
    ASSERT_EQ(Warnungen.size(), 2);
    EXPECT_TRUE(Warnungen[0].startsWith(QStringLiteral("T1100\n\nOhne E-Modul:\n"))) << Warnungen[0].toStdString();
    EXPECT_TRUE(Warnungen[1].startsWith(QStringLiteral("T1744"))) << Warnungen[1].toStdString();

    // a later successful calculation clears the message
    Fehlerhaft->SetBerechnet(true);
    EXPECT_TRUE(Fehlerhaft->GetBerechnungsfehler().isEmpty());

    d = TTrasseDienste{};
    ProjektDienste() = TProjektDienste{};
}
