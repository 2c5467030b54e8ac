// Force distribution, resistances, utilisation, suitability and choice of
// the anchor pool, on anchors built in memory.

#include "platform/KvError.h"
#include "catalogue/UAnkerPool.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// With all partial factors 1 the design values are the characteristic
// values / 1.5: steel 20000 N, pull-out 10000 N, cone 8000 N, shear steel
// 10000 N, pry-out 16000 N.
std::unique_ptr<TAnker> Probe(const QString& artNr, qint16 nutzlaenge = 40, qint16 gewinde = 10)
{
    auto a = std::make_unique<TAnker>();
    a->ArtNr = artNr;
    a->Bezeichnung = QStringLiteral("Anker ") + artNr;
    a->Anschlussgewinde = gewinde;
    a->Nutzlaenge = nutzlaenge;
    a->N_Rks_kN = 30;
    a->Gamma_Ms_N = 1;
    a->N_Rkp_kN = 15;
    a->Gamma_Mp = 1;
    a->N0_Rkc_kN = 12;
    a->Gamma_Mc = 1;
    // Three times this depth, 300 mm, is the largest spacing at which two anchors still share one
    // concrete cone.
    a->H_eff_mm = 100;
    a->V_Rks_kN = 15;
    a->Gamma_Ms_Q = 1;
    // Pry-out is K times the cone, 2 * 8000 = 16000 N, so shear steel with 10000 N governs VRd.
    a->K = 2;
    a->Gamma_Mcp = 1;
    a->Winkelbefestigung = true;
    return a;
}

// A pool for a rail connection: clamping thickness 10 mm, through-hole 12 mm.
struct Winkelpool {
    TAnkerPool P;
    Winkelpool()
    {
        P.SetKlemmdicke(10);
        P.SetDurchgangslochMax(12);
        // Must come while the pool still has its default type 0, because the single-anchor types 2
        // and 3 reject a spacing. It is also the lever arm that turns a moment into a pair of
        // anchor forces.
        P.SetAbstand(200);
    }
};

// Runs f and compares the whole message. Only EKolvanti and types derived from it are caught here;
// another exception leaves the helper and fails the calling test.
void ExpectMeldung(const std::function<void()>& f, const char* text)
{
    try {
        f();
        ADD_FAILURE() << "no exception, expected: " << text;
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), text);
    }
}

} // namespace

// The moment is in N*m: 1 N*m over 200 mm gives 5 N, added to one half of the 1000 N and taken
// from the other. The getters calculate on demand, so no call of Berechnen is needed first.
TEST(AnkerKraefte, SymmetrischVerteiltMomentUndNormalkraft)
{
    Winkelpool W;
    W.P.SetM(0, 1);
    W.P.SetN(0, 1000);
    EXPECT_DOUBLE_EQ(W.P.GetN1(0), 505);
    EXPECT_DOUBLE_EQ(W.P.GetN2(0), 495);
    EXPECT_TRUE(W.P.IstBerechnet());
}

TEST(AnkerKraefte, AsymmetrischeAnordnung)
{
    Winkelpool W;
    W.P.SetAnkertyp(1);
    W.P.SetAchsabstand(50);
    W.P.SetSchienenhoehe(40);
    // T = 1000*M - (h/2 + a + s/2)*N = 200000 - 170*1000 = 30000
    W.P.SetM(1, 200);
    W.P.SetN(1, 1000);
    // T / s = 30000 / 200 = 150 N shifts the halves of 500 N to 350 and 650. A positive T relieves
    // the first anchor, whereas a moment in the symmetric type loads it.
    EXPECT_DOUBLE_EQ(W.P.GetN1(1), 350);
    EXPECT_DOUBLE_EQ(W.P.GetN2(1), 650);
}

