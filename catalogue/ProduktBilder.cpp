/*
 * Draws the catalogue's product pictures as square JPEG files, built from simple shapes with
 * QPainter. Zeichne prepares a white image, puts a painter on it and hands the picture kind to
 * Zeichner::zeichne, which picks the method that composes the part from shared primitives such as
 * rechteck, ring and gewinde. A picture can be drawn plain or with dimensions; the picture methods
 * request both alike, and only mass and hilfslinie look at the flag. Pen, brush and font live in
 * the painter and carry over from one call to the next, so the order of calls matters. Dateiname
 * gives the matching file name, while SchellenArt and SchraubenArt turn a family number into a
 * picture kind.
 */
#include "catalogue/ProduktBilder.h"

#include "platform/KvError.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace ProduktBilder {

namespace {

// Edge length of the picture in pixels. The picture methods use fixed coordinates laid out for
// 240, so another value crops the drawings or leaves a margin; it does not scale them.
constexpr int Groesse = 240;

const QColor Stahl(150, 158, 166);
const QColor StahlHell(196, 202, 208);
const QColor Kontur(70, 76, 84);
// Colour of the dimension lines and their letters; not to be confused with the flag masse in
// Zeichner, which differs only in its first letter.
const QColor Masse(0, 0, 160);
const QColor Einlage(45, 45, 48);
const QColor Beton(214, 210, 200);

// Holds the painter by reference, so it must not outlive it. Coordinates are pixels with y growing
// downwards. Shapes are filled and opaque, so whatever is drawn later covers what lies beneath;
// the call order in the picture methods is therefore the stacking order.
struct Zeichner {
    QPainter& p;
    bool masse;

    // Replaces the whole pen, including its line style, so a dashed pen has to be set directly on
    // the painter.
    void stift(const QColor& c = Kontur, double w = 1.2) { p.setPen(QPen(c, w)); }
    void fuellung(const QColor& c) { p.setBrush(c); }

