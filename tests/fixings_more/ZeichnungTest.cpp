// The frames on threaded rods (two levels and one), the direct frame, the
// wall rail and the wall bracket drawn into images as the drawing window
// shows them. The pictures are also written next to the test binary
// ("montageart_<type>.png") for a look.

#include "tests/fixings_more/Umgebung.h"

#include "platform/KvCanvas.h"
#include "common/TYPEDEFQV.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace {

class ZeichnungTest : public FixingsTest {
protected:
    QImage Bild{1000, 1150, QImage::Format_RGB32};
    std::unique_ptr<TImageCanvas> C;

    void SetUp() override
    {
        FixingsTest::SetUp();
        InitTypeDefQV();
        ColorPaint = 0x000000;
        ColorMasze = 0x808080;
        ColorSelction = 0xFF0000;
        ColorClear = 0xDCDCDC;
        Leeren();
        C = std::make_unique<TImageCanvas>(&Bild);
        C->Pen.Color = ColorPaint;
        C->Brush.Color = ColorClear;
    }

    void Leeren() { Bild.fill(ColorToQColor(static_cast<::TColor>(ColorClear))); }

    // Draws the fixing as the route does after a change and writes the image.
    void Zeichnen(TBasicBefestigung& B, int Montageart)
    {
        B.VerketteTraeger();
        for (int i = 0; i < B.TraegerCount(); ++i)
            B.GetTraeger(i)->PositionKorrigieren();
        Leeren();
        B.Invalidate();
        B.Absolute_Masse_Berechnen();
        B.Neuzeichnen(0);
        Bild.save(QDir(QCoreApplication::applicationDirPath())
                      .filePath(QStringLiteral("montageart_%1.png").arg(Montageart)));
    }

    // A black pixel near the point (mm at scale 1).
    bool Gezeichnet(double X, double Y)
    {
        const QRgb Schwarz = ColorToQColor(static_cast<::TColor>(ColorPaint)).rgb();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Bild.pixel(int(X) + dx, int(Y) + dy) == Schwarz)
                    return true;
        return false;
    }
};

}  // namespace

TEST_F(ZeichnungTest, ThreadedRodFrames)
{
    auto Zwei = Gewinderahmen({200, 420}, C.get());
    Zwei->GetGewindestabDaten().Laenge = 600;
    SchelleSetzen(Zwei->GetTraeger(0), 250, 3, Rohrdaten(88.9, 2.5, 10, 30, 6));
    SchelleSetzen(Zwei->GetTraeger(1), 400, 2, Rohrdaten(60.3, 2.5, 10, 30, 6));
    Zeichnen(*Zwei, 3);
    EXPECT_TRUE(Gezeichnet(95, 500));  // left rod
    EXPECT_TRUE(Gezeichnet(785, 500));  // right rod
    EXPECT_GT(Pixel(Bild, ColorMasze), 50);

    auto Eine = Gewinderahmen({250}, C.get());
    Eine->GetZwischenauflager()->GetPositionen() = {340, 0};
    SchelleSetzen(Eine->GetTraeger(0), 180, 3, Rohrdaten(60.3, 2.5, 10, 30, 6));
    Zeichnen(*Eine, 4);
    EXPECT_TRUE(Gezeichnet(436, 150));  // the intermediate rod at 340 from the left rod
}

TEST_F(ZeichnungTest, DirectFrame)
{
    auto R = Direktrahmen(41, C.get());
    R->GetZwischenauflager()->GetPositionen() = {0, 340};
    SchelleSetzen(R->GetTraeger(0), 200, 3, Rohrdaten(88.9, 2.5, 10, 30, 6));
    Zeichnen(*R, 5);
    EXPECT_TRUE(Gezeichnet(95, 97));    // left nut
    EXPECT_TRUE(Gezeichnet(435, 97));   // intermediate nut
    EXPECT_TRUE(Gezeichnet(775, 97));   // right nut
    EXPECT_GT(Pixel(Bild, ColorMasze), 50);

    // Without its beam: no anchor points.
    auto Leer = Direktrahmen(41, C.get(), false);
    Zeichnen(*Leer, 50);
    EXPECT_FALSE(Gezeichnet(95, 97));
    EXPECT_FALSE(Gezeichnet(75, 85));
}

TEST_F(ZeichnungTest, WallRailAndWallBracket)
{
    auto W = Wandschiene({250, 600}, C.get());
    SchelleSetzen(W->GetTraeger(0), 250, 2, Rohrdaten(88.9, 2.5, 10, 30, 6));
    SchelleSetzen(W->GetTraeger(1), 380, 3, Rohrdaten(60.3, 2.5, 10, 30, 6));
    Zeichnen(*W, 7);
    EXPECT_TRUE(Gezeichnet(100, 500));  // rail
    EXPECT_TRUE(Gezeichnet(171, 110));  // upper nut
    EXPECT_TRUE(Gezeichnet(171, 990));  // lower nut
    EXPECT_GT(Pixel(Bild, ColorMasze), 50);

    auto K = Konsole(C.get());
    SchelleSetzen(K->GetTraeger(0), 300, 3, Rohrdaten(88.9, 2.5, 10, 30, 6));
    Zeichnen(*K, 8);
    EXPECT_TRUE(Gezeichnet(100, 70));   // beam's first end
    EXPECT_TRUE(Gezeichnet(600, 70));   // beam's last end
    EXPECT_GT(Pixel(Bild, ColorMasze), 50);
}
