/*
 * Draws the small menu pictures with QPainter and writes them as PNG files. MenuBild checks the
 * index against MenuBildIndizes, takes an empty canvas from Leer and lets Zeichnen paint on it;
 * MenuBilderSchreiben repeats this for the whole list and saves each result. The index list and
 * the cases in Zeichnen must be kept in step by hand. Nothing is cached, so each request draws the
 * picture anew.
 */
#include "common/MenuBilder.h"

#include "common/HtmlHint.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

namespace {

// Edge length of the square canvas in pixels. The coordinates in Zeichnen are written for 16 and
// do not scale with this value.
constexpr int Groesse = 16;

const QColor Stahl(0x5a, 0x64, 0x6e);
const QColor StahlHell(0xb4, 0xbe, 0xc8);
const QColor Rot(0xc0, 0x10, 0x18);
const QColor Gruen(0x10, 0x90, 0x30);
const QColor Blau(0x20, 0x50, 0xb0);

QImage Leer()
{
    QImage img(Groesse, Groesse, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before anything is drawn with
    // blending.
    img.fill(Qt::transparent);
    return img;
}

// A rail in cross-section: the C profile of a mounting rail.
void Schiene(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Stahl, 1.2));
    p.setBrush(StahlHell);
    // The path stays open at the top. Filling closes it implicitly, while the pen leaves the gap
    // free: for the rectangle 3, 3, 10, 10 the lips end at x = 6 and x = 10, with 4 pixels between
    // them.
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.3, r.top());
    path.lineTo(r.left(), r.top());
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right() - r.width() * 0.3, r.top());
    p.drawPath(path);
}

