#include <gtest/gtest.h>

#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"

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