// Points 2 and 3 are the intermediate supports. The first anchor takes the whole normal force
// there, while the shear is reported in full for both anchors and not halved.
TEST(AnkerKraefte, ZwischenstuetzenUndEinzelanker)
{
    Winkelpool W;
    W.P.SetM(2, 100);       // a moment at an intermediate support is not distributed
    W.P.SetN(2, 700);
    W.P.SetV(3, 300);
    EXPECT_DOUBLE_EQ(W.P.GetN1(2), 700);
    EXPECT_DOUBLE_EQ(W.P.GetN2(2), 0);
    EXPECT_DOUBLE_EQ(W.P.GetV1(3), 300);
    EXPECT_DOUBLE_EQ(W.P.GetV2(3), 300);

    // With a single anchor, point 0 is treated like an intermediate support: all 900 N go to the
    // first anchor.
    W.P.SetAnkertyp(3);
    W.P.SetN(0, 900);
    EXPECT_DOUBLE_EQ(W.P.GetN1(0), 900);
    EXPECT_DOUBLE_EQ(W.P.GetN2(0), 0);
}

TEST(AnkerKraefte, FehlerBeimVerteilenLassenNeuRechnen)
{
    Winkelpool W;
    TAnker* A = W.P.Add(Probe(QStringLiteral("A1")));
    W.P.SetN(1, 1000);
    W.P.SetV(1, 500);
    ExpectMeldung([&] { A->Ausnutzung(0); }, "Kein gleichzeitiger Nachweis von Querkraft und Normalkraft");
    // A failed distribution must not count as done. Otherwise the next query would skip the
    // calculation and read unfinished forces instead of raising the message again.
    EXPECT_FALSE(W.P.IstBerechnet());
    ExpectMeldung([&] { A->NachweisOK(); }, "Kein gleichzeitiger Nachweis von Querkraft und Normalkraft");
    // The small remainder counts as no shear, so the 1000 N at the same point can be checked and
    // the state becomes calculated.
    W.P.SetV(1, 0.0004);    // below the zero threshold
    EXPECT_NO_THROW(A->MaxAusnutzung());
    EXPECT_TRUE(W.P.IstBerechnet());

    W.P.SetAnkertyp(2);
    W.P.SetM(0, 1);
    ExpectMeldung([&] { W.P.Berechnen(); }, "Bei Einzelankern ist der Nachweis eines Moments nicht hinterlegt!");
    EXPECT_FALSE(W.P.IstBerechnet());
}

// The setters clear the calculated state only for a new value that the force distribution depends
// on. Thread, clamping thickness and through-hole affect suitability alone, so changing them keeps
// the forces.
TEST(AnkerKraefte, NurAenderungenLoeschenDenRechenstand)
{
    Winkelpool W;
    W.P.Berechnen();
    W.P.SetAbstand(200);
    W.P.SetAnkertyp(0);
    W.P.SetGewinde(12);
    W.P.SetKlemmdicke(5);
    W.P.SetDurchgangslochMax(14);
    EXPECT_TRUE(W.P.IstBerechnet());
    W.P.SetSchienenhoehe(0);    // always clears
    EXPECT_FALSE(W.P.IstBerechnet());
    // Calculate again, so that the next false result comes from the new spacing and not from the
    // rail height.
    W.P.Berechnen();
    W.P.SetAbstand(250);
    EXPECT_FALSE(W.P.IstBerechnet());
}

