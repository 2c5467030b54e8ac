// The catalogue pools on fixture catalogues: look-ups and their errors.

#include "tests/catalogue/KatalogFixture.h"
#include "platform/KvError.h"
#include "catalogue/UArtikelPool.h"

#include <gtest/gtest.h>

namespace {

// Builds small catalogues from JSON definitions and loads the pools from them through one shared
// alias. The pools depend on each other: articles come first, packages point to articles, and the
// screw, claw and anchor assignments point to packages. A fixture must therefore exist before a
// pool is created, and the pools are built in that order. The error tests break one link at a time
// and compare the message.
const QString kDb = QStringLiteral("KolvantiData");

// Turns a thrown EKolvanti into its text so that a test can compare the exact message. Other
// exception types pass through and fail the test, and a call that succeeds yields "(no error)".
std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EKolvanti& e) {
        return e.what();
    }
    return "(no error)";
}

class PoolTest : public ::testing::Test {
protected:
    // Built anew for each test, before its body runs, so the alias already leads to a fresh
    // catalogue when the first pool is created.
    KatalogFixture fixture{KatalogFixture::FixtureDefinitions()};
};

TEST_F(PoolTest, ArticleLookupRemembersThePositionAndCutsTheNumber)
{
    TArtikelPool pool(kDb);
    ASSERT_GE(pool.Artikel.size(), 4u);
    // The position counts from 1, which leaves 0 free to mean that nothing has been found yet.
    EXPECT_EQ(pool.LetzterTreffer, 0);
    // In table order every look-up is the remembered position.
    for (size_t i = 0; i < pool.Artikel.size(); ++i) {
        const TArtikel* a = pool.Artikel[i].get();
        EXPECT_EQ(pool.FindArtikel(a->ArtNr, a->ArtNrArt), a);
        EXPECT_EQ(pool.LetzterTreffer, int(i) + 1);
    }
    EXPECT_EQ(pool.FindArtikel(QStringLiteral("90010"), 1), nullptr) << "kind must match";
    EXPECT_EQ(pool.LetzterTreffer, int(pool.Artikel.size())) << "a miss keeps the position";
    // The remembered position is now the last article, so this look-up also shows that an article
    // elsewhere in the table is still found.
    TArtikel* nut = pool.FindArtikel(QStringLiteral("90010"), 3);
    ASSERT_NE(nut, nullptr);
    EXPECT_EQ(nut->VerpStk, 100);
    EXPECT_EQ(nut->Familien_Index, 3);
    EXPECT_EQ(pool.FindArtikel(QStringLiteral("90010xxxxxyy"), 3), nullptr);
    // Numbers are kept and compared by their first 10 characters.
    TArtikel* longNr = pool.FindArtikel(QStringLiteral("SCHEIBE-M10-B"), 3);
    ASSERT_NE(longNr, nullptr);
    // Cutting "SCHEIBE-M10-B" after ten characters leaves "SCHEIBE-M1", so numbers that differ
    // only after that point cannot be told apart.
    EXPECT_EQ(longNr->ArtNr, QStringLiteral("SCHEIBE-M1"));

    // The texts go into the existing article objects, so nut and longNr stay valid across both
    // loads. Table names work with and without the .DB ending.
    pool.LoadTexts(kDb, QStringLiteral("LGArt_GB.DB"));
    EXPECT_EQ(nut->Text, QStringLiteral("Nut M10"));
    EXPECT_EQ(longNr->Text, QStringLiteral("Long washer"));
    pool.LoadTexts(kDb, QStringLiteral("LGArt_D"));
    EXPECT_EQ(nut->Text, QStringLiteral("Mutter M10"));
}

TEST_F(PoolTest, PackagesCollectTheirRowsInTableOrder)
{
    TArtikelPool articles(kDb);
    TPackagePool packages(kDb, &articles);
    const TPackage* pf = packages.FindPackage(QStringLiteral("P-F"));
    ASSERT_NE(pf, nullptr);
    // The later, separate row of P-F joins the same package.
    ASSERT_EQ(pf->Count(), 3);
    EXPECT_EQ(pf->Items(0)->Artikel->ArtNr, QStringLiteral("90010"));
    EXPECT_EQ(pf->Items(0)->Count, 2);
    EXPECT_EQ(pf->Items(1)->Count, 4);
    EXPECT_EQ(pf->Items(2)->Artikel->ArtNr, QStringLiteral("71443"));
    EXPECT_EQ(pf->Items(2)->SortNr, 3);
    // Valid indices are 0 to Count() - 1, so 3 is the first one out of range.
    EXPECT_THROW(pf->Items(3), EKolvanti);
    EXPECT_EQ(packages.Packages.size(), 3u);
    EXPECT_EQ(packages.FindPackage(QStringLiteral("P-X")), nullptr);
    EXPECT_EQ(errorOf([&] { TPackagePool p(kDb, nullptr); }),
              "PackagePool baut auf dem Datenbestand vom ArtikelPool auf");
}

