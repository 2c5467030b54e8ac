// A three-level suspended rail frame with pipe clamps drawn into an image, as
// the drawing window shows it. The picture is also written next to the test
// binary ("rahmen_drei_ebenen.png") for a look.

#include "tests/fixings/StrukturUmgebung.h"

#include "platform/KvCanvas.h"
#include "common/TYPEDEFQV.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

TEST_F(StrukturTest, ThreeLevelFrameWithClampsIsDrawn)
{
    InitTypeDefQV();
    ColorPaint = 0x000000;
    ColorMasze = 0x808080;
    ColorSelction = 0xFF0000;
    ColorClear = 0xDCDCDC;
    ColorError = 0x0000FF;
    Massstab = 1.0;

    QImage Bild(1150, 820, QImage::Format_RGB32);
    Bild.fill(ColorToQColor(static_cast<::TColor>(ColorClear)));
    TImageCanvas C(&Bild);
    C.Pen.Color = ColorPaint;
    C.Brush.Color = ColorClear;

    auto R = Rahmen({200, 400, 600}, &C);
    R->GetSchieneDaten().Laenge = 700;
    struct Rohr {
        int Ebene;
        double X;
        std::uint8_t Seite;
        double D;
        bool Wasser;
        int Daemmung;
    };
    for (const Rohr& r : {Rohr{0, 120, 2, 88.9, true, 0}, Rohr{0, 300, 2, 60.3, false, 20},
                          Rohr{0, 520, 3, 42.4, true, 0}, Rohr{1, 150, 3, 114.3, true, 0},
                          Rohr{1, 420, 2, 33.7, false, 13}, Rohr{2, 200, 3, 76.1, false, 0},
                          Rohr{2, 450, 3, 48.3, true, 9}}) {
        TRohrbefestigungDaten D = Rohrdaten(r.D, 2.5, 10, 30, 6);
        D.Rohr.Wassergefuellt = r.Wasser;
        D.Daemmung.Vorhanden = r.Daemmung > 0;
        D.Daemmung.Daemmdicke = r.Daemmung;
        // Below a rail the sliding-element screws that the pipe dialog picks.
        D.Schraube.Schiebeelement = r.Seite == 3;
        SchelleSetzen(R->GetTraeger(r.Ebene), r.X, r.Seite, D);
    }
    R->VerketteTraeger();
    for (int i = 0; i < 3; ++i)
        R->GetTraeger(i)->PositionKorrigieren();

    // The drawing window clears the picture before every redraw.
    Bild.fill(ColorToQColor(static_cast<::TColor>(ColorClear)));
    R->Invalidate();
    R->Absolute_Masse_Berechnen();
    R->Neuzeichnen(0);

    const QString Pfad = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rahmen_drei_ebenen.png"));
    Bild.save(Pfad);

    EXPECT_GT(Pixel(Bild, ColorPaint), 2000);  // posts, beams, clamps
    EXPECT_GT(Pixel(Bild, ColorMasze), 100);   // dimension lines
    EXPECT_GT(Pixel(Bild, 0xFF0000), 200);     // water-filled pipes, hatched blue
    EXPECT_EQ(R->GetTraeger(2)->SchellenCount(), 2);
}