// Paints one picture on a painter that has just been opened, so pen and brush start at Qt's
// defaults. Each case sets what it needs and leaves its last pen and brush behind; the painter
// must not be reused for a second picture. Later shapes cover earlier ones, so the order of the
// calls matters. fillRect uses neither pen nor brush and draws no outline.
void Zeichnen(int index, QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 149: // connection to the building: plate with anchors
        p.fillRect(QRectF(1, 1, 14, 3), Stahl);
        p.setPen(QPen(Stahl, 1.5));
        p.drawLine(QPointF(5, 4), QPointF(5, 10));
        p.drawLine(QPointF(11, 4), QPointF(11, 10));
        p.fillRect(QRectF(3, 10, 10, 4), StahlHell);
        p.setPen(QPen(Stahl, 1));
        // No brush has been set in this case, so drawRect adds only the outline and the light fill
        // below it stays visible.
        p.drawRect(QRectF(3, 10, 10, 4));
        break;
    case 150: // connection of two members: angle bracket with bolt
        p.setPen(QPen(Stahl, 1));
        p.setBrush(StahlHell);
        p.drawPolygon(QPolygonF({QPointF(2, 2), QPointF(6, 2), QPointF(6, 10), QPointF(14, 10), QPointF(14, 14),
                                 QPointF(2, 14)}));
        p.setBrush(Blau);
        p.drawEllipse(QPointF(4, 6), 1.5, 1.5);
        p.drawEllipse(QPointF(10, 12), 1.5, 1.5);
        break;
    case 153: // statics of the frame: frame with load arrow
        p.setPen(QPen(Stahl, 1.5));
        p.drawLine(QPointF(3, 2), QPointF(3, 14));
        p.drawLine(QPointF(13, 2), QPointF(13, 14));
        p.drawLine(QPointF(2, 12), QPointF(14, 12));
        // The shaft stops at y = 9, one pixel before the tip at y = 10 where the two strokes of
        // the head meet.
        p.setPen(QPen(Rot, 1.5));
        p.drawLine(QPointF(8, 2), QPointF(8, 9));
        p.drawLine(QPointF(8, 10), QPointF(6, 7));
        p.drawLine(QPointF(8, 10), QPointF(10, 7));
        break;
    case 154: // the fixings: threaded rod with nut
        p.setPen(QPen(Stahl, 2));
        p.drawLine(QPointF(8, 1), QPointF(8, 15));
        p.setPen(QPen(Stahl, 1));
        p.setBrush(StahlHell);
        // Drawn after the rod, so that its fill hides the rod behind the nut.
        p.drawRect(QRectF(5, 9, 6, 3));
        p.fillRect(QRectF(2, 1, 12, 2), Stahl);
        break;
    case 155: // the anchors: anchor in concrete
        p.fillRect(QRectF(1, 1, 14, 6), QColor(0xc8, 0xc0, 0xb0));
        p.setPen(QPen(Stahl, 2));
        p.drawLine(QPointF(8, 2), QPointF(8, 15));
        p.setPen(QPen(Stahl, 1));
        p.drawLine(QPointF(6, 3), QPointF(10, 3));
        p.drawLine(QPointF(6, 5), QPointF(10, 5));
        break;
    case 156: // check failed: red cross
        p.setPen(QPen(Rot, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case 157: // check passed: green tick
        // The round join matters here because the tick is one polyline with a corner; the cross
        // above is made of two separate lines and needs only the round caps.
        p.setPen(QPen(Gruen, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    case 160: // a beam or post: rail in cross-section
        Schiene(p, QRectF(3, 3, 10, 10));
        break;
    case 162: // pipe span: pipe between two supports
        p.setPen(QPen(Stahl, 1));
        p.setBrush(QColor(0x60, 0xa0, 0xe0));
        p.drawRect(QRectF(1, 5, 14, 5));
        p.setPen(QPen(Stahl, 2));
        // The supports start at y = 10, the lower edge of the pipe (5 + 5).
        p.drawLine(QPointF(3, 10), QPointF(3, 15));
        p.drawLine(QPointF(13, 10), QPointF(13, 15));
        break;
    case 296: // pipe clamp around a pipe
        p.setPen(QPen(Stahl, 1.5));
        p.setBrush(QColor(0xe0, 0xe0, 0xe0));
        // The clamp is painted as a full disc and the pipe over it: radii 5.5 and 3.5 leave a ring
        // 2 pixels wide. The stem below starts at 7 + 5.5 = 12.5, the lower edge of the disc.
        p.drawEllipse(QPointF(8, 7), 5.5, 5.5);
        p.setBrush(QColor(0x60, 0xa0, 0xe0));
        p.drawEllipse(QPointF(8, 7), 3.5, 3.5);
        p.setPen(QPen(Stahl, 2));
        p.drawLine(QPointF(8, 12.5), QPointF(8, 15));
        break;
    // --- the pages and the left panel's bars -------------------------------
    case 300: // product catalogue: an open book
        p.setPen(QPen(Blau, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(7.5, 4), QPointF(7.5, 14), QPointF(1, 13)}));
        p.drawPolygon(QPolygonF({QPointF(15, 3), QPointF(8.5, 4), QPointF(8.5, 14), QPointF(15, 13)}));
        p.setPen(QPen(StahlHell, 1));
        // The lines of both pages mirror each other about x = 8 (2.5 and 13.5, 6.5 and 9.5) and
        // drop by 0.5 towards the spine, like the slanted page edges.
        for (double y : {6.5, 8.5, 10.5}) {
            p.drawLine(QPointF(2.5, y), QPointF(6.5, y + 0.5));
            p.drawLine(QPointF(9.5, y + 0.5), QPointF(13.5, y));
        }
        break;
    case 301: // project: a folder
        p.setPen(QPen(QColor(0x9a, 0x70, 0x10), 1));
        p.setBrush(QColor(0xf0, 0xc8, 0x50));
        p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(6, 3), QPointF(7.5, 5), QPointF(15, 5), QPointF(15, 14),
                                 QPointF(1, 14)}));
        // The lighter front goes over the back, leaving only the tab and a strip above y = 7 in
        // the darker colour.
        p.setBrush(QColor(0xf8, 0xdc, 0x80));
        p.drawRect(QRectF(1, 7, 14, 7));
        break;
    case 302: // description: a sheet with lines
        p.setPen(QPen(Stahl, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(10, 1), QPointF(13, 4), QPointF(13, 15), QPointF(3, 15)}));
        p.setPen(QPen(Blau, 1));
        for (double y : {5.5, 8.5, 11.5})
            p.drawLine(QPointF(5, y), QPointF(11, y));
        break;
    case 303: // a route: rail hung from the ceiling on two rods
        p.fillRect(QRectF(1, 1, 14, 2), Stahl);
        p.setPen(QPen(Stahl, 1.3));
        p.drawLine(QPointF(4, 3), QPointF(4, 10));
        p.drawLine(QPointF(12, 3), QPointF(12, 10));
        p.fillRect(QRectF(2, 10, 12, 3), Blau);
        p.setPen(QPen(Stahl, 1));
        p.setBrush(QColor(0x60, 0xa0, 0xe0));
        // The circle reaches down to 7.5 + 2.2 = 9.7, so its outline just meets the rail that
        // begins at y = 10.
        p.drawEllipse(QPointF(8, 7.5), 2.2, 2.2);
        break;
    case 304: // parts list: rows with ticks
        p.setPen(QPen(Stahl, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        for (double y : {4.5, 8.0, 11.5}) {
            // The pen changes twice per row, so it has to be set inside the loop. In the first row
            // the tick runs from (3, 4.5) over (4.2, 5.7) to (6, 3.5).
            p.setPen(QPen(Gruen, 1.3));
            p.drawLine(QPointF(3, y), QPointF(4.2, y + 1.2));
            p.drawLine(QPointF(4.2, y + 1.2), QPointF(6, y - 1));
            p.setPen(QPen(Stahl, 1));
            p.drawLine(QPointF(7.5, y), QPointF(13, y));
        }
        break;
    case 305: // new route: a route with a plus
        // Ceiling and rail are 10 pixels wide here instead of the 14 and 12 of picture 303, which
        // leaves the right side free for the plus centred at (12.5, 11.5).
        p.fillRect(QRectF(1, 1, 10, 2), Stahl);
        p.setPen(QPen(Stahl, 1.3));
        p.drawLine(QPointF(3, 3), QPointF(3, 10));
        p.drawLine(QPointF(9, 3), QPointF(9, 10));
        p.fillRect(QRectF(1, 10, 10, 3), Blau);
        p.setPen(QPen(Gruen, 2));
        p.drawLine(QPointF(12.5, 8), QPointF(12.5, 15));
        p.drawLine(QPointF(9, 11.5), QPointF(16, 11.5));
        break;
    case 306: // open: a folder with an arrow out of it
        p.setPen(QPen(QColor(0x9a, 0x70, 0x10), 1));
        p.setBrush(QColor(0xf0, 0xc8, 0x50));
        p.drawPolygon(QPolygonF({QPointF(1, 6), QPointF(5, 6), QPointF(6.5, 8), QPointF(13, 8), QPointF(13, 15),
                                 QPointF(1, 15)}));
        // The arrow comes after the folder so that its shaft stands in front; both strokes of the
        // head start at the tip (11, 1.5).
        p.setPen(QPen(Gruen, 1.6));
        p.drawLine(QPointF(11, 6), QPointF(11, 1.5));
        p.drawLine(QPointF(11, 1.5), QPointF(8.5, 4));
        p.drawLine(QPointF(11, 1.5), QPointF(13.5, 4));
        break;
    case 307: // save: a disk
        p.setPen(QPen(Blau.darker(130), 1));
        p.setBrush(Blau);
        p.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(12.5, 1.5), QPointF(14.5, 3.5), QPointF(14.5, 14.5),
                                 QPointF(1.5, 14.5)}));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(StahlHell);
        // The lower field ends at 9 + 5.5 = 14.5, flush with the edge of the disk, just as the
        // upper one starts flush at 1.5.
        p.drawRect(QRectF(3.5, 9, 9, 5.5));
        break;
    case 308: // print: a printer with its sheet
        p.setPen(QPen(Stahl, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(StahlHell);
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        // The printed sheet must follow the body: it starts inside it at y = 10.5 and sticks out
        // from 12.5 down to 15.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4.5));
        p.fillRect(QRectF(11.5, 8, 1.5, 1.5), Gruen);
        break;
    case 309: // delete route: a route with a red cross
        p.fillRect(QRectF(1, 1, 10, 2), Stahl);
        p.setPen(QPen(Stahl, 1.3));
        p.drawLine(QPointF(3, 3), QPointF(3, 10));
        p.drawLine(QPointF(9, 3), QPointF(9, 10));
        p.fillRect(QRectF(1, 10, 10, 3), Blau);
        // The cross goes last because it overlaps the right end of the rail between x = 10 and x =
        // 11.
        p.setPen(QPen(Rot, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 9), QPointF(15, 14));
        p.drawLine(QPointF(15, 9), QPointF(10, 14));
        break;
    case 310: // duplicate route: two routes one behind the other
        // The first pass paints the rear route in pale colours; the second, moved by 4 pixels
        // right and down, covers it in full colours. Swapping the two values would put the pale
        // route in front.
        for (double d : {0.0, 4.0}) {
            p.fillRect(QRectF(1 + d, 1 + d, 10, 2), d > 0 ? Stahl : StahlHell);
            p.fillRect(QRectF(1 + d, 8 + d, 10, 3), d > 0 ? Blau : Blau.lighter(160));
            p.setPen(QPen(d > 0 ? Stahl : StahlHell, 1.2));
            p.drawLine(QPointF(3 + d, 3 + d), QPointF(3 + d, 8 + d));
            p.drawLine(QPointF(9 + d, 3 + d), QPointF(9 + d, 8 + d));
        }
        break;
    case 311: // permitted values: a deflected beam with its limit
        p.setPen(QPen(Stahl, 1.5));
        p.drawLine(QPointF(1, 4), QPointF(15, 4));
        p.setPen(QPen(Blau, 1.5));
        {
            // The braces give the path its own scope; without them the later case labels would
            // jump past its initialisation, which C++ does not allow.
            QPainterPath path;
            path.moveTo(1, 4);
            // The control point at y = 14 is not reached: the curve's lowest point is 0.25 * 4 +
            // 0.5 * 14 + 0.25 * 4 = 9, so the beam stays 2.5 pixels above the limit line at 11.5.
            path.quadTo(8, 14, 15, 4);
            p.drawPath(path);
        }
        p.setPen(QPen(Rot, 1, Qt::DashLine));
        p.drawLine(QPointF(1, 11.5), QPointF(15, 11.5));
        break;
    case 312: // help: a blue circle with a question mark (drawn, no font needed)
        p.setPen(Qt::NoPen);
        p.setBrush(Blau);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        {
            QPainterPath frage;
            // Two joined curves form the sign: the first the upper bow, the second the bend down
            // to the stem's end at (8, 9.8). With the round cap the stroke reaches 10.7, and the
            // dot starts at 12.4 - 1.1 = 11.3, so the two stay apart.
            frage.moveTo(5.6, 6.2);
            frage.cubicTo(5.6, 3.0, 10.6, 3.0, 10.4, 6.0);
            frage.cubicTo(10.3, 7.6, 8.0, 7.8, 8.0, 9.8);
            p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(frage);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 12.4), 1.1, 1.1);
        }
        break;
    case 313: // contact: an envelope
        p.setPen(QPen(Stahl, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        // drawPolyline does not fill, so the white brush has no effect and the flap is only a
        // line.
        p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
        break;
    case 314: // approvals: a sealed certificate
        p.setPen(QPen(Stahl, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 11, 10));
        p.setPen(QPen(StahlHell, 1));
        p.drawLine(QPointF(3.5, 4.5), QPointF(10.5, 4.5));
        p.drawLine(QPointF(3.5, 7), QPointF(8, 7));
        p.setPen(QPen(Rot.darker(120), 1));
        p.setBrush(Rot);
        // The seal covers the lower right corner of the sheet; its ribbons begin at y = 14, just
        // inside its lower edge at 14.5.
        p.drawEllipse(QPointF(11.5, 11), 3.5, 3.5);
        p.drawLine(QPointF(10.5, 14), QPointF(9.5, 15.5));
        p.drawLine(QPointF(12.5, 14), QPointF(13.5, 15.5));
        break;
    case 315: // screws: a hexagon bolt
        p.setPen(QPen(Stahl, 1));
        p.setBrush(StahlHell);
        p.drawRect(QRectF(2, 5, 4, 6));
        p.drawRect(QRectF(6, 6.5, 9, 3));
        p.setPen(QPen(Stahl, 0.8));
        // Each thread line spans the shaft's full height, from 6.5 to 9.5, and leans one pixel to
        // the left at the bottom.
        for (double x : {8.0, 10.0, 12.0, 14.0})
            p.drawLine(QPointF(x, 6.5), QPointF(x - 1, 9.5));
        break;
    // An index without a case leaves the canvas transparent. One added only to MenuBildIndizes
    // would therefore give an empty picture rather than a null image.
    default:
        break;
    }
}

} // namespace

const std::vector<int>& MenuBildIndizes()
{
    // Decides which pictures MenuBild delivers and MenuBilderSchreiben writes; a new picture needs
    // an entry here as well as a case in Zeichnen.
    static const std::vector<int> indizes = {149, 150, 153, 154, 155, 156, 157, 160, 162, 296,
                                             300, 301, 302, 303, 304, 305, 306, 307, 308, 309,
                                             310, 311, 312, 313, 314, 315};
    return indizes;
}

QImage MenuBild(int Index)
{
    const auto& i = MenuBildIndizes();
    if (std::find(i.begin(), i.end(), Index) == i.end())
        return QImage();
    QImage img = Leer();
    QPainter p(&img);
    Zeichnen(Index, p);
    // Painting must end before the image is handed over, since a painter may not stay active on a
    // device that is being moved or copied.
    p.end();
    return img;
}

bool MenuBilderSchreiben(const QString& Folder)
{
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(Folder))
        return false;
    bool ok = true;
    // save stands left of && so that one failure does not keep the remaining pictures from being
    // written.
    for (int index : MenuBildIndizes())
        ok = MenuBild(index).save(HtmlHintImageFile(Folder, index), "PNG") && ok;
    return ok;
}