TEST_F(PoolTest, AssignmentTables)
{
    TArtikelPool articles(kDb);
    TPackagePool packages(kDb, &articles);

    TScrewPackages screws(kDb, &packages);
    // The last argument selects the kind of connection: 0 asks for form-fit, 1 for force-fit, and
    // the same rail and angle can have a different package for each.
    EXPECT_EQ(screws.Find(QStringLiteral("71443"), QStringLiteral("79655"), 0)->ArtNr, QStringLiteral("P-F"));
    EXPECT_EQ(screws.Find(QStringLiteral("71443"), QStringLiteral("79655"), 1)->ArtNr, QStringLiteral("P-K"));
    // "X" counts as form-fit: the first row for R1/W1 answers form-fit, the "K" row force-fit.
    EXPECT_EQ(screws.Find(QStringLiteral("R1"), QStringLiteral("W1"), 0)->ArtNr, QStringLiteral("P-S"));
    EXPECT_EQ(screws.Find(QStringLiteral("R1"), QStringLiteral("W1"), 1)->ArtNr, QStringLiteral("P-K"));
    EXPECT_EQ(screws.Find(QStringLiteral("71443"), QStringLiteral("W1"), 0), nullptr);

    TKlauePackages claws(kDb, &packages);
    EXPECT_EQ(claws.CountForThread(10), 1);
    // Half an inch is 12.7 mm, which rounds to 13.
    EXPECT_EQ(claws.CountForThread(13), 1) << "inch 0.5 is taken as 13 mm";
    TKlauePackageRow row;
    claws.Find(QStringLiteral("S2"), 13, row);
    EXPECT_DOUBLE_EQ(row.Zul_Last_kN, 3.0);
    EXPECT_EQ(row.Package->ArtNr, QStringLiteral("P-S"));
    // The thread must match exactly: M12 is refused although S2 has a row for 13.
    EXPECT_EQ(errorOf([&] { claws.Find(QStringLiteral("S2"), 12, row); }), "Klaue wurde nicht gefunden!\nS2, M12");

    TAnkerPackages anchors(kDb, &packages);
    EXPECT_EQ(anchors.Find(QStringLiteral("71443"), QStringLiteral("A10"))->ArtNr, QStringLiteral("P-S"));
    EXPECT_EQ(anchors.Zeilen.size(), 2u);
    EXPECT_EQ(anchors.Find(QStringLiteral("79655"), QStringLiteral("A10")), nullptr)
        << "a row whose package is unknown gives no package";
}

TEST(PoolErrors, MissingArticlesAndPackagesStopTheCreation)
{
    QTemporaryDir dir;
    const QString defs = KatalogFixture::WriteDefinitions(
        dir, {{"pakete.json", R"({"master": [["N1", "Mutter", "Nut", 10]],
               "packages": [{"ArtNr": "P1", "contents": [["N1", 3, 1], ["N9", 3, 2]]}]})"},
              {"zeilen.json", R"({"rows": {"ScrewPackage": [{"ArtNr": "P9", "ArtNrSchiene": "R", "ArtNrWinkel": "W"}],
               "SchraubeGewindestab": [{"Nr": 1, "ArtNrSchraube": "K", "Gewinde_M": 8, "ScrewPackage": "P9"}]}})"}});
    KatalogFixture fixture(defs);
    TArtikelPool articles(kDb);
    // N9 is listed as package content but has no master entry, and the message names number and
    // kind.
    EXPECT_EQ(errorOf([&] { TPackagePool p(kDb, &articles); }), "Der Artikel N9/3 wurde nicht gefunden.");

    QTemporaryDir dir2;
    const QString defs2 = KatalogFixture::WriteDefinitions(
        dir2, {{"pakete.json", R"({"master": [["N1", "Mutter", "Nut", 10]],
                "packages": [{"ArtNr": "P1", "contents": [["N1", 3, 1]]}]})"},
               {"zeilen.json", R"({"rows": {"ScrewPackage": [{"ArtNr": "P9", "ArtNrSchiene": "R", "ArtNrWinkel": "W"}],
                "SchraubeGewindestab": [{"Nr": 1, "ArtNrSchraube": "K", "Gewinde_M": 8, "ScrewPackage": "P9"}]}})"}});
    // Points the same alias at the second catalogue, so the pools created below read that one.
    KatalogFixture fixture2(defs2);
    TArtikelPool articles2(kDb);
    TPackagePool packages2(kDb, &articles2);
    // Here the package pool loads, because N1 exists; the failure moves on to P9, which both
    // assignment tables name but no package defines.
    EXPECT_EQ(errorOf([&] { TScrewPackages s(kDb, &packages2); }), "Das zugeordnete Paket wurde nicht gefunden");
    EXPECT_EQ(errorOf([&] { TKlauePackages k(kDb, &packages2); }), "Das zugeordnete Paket wurde nicht gefunden");
}

TEST(PoolErrors, DefinitionErrorsNameTheProblem)
{
    QTemporaryDir dir;
    const QString defs = KatalogFixture::WriteDefinitions(
        dir, {{"zeilen.json", R"({"rows": {"Rohre": [{"ArtNr": 1, "Wandstaerke": 2}]}})"}});
    QTemporaryDir out;
    const std::string e = errorOf([&] { KatalogGenerator::Build(defs, {}, out.filePath("k.db")); });
    EXPECT_NE(e.find("Tabelle Rohre hat keine Spalte Wandstaerke"), std::string::npos) << e;
    // A failed build must leave no file behind that could be taken for a finished catalogue.
    EXPECT_FALSE(QFile::exists(out.filePath("k.db")));
}

} // namespace
