#include "common/MenuBilder.h"

#include "common/HtmlHint.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Groesse = 16;

const QColor Stahl(0x5a, 0x64, 0x6e);
const QColor StahlHell(0xb4, 0xbe, 0xc8);
const QColor Rot(0xc0, 0x10, 0x18);
const QColor Gruen(0x10, 0x90, 0x30);
const QColor Blau(0x20, 0x50, 0xb0);

QImage Leer()
{
    QImage img(Groesse, Groesse, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A rail in cross-section: the C profile of a mounting rail.
void Schiene(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Stahl, 1.2));
    p.setBrush(StahlHell);
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.3, r.top());
    path.lineTo(r.left(), r.top());
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right() - r.width() * 0.3, r.top());
    p.drawPath(path);
}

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
        p.drawLine(QPointF(3, 10), QPointF(3, 15));
        p.drawLine(QPointF(13, 10), QPointF(13, 15));
        break;
    case 296: // pipe clamp around a pipe
        p.setPen(QPen(Stahl, 1.5));
        p.setBrush(QColor(0xe0, 0xe0, 0xe0));
        p.drawEllipse(QPointF(8, 7), 5.5, 5.5);
        p.setBrush(QColor(0x60, 0xa0, 0xe0));
        p.drawEllipse(QPointF(8, 7), 3.5, 3.5);
        p.setPen(QPen(Stahl, 2));
        p.drawLine(QPointF(8, 12.5), QPointF(8, 15));
        break;
    default:
        break;
    }
}

} // namespace

const std::vector<int>& MenuBildIndizes()
{
    static const std::vector<int> indizes = {149, 150, 153, 154, 155, 156, 157, 160, 162, 296};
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
    p.end();
    return img;
}

bool MenuBilderSchreiben(const QString& Folder)
{
    if (!QDir().mkpath(Folder))
        return false;
    bool ok = true;
    for (int index : MenuBildIndizes())
        ok = MenuBild(index).save(HtmlHintImageFile(Folder, index), "PNG") && ok;
    return ok;
}
