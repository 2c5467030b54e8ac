// One verdict per check: for routes of every offered mounting type, made
// through the new-route path on the shipped catalogue and loaded so lightly
// that every check passes or so heavily that checks fail, the printed pages
// (statics, fixing and anchor part, written for the print document) decide
// every check as the status bar does: the structure objects' checks and the
// bits the route's check sets for the status bar. Pipe loads that lift the
// beams (negative) put the posts in compression, so that their buckling
// check is compared passing and failing too.

#include "tests/ergebnisquelle/NeueTrasseBericht.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UDBModul.h"
#include "fixings/UEinzelBefestigungObj.h"
#include "fixings/UGewindestabObj.h"
#include "fixings/UNachweisStatus.h"
#include "fixings/URahmenObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UAnkerKonfiguration.h"
#include "frame/UDruckProjekt.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseErgebnisQuelle.h"
#include "frame/UTrassenarten.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "results/UPrintObj.h"
#include "model/UInterfaces.h"

#include "tests/ergebnisquelle/HandRouten.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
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

using EinUrteil = kvtest::NeueTrasseBericht;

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
        bool MitStielen = false;
        for (const double P : {100.0, 1500.0, 3000.0, 6000.0, 30000.0, -100.0, -1500.0, -6000.0, -30000.0}) {
            SCOPED_TRACE(testing::Message() << "mounting type " << int(Code) << ", pipe load " << P << " N");
            TTrasse* Tr = &Neu(Code);
            TBasicBefestigung* Root = TrassenWurzel(*Tr);
            ASSERT_NE(Root, nullptr);
            for (TTraeger* B : Root->GetTraegerListe()) {
                TRohrbefestigungDaten D = Rohrdaten();
                D.Last = P;
                SchelleSetzen(B, B->GetSchieneDaten().Laenge / 2.0, 2, D);
            }
            Rechnen(*Tr);
            TTrasseRechner(*Root, Tr->GetMontageArt(), Tr->Ergebnis).CheckStatus();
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
                // the wall rail of a wall mounting on each of its beams' pages
                auto* Wand = dynamic_cast<TSchieneSchieneDirekt*>(Root);
                const auto Wandschiene = Urteile(Befestigung, 1420, 1421);
                ASSERT_EQ(Wandschiene.size(), Wand != nullptr ? 1u : 0u);
                for (bool w : Wandschiene) {
                    pruefe(Wand->NachweisSchieneSpannung() && Wand->NachweisSchieneDurchbiegung(), w, "wall rail", i);
                    EXPECT_EQ(w, !NachweisStatusGesetzt(15));
                }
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
            MitStielen = MitStielen || !Tr->Ergebnis.Stiele.empty();
            bool StielGedruckt = true, StielAnschlussGedruckt = true;
            for (int k = 0; k < int(Tr->Ergebnis.Stiele.size()); ++k) {
                ASSERT_NE(Rahmen, nullptr);
                E.SetStiel(k);
                const QString Statik = E.HtmlStatik()->Text();
                const auto Spannung = Urteile(Statik, 589, 588);
                ASSERT_EQ(Spannung.size(), 1u);
                StielGedruckt = StielGedruckt && Spannung[0];
                // buckling: a verdict where the posts are compressed, else
                // the statement that they are not
                const bool Gedrueckt = const_cast<TBasicDoppelSymBefestigung*>(Rahmen)->KnickUrteil().Gedrueckt();
                const auto Knicken = Urteile(Statik, 1418, 1419);
                ASSERT_EQ(Knicken.size(), Gedrueckt ? 1u : 0u);
                EXPECT_EQ(Statik.contains(T(1414)), !Gedrueckt);
                for (bool b : Knicken)
                    pruefe(!NachweisStatusGesetzt(13), b, "post buckling", k);
                EXPECT_EQ(Gedrueckt || NachweisStatusGesetzt(13), Gedrueckt);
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
                // the status bar's verdict: the anchor page's pool for this
                // route, its anchor in use, and a rail frame's rod anchors
                TAnkerPool& Pool = *DatMod->AnkerPool();
                AnkerPoolKonfigurieren(Pool, *Root, Tr->Ergebnis);
                AnkerWahlAbgleichen(Pool, *Root);
                TAnkerPool Stabanker(TDatMod::GetDatabaseName());
                const bool AnkerStatus = AnkerInGebrauchBestanden(Pool)
                                         && StabankerPruefen(Stabanker, *Root, Tr->Ergebnis).Bestanden();
                EXPECT_EQ(TrassenAnkerBestanden(*Tr), AnkerStatus);
                A = TrassenAnker(*Tr);
                ASSERT_NE(A, nullptr);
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
                pruefe(AnkerStatus, A->Urteil().Erfuellt(), "anchor in use", 0);
            }

            // the print choice offers the route's data pages exactly when its
            // checks and its anchors pass, as the status bar shows them
            {
                const auto Optionen = Projekt.CreatePrintOptions();
                TTrasseOptions Rec;
                Optionen->GetPrintOptions(Q.TrassenIndex(), Rec);
                const bool Angeboten = (Rec.Options & DruckNichtVerfuegbar) == 0;
                TTrasseRechner(*Root, Tr->GetMontageArt(), Tr->Ergebnis).CheckStatus();
                const bool AlleBestanden = NachweisStatus == 0 && TrassenAnkerBestanden(*Tr);
                EXPECT_EQ(Angeboten, AlleBestanden);
                (AlleBestanden ? Gesehen["print choice"].first : Gesehen["print choice"].second) = true;
            }

            // the lightest load passes everything, the heaviest fails every check
            EXPECT_GT(Z.Geprueft, 0);
            if (std::fabs(P) < 1000.0) {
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
        // the new checks where the mounting type has them: buckling of
        // posts, the wall rail of the wall mounting, the anchor in use
        EXPECT_EQ(Gesehen.count("post buckling"), MitStielen ? 1u : 0u) << int(Code);
        EXPECT_EQ(Gesehen.count("wall rail"), int(Code) == 7 ? 1u : 0u) << int(Code);
        EXPECT_EQ(Gesehen.count("anchor in use"), 1u) << int(Code);
    }
    EXPECT_EQ(Typen, 8);
}

