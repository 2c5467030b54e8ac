// A route with the real suspended rail frame behind the route's seams.

#include "tests/project/ProjectFixture.h"
#include "frame/UTrasseBefestigung.h"
#include "fixings/URahmenObj.h"

#include <typeinfo>

TEST_F(ProjectTest, SuspendedRailFrameIsCreatedSavedAndReadBack)
{
    // With no factory set, the route falls back to its real fixings, so this test covers the
    // adapter that FakeRoot replaces elsewhere.
    TrasseDienste().Fabrik = nullptr; // the fixing family itself
    TProjekt p(&canvas);
    p.DurchbiegKonsole = 0.02;
    TTrasse* t = p.AddTrasse(QStringLiteral("Haengend"), QString());
    t->SetMontageArt(1);
    t->CreateSchieneDoppelHaengend(QStringLiteral("Rahmen"), Koord(100, 0), 1200, 750, 0);
    // The cast succeeds only for a real fixing, which proves that the fallback was used.
    auto* a = dynamic_cast<TBefestigungsAdapter*>(t->GetBefestigung());
    ASSERT_NE(a, nullptr);
    auto* schiene = Supports<IBefSchiene>(&a->Wurzel());
    ASSERT_NE(schiene, nullptr);
    // The fourth argument, 750, arrives as the rail's length; fields the call doesn't pass, such
    // as Lage, keep the default rail's value.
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
    // The link to the route is a pointer and can't come from the file, so loading has to set it
    // again, and to the new route.
    EXPECT_EQ(b->Wurzel().GetTrasse(), u); // the fixing reads its route
    EXPECT_EQ(Supports<IBefSchiene>(&b->Wurzel())->GetSchieneDaten().Laenge, 750);
    // Saving the loaded project again must reproduce both files byte for byte, which exposes any
    // value that is dropped or changed on the way in. The text can therefore hold nothing that
    // depends on the file's name.
    q->SaveToFile(Pfad("s2.kvt"));
    EXPECT_EQ(Lesen(Pfad("s2.kvb")), Lesen(Pfad("s.kvb")));
    EXPECT_EQ(Lesen(Pfad("s2.kvt")), Lesen(Pfad("s.kvt")));
    EXPECT_DOUBLE_EQ(u->GetDurchbiegKonsole(), 0.02);
    EXPECT_EQ(u->GetErgebnis(), nullptr); // not calculated yet
}

TEST_F(ProjectTest, EveryMountingTypeIsCreatedAndReadBackWithItsFixingClass)
{
    TrasseDienste().Fabrik = nullptr;
    TProjekt p(&canvas);
    // The position in this list is also the route's index below: route 1 has type 3, a threaded
    // rod pair, and route 5 has type 8, the single fixing. Inserting a type shifts those lookups.
    const std::vector<TMontageArt> arten = {0, 3, 4, 5, 7, 8};
    for (TMontageArt art : arten) {
        TTrasse* t = p.AddTrasse(QStringLiteral("Art %1").arg(art), QString());
        t->SetMontageArt(art);
        switch (art) {
        case 0: t->CreateSchieneDoppelHaengend(QStringLiteral("R"), Koord(0, 0), 1000, 600, 0); break;
        // Types 3 and 4 share one creation call, so only the stored type number tells them apart
        // after loading.
        case 3:
        case 4: t->CreateGewindestabDoppel(QStringLiteral("G"), Koord(0, 0), 1000, 400); break;
        case 5: t->CreateDirektDoppel(QStringLiteral("D"), Koord(0, 0), 1000); break;
        case 7: t->CreateSchieneSchieneDirekt(QStringLiteral("S"), Koord(0, 0), 800, 0); break;
        case 8: t->CreateSchieneEinzelHorizontal(QStringLiteral("E"), Koord(0, 0), 0); break;
        }
        // Ends the test if a type in the list has no case above, before the null fixing is used
        // further down.
        ASSERT_NE(t->GetBefestigung(), nullptr) << int(art);
    }
    auto* stab = Supports<IBefGewindestab>(&p.GetTrasse(1)->GetBefestigung()->Objekt());
    ASSERT_NE(stab, nullptr);
    EXPECT_EQ(stab->GetGewindestabDaten().Laenge, 400);
    EXPECT_TRUE(p.GetTrasse(5)->GetBefestigung()->IstEinzelbefestigung());
    EXPECT_FALSE(p.GetTrasse(0)->GetBefestigung()->IstEinzelbefestigung());

    p.SaveToFile(Pfad("alle.kvt"));
    TLoadSaveIni ini(Pfad("alle.kvt"));
    auto q = TProjekt::LoadFromFile(&canvas, ini);
    ASSERT_EQ(q->TrassenCount(), static_cast<int>(arten.size()));
    for (int i = 0; i < q->TrassenCount(); ++i) {
        EXPECT_EQ(q->GetTrasse(i)->GetMontageArt(), arten[static_cast<std::size_t>(i)]);
        // On references to polymorphic objects typeid gives the class actually built, so this
        // compares the concrete fixing classes and not the common base.
        EXPECT_EQ(typeid(q->GetTrasse(i)->GetBefestigung()->Objekt()), typeid(p.GetTrasse(i)->GetBefestigung()->Objekt()))
            << i;
    }
    q->SaveToFile(Pfad("alle2.kvt"));
    EXPECT_EQ(Lesen(Pfad("alle2.kvb")), Lesen(Pfad("alle.kvb")));
    EXPECT_EQ(Lesen(Pfad("alle2.kvt")), Lesen(Pfad("alle.kvt")));
}
