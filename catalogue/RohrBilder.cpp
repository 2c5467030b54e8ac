#include "catalogue/RohrBilder.h"

#include "catalogue/RohrAuswahl.h"
#include "platform/KvError.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace RohrBilder {

namespace {

const QColor Hintergrund(255, 255, 255);
const QColor Kontur(60, 66, 74);
const QColor Stahl(150, 158, 166);
const QColor StahlHell(196, 202, 208);
const QColor Wasser(78, 146, 226);
const QColor WasserHell(150, 196, 244);
const QColor Leer(250, 250, 250);
const QColor Daemmstoff(236, 212, 128);
const QColor DaemmstoffFaser(196, 160, 64);
const QColor Hinweis(0, 0, 160);

// Geometry of the cross-section (pixels).
constexpr double Mx = Breite / 2.0;
constexpr double My = 97.0;
constexpr double RohrAussen = 30.0;
constexpr double Wand = 5.0;
constexpr double Band = 6.0;         // the clamp's steel band
constexpr double Daemmdicke = 18.0;

QPainterPath Ring(double ri, double ra)
{
    QPainterPath p;
    p.addEllipse(QPointF(Mx, My), ra, ra);
    p.addEllipse(QPointF(Mx, My), ri, ri);
    return p;
}

QPointF Punkt(double r, double gradVonRechts)
{
    const double a = gradVonRechts * std::numbers::pi / 180.0;
    return {Mx + r * std::cos(a), My - r * std::sin(a)};
}

void Daemmung(QPainter& p, double ri, double ra)
{
    const QPainterPath ring = Ring(ri, ra);
    p.setPen(Qt::NoPen);
    p.setBrush(Daemmstoff);
    p.drawPath(ring);
    p.setBrush(QBrush(DaemmstoffFaser, Qt::BDiagPattern));
    p.drawPath(ring);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Kontur, 1.0));
    p.drawEllipse(QPointF(Mx, My), ra, ra);
    p.drawEllipse(QPointF(Mx, My), ri, ri);
}

void Rohr(QPainter& p, bool wasser)
{
    const double ri = RohrAussen - Wand;
    if (wasser) {
        QRadialGradient g(QPointF(Mx - ri / 3, My - ri / 3), ri * 1.4);
        g.setColorAt(0.0, WasserHell);
        g.setColorAt(1.0, Wasser);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Leer);
    }
    p.drawEllipse(QPointF(Mx, My), ri, ri);
    p.setPen(QPen(Kontur, 1.2));
    p.setBrush(Stahl);
    p.drawPath(Ring(ri, RohrAussen));
}

// The clamp: a steel band of inner radius `ri` with its two bolted ears at
// the sides, the threaded boss on top and the rod up to the rail.
void Schelle(QPainter& p, double ri)
{
    const double ra = ri + Band;
    p.setPen(QPen(Kontur, 1.2));
    p.setBrush(StahlHell);
    // rod from the top edge down to the boss
    const double bossOben = My - ra - 9;
    p.drawRect(QRectF(Mx - 3.5, 0, 7, bossOben));
    p.setPen(QPen(Kontur, 0.8));
    for (double y = 3; y < bossOben - 1; y += 3.5)
        p.drawLine(QPointF(Mx - 3.5, y), QPointF(Mx + 3.5, y - 1.5));
    // boss (a nut in side view)
    p.setPen(QPen(Kontur, 1.2));
    p.setBrush(Stahl);
    p.drawRect(QRectF(Mx - 8, bossOben, 16, 10));
    p.drawLine(QPointF(Mx - 3, bossOben), QPointF(Mx - 3, bossOben + 10));
    p.drawLine(QPointF(Mx + 3, bossOben), QPointF(Mx + 3, bossOben + 10));
    // ears with their bolts
    for (int seite : {-1, 1}) {
        const double x0 = seite < 0 ? Mx - ra - 11 : Mx + ra - 1;
        p.setBrush(StahlHell);
        p.drawRect(QRectF(x0, My - 6, 12, 5));
        p.drawRect(QRectF(x0, My + 1, 12, 5));
        p.setPen(QPen(Kontur, 2.0));
        p.drawLine(QPointF(x0 + 6, My - 9), QPointF(x0 + 6, My + 9));
        p.setPen(QPen(Kontur, 1.2));
    }
    // the band, split at the ears
    QPainterPath band = Ring(ri, ra);
    QPainterPath schlitz;
    schlitz.addRect(QRectF(Mx - ra - 1, My - 1, 2 * ra + 2, 2));
    p.setBrush(StahlHell);
    p.drawPath(band.subtracted(schlitz));
}

// A thin leader from a dimension label's corner to the feature it names.
void Hinweislinie(QPainter& p, QPointF von, QPointF bis)
{
    p.setPen(QPen(Hinweis, 1.0));
    p.drawLine(von, bis);
    p.setBrush(Hinweis);
    p.drawEllipse(bis, 1.8, 1.8);
}

} // namespace

QImage Bild(bool daemmung, bool schelleAufRohr, bool wasser)
{
    QImage img(Breite, Hoehe, QImage::Format_RGB32);
    img.fill(Hintergrund);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    if (!daemmung) {
        Rohr(p, wasser);
        Schelle(p, RohrAussen);
    } else if (schelleAufRohr) {
        // the insulation closes over the clamp; its rod passes through
        Daemmung(p, RohrAussen + Band, RohrAussen + Band + Daemmdicke);
        Rohr(p, wasser);
        Schelle(p, RohrAussen);
    } else {
        Daemmung(p, RohrAussen, RohrAussen + Daemmdicke);
        Rohr(p, wasser);
        Schelle(p, RohrAussen + Daemmdicke);
    }

    // leaders to the labels the dialog lays over the picture: outer
    // diameter (top left), wall (bottom left), insulation (top right)
    Hinweislinie(p, QPointF(34, 20), Punkt(RohrAussen, 150));
    Hinweislinie(p, QPointF(34, 150), Punkt(RohrAussen - Wand / 2, 215));
    if (daemmung) {
        const double ri = schelleAufRohr ? RohrAussen + Band : RohrAussen;
        Hinweislinie(p, QPointF(166, 20), Punkt(ri + Daemmdicke / 2, 35));
    }
    p.end();
    return img;
}

void AlleSchreiben(const QString& ordner)
{
    if (!QDir().mkpath(ordner))
        throw EKolvanti((QStringLiteral("Ordner nicht anlegbar: ") + ordner).toStdString());
    const QDir dir(ordner);
    for (bool daemmung : {false, true}) {
        for (bool aufRohr : {true, false}) {
            if (!daemmung && !aufRohr)
                continue;  // without insulation the clamp sits on the pipe
            for (bool wasser : {false, true}) {
                const QString datei = dir.filePath(TRohrAuswahl::Bilddatei(daemmung, aufRohr, wasser));
                if (!Bild(daemmung, aufRohr, wasser).save(datei, "BMP"))
                    throw EKolvanti((QStringLiteral("Bild nicht schreibbar: ") + datei).toStdString());
            }
        }
    }
}

} // namespace RohrBilder