// The printed buckling block of a rod frame (type 4) of M8 rods 250 mm long,
// its 1500 mm beam without self weight 1380 mm between the rods, an
// intermediate rod at 250 mm and 3000 N at 960 mm: the first rod is pushed
// up by RA = -1778.4 N (two spans 250 and 1130, the load 420 mm from the far
// rod: MB = -P b (l2² - b²) / (2 l2 (l1 + l2)) = -444.60 N·m, RA = MB / l1).
// Core d3 = 8 - 1.22687 * 1.25 = 6.4664 mm, I = pi d3^4 / 64 = 85.83 mm⁴,
// lower end free to sway: Lcr = 2 * 250 = 500 mm,
// Ncr = pi² * 210 000 * 85.83 / 500² = 711.5 N. f_y = 1.5 * 110 = 165,
// lambda = sqrt(36.6 * 165 / 711.5) = 2.913, curve c (alpha 0.49):
// Phi = 0.5 (1 + 0.49 * 2.713 + 2.913²) = 5.409, chi = 1 / (Phi + sqrt(Phi²
// - lambda²)) = 0.1003; sigma = 1778.4 / (0.1003 * 36.6) = 484.2 N/mm²
// against 110: 4.40 > 1.00, failed. A tenth of the load: 177.8 N,
// 48.4 N/mm², 0.44, passed. Both posts' pages print the one verdict.
TEST_F(EinUrteil, ThePostStaticsPagePrintsTheBucklingCheckWorkedByHand)
{
    TTrasse& Tr = Neu(TMontageArt(4));
    auto& F = dynamic_cast<TGewindestabDoppel&>(*TrassenWurzel(Tr));
    TTraeger* B = kvtest::M8StabrahmenVonHand(F);
    TRohrbefestigungDaten D = Rohrdaten();
    D.Last = 3000.0;
    SchelleSetzen(B, 60.0 + 960.0, 3, D);

    const QRegularExpression Zahl(QStringLiteral("(-?[0-9]+\\.[0-9]+|[0-9]+)"));
    const auto Wert = [&](const QString& Seite, const QString& Vor) {
        const qsizetype i = Seite.indexOf(Vor);
        EXPECT_GE(i, 0) << Vor.toStdString();
        return Zahl.match(Seite, i + Vor.size()).captured(1).toDouble();
    };
    struct Fall {
        double Last, N, Sigma;
        const char* Vergleich;
        bool Erfuellt;
    };
    for (const Fall& f : {Fall{3000.0, -1.778, 484.2, "4.40 &gt; 1.00", false},
                          Fall{300.0, -0.178, 48.4, "0.44 <u>&lt;</u> 1.00", true}}) {
        SCOPED_TRACE(f.Last);
        B->GetSchellen().front()->GetDaten().Last = f.Last;
        Rechnen(Tr);
        TTrasseRechner(F, Tr.GetMontageArt(), Tr.Ergebnis).CheckStatus();
        EXPECT_EQ(NachweisStatusGesetzt(13), !f.Erfuellt);

        TTrasseErgebnisQuelle Q(Tr);
        THTMLErgebnis E(Q, Q.TrassenIndex());
        E.Druck = true;
        ASSERT_EQ(Tr.Ergebnis.Stiele.size(), 2u);
        for (int k = 0; k < 2; ++k) {
            E.SetStiel(k);
            const QString S = E.HtmlStatik()->Text();
            EXPECT_TRUE(S.contains(T(1410)));
            EXPECT_NEAR(Wert(S, QStringLiteral("N = ")), f.N, 0.0015);
            EXPECT_NEAR(Wert(S, QStringLiteral("L<sub>cr</sub> = ")), 500.0, 0.5);
            EXPECT_NEAR(Wert(S, QStringLiteral("&chi; = ")), 0.100, 0.0005);
            EXPECT_NEAR(Wert(S, QStringLiteral("|M| / W</td><td class=\"wert\">")), f.Sigma, 0.3);
            EXPECT_TRUE(S.contains(QString::fromLatin1(f.Vergleich))) << S.toStdString();
            EXPECT_EQ(Urteile(S, 1418, 1419), std::vector<bool>{f.Erfuellt});
        }
    }
}