    // Takes the upper left corner and resets the pen to the default outline. Callers that want
    // thinner lines on top must call stift again afterwards, as gewinde and schieneSeite do.
    void rechteck(double x, double y, double w, double h, const QColor& c = Stahl)
    {
        stift();
        fuellung(c);
        p.drawRect(QRectF(x, y, w, h));
    }
    // Takes a radius, not a diameter. The disc is filled, so a white one drawn over a part looks
    // like a hole.
    void kreis(double cx, double cy, double r, const QColor& c)
    {
        stift();
        fuellung(c);
        p.drawEllipse(QPointF(cx, cy), r, r);
    }
    // A ring between two radii; `luecke` leaves an opening of that angle
    // (degrees) centred at `mitte` (0 = right, 90 = top).
    void ring(double cx, double cy, double ri, double ra, const QColor& c, double luecke = 0, double mitte = 90)
    {
        QPainterPath pfad;
        const QRectF aussen(cx - ra, cy - ra, 2 * ra, 2 * ra), innen(cx - ri, cy - ri, 2 * ri, 2 * ri);
        // Both ellipses go into one path, whose default odd-even rule leaves the inner one
        // unfilled; whatever was drawn there before stays visible.
        if (luecke <= 0) {
            pfad.addEllipse(aussen);
            pfad.addEllipse(innen);
        } else {
            // Angles run counter-clockwise from the right. With luecke 70 and mitte 90 the outer
            // arc starts at 125 and spans 290, ending at 415, which is 55 degrees; the opening
            // from 55 to 125 is centred at the top.
            const double start = mitte + luecke / 2, span = 360 - luecke;
            // Moves to the start of the arc first; otherwise arcTo would draw a line to it from
            // the origin.
            pfad.arcMoveTo(aussen, start);
            pfad.arcTo(aussen, start, span);
            // Runs back along the inner circle with the opposite sweep. arcTo joins the two arcs
            // with a straight edge at one side of the opening, and closeSubpath adds the edge at
            // the other side.
            pfad.arcTo(innen, start + span, -span);
            pfad.closeSubpath();
        }
        stift();
        fuellung(c);
        p.drawPath(pfad);
    }
    // Centred on cx, cy. The two lines sit a sixth of the width off the centre and split the face
    // into thirds: a width of 18 gives three strips of 6.
    void sechskantSeite(double cx, double cy, double w, double h)
    {
        rechteck(cx - w / 2, cy - h / 2, w, h, StahlHell);
        stift(Kontur, 0.8);
        p.drawLine(QPointF(cx - w / 6, cy - h / 2), QPointF(cx - w / 6, cy + h / 2));
        p.drawLine(QPointF(cx + w / 6, cy - h / 2), QPointF(cx + w / 6, cy + h / 2));
    }
    void sechskant(double cx, double cy, double r, bool loch)
    {
        QPolygonF poly;
        for (int i = 0; i < 6; ++i) {
            // Corners every 60 degrees starting at the right, so the hexagon points left and right
            // and is flat at top and bottom. Its height is about 1.73 times r.
            const double a = std::numbers::pi / 3 * i;
            poly << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        stift();
        fuellung(StahlHell);
        p.drawPolygon(poly);
        if (loch)
            kreis(cx, cy, r * 0.5, Qt::white);
    }
    // A threaded rod between two heights (vertical), with the thread lines.
    void gewinde(double cx, double y1, double y2, double d)
    {
        // Expects y1 above y2, that is y1 smaller than y2.
        rechteck(cx - d / 2, y1, d, y2 - y1, Stahl);
        stift(Kontur, 0.7);
        // Each line rises by 2 to the right. Starting 3 below the top and stopping before y2 - 1
        // keeps the lines inside the rod: from 50 to 190 the first starts at 53 and the last at
        // 185.
        for (double y = y1 + 3; y < y2 - 1; y += 4)
            p.drawLine(QPointF(cx - d / 2, y), QPointF(cx + d / 2, y - 2));
    }
    // The same pattern as gewinde with the axes swapped; x1 must be the left end.
    void gewindeWaagrecht(double x1, double x2, double cy, double d)
    {
        rechteck(x1, cy - d / 2, x2 - x1, d, Stahl);
        stift(Kontur, 0.7);
        for (double x = x1 + 3; x < x2 - 1; x += 4)
            p.drawLine(QPointF(x, cy - d / 2), QPointF(x - 2, cy + d / 2));
    }
    // Fills a rectangle with the ground colour and hatches it at 45 degrees, one line every 8
    // pixels.
    void schraffur(const QRectF& r, const QColor& grund)
    {
        stift(Kontur, 1.0);
        fuellung(grund);
        p.drawRect(r);
        // The clip must end with this method, otherwise later shapes would be cut to the
        // rectangle. The outline is drawn before it, since the clip would take away its outer
        // half.
        p.save();
        p.setClipRect(r);
        stift(Kontur, 0.6);
        // Starts one height left of the rectangle so that the upper left corner is hatched too. In
        // a 240 by 30 area at the origin the first line runs from -30 at the bottom to 0 at the
        // top; the clip cuts off the overhang.
        for (double x = r.left() - r.height(); x < r.right(); x += 8)
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
        p.restore();
    }
    // Draws with the pen that is currently set, so the caller chooses colour and width.
    void pfeil(QPointF a, QPointF b)
    {
        p.drawLine(a, b);
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Guards the division below; with nearly equal points only the line itself is drawn.
        if (len < 1)
            return;
        // d points 6 pixels along the line and q 3 pixels across it, which gives each head its two
        // strokes. On distances below 12 the two heads overlap.
        const QPointF d = (b - a) / len * 6.0;
        const QPointF q(-d.y() / 2, d.x() / 2);
        p.drawLine(a, a + d + q);
        p.drawLine(a, a + d - q);
        p.drawLine(b, b - d + q);
        p.drawLine(b, b - d - q);
    }
    // A dimension line with its letter, drawn only in the dimension picture.
    void mass(QPointF a, QPointF b, const QString& text, QPointF textVersatz = {0, -8})
    {
        if (!masse)
            return;
        // textVersatz moves the letter from the middle of the line. For a line from (38, 30) to
        // (38, 180) with offset (-10, 0) the text is centred at (28, 105).
        p.setBrush(Qt::NoBrush);
        stift(Masse, 1.2);
        pfeil(a, b);
        QFont f = p.font();
        // A size in pixels keeps the letters the same regardless of the image's resolution
        // setting.
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        const QPointF m = (a + b) / 2 + textVersatz;
        p.drawText(QRectF(m.x() - 30, m.y() - 9, 60, 18), Qt::AlignCenter, text);
    }
    // Extension line for a dimension. Like mass it does nothing in the plain picture, so callers
    // need no check of their own.
    void hilfslinie(QPointF a, QPointF b)
    {
        if (!masse)
            return;
        stift(Masse, 0.8);
        p.drawLine(a, b);
    }
    // A C-rail cross-section (open at the bottom), outer box at x, y.
    void schienenQuerschnitt(double x, double y, double b, double h, double t)
    {
        // The slot takes half the outer width and is centred: a rail 40 wide gets an opening of 20
        // with 10 left on each side.
        const double nut = b * 0.5;
        QPainterPath aussen;
        aussen.addRect(QRectF(x, y, b, h));
        QPainterPath innen;
        innen.addRect(QRectF(x + t, y + t, b - 2 * t, h - 2 * t));
        innen.addRect(QRectF(x + (b - nut) / 2, y + h - t - 1, nut, t + 2));
        stift();
        fuellung(Stahl);
        p.drawPath(aussen.subtracted(innen));
    }
    // A rail in side view (slot line along it).
    void schieneSeite(double x, double y, double l, double h)
    {
        rechteck(x, y, l, h, Stahl);
        stift(Kontur, 0.8);
        p.drawLine(QPointF(x, y + h - 4), QPointF(x + l, y + h - 4));
    }

    // --- clamps ---------------------------------------------------------------
    void schellenring(double cx, double cy, double ri, double band, const QColor& farbe, double einlage,
                      const QColor& einlageFarbe, bool laschenLinks = true, bool laschenRechts = true)
    {
        // The layers grow outwards from the inner radius. With ri 46, einlage 6 and band 6 the
        // liner fills 46 to 52 and the band 52 to 58. Nothing is drawn inside ri.
        if (einlage > 0)
            ring(cx, cy, ri, ri + einlage, einlageFarbe);
        const double r1 = ri + einlage, r2 = r1 + band;
        ring(cx, cy, r1, r2, farbe);
        // Each lug is 20 wide and starts 2 pixels inside the band so that no gap shows. Its screw
        // stands on the middle of the lug and sticks out 10 above and below.
        const double lw = 20, lh = band + 4;
        if (laschenRechts) {
            rechteck(cx + r2 - 2, cy - lh / 2, lw, lh, farbe);
            gewinde(cx + r2 + lw / 2 - 2, cy - lh / 2 - 10, cy + lh / 2 + 10, 5);
        }
        if (laschenLinks) {
            rechteck(cx - r2 - lw + 2, cy - lh / 2, lw, lh, farbe);
            gewinde(cx - r2 - lw / 2 + 2, cy - lh / 2 - 10, cy + lh / 2 + 10, 5);
        }
        // the welded nut for the threaded pin on top
        rechteck(cx - 9, cy - r2 - 12, 18, 13, StahlHell);
    }
    // The starting values describe the lined clamp; each case changes only what differs from it. A
    // larger band or liner comes with a smaller ri, which keeps the outer radius between 52 and 58
    // so the picture still fits.
    void schelle(TBildArt art)
    {
        const double cx = 120, cy = 135;
        double ri = 46, band = 6, einlage = 6;
        QColor farbe = Stahl, einl = Einlage;
        bool links = true, rechts = true;
        switch (art) {
        case TBildArt::SchelleOhne: einlage = 0; break;
        case TBildArt::SchelleSchwer: band = 11; einlage = 0; ri = 44; break;
        case TBildArt::SchelleKaelte: einlage = 16; ri = 34; einl = QColor(228, 200, 120); break;
        case TBildArt::SchelleGelenk: links = false; break;
        case TBildArt::Sprinklerschelle: einlage = 0; farbe = QColor(196, 70, 60); break;
        default: break;
        }
        schellenring(cx, cy, ri, band, farbe, einlage, einl, links, rechts);
        // Must be the same sum that schellenring forms for its outer radius. The rod ends at cy -
        // ra - 12, exactly the top of the nut drawn there; for the lined clamp it runs from 37 to
        // 65.
        const double ra = ri + einlage + band;
        if (art == TBildArt::SchelleGelenk)
            kreis(cx - ra + 1, cy, 7, StahlHell);
        gewinde(cx, cy - ra - 40, cy - ra - 12, 9);
        mass(QPointF(cx - ri, cy), QPointF(cx + ri, cy), QStringLiteral("D"));
        mass(QPointF(cx + 22, cy - ra - 36), QPointF(cx + 22, cy - ra - 14), QStringLiteral("A 1"), {18, 0});
        if (rechts)
            mass(QPointF(cx + ra + 26, cy - 20), QPointF(cx + ra + 26, cy + 20), QStringLiteral("V"), {10, 0});
        hilfslinie(QPointF(cx - ra, cy + ra + 4), QPointF(cx - ra, cy + ra + 22));
        hilfslinie(QPointF(cx + ra, cy + ra + 4), QPointF(cx + ra, cy + ra + 22));
        mass(QPointF(cx - ra, cy + ra + 16), QPointF(cx + ra, cy + ra + 16), QStringLiteral("B"), {0, 10});
    }
    // The ring is open by 70 degrees at the top. Its lower edge at cy + 54 reaches 4 pixels into
    // the foot, which starts at cy + 50, so the two look like one piece.
    void kunststoffschelle()
    {
        const double cx = 120, cy = 110;
        const QColor kunststoff(205, 205, 196);
        ring(cx, cy, 42, 54, kunststoff, 70, 90);
        rechteck(cx - 40, cy + 50, 80, 16, kunststoff);
        gewinde(cx, cy + 56, cy + 100, 8);
        mass(QPointF(cx - 42, cy), QPointF(cx + 42, cy), QStringLiteral("D"));
        mass(QPointF(cx + 20, cy + 72), QPointF(cx + 20, cy + 100), QStringLiteral("A 1"), {18, 0});
    }
    void gleitschelle()
    {
        const double cx = 120, cy = 92;
        schellenring(cx, cy, 36, 6, Stahl, 0, Einlage);
        // the clamp stands on a sliding shoe on the rail
        gewinde(cx, cy + 48, cy + 76, 9);
        // The heights build on each other: the rod ends at cy + 76, the plate adds 10, the light
        // layer 6, and the rail starts at cy + 92. Changing one thickness means moving everything
        // below it.
        rechteck(cx - 34, cy + 76, 68, 10, StahlHell);
        rechteck(cx - 44, cy + 86, 88, 6, QColor(235, 235, 235));
        schieneSeite(20, cy + 92, 200, 30);
        mass(QPointF(cx - 36, cy), QPointF(cx + 36, cy), QStringLiteral("D"));
    }
    void rohrlager()
    {
        const double cx = 120, cy = 92;
        ring(cx, cy, 38, 46, QColor(120, 120, 120));
        rechteck(cx - 50, cy + 46, 10, 58, Stahl);
        rechteck(cx + 40, cy + 46, 10, 58, Stahl);
        // The roller's top is at cy + 62 - 16 = cy + 46, the outer radius of the pipe, so the two
        // just touch.
        kreis(cx, cy + 62, 16, StahlHell);
        kreis(cx, cy + 62, 4, Stahl);
        rechteck(cx - 70, cy + 104, 140, 10, Stahl);
        // D spans the outer diameter of the ring here, whereas schelle measures the inner one.
        mass(QPointF(cx - 46, cy), QPointF(cx + 46, cy), QStringLiteral("D"));
    }
    void buegelschelle()
    {
        const double cx = 120, cy = 96, r = 40;
        ring(cx, cy, r - 22, r - 20, QColor(235, 235, 235));
        kreis(cx, cy, r - 4, QColor(190, 190, 190));
        QPainterPath bogen;
        bogen.arcMoveTo(QRectF(cx - r - 4, cy - r - 4, 2 * r + 8, 2 * r + 8), 0);
        bogen.arcTo(QRectF(cx - r - 4, cy - r - 4, 2 * r + 8, 2 * r + 8), 0, 180);
        // Without this the brush left by the pipe would fill the open arc and cover the upper half
        // of the pipe.
        p.setBrush(Qt::NoBrush);
        // The same path is stroked twice, 8 wide in the outline colour and then 6 wide in steel,
        // which leaves a 1 pixel outline on both sides.
        stift(Kontur, 8);
        p.drawPath(bogen);
        stift(Stahl, 6);
        p.drawPath(bogen);
        gewinde(cx - r, cy, cy + 76, 8);
        gewinde(cx + r, cy, cy + 76, 8);
        // Drawn after the threaded legs, so it hides them where they pass behind the rail; the
        // nuts then sit just below it.
        schieneSeite(30, cy + r + 2, 180, 26);
        sechskantSeite(cx - r, cy + r + 34, 18, 9);
        sechskantSeite(cx + r, cy + r + 34, 18, 9);
        mass(QPointF(cx - r + 4, cy), QPointF(cx + r - 4, cy), QStringLiteral("D"));
    }
    void spannbuegel()
    {
        const double cx = 120, cy = 110, r = 42;
        kreis(cx, cy, r, QColor(190, 190, 190));
        QPainterPath band;
        band.moveTo(cx - r - 34, cy + r);
        band.lineTo(cx - r - 3, cy + r);
        band.lineTo(cx - r - 3, cy);
        // The negative sweep leads from the left over the top to the right; a positive one would
        // go round the bottom.
        band.arcTo(QRectF(cx - r - 3, cy - r - 3, 2 * r + 6, 2 * r + 6), 180, -180);
        band.lineTo(cx + r + 3, cy + r);
        band.lineTo(cx + r + 34, cy + r);
        p.setBrush(Qt::NoBrush);
        stift(Kontur, 6);
        p.drawPath(band);
        stift(Stahl, 4);
        p.drawPath(band);
        // The band's outer stroke is 6 wide around cy + r, so its lower edge lies at cy + r + 3,
        // where the rail begins.
        schieneSeite(20, cy + r + 3, 200, 26);
        mass(QPointF(cx - r, cy), QPointF(cx + r, cy), QStringLiteral("D"));
    }
    void doppelschelle()
    {
        const double cy = 130, ri = 26;
        ring(70, cy, ri, ri + 5, Einlage);
        ring(70, cy, ri + 5, ri + 11, Stahl);
        ring(170, cy, ri, ri + 5, Einlage);
        ring(170, cy, ri + 5, ri + 11, Stahl);
        // Bridges the two rings, whose outer radius is 37. It runs from 105 to 135 while the rings
        // end at 107 and begin at 133, so it overlaps each by 2.
        rechteck(70 + ri + 9, cy - 6, 170 - 70 - 2 * ri - 18, 12, Stahl);
        rechteck(111, cy - 28, 18, 16, StahlHell);
        gewinde(120, cy - 70, cy - 28, 9);
        mass(QPointF(70 - ri, cy), QPointF(70 + ri, cy), QStringLiteral("D"));
    }
    // Has no dimensions, so the picture looks the same with and without the flag.
    void montageSchelle()
    {
        // rail under the ceiling, channel nut, pin, clamp with the pipe
        schraffur(QRectF(0, 0, Groesse, 18), Beton);
        rechteck(30, 18, 12, 26, Stahl);
        rechteck(198, 18, 12, 26, Stahl);
        schieneSeite(10, 44, 220, 28);
        rechteck(108, 60, 24, 8, StahlHell);
        gewinde(120, 72, 110, 9);
        schellenring(120, 168, 40, 6, Stahl, 6, Einlage);
        // The pipe comes last and fills the clamp's inner radius of 40 exactly; the white disc of
        // 36 leaves a wall of 4.
        kreis(120, 168, 40, QColor(176, 118, 80));
        kreis(120, 168, 36, Qt::white);
    }

    // --- rails, angles and plates ----------------------------------------------
    void winkel()
    {
        QPainterPath l;
        l.moveTo(60, 30);
        l.lineTo(76, 30);
        l.lineTo(76, 164);
        l.lineTo(200, 164);
        l.lineTo(200, 180);
        l.lineTo(60, 180);
        l.closeSubpath();
        stift();
        fuellung(Stahl);
        p.drawPath(l);
        // The brace fills the inner corner between the two 16 thick legs and uses the pen still
        // set from the profile.
        QPolygonF steife{QPointF(76, 110), QPointF(76, 164), QPointF(130, 164)};
        fuellung(StahlHell);
        p.drawPolygon(steife);
        stift(Kontur, 0.8);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(60, 60), QPointF(76, 60));
        p.drawLine(QPointF(60, 70), QPointF(76, 70));
        p.drawLine(QPointF(160, 164), QPointF(160, 180));
        p.drawLine(QPointF(170, 164), QPointF(170, 180));
        // Extension lines start 4 pixels off the part and run past the dimension line: the lower
        // edge is at 180, the lines for b go from 184 to 210 and the arrow lies at 202.
        hilfslinie(QPointF(56, 30), QPointF(30, 30));
        hilfslinie(QPointF(56, 180), QPointF(30, 180));
        mass(QPointF(38, 30), QPointF(38, 180), QStringLiteral("h"), {-10, 0});
        hilfslinie(QPointF(200, 184), QPointF(200, 210));
        hilfslinie(QPointF(60, 184), QPointF(60, 210));
        mass(QPointF(60, 202), QPointF(200, 202), QStringLiteral("b"), {0, 12});
        mass(QPointF(206, 164), QPointF(206, 180), QStringLiteral("s"), {12, 0});
    }
    void flachverbinder()
    {
        rechteck(20, 96, 200, 48, Stahl);
        for (double x : {50.0, 95.0, 145.0, 190.0})
            kreis(x, 120, 7, Qt::white);
        hilfslinie(QPointF(20, 148), QPointF(20, 176));
        hilfslinie(QPointF(220, 148), QPointF(220, 176));
        mass(QPointF(20, 168), QPointF(220, 168), QStringLiteral("L"), {0, 12});
        // The letter goes to the left of the line, because only 12 pixels remain to the right edge
        // of the picture.
        mass(QPointF(228, 96), QPointF(228, 144), QStringLiteral("b"), {-10, 0});
    }
    void fussplatte()
    {
        rechteck(40, 170, 160, 14, Stahl);
        // The rail ends at 170, the top of the plate. The two gussets start at its sides, 100 and
        // 140, and mirror each other about x = 120.
        schienenQuerschnitt(100, 40, 40, 130, 4);
        QPolygonF links{QPointF(100, 170), QPointF(100, 120), QPointF(70, 170)};
        QPolygonF rechts{QPointF(140, 170), QPointF(140, 120), QPointF(170, 170)};
        stift();
        fuellung(StahlHell);
        p.drawPolygon(links);
        p.drawPolygon(rechts);
        stift(Kontur, 0.8);
        p.drawLine(QPointF(54, 170), QPointF(54, 184));
        p.drawLine(QPointF(186, 170), QPointF(186, 184));
        hilfslinie(QPointF(40, 188), QPointF(40, 214));
        hilfslinie(QPointF(200, 188), QPointF(200, 214));
        mass(QPointF(40, 206), QPointF(200, 206), QStringLiteral("b"), {0, 12});
        mass(QPointF(208, 170), QPointF(208, 184), QStringLiteral("s"), {12, 0});
    }
    void deckenanschluss()
    {
        schraffur(QRectF(0, 0, Groesse, 30), Beton);
        rechteck(60, 30, 120, 10, Stahl);
        rechteck(90, 40, 8, 100, Stahl);
        rechteck(142, 40, 8, 100, Stahl);
        // The rail is 44 wide and fits exactly between the side plates, whose inner faces are at
        // 98 and 142.
        schienenQuerschnitt(98, 100, 44, 44, 4);
        gewinde(120, 12, 30, 8);
        gewinde(74, 12, 30, 8);
        gewinde(166, 12, 30, 8);
        mass(QPointF(60, 56), QPointF(180, 56), QStringLiteral("b"), {0, -8});
        mass(QPointF(196, 30), QPointF(196, 144), QStringLiteral("h"), {12, 0});
    }

