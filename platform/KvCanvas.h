#pragma once
// The canvas the drawing objects paint on: a pen, a brush, a font, a text
// alignment and a current pen position, with drawing operations in pixels.
// The operations follow the classic GDI conventions the drawing code is
// written for:
//   - Rectangle and Ellipse take a bounding box whose right and bottom edges
//     lie just outside the figure; the outline uses the pen, the inside the
//     brush. FillRect fills with the brush and draws no outline.
//   - LineTo draws from the pen position to the point, without the end point,
//     and moves the pen position there.
//   - TextOut places the text at (X, Y) by TextAlign (left/top by default);
//     a solid brush fills the text's cell first, any other brush leaves the
//     background. Font.Escapement turns the text counter-clockwise in tenths
//     of a degree.
//   - Hatched brushes draw their lines in the brush colour on a transparent
//     background.
//   - Colours are TColor values $00BBGGRR.
//
// TImageCanvas paints into a QImage (headless: pictures, reports, tests),
// TPainterCanvas into an open QPainter (a widget, a printer), and
// TRecordingCanvas records every call with the state it ran under, so tests
// can check what was drawn without comparing pixels.

#include "platform/KvColor.h"
#include "platform/KvPoint.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;


constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;

QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// Font style bits.
constexpr unsigned fsBold = 1;
constexpr unsigned fsItalic = 2;
constexpr unsigned fsUnderline = 4;
constexpr unsigned fsStrikeOut = 8;

// Text alignment flags; one horizontal and one vertical value combine.
constexpr int TA_LEFT = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_TOP = 0;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TFont {
    QString Name = QStringLiteral("Arial");
    int Size = 8;  // points at 96 dots per inch; a negative value is a height in pixels
    TColor Color = clBlack;
    unsigned Style = 0;  // fsBold | fsItalic | ...
    int Escapement = 0;  // tenths of a degree, counter-clockwise
    friend bool operator==(const TFont&, const TFont&) = default;

    // The pixel height of the font's em at 96 dots per inch.
    int PixelSize() const;
    QFont ToQFont() const;
};

class TCanvas {
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int TextAlign = TA_LEFT | TA_TOP;

    virtual ~TCanvas() = default;

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int X, int Y) { FPenPos = TPoint{X, Y}; }
    void MoveTo(const TPoint& P) { MoveTo(P.X, P.Y); }
    void LineTo(int X, int Y);
    void LineTo(const TPoint& P) { LineTo(P.X, P.Y); }
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    void FillRect(const TRect& R);
    void Polyline(const std::vector<TPoint>& Points);
    void Polygon(const std::vector<TPoint>& Points);
    void TextOut(int X, int Y, const QString& Text);
    void Draw(int X, int Y, const QImage& Image);

    // Size of a text in the current font, pixels (unturned).
    virtual int TextWidth(const QString& Text) = 0;
    virtual int TextHeight(const QString& Text) = 0;

    // The drawing surface in pixels; (0, 0, 0, 0) when it has none.
    virtual TRect ClipRect() const = 0;

protected:
    enum class Op { Line, Rectangle, Ellipse, FillRect, Polyline, Polygon, Text, Image };
    // Draws one operation with the canvas's current state. Points holds the
    // two line ends, the two corners of a box, or the figure's points.
    virtual void Render(Op op, const std::vector<TPoint>& points, const QString& text, const QImage* image) = 0;

private:
    TPoint FPenPos;
};

// Paints with QPainter; shared by the image and the painter canvas.
class TQtCanvas : public TCanvas {
public:
    int TextWidth(const QString& Text) override;
    int TextHeight(const QString& Text) override;

protected:
    void Render(Op op, const std::vector<TPoint>& points, const QString& text, const QImage* image) override;
    // A painter ready to draw; released after the operation.
    virtual QPainter* Acquire() = 0;
    virtual void Release(QPainter* painter) = 0;
};

// Paints into an image that the canvas references and never owns. Each
// operation opens its own painter, so the image may be resized or replaced
// between operations (the drawing grows with its content).
class TImageCanvas : public TQtCanvas {
public:
    explicit TImageCanvas(QImage* image) : FImage(image) {}
    QImage* Image() const { return FImage; }
    void SetImage(QImage* image) { FImage = image; }
    TRect ClipRect() const override;

protected:
    QPainter* Acquire() override;
    void Release(QPainter* painter) override;

private:
    QImage* FImage;
};

// Paints on a painter that is open for the canvas's lifetime (a widget's paint
// event, a printer page). The painter's own state is saved and restored
// around each operation.
class TPainterCanvas : public TQtCanvas {
public:
    TPainterCanvas(QPainter* painter, const TRect& clip) : FPainter(painter), FClip(clip) {}
    TRect ClipRect() const override { return FClip; }

protected:
    QPainter* Acquire() override;
    void Release(QPainter* painter) override;

private:
    QPainter* FPainter;
    TRect FClip;
};

// One recorded drawing call with the state it ran under.
struct TCanvasCall {
    QString Name;  // "LineTo", "Rectangle", "Ellipse", "FillRect", "Polyline", "Polygon", "TextOut", "Draw"
    std::vector<TPoint> Points;
    QString Text;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int TextAlign = 0;
};

// Records every call and, when given a target, paints it there too. Without a
// target, text is measured by a fixed rule (0.6 x the font's pixel size per
// character, height 1.25 x the pixel size), so tests do not depend on the fonts
// installed.
class TRecordingCanvas : public TCanvas {
public:
    explicit TRecordingCanvas(const TRect& clip = TRect{0, 0, 1000, 1000}, TCanvas* target = nullptr)
        : FClip(clip), FTarget(target)
    {
    }

    std::vector<TCanvasCall> Calls;

    // The calls of one kind, in order.
    std::vector<TCanvasCall> CallsNamed(const QString& name) const;

    int TextWidth(const QString& Text) override;
    int TextHeight(const QString& Text) override;
    TRect ClipRect() const override { return FClip; }

protected:
    void Render(Op op, const std::vector<TPoint>& points, const QString& text, const QImage* image) override;

private:
    TRect FClip;
    TCanvas* FTarget;
};