TEST(AnkerPoolFehler, MeldungenDerEinstellungen)
{
    TAnkerPool P;
    ExpectMeldung([&] { P.GetAbstand(); }, "Der Abstand zwischen den Ankern darf nicht NULL sein");
    ExpectMeldung([&] { P.SetAbstand(0); }, "Der Abstand zwischen den Ankern darf nicht NULL sein");
    // The pool still has its default type here; the axis distance is accepted for type 1 only.
    ExpectMeldung([&] { P.SetAchsabstand(10); },
                  "Der Achsabstand zwischen den Ankern kann nur bei Asymmetrie festgelegt werden.");
    ExpectMeldung([&] { P.SetAutoSelect(false); },
                  "Dieser Wert kann nur durch das Setzen von SelectedAnker deaktiviert werden.");
    for (quint8 typ : {quint8(2), quint8(3)}) {
        P.SetAnkertyp(typ);
        ExpectMeldung([&] { P.SetAbstand(100); }, "Bei einem Anker gibt es keinen Abstand der Anker!");
        ExpectMeldung([&] { P.GetAbstand(); }, "Bei einem Anker gibt es keinen Abstand der Anker!");
    }
    TAnker* A = P.Add(Probe(QStringLiteral("A1")));
    // The anchor reads the number from its pool each time: 1 under type 3, then 2 once the type
    // becomes 1, without being added again.
    EXPECT_EQ(A->Ankeranzahl(), 1);
    P.SetAnkertyp(1);
    EXPECT_EQ(A->Ankeranzahl(), 2);
    // The setter accepts an unknown type. The message comes only when something asks for the
    // number of anchors.
    P.SetAnkertyp(4);
    ExpectMeldung([&] { A->Ankeranzahl(); }, "Ankertyp noch nicht hinterlegt!");
    // With one anchor in the pool, index 0 is the only valid one. Load points run from 0 to 3, so
    // SetN rejects 4.
    EXPECT_THROW(P.Items(1), EKolvanti);
    EXPECT_THROW(P.Items(-1), EKolvanti);
    EXPECT_THROW(P.SetN(4, 1), EKolvanti);
}

TEST(AnkerNachweis, WiderstaendeUndAusnutzung)
{
    Winkelpool W;
    TAnker* A = W.P.Add(Probe(QStringLiteral("A1")));
    EXPECT_DOUBLE_EQ(A->NRd(0), 8000);      // cone governs for a single anchor
    EXPECT_DOUBLE_EQ(A->VRd(0), 10000);

    // Moment and shear at the same point: the interaction governs.
    W.P.SetM(0, 600);       // N1 = 3000, N2 = -3000
    // Interaction gives (0.375 + 0.6) / 1.2 = 0.8125, more than tension or shear alone. Shear
    // together with a moment is accepted, unlike shear together with a normal force.
    W.P.SetV(0, 6000);
    EXPECT_DOUBLE_EQ(A->NMax(0), 3000);
    EXPECT_NEAR(A->Ausnutzung(0), (3000.0 / 8000 + 6000.0 / 10000) / 1.2, 1e-12);

    // Only shear at point 3: shear alone governs.
    W.P.SetV(3, 9000);
    // Without tension the interaction would give only 0.9 / 1.2 = 0.75, so the plain ratio 9000 /
    // 10000 is the larger one. It also exceeds the 0.8125 of point 0 and makes point 3 the
    // governing load case.
    EXPECT_NEAR(A->Ausnutzung(3), 0.9, 1e-12);
    EXPECT_NEAR(A->MaxAusnutzung(), 0.9, 1e-12);
    EXPECT_EQ(A->MassgebenderLastfall(), 3);
    EXPECT_TRUE(A->NachweisOK());
    W.P.SetV(3, 10001);
    EXPECT_FALSE(A->NachweisOK());
}

TEST(AnkerNachweis, KraefteBeiderRichtungenNachIhremBetrag)
{
    // Single anchors (cone 8000 N, shear 10000 N): a force of 9000 N and a
    // shear of -11000 N fail whatever their sign (before, negative values
    // gave a negative utilisation and passed).
    Winkelpool W;
    TAnker* A = W.P.Add(Probe(QStringLiteral("A1")));
    W.P.SetAnkertyp(3);
    W.P.SetN(0, -9000);
    EXPECT_DOUBLE_EQ(A->NMax(0), 9000);
    EXPECT_NEAR(A->Ausnutzung(0), 9000.0 / 8000.0, 1e-12);
    EXPECT_FALSE(A->NachweisOK());
    // Clear point 0 first, or its utilisation of 1.125 would remain the maximum and hide the shear
    // result.
    W.P.SetN(0, 0);
    W.P.SetV(1, -11000);
    EXPECT_DOUBLE_EQ(A->VMax(1), 11000);
    EXPECT_NEAR(A->Ausnutzung(1), 1.1, 1e-12);
    EXPECT_FALSE(A->NachweisOK());
    W.P.SetV(1, -9000);
    EXPECT_NEAR(A->MaxAusnutzung(), 0.9, 1e-12);
    EXPECT_TRUE(A->NachweisOK());
}

