// The pictures of the route-type buttons shipped in the program folder: every
// file the dialog loads is there under its exact name, and the pictures of the
// offered types are what the route drawing of each type's default structure
// gives today, so they cannot drift from what a new route looks like.

#include "tests/support/NeueTrasseUmgebung.h"
#include "tests/catalogue/KatalogFixture.h"
#include "catalogue/SchienenAuswahl.h"
#include "catalogue/UDBModul.h"
#include "common/TYPEDEFQV.h"
#include "frame/KatalogOhneAnzeige.h"
#include "fixings/UStrukturDialoge.h"
#include "frame/UTrassenarten.h"
#include "frame/UZeichnungNeueTrasse.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <set>

namespace {

QString Datei(const TTrassenart& A)
{
    return QDir(QStringLiteral(KV_PROGRAM_DIR "/image1")).filePath(QLatin1String(A.Bilddatei));
}

// Dark pixels of a picture.
int Tinte(const QImage& Bild)
{
    int n = 0;
    for (int y = 0; y < Bild.height(); ++y)
        for (int x = 0; x < Bild.width(); ++x)
            n += qGray(Bild.pixel(x, y)) < 128;
    return n;
}

class TrassenartBilder : public ::testing::Test {
protected:
    ShippedKatalog katalog;
    TDatMod dm;
    void SetUp() override
    {
        InitTypeDefQV(QString());
        kvtest::DatenmodulEinrichten(dm);
    }
    void TearDown() override
    {
        kvtest::DatenmodulLoesen();
    }
};

TEST_F(TrassenartBilder, EveryPictureIsShippedUnderItsExactNameAndShowsSomething)
{
    std::set<QString> Namen;
    for (const TTrassenart& A : Trassenarten()) {
        SCOPED_TRACE(A.Bilddatei);
        Namen.insert(QLatin1String(A.Bilddatei));
        // the exact spelling: a file system that tells case apart finds no other
        const QStringList Gefunden =
            QDir(QStringLiteral(KV_PROGRAM_DIR "/image1")).entryList({QLatin1String(A.Bilddatei)}, QDir::Files);
        ASSERT_EQ(Gefunden, QStringList{QLatin1String(A.Bilddatei)});
        const QImage Bild(Datei(A), "BMP");
        ASSERT_FALSE(Bild.isNull());
        EXPECT_EQ(Bild.size(), QSize(TrassenartBildBreite, TrassenartBildHoehe));
        EXPECT_GT(Tinte(Bild), 60);
    }
    EXPECT_EQ(Namen.size(), 17u);
}

TEST_F(TrassenartBilder, TheOfferedTypesShowTheirRouteAsItIsDrawnNow)
{
    std::vector<QImage> Bilder;
    for (const TTrassenart* A : AngeboteneTrassenarten()) {
        SCOPED_TRACE(A->Bilddatei);
        const QImage Jetzt = TrassenartBildZeichnen(*A->Code, TrassenartBildVorgaben());
        const QImage Geliefert = QImage(Datei(*A), "BMP").convertToFormat(Jetzt.format());
        EXPECT_TRUE(Jetzt == Geliefert);
        Bilder.push_back(Jetzt);
    }
    ASSERT_EQ(Bilder.size(), 8u);
    // eight types, eight different pictures
    for (std::size_t i = 0; i < Bilder.size(); ++i)
        for (std::size_t j = i + 1; j < Bilder.size(); ++j)
            EXPECT_FALSE(Bilder[i] == Bilder[j]) << i << " " << j;
    // the frames with more levels show more rail
    EXPECT_GT(Tinte(Bilder[0]), Tinte(Bilder[2]));
    EXPECT_GT(Tinte(Bilder[3]), Tinte(Bilder[4]));
}

TEST_F(TrassenartBilder, DrawingAPictureLeavesTheScaleAndColoursOfTheWindowAlone)
{
    Massstab = 0.25;
    ColorPaint = 0x000001;
    ColorClear = 0xDCDCDC;
    ColorMasze = 0x808080;
    (void)TrassenartBildZeichnen(0, TrassenartBildVorgaben());
    EXPECT_DOUBLE_EQ(Massstab, 0.25);
    EXPECT_EQ(ColorPaint, 0x000001);
    EXPECT_EQ(ColorClear, 0xDCDCDC);
    EXPECT_EQ(ColorMasze, 0x808080);
    EXPECT_FALSE(TrasseDienste().ZeichnungsGroesse);
}

}  // namespace