    // --- screws and small parts -----------------------------------------------
    void hammerkopf()
    {
        rechteck(70, 170, 100, 18, Stahl);          // hammer head
        gewinde(120, 60, 170, 14);
        sechskantSeite(120, 84, 40, 16);
        rechteck(94, 92, 52, 5, StahlHell);         // washer
        // L1 includes the head and runs from 60 to 188, while L2 covers only the threaded part
        // down to 170.
        mass(QPointF(190, 60), QPointF(190, 188), QStringLiteral("L1"), {16, 0});
        mass(QPointF(50, 60), QPointF(50, 170), QStringLiteral("L2"), {-16, 0});
    }
    void gleitmutter()
    {
        schienenQuerschnitt(70, 120, 100, 90, 6);
        rechteck(76, 96, 88, 24, StahlHell);
        rechteck(60, 90, 120, 6, QColor(235, 235, 235));
        // Drawn last, so the rod covers the middle of the light strip between 90 and 96.
        gewinde(120, 40, 96, 12);
        mass(QPointF(60, 70), QPointF(180, 70), QStringLiteral("L1"), {0, -8});
    }
    void schienenmutter()
    {
        schienenQuerschnitt(60, 40, 120, 110, 7);
        rechteck(80, 56, 80, 22, StahlHell);
        stift(Kontur, 1.0);
        p.setBrush(Qt::NoBrush);
        QPolygonF feder;
        // Zigzag of nine points: even ones at x = 112, odd ones at 128, stepping 7 down from the
        // nut's lower edge at 78 to 134.
        for (int i = 0; i <= 8; ++i)
            feder << QPointF(120 + (i % 2 ? 8 : -8), 78 + i * 7);
        p.drawPolyline(feder);
        gewinde(120, 150, 206, 12);
        mass(QPointF(190, 56), QPointF(190, 78), QStringLiteral("s"), {14, 0});
    }
    void sechskantschraube()
    {
        sechskantSeite(50, 120, 20, 44);
        gewindeWaagrecht(60, 200, 120, 22);
        sechskantSeite(170, 120, 18, 40);
        // Measures the shaft from the underside of the head at 60 to the tip at 200; the head is
        // not included.
        mass(QPointF(60, 160), QPointF(200, 160), QStringLiteral("L1"), {0, 12});
    }
    void klaue()
    {
        schienenQuerschnitt(80, 120, 80, 80, 6);
        // A U open at the bottom. The legs leave 78 to 162 free, so the 80 wide rail has 2 pixels
        // of play on each side.
        QPainterPath k;
        k.moveTo(64, 100);
        k.lineTo(176, 100);
        k.lineTo(176, 150);
        k.lineTo(162, 150);
        k.lineTo(162, 112);
        k.lineTo(78, 112);
        k.lineTo(78, 150);
        k.lineTo(64, 150);
        k.closeSubpath();
        stift();
        fuellung(StahlHell);
        p.drawPath(k);
        gewinde(120, 30, 100, 12);
        sechskantSeite(120, 92, 34, 12);
        mass(QPointF(196, 100), QPointF(196, 150), QStringLiteral("L2"), {14, 0});
        // The offset of 40 moves the letter to x = 160, clear of the rod and nut in the middle.
        mass(QPointF(64, 84), QPointF(176, 84), QStringLiteral("L1"), {40, -6});
    }
    void schienenverbinder()
    {
        schieneSeite(10, 110, 108, 36);
        schieneSeite(122, 110, 108, 36);
        // The plate is drawn over both rails and hides the 4 pixel joint between them at x = 120.
        rechteck(60, 100, 120, 56, StahlHell);
        for (double x : {76.0, 104.0, 136.0, 164.0})
            kreis(x, 128, 6, Stahl);
        mass(QPointF(60, 180), QPointF(180, 180), QStringLiteral("L1"), {0, 12});
    }
    void scheibe()
    {
        ring(100, 120, 22, 56, Stahl);
        // Side view of the same washer: its height of 112 equals the outer diameter of the ring at
        // the left.
        rechteck(186, 64, 10, 112, Stahl);
        mass(QPointF(44, 190), QPointF(156, 190), QStringLiteral("L1"), {0, 12});
        mass(QPointF(186, 190), QPointF(196, 190), QStringLiteral("s"), {0, 12});
    }
    // Draws no dimensions, so both variants of this picture are equal; the same holds for mutter
    // and muffe.
    void vierkantscheibe()
    {
        rechteck(60, 60, 120, 120, Stahl);
        kreis(120, 120, 16, Qt::white);
    }
    void mutter()
    {
        sechskant(90, 120, 56, true);
        // The front view with r 56 is about 97 high, so the side view's 96 matches it; change both
        // together.
        sechskantSeite(190, 120, 28, 96);
    }
    void muffe()
    {
        sechskantSeite(120, 120, 150, 50);
        stift(Kontur, 0.7);
        // Dashed lines mark the edges of the bore hidden inside. The pen is set directly because
        // stift can only give solid lines.
        p.setPen(QPen(Kontur, 0.8, Qt::DashLine));
        p.drawLine(QPointF(45, 108), QPointF(195, 108));
        p.drawLine(QPointF(45, 132), QPointF(195, 132));
    }
    // True draws the short, thick stud of 30 by 140, false the long rod of 18 by 220. The
    // parameter has an underscore to keep it apart from the method stift.
    void gewindestange(bool stift_)
    {
        if (stift_) {
            gewinde(120, 50, 190, 30);
            mass(QPointF(170, 50), QPointF(170, 190), QStringLiteral("L"), {12, 0});
            mass(QPointF(105, 36), QPointF(135, 36), QStringLiteral("M"), {0, -8});
        } else {
            gewinde(120, 10, 230, 18);
            mass(QPointF(160, 10), QPointF(160, 230), QStringLiteral("L"), {12, 0});
            mass(QPointF(111, 120), QPointF(129, 120), QStringLiteral("M"), {-22, 0});
        }
    }
    void bolzenanker()
    {
        schraffur(QRectF(0, 120, Groesse, 120), Beton);
        rechteck(60, 104, 120, 16, Stahl);           // fixed part
        // The rod is drawn over the concrete and the fixed part, then clip, nut and washer over
        // the rod. The nut ends at 99, the washer at 104, where the fixed part begins.
        gewinde(120, 50, 210, 14);
        rechteck(110, 186, 20, 24, StahlHell);       // expansion clip
        sechskantSeite(120, 92, 36, 14);
        rechteck(98, 99, 44, 5, StahlHell);
        hilfslinie(QPointF(134, 120), QPointF(200, 120));
        hilfslinie(QPointF(134, 210), QPointF(200, 210));
        // Measured from the concrete surface at 120 to the tip of the rod at 210, without the
        // fixed part above.
        mass(QPointF(190, 120), QPointF(190, 210), QStringLiteral("h ef"), {18, 0});
    }
    void deckenanker()
    {
        schraffur(QRectF(0, 0, Groesse, 110), Beton);
        rechteck(106, 40, 28, 70, StahlHell);
        stift(Kontur, 0.7);
        p.setPen(QPen(Kontur, 0.8, Qt::DashLine));
        p.drawLine(QPointF(113, 60), QPointF(113, 110));
        p.drawLine(QPointF(127, 60), QPointF(127, 110));
        gewinde(120, 60, 230, 14);
        hilfslinie(QPointF(140, 40), QPointF(200, 40));
        hilfslinie(QPointF(140, 110), QPointF(200, 110));
        // Spans the sleeve from 40 to the ceiling's lower face at 110, not the depth of the rod,
        // which begins at 60.
        mass(QPointF(190, 40), QPointF(190, 110), QStringLiteral("h ef"), {18, 0});
    }

