/*
 * Paints on small white images through TImageCanvas and reads back single pixels or the bounding
 * box of the ones that are not white, which pins edge rules, pen position, hatching and text
 * placement. Pen, brush, font and alignment are state of the canvas: a later step inherits what an
 * earlier one set unless it sets it again. TRecordingCanvas is checked for the calls it stores,
 * for passing them on to a target and for measuring text without one.
 */
#include "platform/KvCanvas.h"

#include <gtest/gtest.h>

namespace {

QImage WhiteImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

TColor At(const QImage& img, int x, int y)
{
    return QColorToColor(img.pixelColor(x, y));
}

// The bounding box of every pixel that is not white.
QRect Inked(const QImage& img)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so an untouched
    // image returns a null box.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (At(img, x, y) != clWhite)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(Canvas, ColoursAreBlueGreenRed)
{
    EXPECT_EQ(ColorToQColor(0xFF0000), QColor(0, 0, 255));
    // The lowest byte is red and the highest blue: 0x0080FF holds FF red, 80 green and 00 blue.
    EXPECT_EQ(ColorToQColor(0x0080FF), QColor(255, 128, 0));
    EXPECT_EQ(QColorToColor(QColor(1, 2, 3)), 0x030201);
}

TEST(Canvas, RectangleLeavesItsRightAndBottomEdgeOut)
{
    QImage img = WhiteImage(40, 40);
    TImageCanvas c(&img);
    c.Pen.Color = clBlack;
    c.Brush.Color = clRed;
    c.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(At(img, 10, 10), clBlack);
    EXPECT_EQ(At(img, 19, 19), clBlack);
    EXPECT_EQ(At(img, 15, 15), clRed);
    EXPECT_EQ(At(img, 20, 15), clWhite);
    EXPECT_EQ(At(img, 15, 20), clWhite);
    // From 10 up to but not including 20 makes 10 pixels each way, outline included.
    EXPECT_EQ(Inked(img), QRect(10, 10, 10, 10));

    img.fill(Qt::white);
    // The brush is still red. The size is 8 - 5 = 3 by 7 - 5 = 2 pixels, and the black pen takes
    // no part.
    c.FillRect(TRect{5, 5, 8, 7});
    EXPECT_EQ(Inked(img), QRect(5, 5, 3, 2));
    EXPECT_EQ(At(img, 5, 5), clRed) << "no outline";

    img.fill(Qt::white);
    c.Ellipse(TRect{0, 0, 21, 11});
    EXPECT_EQ(Inked(img), QRect(0, 0, 21, 11));
    EXPECT_EQ(At(img, 10, 5), clRed);
}

TEST(Canvas, LineToLeavesTheEndPointAndMovesThePen)
{
    QImage img = WhiteImage(20, 20);
    TImageCanvas c(&img);
    c.MoveTo(2, 5);
    // Pixels 2 to 9 are painted. The pen position still becomes 10, so joined lines do not paint
    // their common point twice.
    c.LineTo(10, 5);
    EXPECT_EQ(At(img, 2, 5), clBlack);
    EXPECT_EQ(At(img, 9, 5), clBlack);
    EXPECT_EQ(At(img, 10, 5), clWhite);
    EXPECT_EQ(c.PenPos(), (TPoint{10, 5}));
    c.LineTo(10, 12);
    EXPECT_EQ(At(img, 10, 5), clBlack) << "the next line starts there";
    EXPECT_EQ(At(img, 10, 11), clBlack);

    img.fill(Qt::white);
    c.Pen.Style = TPenStyle::psClear;
    c.LineTo(0, 0);
    EXPECT_TRUE(Inked(img).isNull());
}

TEST(Canvas, HatchedBrushKeepsTheBackground)
{
    QImage img = WhiteImage(40, 40);
    TImageCanvas c(&img);
    // Without an outline, blue pixels can come only from the hatch lines.
    c.Pen.Style = TPenStyle::psClear;
    c.Brush.Color = clBlue;
    c.Brush.Style = TBrushStyle::bsBDiagonal;
    c.Rectangle(0, 0, 40, 40);
    int blue = 0, white = 0;
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 38; ++x)
            if (At(img, x, y) == clBlue)
                ++blue;
            else if (At(img, x, y) == clWhite)
                ++white;
    EXPECT_GT(blue, 50);
    EXPECT_GT(white, blue) << "lines on a transparent background";
}

