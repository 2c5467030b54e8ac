/*
 * Turns a member's length, loads, supports and results into drawing commands in two steps: the
 * scaling methods map them to integer picture points, and the painters connect those points. The
 * constructors fill the data and fix the direction; CreateMetafile then hands the kind to SetArt,
 * which prepares Kurve or Lastpolygon, and picks the painter. Scaling and painting share the
 * margins from GetOffsetX and GetOffsetY, which depend on Art, Lastbildrichtung and Symbolgroesse,
 * so these must be settled before anything is scaled. Position 0 lies at the left end of a beam
 * and at the upper end of a post.
 */
#include "fixings/ULastbild.h"

#include "platform/KvError.h"
#include "platform/KvNumbers.h"
#include "platform/KvRound.h"
#include "common/TYPEDEFQV.h"

#include <algorithm>
#include <cmath>

namespace {

// Tolerance for value ranges, label values and the distance of a support from a post's ends;
// anything up to it counts as zero.
constexpr double Eps = 0.0005;

int Nearest(double v)
{
    return RoundHalfEven(v);
}

// Hatched block without outline: black diagonal hatch; the pen is solid again afterwards.
void Schraffur(TCanvas& Canvas, int X1, int Y1, int X2, int Y2)
{
    const TPen pen = Canvas.Pen;
    const TBrush brush = Canvas.Brush;
    Canvas.Pen.Style = TPenStyle::psClear;
    Canvas.Brush = TBrush{clBlack, TBrushStyle::bsBDiagonal};
    Canvas.Rectangle(X1, Y1, X2, Y2);
    Canvas.Pen = pen;
    Canvas.Pen.Style = TPenStyle::psSolid;
    // Paintauflager sets its clear brush once before its loop, so the brush has to come back here,
    // or the next support symbol would be filled with hatching.
    Canvas.Brush = brush;
}

void Linie(TCanvas& Canvas, int X1, int Y1, int X2, int Y2)
{
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

}  // namespace

// --- TCustomLastBild ------------------------------------------------------------

double TCustomLastBild::Anteil(double Position) const
{
    return Laenge != 0.0 ? Position / Laenge : 0.0;
}

TFont TCustomLastBild::SymbolFont() const
{
    TFont f;
    f.Name = QStringLiteral("Arial");
    f.Size = -Symbolgroesse;  // height S in picture units
    return f;
}

// The system picture of a beam keeps S free on each side because a support symbol reaches S to the
// left and right of its point. With S = 400 and a width of 15000, the beam runs from 400 to 14600.
int TCustomLastBild::GetOffsetX() const
{
    const int S = Symbolgroesse;
    if (Lastbildrichtung == 0)
        return Art == ArtSystem ? S : 10;
    return Art == ArtSystem ? 2 * S : 2 * S - 10;
}

int TCustomLastBild::GetOffsetY() const
{
    // For a beam's system picture, 3.5 S is what hangs below the load line: S/2 for the bar, 2 S
    // down to the start of the dimension and S for its extension lines. With S = 400 the line lies
    // at 1400 and the extension lines end exactly at 0.
    return Art == ArtSystem ? Nearest(3.5 * Symbolgroesse) : Symbolgroesse;
}

void TCustomLastBild::SetArt(std::uint8_t NewArt)
{
    // Checked before Art is stored, so a refused kind leaves the previous kind and its data in
    // place.
    if (NewArt > ArtDurchbiegung)
        throw EKolvanti("Das Lastbild ist noch nicht implementiert.");
    Art = NewArt;
    switch (Art) {
    case ArtKeine: Kurve.clear(); break;
    case ArtSystem:
        Kurve.clear();
        // Laenge and Streckenlasten must be filled by now; a later change to them reaches the
        // picture only after another SetArt.
        BildeLastpolygon();
        break;
    case ArtNormalkraft: Kurve = Ergebnis.Normalkraft; break;
    case ArtQuerkraft: Kurve = Ergebnis.Querkraft; break;
    case ArtMoment: Kurve = Ergebnis.Moment; break;
    case ArtDurchbiegung: Kurve = Ergebnis.Durchbiegung; break;
    default: break;
    }
}

void TCustomLastBild::BildeLastpolygon()
{
    // The polygon needs a point wherever the load can change: both member ends and both ends of
    // each line load. They are collected unordered and then sorted, since the outline is drawn in
    // list order.
    Lastpolygon.clear();
    Lastpolygon.push_back({0.0, 0.0});
    Lastpolygon.push_back({Laenge, 0.0});
    for (const t_Streckenlast& s : Streckenlasten) {
        Lastpolygon.push_back({s.Von, 0.0});
        Lastpolygon.push_back({s.Bis, 0.0});
    }
    // bubble sort by X; equal X keep their order
    for (std::size_t n = Lastpolygon.size(); n > 1; --n)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (Lastpolygon[i].X > Lastpolygon[i + 1].X)
                std::swap(Lastpolygon[i], Lastpolygon[i + 1]);
    // Overlapping loads add up, with both ends of a load included. On a length of 3000, a load of
    // 2 over the whole member and one of 3 from 1000 to 2000 give 2, 2, 5, 5, 2, 2 at 0, 0, 1000,
    // 2000, 3000, 3000.
    for (t_Double_Point& p : Lastpolygon) {
        p.Y = 0.0;
        for (const t_Streckenlast& s : Streckenlasten)
            if (s.Von <= p.X && p.X <= s.Bis)
                p.Y += s.Last;
    }
}

double TCustomLastBild::MinWert() const
{
    // Starting from 0 keeps the base line inside the scaled range even when all values are
    // positive; MaxWert does the same for negative ones.
    double m = 0.0;
    for (const t_Double_Point& p : Kurve)
        m = std::min(m, p.Y);
    return m;
}

double TCustomLastBild::MaxWert() const
{
    double m = 0.0;
    for (const t_Double_Point& p : Kurve)
        m = std::max(m, p.Y);
    return m;
}

int TCustomLastBild::IndexMaxWert() const
{
    int index = -1;
    double best = 0.0;
    for (std::size_t i = 0; i < Kurve.size(); ++i)
        if (Kurve[i].Y > best) {
            best = Kurve[i].Y;
            index = int(i);
        }
    return index;
}

int TCustomLastBild::IndexMinWert() const
{
    int index = -1;
    double best = 0.0;
    for (std::size_t i = 0; i < Kurve.size(); ++i)
        if (Kurve[i].Y < best) {
            best = Kurve[i].Y;
            index = int(i);
        }
    return index;
}

std::vector<TPoint> TCustomLastBild::ScaleStreckenlast() const
{
    const int ox = GetOffsetX(), oy = GetOffsetY();
    const int W = Breite, H = Hoehe;
    double qmin = 0.0, qmax = 0.0;
    for (const t_Double_Point& p : Lastpolygon) {
        qmin = std::min(qmin, p.Y);
        qmax = std::max(qmax, p.Y);
    }
    const double range = qmax - qmin;
    // A vertical member (a post) never carries line loads; it is drawn as
    // its line whatever the polygon holds.
    if (Lastbildrichtung != 0)
        return {TPoint{ox, H - oy}, TPoint{ox, oy}};
    if (std::fabs(range) <= Eps)
        return {TPoint{ox, oy}, TPoint{W - ox, oy}};
    // PaintSystem reads the member's two ends from the first and last point, so the base line's
    // ends must enclose the load points. The factor 1/2 keeps the load block in the lower half of
    // the usable height, below the tips of the point load arrows.
    std::vector<TPoint> result;
    result.reserve(Lastpolygon.size() + 2);
    result.push_back(TPoint{ox, oy});
    for (const t_Double_Point& p : Lastpolygon)
        result.push_back(TPoint{Nearest((W - 2 * ox) * Anteil(p.X) + ox), Nearest((H - 2 * oy) * (p.Y / range) / 2 + oy)});
    result.push_back(TPoint{W - ox, oy});
    return result;
}

std::vector<TPoint> TCustomLastBild::ScaleSchnittkraefte() const
{
    const int ox = GetOffsetX(), oy = GetOffsetY();
    const int W = Breite, H = Hoehe;
    const double vmin = MinWert(), vmax = MaxWert();
    const double range = vmax - vmin;
    std::vector<TPoint> result;
    if (Lastbildrichtung == 0) {
        if (std::fabs(range) <= Eps)
            return {TPoint{ox, oy}, TPoint{W - ox, oy}};
        // The zero line. Positive values are drawn downward: with H = 5000, a margin of 400 and
        // values from -1 to 3, the maximum lies at 400, the zero line at 3550 and the minimum at
        // 4600.
        const int y0 = Nearest((H - 2 * oy) * vmax / range + oy);
        result.push_back(TPoint{ox, y0});
        for (const t_Double_Point& p : Kurve)
            result.push_back(
                TPoint{Nearest((W - 2 * ox) * Anteil(p.X) + ox), Nearest((H - 2 * oy) * (vmax - p.Y) / range + oy)});
        result.push_back(TPoint{W - ox, y0});
    } else {
        if (std::fabs(range) <= Eps)
            return {TPoint{ox, H - oy}, TPoint{ox, oy}};
        // The same scaling turned by a quarter: positive values go to the left, and the member
        // runs from the top at H - oy down to oy.
        const int x0 = Nearest((W - 2 * ox) * vmax / range + ox);
        result.push_back(TPoint{x0, H - oy});
        for (const t_Double_Point& p : Kurve)
            result.push_back(
                TPoint{Nearest((W - 2 * ox) * (vmax - p.Y) / range + ox), Nearest((H - 2 * oy) * (1 - Anteil(p.X)) + oy)});
        result.push_back(TPoint{x0, oy});
    }
    return result;
}

std::unique_ptr<TMetafile> TCustomLastBild::CreateMetafile(std::uint8_t NewArt)
{
    // Must come first, because the margins depend on Art and the painters read the curve or
    // polygon prepared here.
    SetArt(NewArt);
    auto picture = std::make_unique<TMetafile>(Breite, Hoehe);
    if (Art == ArtSystem)
        PaintSystem(picture->Canvas());
    else if (Art != ArtKeine)
        PaintSchnittkraefte(picture->Canvas());
    return picture;
}

void TCustomLastBild::PaintSystem(TCanvas& Canvas)
{
    const int S = Symbolgroesse;
    Canvas.Pen = TPen{clBlack, 20, TPenStyle::psSolid};
    Canvas.Brush = TBrush{clSilver, TBrushStyle::bsSolid};
    const std::vector<TPoint> pts = ScaleStreckenlast();
    Canvas.Polygon(pts);
    const TPoint P0 = pts.front(), Pn = pts.back();
    int off = 0;
    if (Lastbildrichtung == 0) {
        Canvas.Brush.Color = clGray;
        // The bar takes S/2 below the load line, so supports and dimension are moved down by the
        // same amount to meet its underside.
        off = S / 2;
        Canvas.Rectangle(P0.X, P0.Y, Pn.X, P0.Y - off);
    }
    Paintauflager(Canvas, TPoint{P0.X, P0.Y - off}, TPoint{Pn.X, Pn.Y - off});
    // The gap of 2 S clears the hinge symbols, which with their hatching reach 1.5 S below the
    // bar.
    if (Lastbildrichtung == 0)
        PaintBemassung(Canvas, 0, TPoint{P0.X, P0.Y - off - 2 * S}, TPoint{Pn.X, Pn.Y - off - 2 * S});
    else
        PaintBemassung(Canvas, 3, TPoint{P0.X + S / 2, P0.Y}, TPoint{Pn.X + S / 2, Pn.Y});
    PaintEinzellasten(Canvas);
}

void TCustomLastBild::Paintauflager(TCanvas& Canvas, TPoint A, TPoint B)
{
    const int S = Symbolgroesse;
    Canvas.Pen = TPen{clBlack, 40, TPenStyle::psSolid};
    Canvas.Brush.Style = TBrushStyle::bsClear;
    // A and B stand for position 0 and position Laenge; each support is placed between them in
    // proportion.
    for (const t_Lager& lager : Auflager) {
        const double t = Anteil(lager.Position);
        const int x = Nearest(A.X + (B.X - A.X) * t);
        const int y = Nearest(A.Y + (B.Y - A.Y) * t);
        if (lager.Art == 0) {
            enum { Unten, Oben, Links } lage = Unten;
            // A beam's hinge is always drawn from below. On a post the symbol depends on the
            // place: above the upper end, below the lower end, and to the left anywhere between.
            if (Lastbildrichtung != 0) {
                if (std::fabs(lager.Position) <= Eps)
                    lage = Oben;
                else if (std::fabs(lager.Position - Laenge) <= Eps)
                    lage = Unten;
                else
                    lage = Links;
            }
            switch (lage) {
            case Unten:
                Canvas.Polygon({TPoint{x, y}, TPoint{x - S / 2, y - S}, TPoint{x + S / 2, y - S}});
                Linie(Canvas, x - S, y - S, x + S, y - S);
                Schraffur(Canvas, x - S, y - S, x + S, y - 3 * S / 2);
                break;
            case Oben:
                Canvas.Polygon({TPoint{x, y}, TPoint{x - S / 2, y + S}, TPoint{x + S / 2, y + S}});
                Linie(Canvas, x - S, y + S, x + S, y + S);
                Schraffur(Canvas, x - S, y + S, x + S, y + 3 * S / 2);
                break;
            case Links:
                Canvas.Polygon({TPoint{x, y}, TPoint{x - S, y - S / 2}, TPoint{x - S, y + S / 2}});
                Linie(Canvas, x - S, y - S, x - S, y + S);
                Schraffur(Canvas, x - 3 * S / 2, y - S, x - S, y + S);
                break;
            }
        } else if (lager.Art == 1) {
            Linie(Canvas, x, y - S, x, y + S);
            Schraffur(Canvas, x - S, y - S, x, y + S);
        } else {
            throw EKolvanti("Es können im Moment nur Gelenkige Auflager gezeichnet werden.");
        }
    }
}

void TCustomLastBild::PaintBemassung(TCanvas& Canvas, int Typ, TPoint P1, TPoint P2)
{
    int dx = 0, dy = 0;
    switch (Typ) {
    case 0: dy = -1; break;
    case 1: dy = 1; break;
    case 2: dx = -1; break;
    case 3: dx = 1; break;
    default: throw EKolvanti("Masstyp in PaintBemassung noch nicht hinterlegt");
    }
    const int S = Symbolgroesse;
    // The dimension line crosses the extension lines at three quarters of their length, so with S
    // = 400 they run 100 past it.
    const int a = Nearest(0.75 * S);
    Canvas.Pen = TPen{clBlack, 20, TPenStyle::psSolid};
    Linie(Canvas, P1.X, P1.Y, P1.X + dx * S, P1.Y + dy * S);
    Linie(Canvas, P2.X, P2.Y, P2.X + dx * S, P2.Y + dy * S);
    const TPoint D1{P1.X + dx * a, P1.Y + dy * a}, D2{P2.X + dx * a, P2.Y + dy * a};
    Linie(Canvas, D1.X, D1.Y, D2.X, D2.Y);

    const QString text = QString::number(Nearest(Laenge));
    // Font and alignment are put back because the turned font of a vertical dimension would
    // otherwise stay on the canvas. Escapement counts tenths of a degree, so 2700 makes the text
    // read downward.
    const TFont saved = Canvas.Font;
    const int savedAlign = Canvas.TextAlign;
    Canvas.Font = SymbolFont();
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.TextAlign = TA_CENTER | TA_BOTTOM;
    if (Typ >= 2) {
        Canvas.Font.Name = FontNameNormal.isEmpty() ? QStringLiteral("Arial") : FontNameNormal;
        Canvas.Font.Escapement = 2700;
    }
    Canvas.TextOut(Nearest((D1.X + D2.X) / 2.0), Nearest((D1.Y + D2.Y) / 2.0), text);
    Canvas.Font = saved;
    Canvas.TextAlign = savedAlign;
}

void TCustomLastBild::PaintEinzellasten(TCanvas& Canvas)
{
    const int S = Symbolgroesse;
    double F = 0.0;
    // The largest force sets the scale, and its arrow fills the whole space above y0.
    for (const t_Punktlast& p : Einzellasten)
        F = std::max(F, p.Kraft);
    Canvas.Pen = TPen{clBlack, 40, TPenStyle::psSolid};
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.Font = SymbolFont();
    Canvas.TextAlign = TA_LEFT | TA_TOP;
    // posts show no point loads; loads without a positive force have no scale
    if (Lastbildrichtung != 0 || F <= 0.0)
        return;
    const int ox = GetOffsetX(), oy = GetOffsetY();
    const int W = Breite, H = Hoehe;
    // All arrow tips share this height. With H = 5000 and a margin of 1400 it is 3200; the largest
    // force then reaches up to 5000 and one half as large to 4100.
    const int y0 = Nearest((H - oy) / 2.0 + oy);
    for (std::size_t i = 0; i < Einzellasten.size(); ++i) {
        const t_Punktlast& p = Einzellasten[i];
        const int x = Nearest((W - 2 * ox) * Anteil(p.Position) + ox);
        const int len = Nearest((H - oy) / 2.0 * p.Kraft / F);
        Linie(Canvas, x, y0 + len, x, y0);
        Canvas.MoveTo(x - S / 4, y0 + S / 2);
        Canvas.LineTo(x, y0);
        Canvas.LineTo(x + S / 4, y0 + S / 2);
        // The number is the load's place in the list, counted from 1. Using at least S for the
        // height keeps it from sinking below the tip of a short arrow.
        Canvas.TextOut(x + 50, y0 + std::max(len, S), QString::number(i + 1));
    }
}

void TCustomLastBild::PaintSchnittkraefte(TCanvas& Canvas)
{
    const int S = Symbolgroesse;
    Canvas.Pen = TPen{clBlack, 20, TPenStyle::psSolid};
    Canvas.Brush = TBrush{clGray, TBrushStyle::bsVertical};
    const std::vector<TPoint> pts = ScaleSchnittkraefte();
    Canvas.Polygon(pts);
    // The outline closes along the zero line between its first and last point; that line is drawn
    // again, thicker, as the member itself.
    Canvas.Pen.Width = 50;
    Linie(Canvas, pts.front().X, pts.front().Y, pts.back().X, pts.back().Y);
    Canvas.Font = SymbolFont();
    Canvas.TextAlign = TA_LEFT | TA_TOP;
    // labels stand on their own white cell, as opaque text does, so that the
    // hatching never runs through them
    Canvas.Brush = TBrush{clWhite, TBrushStyle::bsSolid};

    const auto label = [&](int index, int dy) {
        // Index -1 means that the curve has no value on that side of zero. Point i of the curve is
        // pts[i + 1], since the base line's start comes first.
        if (index < 0 || std::size_t(index) + 1 >= pts.size())
            return;
        const double v = Kurve[std::size_t(index)].Y;
        if (!std::isfinite(v) || std::fabs(v) <= Eps)
            return;
        const QString text = FloatToStrFixed(v, 2, SystemDecimalSeparator());
        const TPoint p = pts[std::size_t(index) + 1];
        // Keeps the text within the picture's width: a label at the right end is pushed left until
        // it fits.
        const int x = std::min(std::max(0, p.X), Breite - Canvas.TextWidth(text));
        Canvas.TextOut(x, p.Y + dy, text);
    };
    // a flat curve has only its base line: no point carries a label
    if (pts.size() == Kurve.size() + 2) {
        // The smallest value lies at the upper edge of a beam's curve and the largest at the lower
        // edge, so raising the first label by S puts both outside the curve.
        label(IndexMinWert(), S);
        label(IndexMaxWert(), 0);
    }
}

// --- the three sources ------------------------------------------------------------

TLastbildTraeger::TLastbildTraeger(const t_Traeger& Traeger)
{
    Lastbildrichtung = 0;
    Laenge = Traeger.Laenge;
    Einzellasten = Traeger.Punktlasten;
    Streckenlasten = Traeger.Streckenlasten;
    Auflager = Traeger.Lager;
    // Values from 2 up mark a free end. They must stay out of Auflager, because Paintauflager
    // raises for any kind other than 0 and 1.
    if (Traeger.Auflager1 < 2)
        Auflager.push_back(t_Lager{Traeger.Auflager1, 0.0});
    if (Traeger.Auflager2 < 2)
        Auflager.push_back(t_Lager{Traeger.Auflager2, Traeger.Laenge});
    Ergebnis = Traeger.Ergebnis;
}

TLastbildStiel::TLastbildStiel(const t_Stiel& Stiel)
{
    Lastbildrichtung = 1;
    // The default size is meant for a beam; swapped, a post gets 5000 by 15000. SetHoehe and
    // SetBreite called afterwards set the final size directly, without a swap.
    std::swap(Hoehe, Breite);
    Laenge = Stiel.Laenge;
    // The loads are kept with the data, but neither ScaleStreckenlast nor PaintEinzellasten draws
    // them for a vertical member.
    Einzellasten = Stiel.Punktlasten;
    Streckenlasten = Stiel.Streckenlasten;
    Auflager = Stiel.Lager;
    Ergebnis = Stiel.Ergebnis;
}

TLastbildZw::TLastbildZw(const t_Ergebnis& AErgebnis, double ALaenge)
{
    Lastbildrichtung = 1;
    std::swap(Hoehe, Breite);
    Laenge = ALaenge;
    Auflager.push_back(t_Lager{0, 0.0});
    Ergebnis = AErgebnis;
}