    // --- pipes and insulation -------------------------------------------------
    void rohr(const QColor& farbe, double wand)
    {
        const double cx = 110, cy = 120, r = 70;
        ring(cx, cy, r - wand, r, farbe);
        mass(QPointF(cx - r, cy), QPointF(cx + r, cy), QStringLiteral("D"));
        mass(QPointF(cx + r - wand, cy + 30), QPointF(cx + r, cy + 30), QStringLiteral("s"), {18, 0});
    }
    void daemmung(const QColor& farbe, const QColor& aussen)
    {
        const double cx = 110, cy = 120;
        ring(cx, cy, 34, 40, QColor(160, 160, 160));
        ring(cx, cy, 40, 80, farbe);
        // An invalid colour means no outer jacket; a valid one adds a ring of 3 pixels around the
        // insulation.
        if (aussen.isValid())
            ring(cx, cy, 80, 83, aussen);
        mass(QPointF(cx - 40, cy), QPointF(cx + 40, cy), QStringLiteral("d"));
        mass(QPointF(cx + 40, cy + 50), QPointF(cx + 80, cy + 50), QStringLiteral("s"), {0, 12});
    }

    // There is no default branch, so compilers can warn when a new picture kind has no case. Such
    // a kind would leave the picture white.
    void zeichne(TBildArt art)
    {
        switch (art) {
        case TBildArt::Schelle:
        case TBildArt::SchelleOhne:
        case TBildArt::SchelleSchwer:
        case TBildArt::SchelleGelenk:
        case TBildArt::SchelleKaelte:
        case TBildArt::Sprinklerschelle: schelle(art); break;
        case TBildArt::SchelleKunststoff: kunststoffschelle(); break;
        case TBildArt::SchelleGleit: gleitschelle(); break;
        case TBildArt::Rohrlager: rohrlager(); break;
        case TBildArt::Buegelschelle: buegelschelle(); break;
        case TBildArt::Spannbuegel: spannbuegel(); break;
        case TBildArt::Doppelschelle: doppelschelle(); break;
        case TBildArt::Winkel: winkel(); break;
        case TBildArt::Flachverbinder: flachverbinder(); break;
        case TBildArt::Fussplatte: fussplatte(); break;
        case TBildArt::Deckenanschluss: deckenanschluss(); break;
        case TBildArt::Hammerkopf: hammerkopf(); break;
        case TBildArt::Gleitmutter: gleitmutter(); break;
        case TBildArt::Schienenmutter: schienenmutter(); break;
        case TBildArt::Sechskantschraube: sechskantschraube(); break;
        case TBildArt::Klaue: klaue(); break;
        case TBildArt::Schienenverbinder: schienenverbinder(); break;
        case TBildArt::Scheibe: scheibe(); break;
        case TBildArt::Vierkantscheibe: vierkantscheibe(); break;
        case TBildArt::Mutter: mutter(); break;
        case TBildArt::Muffe: muffe(); break;
        case TBildArt::Gewindestange: gewindestange(false); break;
        case TBildArt::Gewindestift: gewindestange(true); break;
        case TBildArt::Bolzenanker: bolzenanker(); break;
        case TBildArt::Deckenanker: deckenanker(); break;
        case TBildArt::DaemmungMineral: daemmung(QColor(226, 204, 122), QColor(205, 208, 212)); break;
        case TBildArt::DaemmungElastomer: daemmung(QColor(48, 48, 52), QColor()); break;
        case TBildArt::DaemmungPE: daemmung(QColor(196, 200, 206), QColor()); break;
        case TBildArt::RohrStahl: rohr(Stahl, 8); break;
        case TBildArt::RohrKupfer: rohr(QColor(190, 116, 70), 5); break;
        case TBildArt::RohrKunststoff: rohr(QColor(120, 160, 120), 14); break;
        case TBildArt::MontageSchelle: montageSchelle(); break;
        }
    }
};

// Stems of the file names. They must stay distinct, or two kinds would share one file, and plain
// Latin-1, since Dateiname converts them that way. Some differ from the enumerator, for example
// Gleitmutter gives Gleitelement.
const char* Name(TBildArt art)
{
    switch (art) {
    case TBildArt::Schelle: return "Schelle_Einlage";
    case TBildArt::SchelleOhne: return "Schelle_ohne";
    case TBildArt::SchelleSchwer: return "Schelle_Schwer";
    case TBildArt::SchelleKunststoff: return "Schelle_Kunststoff";
    case TBildArt::SchelleGelenk: return "Schelle_Gelenk";
    case TBildArt::SchelleKaelte: return "Schelle_Kaelte";
    case TBildArt::SchelleGleit: return "Schelle_Gleit";
    case TBildArt::Rohrlager: return "Rohrlager";
    case TBildArt::Buegelschelle: return "Buegelschelle";
    case TBildArt::Spannbuegel: return "Spannbuegel";
    case TBildArt::Doppelschelle: return "Doppelschelle";
    case TBildArt::Sprinklerschelle: return "Sprinklerschelle";
    case TBildArt::Winkel: return "Winkel";
    case TBildArt::Flachverbinder: return "Flachverbinder";
    case TBildArt::Fussplatte: return "Fussplatte";
    case TBildArt::Deckenanschluss: return "Deckenanschluss";
    case TBildArt::Hammerkopf: return "Hammerkopfschraube";
    case TBildArt::Gleitmutter: return "Gleitelement";
    case TBildArt::Schienenmutter: return "Schienenmutter";
    case TBildArt::Sechskantschraube: return "Sechskantschraube";
    case TBildArt::Klaue: return "Klaue";
    case TBildArt::Schienenverbinder: return "Schienenverbinder";
    case TBildArt::Scheibe: return "Scheibe";
    case TBildArt::Vierkantscheibe: return "Vierkantscheibe";
    case TBildArt::Mutter: return "Mutter";
    case TBildArt::Muffe: return "Muffe";
    case TBildArt::Gewindestange: return "Gewindestange";
    case TBildArt::Gewindestift: return "Gewindestift";
    case TBildArt::Bolzenanker: return "Bolzenanker";
    case TBildArt::Deckenanker: return "Deckenanker";
    case TBildArt::DaemmungMineral: return "Daemmung_Mineralwolle";
    case TBildArt::DaemmungElastomer: return "Daemmung_Elastomer";
    case TBildArt::DaemmungPE: return "Daemmung_PE";
    case TBildArt::RohrStahl: return "Rohr_Stahl";
    case TBildArt::RohrKupfer: return "Rohr_Kupfer";
    case TBildArt::RohrKunststoff: return "Rohr_Kunststoff";
    case TBildArt::MontageSchelle: return "Montage_Schelle";
    }
    return "Bild";
}

} // namespace

