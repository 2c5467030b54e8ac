// One verdict per check: for routes of every offered mounting type, made
// through the new-route path on the shipped catalogue and loaded so lightly
// that every check passes or so heavily that checks fail, the printed pages
// (statics, fixing and anchor part, written for the print document) decide
// every check as the status bar does: the structure objects' checks and the
// bits the route's check sets for the status bar.

#include "tests/support/NeueTrasseUmgebung.h"
#include "tests/catalogue/KatalogFixture.h"
#include "tests/fixings/StrukturUmgebung.h"
#include "tests/report/ReportUmgebung.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UDBModul.h"
#include "fixings/UNachweisStatus.h"
#include "fixings/URahmenObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UDruckProjekt.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseErgebnisQuelle.h"
#include "frame/UTrassenarten.h"
#include "frame/UZeichnungNeueTrasse.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <string>

namespace {

QString T(int nr) { return ErgebnisText(nr); }

// The verdicts a page prints, in page order: true for the passed text, false
// for the failed one of the given pair.
std::vector<bool> Urteile(const QString& Seite, int Erfuellt, int NichtErfuellt)
{
    std::vector<bool> out;
    const QRegularExpression re(QStringLiteral("<span class=\"(bold|error)\">(%1|%2)(!!!!!)?</span>")
                                    .arg(QRegularExpression::escape(T(Erfuellt)),
                                         QRegularExpression::escape(T(NichtErfuellt))));
    for (auto it = re.globalMatch(Seite); it.hasNext();) {
        const auto m = it.next();
        out.push_back(m.captured(1) == QStringLiteral("bold"));
    }
    return out;
}

class EinUrteil : public reporttest::ReportTest {
protected:
    ShippedKatalog katalog;
    TDatMod dm;
    FakeHost Host;
    FakeAnfragen Anfragen;
    TProjekt Projekt{nullptr};

