/*
 * Paints a small flag picture into a QImage and puts a thin grey frame around it. The switch on
 * the language index picks a helper for stripes, an off-centre cross or crossed diagonals; an
 * unknown index keeps the plain white fill. One QPainter is shared throughout, so pen, brush and
 * render hints stay in force until they are set again.
 */
#include "base/LanguageFlags.h"

#include <QPainter>
#include <QPolygonF>

namespace {

void HorizontalStripes(QPainter& p, int w, int h, std::initializer_list<QColor> colours)
{
    const int n = int(colours.size());
    int i = 0;
    for (const QColor& c : colours) {
        // Both edges come from the running index, so each stripe starts where the last one ended
        // and rounding leaves no gap: three stripes in 16 rows cover 0-5, 5-10 and 10-16.
        const int top = h * i / n;
        const int bottom = h * (i + 1) / n;
        p.fillRect(0, top, w, bottom - top, c);
        ++i;
    }
}

void VerticalStripes(QPainter& p, int w, int h, std::initializer_list<QColor> colours)
{
    const int n = int(colours.size());
    int i = 0;
    for (const QColor& c : colours) {
        const int left = w * i / n;
        const int right = w * (i + 1) / n;
        p.fillRect(left, 0, right - left, h, c);
        ++i;
    }
}

void NordicCross(QPainter& p, int w, int h, const QColor& field, const QColor& cross)
{
    p.fillRect(0, 0, w, h, field);
    // At 24 x 16 the bars are about 2.3 pixels thick, the upright one centred near x = 7.8.
    const double t = h / 7.0;
    p.fillRect(QRectF(w * 12.0 / 37.0 - t / 2, 0, t, h), cross);
    p.fillRect(QRectF(0, h / 2.0 - t / 2, w, t), cross);
}

void UnionFlag(QPainter& p, int w, int h)
{
    const QColor blue(0x01, 0x21, 0x69), red(0xC8, 0x10, 0x2E);
    p.fillRect(0, 0, w, h, blue);
    p.setRenderHint(QPainter::Antialiasing);
    // Later strokes cover earlier ones: white diagonals, narrower red ones on them, then the
    // upright cross, white before red.
    p.setPen(QPen(Qt::white, h / 5.0));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(w, 0), QPointF(0, h));
    p.setPen(QPen(red, h / 15.0));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(w, 0), QPointF(0, h));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(w / 2.0 - h / 6.0, 0, h / 3.0, h), Qt::white);
    p.fillRect(QRectF(0, h / 2.0 - h / 6.0, w, h / 3.0), Qt::white);
    p.fillRect(QRectF(w / 2.0 - h / 10.0, 0, h / 5.0, h), red);
    p.fillRect(QRectF(0, h / 2.0 - h / 10.0, w, h / 5.0), red);
}

}  // namespace

QImage LanguageFlag(int languageIndex, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const int w = width, h = height;
    switch (languageIndex) {
    case 0: HorizontalStripes(p, w, h, {QColor(0, 0, 0), QColor(0xDD, 0, 0), QColor(0xFF, 0xCE, 0)}); break;
    case 1: UnionFlag(p, w, h); break;
    case 2: VerticalStripes(p, w, h, {QColor(0, 0x55, 0xA4), Qt::white, QColor(0xEF, 0x41, 0x35)}); break;
    case 3: NordicCross(p, w, h, QColor(0xC8, 0x10, 0x2E), Qt::white); break;
    case 4: HorizontalStripes(p, w, h, {QColor(0xAE, 0x1C, 0x28), Qt::white, QColor(0x21, 0x46, 0x8B)}); break;
    case 5:
        // Yellow is listed twice for a band of double height: of 16 rows, red takes 4, yellow 8
        // and red 4.
        HorizontalStripes(p, w, h, {QColor(0xAA, 0x15, 0x1B), QColor(0xF1, 0xBF, 0), QColor(0xF1, 0xBF, 0),
                                    QColor(0xAA, 0x15, 0x1B)});
        break;
    case 6: VerticalStripes(p, w, h, {QColor(0, 0x92, 0x46), Qt::white, QColor(0xCE, 0x2B, 0x37)}); break;
    case 7: HorizontalStripes(p, w, h, {QColor(0xCD, 0x2A, 0x3E), Qt::white, QColor(0x43, 0x6F, 0x4D)}); break;
    case 8: HorizontalStripes(p, w, h, {Qt::white, QColor(0xDC, 0x14, 0x3C)}); break;
    case 9: {
        HorizontalStripes(p, w, h, {Qt::white, QColor(0xD7, 0x14, 0x1A)});
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x11, 0x45, 0x7E));
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(w / 2.0, h / 2.0), QPointF(0, h)}));
        break;
    }
    default: break;
    }
    // Case 9 leaves no pen and a filled brush behind; without these resets the frame would be
    // drawn as a solid rectangle over the flag.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    return image;
}
