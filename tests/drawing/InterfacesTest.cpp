/*
 * Pins how connections and intermediate supports answer interface queries, hand out their data
 * records and refuse an assignment. The pointers that a query yields lead into the object itself,
 * and reference counting has no effect, so they are valid only while the owner keeps the object
 * alive. The tests therefore hold their objects on the stack or in a unique_ptr.
 */
#include "model/UInterfaces.h"

#include "platform/KvError.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Interfaces, QueryAnswersOnlyTheInterfacesAnObjectImplements)
{
    TSchieneAnkerBef anker;
    IInterface* obj = nullptr;
    EXPECT_EQ(anker.QueryInterface(IBefAnker::IID, &obj), S_OK);
    // The cast by way of IBefAnker names the IInterface base that the answer has to point to.
    EXPECT_EQ(obj, static_cast<IInterface*>(static_cast<IBefAnker*>(&anker)));
    // obj still holds the pointer from the first query, so a null afterwards was written by this
    // call.
    EXPECT_EQ(anker.QueryInterface(IBefWinkel::IID, &obj), E_NOINTERFACE);
    EXPECT_EQ(obj, nullptr) << "a failed query clears the answer";
    EXPECT_EQ(anker.QueryInterface("{a95bfc58-3bbc-4f58-a719-dc187e1f2528}", &obj), S_OK) << "any letter case";
    EXPECT_EQ(anker.QueryInterface("{00000000-0000-0000-0000-000000000000}", &obj), E_NOINTERFACE);

    EXPECT_NE(Supports<IBefAnker>(&anker), nullptr);
    EXPECT_EQ(Supports<IBefWinkel>(&anker), nullptr);
    // A null object gives a null answer; the cast only supplies the type.
    EXPECT_EQ(Supports<IBefWinkel>(static_cast<TNonRefcountInterfacedObject*>(nullptr)), nullptr);

    // an interface answers the object's other interfaces
    TZwischenauflGewinde zw(nullptr);
    IBefGewindestab* stab = Supports<IBefGewindestab>(&zw);
    ASSERT_NE(stab, nullptr);
    EXPECT_EQ(Supports<IBefAnkermutter>(stab), static_cast<IBefAnkermutter*>(&zw));
    EXPECT_EQ(Supports<IBefAnker>(stab), nullptr);
}

TEST(Interfaces, ReferenceCountingIsSwitchedOff)
{
    auto winkel = std::make_unique<TSchieneWinkelBef>(DefaultWinkel);
    EXPECT_EQ(winkel->_AddRef(), -1);
    EXPECT_EQ(winkel->_Release(), -1);
    // More releases than references still delete nothing, because no count ever reaches zero.
    EXPECT_EQ(winkel->_Release(), -1);
    // still alive: only the owner frees it
    EXPECT_TRUE(winkel->GetWinkelDaten().Erforderlich);
}

TEST(Interfaces, ConnectionsHandOutTheirOwnRecords)
{
    TSchieneWinkelBef winkel(DefaultWinkel2);
    IBefWinkel* iw = Supports<IBefWinkel>(&winkel);
    ASSERT_NE(iw, nullptr);
    // Written through the interface and read through the object: both must reach the same record,
    // so the getter has to return a reference.
    iw->GetWinkelDaten().Schlussart = 1;
    iw->GetWinkelDaten().ArtNr.SetText("4711");
    EXPECT_EQ(winkel.GetWinkelDaten().Schlussart, 1);
    EXPECT_EQ(winkel.GetWinkelDaten().ArtNr.Text(), "4711");
    EXPECT_EQ(DefaultWinkel2.ArtNr.Text(), "79655") << "the object holds a copy";

    TSchraubeDaten klaue = DefaultKlaue;
    // Changed on a local copy, so DefaultKlaue keeps its values for other tests.
    klaue.Gewinde_M = 10;
    TSchieneGewindeBef gewinde(klaue);
    Supports<IBefKlaue>(&gewinde)->GetSchraubeDaten().Gewinde_M = 12;
    EXPECT_EQ(gewinde.GetSchraubeDaten().Gewinde_M, 12);

    TString10 mutter;
    mutter.SetText("M10-A");
    TGewindeAnkerBef anker(mutter);
    ASSERT_NE(anker.GetAnkermutterArtNr(), nullptr);
    EXPECT_EQ(anker.GetAnkermutterArtNr()->Text(), "M10-A");
}

TEST(Interfaces, IntermediateSupports)
{
    TSchieneAnkerBef owner;
    TZwischenauflGewinde gewinde(&owner);
    EXPECT_EQ(gewinde.GetPositionen()[0], 0);
    EXPECT_EQ(gewinde.GetPositionen()[1], 0);
    EXPECT_EQ(gewinde.GetGewindestabDaten().Gewinde_M, 8);
    TGewindestabDaten expected{};
    expected.Gewinde_M = 8;
    // Comparing the records as bytes also covers the fields that the test does not name.
    EXPECT_EQ(RecordToBytes(gewinde.GetGewindestabDaten()), RecordToBytes(expected)) << "all else zero";
    EXPECT_EQ(gewinde.GetAnkermutterArtNr(), nullptr);
    EXPECT_EQ(gewinde.Owner(), &owner);
    EXPECT_TRUE(gewinde.Ergebnis.Lager.empty());
    EXPECT_TRUE(gewinde.Ergebnis.Moment.empty());

    gewinde.GetPositionen()[1] = 850;
    EXPECT_EQ(gewinde.GetPositionen()[1], 850);

    TZwischenauflAnker anker(&owner);
    // The query starts from the base class pointer, yet the answer depends on the actual class of
    // the object.
    EXPECT_NE(Supports<IBefAnker>(static_cast<TBasicZwischenauflager*>(&anker)), nullptr);
    EXPECT_EQ(Supports<IBefGewindestab>(static_cast<TBasicZwischenauflager*>(&anker)), nullptr);
}

TEST(Interfaces, AssigningAClassThatCannotBeCopiedRaises)
{
    TSchieneAnkerBef a;
    TZwischenauflAnker b(nullptr);
    try {
        b.Assign(&a);
        FAIL() << "no exception";
    } catch (const EKolvanti& e) {
        // The message names the source first and the target second.
        EXPECT_STREQ(e.what(), "Cannot assign a TSchieneAnkerBef to a TZwischenauflAnker");
    }
    EXPECT_THROW(b.Assign(nullptr), EKolvanti);
}