// Gives the bare name without a folder: SchelleSchwer with dimensions becomes
// Schelle_Schwer_Mass.jpg, without them Schelle_Schwer.jpg.
QString Dateiname(TBildArt art, bool masse)
{
    return QString::fromLatin1(Name(art)) + (masse ? QStringLiteral("_Mass.jpg") : QStringLiteral(".jpg"));
}

// Writes one picture to the given path and throws EKolvanti if that fails. Drawing the dimension
// letters needs a running QGuiApplication, because Qt's fonts depend on it.
void Zeichne(TBildArt art, bool masse, const QString& datei)
{
    QImage img(Groesse, Groesse, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before anything is
    // drawn.
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved, so that all drawing is
        // finished by then.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        Zeichner z{p, masse};
        z.zeichne(art);
    }
    if (!img.save(datei, "JPG", 90))
        throw EKolvanti((QStringLiteral("Bild nicht schreibbar: ") + datei).toStdString());
}

// Families without a case of their own, such as 17 and 23, get the picture of the lined clamp, so
// the function has a result for any number.
TBildArt SchellenArt(int familie)
{
    switch (familie) {
    case 13: return TBildArt::SchelleOhne;
    case 14: return TBildArt::SchelleSchwer;
    case 15: return TBildArt::SchelleKunststoff;
    case 16: return TBildArt::SchelleGelenk;
    case 18: return TBildArt::SchelleKaelte;
    case 19: return TBildArt::SchelleGleit;
    case 20: return TBildArt::Rohrlager;
    case 21: return TBildArt::Buegelschelle;
    case 22: return TBildArt::Spannbuegel;
    case 24: return TBildArt::Doppelschelle;
    case 25: return TBildArt::Sprinklerschelle;
    default: return TBildArt::Schelle;
    }
}

// Numbers outside 50 to 56 get the hexagon screw, the same picture as family 53.
TBildArt SchraubenArt(int familie)
{
    switch (familie) {
    case 50: return TBildArt::Hammerkopf;
    case 51: return TBildArt::Gleitmutter;
    case 52: return TBildArt::Schienenmutter;
    case 53: return TBildArt::Sechskantschraube;
    case 54: return TBildArt::Klaue;
    case 55: return TBildArt::Schienenverbinder;
    case 56: return TBildArt::Scheibe;
    default: return TBildArt::Sechskantschraube;
    }
}

} // namespace ProduktBilder