TEST(Canvas, TextIsPlacedByItsAlignment)
{
    QImage img = WhiteImage(200, 60);
    TImageCanvas c(&img);
    c.Font.Size = 12;
    // A coloured text cell would count as ink in Inked; with a clear brush only the glyphs are
    // measured.
    c.Brush.Style = TBrushStyle::bsClear;
    const int w = c.TextWidth("MMMM");
    const int h = c.TextHeight("MMMM");
    EXPECT_GT(w, 20);
    EXPECT_GT(h, 10);

    c.TextOut(20, 10, "MMMM");
    QRect ink = Inked(img);
    EXPECT_GE(ink.left(), 20);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.right(), 20 + w);
    EXPECT_LE(ink.bottom(), 10 + h);

    img.fill(Qt::white);
    c.TextAlign = TA_CENTER | TA_BOTTOM;
    c.TextOut(100, 50, "MMMM");
    ink = Inked(img);
    // Glyphs need not fill their cell evenly, hence the 3 pixels of tolerance around the centre.
    EXPECT_NEAR(ink.center().x(), 100, 3);
    EXPECT_LE(ink.bottom(), 50);
    EXPECT_GE(ink.top(), 50 - h);

    // turned by 90 degrees the text runs upwards from its point
    img.fill(Qt::white);
    c.TextAlign = TA_LEFT | TA_TOP;
    // Escapement counts tenths of a degree, so 900 is a quarter turn.
    c.Font.Escapement = 900;
    c.TextOut(30, 55, "MMMM");
    ink = Inked(img);
    EXPECT_GT(ink.height(), ink.width());
    EXPECT_LE(ink.bottom(), 55);
    EXPECT_GE(ink.left(), 30 - 1);
}

TEST(Canvas, SolidBrushFillsTheTextCell)
{
    QImage img = WhiteImage(100, 40);
    TImageCanvas c(&img);
    c.Brush.Color = clSilver;
    c.TextOut(10, 10, "ab");
    EXPECT_EQ(At(img, 10, 10), clSilver);
}

TEST(Canvas, ImageCanvasFollowsItsImage)
{
    QImage img = WhiteImage(10, 10);
    TImageCanvas c(&img);
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 10, 10}));
    // The canvas keeps the address of img, so the replaced image and its new size count from the
    // next call on.
    img = WhiteImage(30, 20);  // the drawing grows
    c.Rectangle(20, 10, 30, 20);
    EXPECT_EQ(At(img, 29, 19), clBlack);
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 30, 20}));

    QImage none;
    TImageCanvas empty(&none);
    empty.Rectangle(0, 0, 5, 5);  // nothing to paint on, nothing happens
    EXPECT_EQ(empty.ClipRect(), (TRect{0, 0, 0, 0}));
}

TEST(Canvas, RecordingKeepsEveryCallWithItsState)
{
    QImage img = WhiteImage(50, 50);
    TImageCanvas target(&img);
    TRecordingCanvas rec(TRect{0, 0, 50, 50}, &target);
    rec.Pen.Color = clRed;
    // MoveTo leaves no entry of its own: its point becomes the first point of the following
    // LineTo. Five calls from here on therefore give four entries.
    rec.MoveTo(1, 1);
    rec.LineTo(30, 1);
    rec.Brush.Style = TBrushStyle::bsBDiagonal;
    rec.Rectangle(TRect{5, 5, 25, 25});
    rec.Font.Escapement = 2700;
    rec.TextAlign = TA_CENTER;
    rec.TextOut(10, 40, "x");
    rec.Polygon({{0, 0}, {5, 0}, {5, 5}});

    ASSERT_EQ(rec.Calls.size(), 4u);
    EXPECT_EQ(rec.Calls[0].Name, "LineTo");
    EXPECT_EQ(rec.Calls[0].Points, (std::vector<TPoint>{{1, 1}, {30, 1}}));
    EXPECT_EQ(rec.Calls[0].Pen.Color, clRed);
    EXPECT_EQ(rec.Calls[1].Name, "Rectangle");
    // The style was changed after LineTo and before Rectangle; an entry holds the state at the
    // time of its call, not the final one.
    EXPECT_EQ(rec.Calls[1].Brush.Style, TBrushStyle::bsBDiagonal);
    EXPECT_EQ(rec.Calls[2].Text, "x");
    EXPECT_EQ(rec.Calls[2].Font.Escapement, 2700);
    EXPECT_EQ(rec.Calls[2].TextAlign, TA_CENTER);
    EXPECT_EQ(rec.CallsNamed("Polygon").size(), 1u);
    EXPECT_EQ(At(img, 10, 1), clRed) << "the target was painted too";
}

TEST(Canvas, RecordingWithoutTargetMeasuresTextByAFixedRule)
{
    TRecordingCanvas rec;
    rec.Font.Size = 6;  // 8 pixels
    // Five characters at 0.6 of 8 pixels make 24, and the height is 1.25 times 8 = 10.
    EXPECT_EQ(rec.TextWidth("12345"), 24);
    EXPECT_EQ(rec.TextHeight("1"), 10);
    // A negative size is taken directly as pixels: 20 * 1.25 = 25.
    rec.Font.Size = -20;
    EXPECT_EQ(rec.TextHeight("1"), 25);
}
