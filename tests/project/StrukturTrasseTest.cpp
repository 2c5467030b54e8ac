// A route with the real suspended rail frame behind the route's seams.

#include "ProjectFixture.h"
#include "UTrasseBefestigung.h"
#include "URahmenObj.h"

TEST_F(ProjectTest, SuspendedRailFrameIsCreatedSavedAndReadBack)
{
    TrasseDienste().Fabrik = nullptr; // the fixing family itself
    TProjekt p(&canvas);
    p.DurchbiegKonsole = 0.02;
    TTrasse* t = p.AddTrasse(QStringLiteral("Haengend"), QString());
    t->SetMontageArt(1);
    t->CreateSchieneDoppelHaengend(QStringLiteral("Rahmen"), Koord(100, 0), 1200, 750, 0);
    auto* a = dynamic_cast<TBefestigungsAdapter*>(t->GetBefestigung());
    ASSERT_NE(a, nullptr);
    auto* schiene = Supports<IBefSchiene>(&a->Wurzel());
    ASSERT_NE(schiene, nullptr);
    EXPECT_EQ(schiene->GetSchieneDaten().Laenge, 750);
    EXPECT_EQ(schiene->GetSchieneDaten().Lage, DefaultSchiene.Lage);

    p.SaveToFile(Pfad("s.kvt"));
    TLoadSaveIni ini(Pfad("s.kvt"));
    auto q = TProjekt::LoadFromFile(&canvas, ini);
    ASSERT_EQ(q->TrassenCount(), 1);
    TTrasse* u = q->GetTrasse(0);
    EXPECT_EQ(u->GetMontageArt(), 1);
    auto* b = dynamic_cast<TBefestigungsAdapter*>(u->GetBefestigung());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Wurzel().GetTrasse(), u); // the fixing reads its route
    EXPECT_EQ(Supports<IBefSchiene>(&b->Wurzel())->GetSchieneDaten().Laenge, 750);
    q->SaveToFile(Pfad("s2.kvt"));
    EXPECT_EQ(Lesen(Pfad("s2.kvb")), Lesen(Pfad("s.kvb")));
    EXPECT_EQ(Lesen(Pfad("s2.kvt")), Lesen(Pfad("s.kvt")));
    EXPECT_DOUBLE_EQ(u->GetDurchbiegKonsole(), 0.02);
    EXPECT_EQ(u->GetErgebnis(), nullptr); // not calculated yet
}