// Two anchors count as a pair only if both are in tension and their spacing is at most 3 h_ef. The
// pair is then checked against one common cone with an eccentricity factor.
TEST(AnkerNachweis, AnkerpaarNurBeiZugInBeidenAnkern)
{
    Winkelpool W;
    TAnker* A = W.P.Add(Probe(QStringLiteral("A1")));
    W.P.SetAnkertyp(1);
    W.P.SetAchsabstand(50);
    W.P.SetSchienenhoehe(40);
    W.P.SetN(0, 1000);

    W.P.SetM(0, 200);       // N1 = 350, N2 = 650: a pair
    ASSERT_TRUE(A->IstPaar(0));
    // For a pair the cone drops out of the single-anchor resistance, which leaves pull-out with
    // 10000 N as the lowest value.
    EXPECT_DOUBLE_EQ(A->NRd(0), 10000);     // the cone is checked for the pair
    // e = |100 - 200*350/1000| = 30; 12000 * (500/300) / (1 + 60/300) / 1.5
    EXPECT_NEAR(A->NRdPaar(0), 12000.0 * 5 / 3 / 1.2 / 1.5, 1e-9);
    // the common cone governs: (N1 + N2) / NRdPaar = 0.09 > NMax / NRd = 0.065
    EXPECT_NEAR(A->Ausnutzung(0), 1000.0 / (12000.0 * 5 / 3 / 1.2 / 1.5), 1e-12);

    // T = 270000 - 170000 = 100000 shifts 500 N, which leaves the first anchor with exactly
    // nothing. Zero is not tension, so the cone counts for each anchor again.
    W.P.SetM(0, 270);       // N1 = 0, N2 = 1000: single anchors
    EXPECT_DOUBLE_EQ(W.P.GetN1(0), 0);
    EXPECT_FALSE(A->IstPaar(0));
    EXPECT_DOUBLE_EQ(A->NRd(0), 8000);

    // Restore the moment so that both anchors are in tension again. At 301 mm they carry about 568
    // and 432 N, so the spacing alone ends the pair.
    W.P.SetM(0, 200);
    W.P.SetAbstand(301);    // spacing above 3 h_ef: no common cone
    EXPECT_FALSE(A->IstPaar(0));
}

TEST(AnkerNachweis, UngueltigeKennwerteBestehenNie)
{
    Winkelpool W;
    auto probe = Probe(QStringLiteral("A1"));
    probe->N_Rkp_kN = 0;
    probe->Gamma_Mp = 0;    // 0/0: the check cannot be evaluated
    TAnker* A = W.P.Add(std::move(probe));
    // NaN compares false with every number, so a plain minimum or maximum could drop it. It has to
    // survive through the resistance and the utilisation until the check fails.
    EXPECT_TRUE(std::isnan(A->NRd(0)));
    EXPECT_TRUE(std::isnan(A->MaxAusnutzung()));
    EXPECT_FALSE(A->NachweisOK());
    EXPECT_EQ(W.P.Count(AnkerFilterNachweisOK), 0);

    // A pair whose spacing was never set cannot be checked either.
    TAnkerPool P;
    TAnker* B = P.Add(Probe(QStringLiteral("B1")));
    // The missing spacing makes the check fail without an exception, although GetAbstand itself
    // throws in that state. Counting and automatic choice can therefore still run over such a
    // pool.
    EXPECT_FALSE(B->NachweisOK());
}

