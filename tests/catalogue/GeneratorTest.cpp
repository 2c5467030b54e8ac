// Derived catalogue values computed by the generator.

#include "catalogue/KatalogGenerator.h"

#include <gtest/gtest.h>

namespace {

// Checks computed section values, pipe weights and rail pictures against numbers worked out
// independently of the generator. The section and weight tests call the static functions directly
// and need no catalogue. The picture test runs a complete Build into temporary folders, then reads
// back both the written image and the Images rows that refer to it.
TEST(Generator, ChannelSectionAgainstHandValues)
{
    // A plain U channel (slot as wide as the inside, no lips): web 40 x 2,
    // walls 2 x 18.
    const auto q = KatalogGenerator::CProfil(40, 20, 2, 36, 0);
    // Web 80 mm² plus two walls of 36 mm² each gives 152 mm².
    const double A = 40 * 2 + 2 * 2 * 18;
    // The walls stand on the web from 2 to 20 mm, so their centre is at 11: (80 + 792) / 152 =
    // 5.737 mm above the bottom.
    const double ys = (80 * 1.0 + 72 * 11.0) / A;
    const double Iy = 40 * 8 / 12.0 + 80 * (1 - ys) * (1 - ys) + 2 * (2 * 18.0 * 18 * 18 / 12 + 36 * (11 - ys) * (11 - ys));
    const double Iz = 2 * 40.0 * 40 * 40 / 12 + 2 * (18 * 8 / 12.0 + 36 * 19.0 * 19);
    EXPECT_DOUBLE_EQ(q.A, A);
    EXPECT_NEAR(q.EY1, ys, 1e-12);
    EXPECT_NEAR(q.EY2, 20 - ys, 1e-12);
    EXPECT_NEAR(q.Iy, Iy, 1e-9);
    EXPECT_NEAR(q.Iz, Iz, 1e-9);
    // The larger edge distance, 20 - 5.737 = 14.263 mm, gives the smaller and therefore governing
    // modulus.
    EXPECT_NEAR(q.Wy, Iy / (20 - ys), 1e-9);
    EXPECT_NEAR(q.Wz, Iz / 20, 1e-9);
    EXPECT_DOUBLE_EQ(q.EZ1, 20);
}

TEST(Generator, LipsAddAreaAndStiffness)
{
    const auto flat = KatalogGenerator::CProfil(41, 41, 2.5, 22, 0);
    const auto lips = KatalogGenerator::CProfil(41, 41, 2.5, 22, 8);
    // A lip length is measured from the outside, so the corner already belongs to the flange: 2 *
    // 2.5 * 5.5 = 27.5 mm².
    EXPECT_DOUBLE_EQ(lips.A - flat.A, 2 * 2.5 * (8 - 2.5));
    EXPECT_GT(lips.Iy, flat.Iy);
    EXPECT_GT(lips.EY1, flat.EY1) << "lips at the top lift the centroid";
}

TEST(Generator, PipeWeights)
{
    // copper 22 x 1: 0.5871 kg/m empty, 0.3142 kg/m of water
    EXPECT_NEAR(KatalogGenerator::RohrgewichtLeer(22, 1, 8900), 0.58714, 1e-4);
    // The steel or copper cancels out, leaving water in a 20 mm bore.
    EXPECT_NEAR(KatalogGenerator::RohrgewichtVoll(22, 1, 8900) - KatalogGenerator::RohrgewichtLeer(22, 1, 8900), 0.31416, 1e-4);
}

} // namespace

#include "tests/catalogue/KatalogFixture.h"
#include "platform/KvDataset.h"

#include <QImage>

namespace {

TEST(Generator, RailProfilesGetTheirCrossSectionPicture)
{
    QTemporaryDir bilder;
    QTemporaryDir out;
    KatalogGenerator::Build(KatalogFixture::FixtureDefinitions(), {}, out.filePath(QStringLiteral("k.db")), bilder.path());
    const QImage img(bilder.filePath(QStringLiteral("Profil_41-41.jpg")));
    ASSERT_FALSE(img.isNull());
    EXPECT_LT(qGray(img.pixel(120, 185)), 200) << "the web is drawn";
    EXPECT_GT(qGray(img.pixel(120, 40)), 240) << "the slot stays open";
    EXPECT_GT(qGray(img.pixel(120, 120)), 240) << "the inside stays open";

    KvDatabase::DefineAlias(QStringLiteral("Bilder"), out.filePath(QStringLiteral("k.db")));
    TKvQuery q;
    q.SetDatabaseName(QStringLiteral("Bilder"));
    q.SetSQL(QStringLiteral("Select Bild_Typ, Dateiname From Images Where Haupt_Bild_Nr = '71443' Order by Bild_Typ"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Bild_Typ")).AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dateiname")).AsString(), QStringLiteral("Profil_41-41.jpg"));
    q.Close();
    KvDatabase::RemoveAlias(QStringLiteral("Bilder"));
}

} // namespace
