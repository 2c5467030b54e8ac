/*
 * Draws recorded canvas calls again as a pixel image of any size. The recording uses logical units
 * with y pointing up, so Render scales and flips each point, adapts pen and font, and repeats the
 * call on a painter canvas. PixelSizeForLargerSide gives a size with the picture's proportions
 * that can be passed to Render.
 */
#include "platform/KvMetafile.h"

#include "platform/KvRound.h"

#include <QPainter>

#include <algorithm>

TMetafile::TMetafile(int mmWidth, int mmHeight)
    : FWidth(mmWidth), FHeight(mmHeight), FCanvas(TRect{0, 0, mmWidth, mmHeight})
{
}

QSize TMetafile::PixelSizeForLargerSide(double inches, double dpi) const
{
    const double larger = std::max(FWidth, FHeight);
    if (larger <= 0)
        return QSize(1, 1);
    // A 200 x 100 picture at 5 inches and 96 dpi gets 480 / 200 = 2.4 pixels per unit, hence 480 x
    // 240.
    const double perUnit = inches * dpi / larger;
    return QSize(std::max(1, RoundHalfEven(FWidth * perUnit)), std::max(1, RoundHalfEven(FHeight * perUnit)));
}

QImage TMetafile::Render(QSize pixels, QColor background) const
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(background);
    // Without an area there is nothing to draw, and the scale factors below would divide by zero.
    if (FWidth <= 0 || FHeight <= 0 || pixels.isEmpty())
        return image;
    const double kx = double(pixels.width()) / FWidth;
    const double ky = double(pixels.height()) / FHeight;
    // Pen width and font size have no direction, so both use the smaller factor when the target is
    // stretched.
    const double k = std::min(kx, ky);
    const auto map = [&](const TPoint& p) {
        // With FHeight 100 and ky 2, y = 0 lands at 200 and y = 100 at 0.
        return TPoint{RoundHalfEven(p.X * kx), RoundHalfEven((FHeight - p.Y) * ky)};
    };

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    TPainterCanvas target(&painter, TRect{0, 0, pixels.width(), pixels.height()});
    for (const TCanvasCall& call : FCanvas.Calls) {
        target.Pen = call.Pen;
        // Lines of width 1 or less stay one pixel wide at every scale; wider ones never shrink
        // below that.
        target.Pen.Width = call.Pen.Width <= 1 ? 1 : std::max(1, RoundHalfEven(call.Pen.Width * k));
        target.Brush = call.Brush;
        target.Font = call.Font;
        target.Font.Size = -std::max(1, RoundHalfEven(call.Font.PixelSize() * k));
        target.TextAlign = call.TextAlign;
        std::vector<TPoint> pts;
        pts.reserve(call.Points.size());
        for (const TPoint& p : call.Points)
            pts.push_back(map(p));
        // The branches index `pts` unchecked, so a recorded LineTo must hold its start and its end
        // point.
        if (call.Name == QLatin1String("LineTo")) {
            target.MoveTo(pts[0]);
            target.LineTo(pts[1]);
        } else if (call.Name == QLatin1String("Rectangle")) {
            target.Rectangle(pts[0].X, pts[0].Y, pts[1].X, pts[1].Y);
        } else if (call.Name == QLatin1String("Ellipse")) {
            target.Ellipse(pts[0].X, pts[0].Y, pts[1].X, pts[1].Y);
        } else if (call.Name == QLatin1String("FillRect")) {
            // The flip swaps top and bottom, so the corners are put in order again.
            target.FillRect(TRect{std::min(pts[0].X, pts[1].X), std::min(pts[0].Y, pts[1].Y),
                                  std::max(pts[0].X, pts[1].X), std::max(pts[0].Y, pts[1].Y)});
        } else if (call.Name == QLatin1String("Polyline")) {
            target.Polyline(pts);
        } else if (call.Name == QLatin1String("Polygon")) {
            target.Polygon(pts);
        } else if (call.Name == QLatin1String("TextOut")) {
            // the logical space has y upward: a text's top lies above its
            // anchor, which the flip already accounts for
            target.TextOut(pts[0].X, pts[0].Y, call.Text);
        }
        // pictures drawn into a metafile hold no images
    }
    return image;
}