// The wall rail (type 7) of 600 mm anchored 60 mm from each end (anchor
// spacing 480 mm) with one cantilever beam at its middle and 1000 N 300 mm
// from the rail, no self weight: V = 1000 N, M = -300 N·m; with the shear on
// half the rail height (41 mm) the rail takes C = 300 + 1000 * 0.0205 =
// 320.5 N·m at mid-span, max M = C / 2 = 160.25 N·m: 32.05 N/mm² on
// W = 5000 mm³, N / A = 1000 / 357.5 = 2.80 N/mm², together 34.85 of 160
// (0.22); f_zul = 480 / 150 = 3.20 mm. Six times the load: 192.30 N/mm²
// bending, 6000 / 357.5 = 16.78 normal, 209.08 / 160 = 1.31 > 1.00, failed.
// The beam's fixing
// page prints these figures with the status bar's verdict.
TEST_F(EinUrteil, TheBeamsFixingPagePrintsTheWallRailCheckWorkedByHand)
{
    TTrasse& Tr = Neu(TMontageArt(7));
    auto& F = dynamic_cast<TSchieneSchieneDirekt&>(*TrassenWurzel(Tr));
    TTraeger* B = kvtest::WandschieneVonHand(F);
    TRohrbefestigungDaten D = Rohrdaten();
    D.Last = 1000.0;
    SchelleSetzen(B, 300.0, 3, D);

    struct Fall {
        double Last;
        const char *Biegung, *Normal, *Summe, *Vergleich;
        bool Erfuellt;
    };
    for (const Fall& f : {Fall{1000.0, "32.05", "2.80", "34.85", "0.22 <u>&lt;</u> 1.00", true},
                          Fall{6000.0, "192.30", "16.78", "209.08", "1.31 &gt; 1.00", false}}) {
        SCOPED_TRACE(f.Last);
        B->GetSchellen().front()->GetDaten().Last = f.Last;
        Rechnen(Tr);
        TTrasseRechner(F, Tr.GetMontageArt(), Tr.Ergebnis).CheckStatus();
        EXPECT_EQ(NachweisStatusGesetzt(15), !f.Erfuellt);

        TTrasseErgebnisQuelle Q(Tr);
        THTMLErgebnis E(Q, Q.TrassenIndex());
        E.Druck = true;
        E.SetTraeger(0);
        const QString S = E.HtmlBefestigung()->Text();
        EXPECT_TRUE(S.contains(T(1415)));
        for (const char* v : {f.Biegung, f.Normal, f.Summe, f.Vergleich, "L = 480 mm", "= 3.20 mm", "L / 150"})
            EXPECT_TRUE(S.contains(QString::fromLatin1(v))) << v << "\n" << S.toStdString();
        EXPECT_EQ(Urteile(S, 1420, 1421), std::vector<bool>{f.Erfuellt});
    }
}

}  // namespace