    void SetUp() override
    {
        reporttest::ReportTest::SetUp();
        SetZeichnungsHost(&Host);
        IStrukturAnfragen::SetInstance(&Anfragen);
        kvtest::DatenmodulEinrichten(dm);
    }
    void TearDown() override
    {
        kvtest::DatenmodulLoesen();
        SetZeichnungsHost(nullptr);
        IStrukturAnfragen::SetInstance(nullptr);
        reporttest::ReportTest::TearDown();
    }
};

// The checks compared on one route, and for each kind of check over all
// loads of a mounting type whether it was seen passing and failing.
struct Vergleich {
    int Geprueft = 0;
    int Durchgefallen = 0;
};
using TGesehen = std::map<std::string, std::pair<bool, bool>>;

TEST_F(EinUrteil, PrintedVerdictsEqualTheStatusVerdictsOnEveryMountingType)
{
    int Typen = 0;
    for (const TTrassenart* Art : AngeboteneTrassenarten()) {
        ++Typen;
        const TMontageArt Code = *Art->Code;
        TGesehen Gesehen;
        for (const double P : {100.0, 1500.0, 3000.0, 6000.0, 30000.0}) {
            SCOPED_TRACE(testing::Message() << "mounting type " << int(Code) << ", pipe load " << P << " N");
            const TNeueTrasseVorgaben V = kvtest::NeueTrasseVorgaben();
            TTrasse* Tr = NeueTrasseAnlegen(Projekt, Code, QStringLiteral("T%1").arg(int(Code)), QString(), V);
            ASSERT_NE(Tr, nullptr);
            TBasicBefestigung* Root = TrassenWurzel(*Tr);
            ASSERT_NE(Root, nullptr);
            for (TTraeger* B : Root->GetTraegerListe()) {
                TRohrbefestigungDaten D = Rohrdaten();
                D.Last = P;
                SchelleSetzen(B, B->GetSchieneDaten().Laenge / 2.0, 2, D);
            }
            TTrasseRechner Rechner(*Root, Tr->GetMontageArt(), Tr->Ergebnis);
            Rechner.Berechnen();
            Tr->SetBerechnet(true);
            Rechner.CheckStatus();
            const std::uint16_t Status = NachweisStatus;

            TTrasseErgebnisQuelle Q(*Tr);
            THTMLErgebnis E(Q, Q.TrassenIndex());
            E.Druck = true;
            Vergleich Z;
            const auto pruefe = [&](bool Status, bool Gedruckt, const char* was, int i) {
                EXPECT_EQ(Gedruckt, Status) << was << " " << i;
                ++Z.Geprueft;
                Z.Durchgefallen += Status ? 0 : 1;
                (Status ? Gesehen[was].first : Gesehen[was].second) = true;
            };

            // beams: bending and deflection on the statics page, each end
            // connection on the fixing page
            bool TraegerGedruckt = true, AnschluesseGedruckt = true;
            for (int i = 0; i < Root->TraegerCount(); ++i) {
                TTraeger* B = Root->GetTraeger(i);
                E.SetTraeger(i);
                const QString Statik = E.HtmlStatik()->Text();
                const auto Spannung = Urteile(Statik, 589, 588);
                const auto Durchbiegung = Urteile(Statik, 596, 595);
                ASSERT_EQ(Spannung.size(), 1u);
                ASSERT_EQ(Durchbiegung.size(), 1u);
                pruefe(B->SpannungOK(), Spannung[0], "beam stress", i);
                pruefe(B->DurchbiegungOK(), Durchbiegung[0], "beam deflection", i);
                TraegerGedruckt = TraegerGedruckt && Spannung[0] && Durchbiegung[0];

                const QString Befestigung = E.HtmlBefestigung()->Text();
                const auto Anschluss = Urteile(Befestigung, 712, 713);
                std::vector<bool> Erwartet;
                if (B->GetBefestigung1() != nullptr)
                    Erwartet.push_back(B->Befestigung1LastOK());
                if (B->GetBefestigung2() != nullptr)
                    Erwartet.push_back(B->Befestigung2LastOK());
                ASSERT_EQ(Anschluss.size(), Erwartet.size());
                for (std::size_t k = 0; k < Erwartet.size(); ++k) {
                    pruefe(Erwartet[k], Anschluss[k], "beam connection", int(k));
                    AnschluesseGedruckt = AnschluesseGedruckt && Anschluss[k];
                }
            }
            EXPECT_EQ(TraegerGedruckt, !NachweisStatusGesetzt(7));
            EXPECT_EQ(AnschluesseGedruckt, !NachweisStatusGesetzt(9));

            // posts: the combined stress on the statics page, the
            // connection on the fixing page
            const auto* Rahmen = dynamic_cast<TBasicDoppelSymBefestigung*>(Root);
            bool StielGedruckt = true, StielAnschlussGedruckt = true;
            for (int k = 0; k < int(Tr->Ergebnis.Stiele.size()); ++k) {
                ASSERT_NE(Rahmen, nullptr);
                E.SetStiel(k);
                const auto Spannung = Urteile(E.HtmlStatik()->Text(), 589, 588);
                ASSERT_EQ(Spannung.size(), 1u);
                StielGedruckt = StielGedruckt && Spannung[0];
                const auto Anschluss = Urteile(E.HtmlBefestigung()->Text(), 712, 713);
                ASSERT_LE(Anschluss.size(), 1u);
                for (bool a : Anschluss) {
                    StielAnschlussGedruckt = StielAnschlussGedruckt && a;
                    auto* R = const_cast<TBasicDoppelSymBefestigung*>(Rahmen);
                    pruefe(k == R->GetStielIndex1() ? R->NachweisAnschluss1() : R->NachweisAnschluss2(), a,
                           "post connection", k);
                }
            }
            EXPECT_EQ(StielGedruckt, !NachweisStatusGesetzt(11));
            EXPECT_EQ(StielAnschlussGedruckt, !NachweisStatusGesetzt(12));
            if (!Tr->Ergebnis.Stiele.empty())
                pruefe(!NachweisStatusGesetzt(11), StielGedruckt, "post stress", 0);

            // intermediate supports on rods: their stress
            if (Q.HatZwischenauflagerInterface() && Q.ZwischenauflagerAnGewindestab()) {
                bool ZwGedruckt = true;
                const std::size_t n = Tr->Ergebnis.Traeger.empty() ? 0 : Tr->Ergebnis.Traeger[0].Ergebnis.Lager.size();
                for (std::size_t j = 0; j < n; ++j) {
                    E.SetZwischenauflager(int(j));
                    const auto Spannung = Urteile(E.HtmlStatik()->Text(), 589, 588);
                    ASSERT_EQ(Spannung.size(), 1u);
                    ZwGedruckt = ZwGedruckt && Spannung[0];
                }
                if (n > 0)
                    pruefe(!NachweisStatusGesetzt(10), ZwGedruckt, "intermediate rod", 0);
            }

            // the anchor part printed with the fixing page, against the
            // anchor page's verdict of the same anchor
            if (TAnker* A = TrassenAnker(*Tr)) {
                bool Gefunden = false;
                for (int i = 0; i < Root->TraegerCount() && !Gefunden; ++i) {
                    E.SetTraeger(i);
                    const auto Anker = Urteile(E.HtmlBefestigung()->Text(), 720, 721);
                    if (!Anker.empty()) {
                        Gefunden = true;
                        pruefe(A->NachweisOK(), Anker[0], "anchor", i);
                    }
                }
                for (int k = 0; k < int(Tr->Ergebnis.Stiele.size()) && !Gefunden; ++k) {
                    E.SetStiel(k);
                    const auto Anker = Urteile(E.HtmlBefestigung()->Text(), 720, 721);
                    if (!Anker.empty()) {
                        Gefunden = true;
                        pruefe(A->NachweisOK(), Anker[0], "anchor", k);
                    }
                }
                EXPECT_TRUE(Gefunden);
            }

            // the lightest load passes everything, the heaviest fails every check
            EXPECT_GT(Z.Geprueft, 0);
            if (P < 1000.0) {
                EXPECT_EQ(Z.Durchgefallen, 0);
                EXPECT_EQ(Status & 0x1F80, 0) << std::hex << Status;
            } else if (P > 10000.0) {
                EXPECT_EQ(Z.Durchgefallen, Z.Geprueft);
            }
        }
        // every kind of check was compared passing and failing
        for (const auto& [was, gesehen] : Gesehen) {
            EXPECT_TRUE(gesehen.first) << int(Code) << " " << was << " never passed";
            EXPECT_TRUE(gesehen.second) << int(Code) << " " << was << " never failed";
        }
        EXPECT_GE(Gesehen.size(), 3u) << int(Code);
    }
    EXPECT_EQ(Typen, 8);
}

}  // namespace