// A rail anchor is suitable if its usable length is above the clamping thickness and at most 30 mm
// more, here 10 < length <= 40. Its thread must also pass the hole and its rail flag must be set.
TEST(AnkerEignung, WinkelUndGewindebefestigung)
{
    struct Fall {
        qint16 nutzlaenge, gewinde;
        bool winkel;
        bool geeignet;
    };
    const Fall faelle[] = {
        {40, 10, true, true},   // usable length = clamping thickness + 30
        {11, 10, true, true},
        {41, 10, true, false},
        {10, 10, true, false},  // usable length = clamping thickness
        {20, 12, true, true},   // thread = through-hole
        {20, 14, true, false},
        {20, 10, false, false},
    };
    Winkelpool W;
    for (const Fall& f : faelle) {
        auto a = Probe(QStringLiteral("A"), f.nutzlaenge, f.gewinde);
        a->Winkelbefestigung = f.winkel;
        EXPECT_EQ(W.P.Add(std::move(a))->IstGeeignet(), f.geeignet)
            << f.nutzlaenge << " " << f.gewinde << " " << f.winkel;
    }

    TAnkerPool G;
    // Type 2 fastens a threaded rod. The flag Gewindebefestigung decides here, and the thread must
    // match the pool's: 10 fits 10 but not 12.
    G.SetAnkertyp(2);
    G.SetGewinde(10);
    TAnker* A = G.Add(Probe(QStringLiteral("G10")));
    EXPECT_FALSE(A->IstGeeignet());         // not for threaded rods
    A->Gewindebefestigung = true;
    EXPECT_TRUE(A->IstGeeignet());
    G.SetGewinde(12);
    EXPECT_FALSE(A->IstGeeignet());
}

TEST(AnkerAuswahl, SucheZaehlenUndIndex)
{
    Winkelpool W;
    W.P.Add(Probe(QStringLiteral("UNGEEIGNET"), 80));
    W.P.Add(Probe(QStringLiteral("B")));
    W.P.Add(Probe(QStringLiteral("C")));
    EXPECT_EQ(W.P.Count(), 3);
    EXPECT_EQ(W.P.Count(AnkerFilterGeeignet), 2);
    TAnker* a = W.P.FindFirst(AnkerFilterGeeignet);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ArtNr, QStringLiteral("B"));
    // The pool itself remembers the search position, so FindNext continues behind the last hit and
    // a new FindFirst starts over. Two searches cannot be interleaved on one pool.
    a = W.P.FindNext(AnkerFilterGeeignet);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ArtNr, QStringLiteral("C"));
    EXPECT_EQ(W.P.FindNext(AnkerFilterGeeignet), nullptr);
    EXPECT_EQ(W.P.FindFirst(AnkerFilterAlle)->ArtNr, QStringLiteral("UNGEEIGNET"));
    EXPECT_EQ(W.P.IndexOf(QStringLiteral("C")), 2);
    EXPECT_EQ(W.P.IndexOf(QStringLiteral("X")), -1);
    // Without an argument the index is that of the selected anchor. No load is set, so the first
    // suitable one, B, is taken.
    EXPECT_EQ(W.P.IndexOf(), 1);            // the automatic choice
}

