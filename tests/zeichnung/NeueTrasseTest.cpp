// New routes of a project with their default structure and records.
#include "tests/support/NeueTrasseUmgebung.h"
#include "frame/UZeichnungNeueTrasse.h"

#include "platform/KvError.h"
#include "fixings/UBefestigungObj.h"
#include "model/UInterfaces.h"
#include "frame/UProjektObj.h"
#include "fixings/UStrukturDialoge.h"
#include "fixings/UTraegerObj.h"
#include "model/UZeichnungsObj.h"

#include <gtest/gtest.h>

namespace {

// The rail dialog without display: every call hands out records of its own,
// so that copies can be told from second calls.
class FakeSchienenDialog : public ISchienenDialogOhneAnzeige {
public:
    // The fake registers itself as the dialog the program code asks, so it has to exist before a
    // route is created; the destructor takes it out again.
    FakeSchienenDialog() { SetInstance(this); }
    ~FakeSchienenDialog() override { SetInstance(nullptr); }
    // A caller passes only the records it needs and null for the others, so each pointer is tested
    // before it is filled.
    void DatenErgaenzen(TSchieneDaten* S, TGewindestabDaten* G, TWinkelDaten* W1, TWinkelDaten* W2,
                        TSchraubeDaten* K1, TSchraubeDaten* K2, TScrewPackageAnchor*) override
    {
        // Counting comes first, so the first call hands out width 41 and angle number 5, the
        // second 42 and 6.
        ++Aufrufe;
        if (S) {
            S->Breite = 40 + Aufrufe;
            S->Hoehe = 40 + Aufrufe;
            S->Laenge = 6000;
        }
        if (G)
            G->Gewinde_M = 10;
        for (TWinkelDaten* W : {W1, W2})
            if (W)
                W->Produkttext_Nr = 4 + Aufrufe;
        for (TSchraubeDaten* K : {K1, K2})
            if (K)
                K->Gewinde_M = 8 + Aufrufe;
    }
    int Aufrufe = 0;
};

TNeueTrasseVorgaben Vorgaben()
{
    return kvtest::NeueTrasseVorgaben();
}

TBasicBefestigung* Wurzel(TTrasse* T)
{
    // The result is null when the root is of another type, so callers have to check it before use.
    return dynamic_cast<TBasicBefestigung*>(&T->GetBefestigung()->Objekt());
}

TEST(NeueTrasse, SuspendedFramesGetTheirLevelsAndIdenticalBeamRecords)
{
    // One beam is expected per height: mounting type 0 has three levels, 1 has two and 2 has one.
    const struct {
        TMontageArt Art;
        std::vector<int> Hoehen;
    } Faelle[] = {{0, {200, 400, 600}}, {1, {200, 400}}, {2, {200}}};
    for (const auto& F : Faelle) {
        SCOPED_TRACE(F.Art);
        // A new dialog for each case restarts the count at 0, on which the expected numbers below
        // depend.
        FakeSchienenDialog Dialog;
        TProjekt Projekt(nullptr);
        TTrasse* T = NeueTrasseAnlegen(Projekt, F.Art, QStringLiteral("T1"), QStringLiteral("A"), Vorgaben());
        ASSERT_EQ(Projekt.TrassenCount(), 1);
        EXPECT_EQ(T->GetMontageArt(), F.Art);
        TBasicBefestigung* R = Wurzel(T);
        ASSERT_NE(R, nullptr);
        EXPECT_EQ(R->GetName(), "Rahmen");
        EXPECT_DOUBLE_EQ(R->GetAbsolut().X, 150.0);
        EXPECT_DOUBLE_EQ(R->GetAbsolut().Y, 50.0);
        ASSERT_EQ(R->TraegerCount(), static_cast<int>(F.Hoehen.size()));
        // the root, then the first beam: two calls, the other beams copy
        EXPECT_EQ(Dialog.Aufrufe, 2);
        // 41 is 40 plus 1: the root's record comes from the first call.
        EXPECT_EQ(Supports<IBefSchiene>(R)->GetSchieneDaten().Breite, 41);
        for (int i = 0; i < R->TraegerCount(); ++i) {
            TTraeger* B = R->GetTraeger(i);
            EXPECT_EQ(B->GetName(), QStringLiteral("Ebene %1").arg(i + 1));
            // 42 on all beams shows that the later ones copied the record of the first; a call of
            // their own would have given 43 or more.
            EXPECT_EQ(B->GetSchieneDaten().Breite, 42);
            auto* W = Supports<IBefWinkel>(B->GetBefestigung1());
            auto* K = Supports<IBefKlaue>(B->GetBefestigung1());
            // The beams of a suspended frame hang in angles, never on claws.
            ASSERT_NE(W, nullptr);
            EXPECT_EQ(K, nullptr);
            // 4 plus 2: the angle was filled in the same second call as the beam's rail.
            EXPECT_EQ(W->GetWinkelDaten().Produkttext_Nr, 6);
        }
    }
}

TEST(NeueTrasse, AMountingTypeWithoutStructureAddsNoRoute)
{
    TProjekt Projekt(nullptr);
    for (TMontageArt Art : {TMontageArt(6), TMontageArt(9), MontageArtKeine}) {
        EXPECT_THROW(NeueTrasseAnlegen(Projekt, Art, QStringLiteral("T"), QString(), Vorgaben()), EKolvanti);
    }
    // Checked after all three attempts: the exception must leave no half-made route in the
    // project.
    EXPECT_EQ(Projekt.TrassenCount(), 0);
}

}  // namespace
