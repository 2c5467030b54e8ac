/*
 * Turns drawing calls in classic GDI terms into QPainter work. The public drawing methods of
 * TCanvas pack their arguments into a point list and pass it with an operation code to the virtual
 * Render. Pen, brush, font and alignment are read from the canvas at that moment, so they must be
 * set before the call. TQtCanvas::Render borrows a painter through Acquire, draws and hands it
 * back through Release; the image and painter canvases differ in how they supply it.
 * TRecordingCanvas stores the call with its state and then replays it on its target, if it has
 * one.
 */
#include "platform/KvCanvas.h"

#include "platform/KvRound.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

// Red sits in the low byte, so 0x008000 gives (0, 128, 0). Bits above the low 24 are dropped.
QColor ColorToQColor(TColor color)
{
    const auto c = static_cast<std::uint32_t>(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Alpha has no place in a TColor, so a translucent colour comes back opaque from a round trip.
TColor QColorToColor(const QColor& color)
{
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

int TFont::PixelSize() const
{
    // A negative size is already in pixels: -15 gives 15. Points are scaled by 96/72, so the
    // default size 8 gives 10.67 and rounds to 11.
    if (Size < 0)
        return -Size;
    return RoundHalfEven(Size * 96.0 / 72.0);
}

QFont TFont::ToQFont() const
{
    QFont f(Name);
    // Qt rejects a pixel size of zero, which Size 0 would give, hence the lower limit of 1.
    f.setPixelSize(std::max(1, PixelSize()));
    f.setBold(Style & fsBold);
    f.setItalic(Style & fsItalic);
    f.setUnderline(Style & fsUnderline);
    f.setStrikeOut(Style & fsStrikeOut);
    return f;
}

// --- TCanvas ----------------------------------------------------------------------

void TCanvas::LineTo(int X, int Y)
{
    // The old pen position is copied into the point list before it moves. It moves even when
    // Render draws nothing, so a chain of lines stays connected.
    Render(Op::Line, {FPenPos, TPoint{X, Y}}, QString(), nullptr);
    FPenPos = TPoint{X, Y};
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    Render(Op::Rectangle, {TPoint{X1, Y1}, TPoint{X2, Y2}}, QString(), nullptr);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    Render(Op::Ellipse, {TPoint{X1, Y1}, TPoint{X2, Y2}}, QString(), nullptr);
}

void TCanvas::FillRect(const TRect& R)
{
    Render(Op::FillRect, {TPoint{R.Left, R.Top}, TPoint{R.Right, R.Bottom}}, QString(), nullptr);
}

void TCanvas::Polyline(const std::vector<TPoint>& Points)
{
    Render(Op::Polyline, Points, QString(), nullptr);
}

void TCanvas::Polygon(const std::vector<TPoint>& Points)
{
    Render(Op::Polygon, Points, QString(), nullptr);
}

void TCanvas::TextOut(int X, int Y, const QString& Text)
{
    Render(Op::Text, {TPoint{X, Y}}, Text, nullptr);
    // the pen position stays, as without TA_UPDATECP
}

void TCanvas::Draw(int X, int Y, const QImage& Image)
{
    Render(Op::Image, {TPoint{X, Y}}, QString(), &Image);
}

// --- TQtCanvas --------------------------------------------------------------------

namespace {

Qt::PenStyle QtPenStyle(TPenStyle s)
{
    switch (s) {
    case TPenStyle::psSolid: return Qt::SolidLine;
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    }
    // Reached only by a value outside the enumeration, which then draws solid.
    return Qt::SolidLine;
}

Qt::BrushStyle QtBrushStyle(TBrushStyle s)
{
    switch (s) {
    case TBrushStyle::bsSolid: return Qt::SolidPattern;
    case TBrushStyle::bsClear: return Qt::NoBrush;
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

// Widths up to 1 become Qt's cosmetic width 0, which stays one pixel wide under any transform of
// the painter; wider pens scale with it.
QPen QtPen(const TPen& pen)
{
    QPen p(ColorToQColor(pen.Color));
    p.setStyle(QtPenStyle(pen.Style));
    // width 0 and 1 are both one pixel wide
    p.setWidth(pen.Width <= 1 ? 0 : pen.Width);
    // Flat caps add no length beyond the end points and mitre joins keep corners sharp; Qt's
    // defaults are square caps and bevelled joins.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QPolygon QtPolygon(const std::vector<TPoint>& points)
{
    QPolygon poly;
    poly.reserve(qsizetype(points.size()));
    for (const TPoint& p : points)
        poly.append(QPoint(p.X, p.Y));
    return poly;
}

// The box of a figure whose right and bottom edges lie just outside it, as
// QPainter draws an outline one pixel beyond the width it is given.
QRect FigureBox(const TPoint& a, const TPoint& b)
{
    // The corners may come in any order. With x from 10 to 20 the width is 9, and the outline then
    // covers pixels 10 to 19. Corners that are equal or one pixel apart give width 0, not a
    // negative one.
    const int l = std::min(a.X, b.X), r = std::max(a.X, b.X);
    const int t = std::min(a.Y, b.Y), btm = std::max(a.Y, b.Y);
    return QRect(l, t, std::max(0, r - l - 1), std::max(0, btm - t - 1));
}

}  // namespace

int TQtCanvas::TextWidth(const QString& Text)
{
    // The advance width, not the extent of the ink. Escapement plays no part, as ToQFont does not
    // carry it over.
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(Text);
}

int TQtCanvas::TextHeight(const QString& Text)
{
    Q_UNUSED(Text);
    return QFontMetrics(Font.ToQFont()).height();
}

// Draws between Acquire and Release; without a painter the call does nothing. Cases must leave the
// switch by break and not by return, because Release at the end frees or restores the painter. The
// point list is indexed without a check, so callers must pass the number of points the operation
// expects.
void TQtCanvas::Render(Op op, const std::vector<TPoint>& points, const QString& text, const QImage* image)
{
    QPainter* painter = Acquire();
    if (!painter)
        return;
    QPainter& p = *painter;
    // FigureBox counts in whole pixels, which holds only for edges that are not smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QtPen(Pen));
    p.setBrush(QBrush(ColorToQColor(Brush.Color), QtBrushStyle(Brush.Style)));
    // Keeps the gaps of hatched brushes and dashed pens clear, even on a painter that came in with
    // an opaque background.
    p.setBackgroundMode(Qt::TransparentMode);

    switch (op) {
    case Op::Line:
        // A line of no length is skipped, since QPainter could still set a pixel for it.
        if (Pen.Style != TPenStyle::psClear && !(points[0] == points[1]))
            p.drawLine(points[0].X, points[0].Y, points[1].X, points[1].Y);
        break;
    case Op::Rectangle:
        p.drawRect(FigureBox(points[0], points[1]));
        break;
    case Op::Ellipse:
        p.drawEllipse(FigureBox(points[0], points[1]));
        break;
    case Op::FillRect:
        // A QRect made from two points includes both, hence the -1: from 10 to 20 it fills pixels
        // 10 to 19, the same extent as FigureBox with its outline.
        if (Brush.Style != TBrushStyle::bsClear)
            p.fillRect(QRect(QPoint(points[0].X, points[0].Y), QPoint(points[1].X - 1, points[1].Y - 1)),
                       p.brush());
        break;
    case Op::Polyline:
        p.drawPolyline(QtPolygon(points));
        break;
    case Op::Polygon:
        // Odd-even filling leaves areas that the outline encloses twice unfilled, such as the
        // middle of a five-pointed star.
        p.drawPolygon(QtPolygon(points), Qt::OddEvenFill);
        break;
    case Op::Text: {
        QFont font = Font.ToQFont();
        // a painter told not to smooth text draws it with the pen's colour only
        if (!p.testRenderHint(QPainter::TextAntialiasing))
            font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        // Measured for the painter's own device and after the smoothing choice, so that the
        // alignment fits the text as it is drawn.
        const QFontMetrics fm(font, p.device());
        const int w = fm.horizontalAdvance(text);
        int x = 0;
        // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the whole value is tested first;
        // otherwise centred text would be taken as right-aligned. A width of 41 gives x = -20 when
        // centred and -41 when right-aligned.
        if ((TextAlign & TA_CENTER) == TA_CENTER)
            x = -w / 2;
        else if (TextAlign & TA_RIGHT)
            x = -w;
        // The baseline's offset from Y. With ascent 12 and descent 3 it is 12 for top, -3 for
        // bottom and 0 for baseline alignment. TA_BASELINE (24) contains TA_BOTTOM (8) and is
        // therefore tested first.
        int baseline = fm.ascent();
        if ((TextAlign & TA_BASELINE) == TA_BASELINE)
            baseline = 0;
        else if (TextAlign & TA_BOTTOM)
            baseline = -fm.descent();
        // The origin moves to the anchor before the rotation, so the text turns about (X, Y).
        // QPainter turns clockwise for positive angles, hence the minus sign: Escapement 900
        // becomes -90 degrees.
        p.translate(points[0].X, points[0].Y);
        if (Font.Escapement != 0)
            p.rotate(-Font.Escapement / 10.0);
        // Must come before the text, which it would otherwise cover. It is drawn in the turned
        // coordinates, so the cell turns with the text.
        if (Brush.Style == TBrushStyle::bsSolid)
            p.fillRect(QRect(x, baseline - fm.ascent(), w, fm.height()), ColorToQColor(Brush.Color));
        // QPainter draws text in the pen's colour, so the pen is replaced here; a psClear pen does
        // not hide text.
        p.setPen(ColorToQColor(Font.Color));
        p.drawText(QPoint(x, baseline), text);
        // Clears a transform set by the painter's owner as well; TPainterCanvas brings that one
        // back in Release.
        p.resetTransform();
        break;
    }
    case Op::Image:
        if (image)
            p.drawImage(QPoint(points[0].X, points[0].Y), *image);
        break;
    }
    Release(painter);
}

// --- TImageCanvas -----------------------------------------------------------------

TRect TImageCanvas::ClipRect() const
{
    // Without an image the surface is empty. Otherwise the size is read at each call and follows
    // an image that was resized or replaced.
    if (!FImage)
        return TRect{};
    return TRect{0, 0, FImage->width(), FImage->height()};
}

QPainter* TImageCanvas::Acquire()
{
    if (!FImage || FImage->isNull())
        return nullptr;
    // Render holds this painter until Release deletes it, which ends painting on the image.
    return new QPainter(FImage);
}

void TImageCanvas::Release(QPainter* painter)
{
    delete painter;
}

// --- TPainterCanvas ---------------------------------------------------------------

QPainter* TPainterCanvas::Acquire()
{
    if (!FPainter || !FPainter->isActive())
        return nullptr;
    // Pairs with the restore in Release; a save without it would pile up on a painter that lives
    // longer than the operation.
    FPainter->save();
    return FPainter;
}

void TPainterCanvas::Release(QPainter* painter)
{
    painter->restore();
}

// --- TRecordingCanvas -------------------------------------------------------------

std::vector<TCanvasCall> TRecordingCanvas::CallsNamed(const QString& name) const
{
    std::vector<TCanvasCall> result;
    for (const TCanvasCall& c : Calls)
        if (c.Name == name)
            result.push_back(c);
    return result;
}

int TRecordingCanvas::TextWidth(const QString& Text)
{
    if (FTarget) {
        // The target measures with its own font, so it gets the current one first and keeps it
        // afterwards.
        FTarget->Font = Font;
        return FTarget->TextWidth(Text);
    }
    // Five characters in the default font of 11 pixels measure 0.6 * 11 * 5 = 33; the height is
    // 1.25 * 11 = 13.75, rounded to 14.
    return RoundHalfEven(0.6 * Font.PixelSize() * double(Text.size()));
}

int TRecordingCanvas::TextHeight(const QString& Text)
{
    if (FTarget) {
        FTarget->Font = Font;
        return FTarget->TextHeight(Text);
    }
    return RoundHalfEven(1.25 * Font.PixelSize());
}

void TRecordingCanvas::Render(Op op, const std::vector<TPoint>& points, const QString& text, const QImage* image)
{
    // Indexed by the value of Op, so the names must stay in the order of its enumerators.
    static const char* const names[] = {"LineTo", "Rectangle", "Ellipse", "FillRect",
                                        "Polyline", "Polygon", "TextOut", "Draw"};
    TCanvasCall call;
    call.Name = QString::fromLatin1(names[int(op)]);
    call.Points = points;
    call.Text = text;
    call.Pen = Pen;
    call.Brush = Brush;
    call.Font = Font;
    call.TextAlign = TextAlign;
    // Stored before the target is looked at, so the record is the same with and without one. Of an
    // image only the position is kept, not the pixels.
    Calls.push_back(call);

    if (!FTarget)
        return;
    FTarget->Pen = Pen;
    FTarget->Brush = Brush;
    FTarget->Font = Font;
    FTarget->TextAlign = TextAlign;
    // The first two points as a box, used by the three box operations. The size checks are for the
    // others, whose lists may be empty or hold one point.
    const TRect box{points.empty() ? 0 : points[0].X, points.empty() ? 0 : points[0].Y,
                    points.size() > 1 ? points[1].X : 0, points.size() > 1 ? points[1].Y : 0};
    switch (op) {
    case Op::Line:
        // MoveTo on this canvas is not passed on, so the target's pen position is set before its
        // line is drawn.
        FTarget->MoveTo(points[0]);
        FTarget->LineTo(points[1]);
        break;
    case Op::Rectangle: FTarget->Rectangle(box); break;
    case Op::Ellipse: FTarget->Ellipse(box); break;
    case Op::FillRect: FTarget->FillRect(box); break;
    case Op::Polyline: FTarget->Polyline(points); break;
    case Op::Polygon: FTarget->Polygon(points); break;
    case Op::Text: FTarget->TextOut(points[0].X, points[0].Y, text); break;
    case Op::Image:
        if (image)
            FTarget->Draw(points[0].X, points[0].Y, *image);
        break;
    }
}