TEST(AnkerAuswahl, AutomatischeUndGespeicherteWahl)
{
    Winkelpool W;
    auto schwach = Probe(QStringLiteral("SCHWACH"));
    schwach->V_Rks_kN = 3;                  // shear design 2000 N
    W.P.Add(std::move(schwach));
    auto mittel = Probe(QStringLiteral("MITTEL"));
    mittel->V_Rks_kN = 6;                   // 4000 N
    W.P.Add(std::move(mittel));
    W.P.Add(Probe(QStringLiteral("LANG"), 90));
    W.P.SetV(0, 3000);

    // SCHWACH reaches 3000 / 2000 = 1.5 and fails, MITTEL reaches 0.75. LANG would pass too but is
    // too long for 10 mm clamping thickness.
    EXPECT_EQ(W.P.GetSelectedAnker(), QStringLiteral("MITTEL"));   // first suitable that passes
    W.P.SetV(0, 5000);
    // none passes: the suitable one with the least utilisation, though it fails
    EXPECT_EQ(W.P.GetSelectedAnker(), QStringLiteral("MITTEL"));
    // Combined filter flags must all hold. LANG passes the check with 0.5 but is not suitable, and
    // the other two are suitable but fail.
    EXPECT_EQ(W.P.Count(AnkerFilterGeeignet | AnkerFilterNachweisOK), 0);

    QString gemeldet;
    W.P.OnSelectedAnkerChanged = [&](const QString& nr) { gemeldet = nr; };
    W.P.SetSelectedAnker(QStringLiteral("SCHWACH"));
    EXPECT_EQ(gemeldet, QStringLiteral("SCHWACH"));
    EXPECT_FALSE(W.P.GetAutoSelect());
    EXPECT_EQ(W.P.GetSelectedAnker(), QStringLiteral("SCHWACH"));  // kept although it fails

    W.P.SetSelectedAnker(QStringLiteral("LANG"));     // not suitable: dropped on reading
    // Reading changes the state: the unsuitable choice is discarded and the automatic choice
    // switched on again. GetAutoSelect has to be queried after this call to see it.
    EXPECT_EQ(W.P.GetSelectedAnker(), QStringLiteral("MITTEL"));
    EXPECT_TRUE(W.P.GetAutoSelect());

    // Article numbers are cut to 10 characters before they are stored and reported.
    W.P.SetSelectedAnker(QStringLiteral("SCHWACH12345"));
    EXPECT_EQ(gemeldet, QStringLiteral("SCHWACH123"));
    EXPECT_EQ(W.P.GetSelectedAnker(), QStringLiteral("MITTEL"));   // unknown article

    W.P.SetSelectedAnker(QStringLiteral("SCHWACH"));
    // Only switching off is refused by this setter. Switching on gives up the stored choice.
    W.P.SetAutoSelect(true);
    EXPECT_TRUE(W.P.GetAutoSelect());

    // The longest anchor has a usable length of 90 mm, below the 100 mm now clamped. The result is
    // an empty article number, not an exception.
    W.P.SetKlemmdicke(100);                 // nothing suitable
    EXPECT_EQ(W.P.GetSelectedAnker(), QString());
}

TEST(AnkerAuswahl, GleicheAusnutzungWaehltDenErsten)
{
    Winkelpool W;
    W.P.Add(Probe(QStringLiteral("ERSTER")));
    W.P.Add(Probe(QStringLiteral("ZWEITER")));
    // Both reach 20000 / 10000 = 2. A later anchor replaces the best one only if its utilisation
    // is strictly lower, so the order in the pool decides ties.
    W.P.SetV(2, 20000);
    EXPECT_EQ(W.P.GetSelectedAnker(), QStringLiteral("ERSTER"));
}

TEST(AnkerAuswahl, QuelleDerStuecklisten)
{
    Winkelpool W;
    W.P.Add(Probe(QStringLiteral("A1")));
    W.P.Add(Probe(QStringLiteral("A2")));
    IStuecklisteAnkerQuelle& Q = W.P;
    TStuecklisteAnker a = Q.Anker(QStringLiteral("A2"));
    EXPECT_EQ(a.ArtNr, QStringLiteral("A2"));
    EXPECT_EQ(a.Bezeichnung, QStringLiteral("Anker A2"));
    EXPECT_EQ(a.Ankeranzahl, 2);
    // An empty article number stands for the pool's own choice, here the first anchor. An unknown
    // one throws, unlike in GetSelectedAnker, which falls back to the automatic choice.
    EXPECT_EQ(Q.Anker(QString()).ArtNr, QStringLiteral("A1"));
    EXPECT_THROW(Q.Anker(QStringLiteral("A99")), EKolvanti);
}
