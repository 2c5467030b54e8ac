/*
 * Holds the table of route types and produces one picture per entry. The lookups, the list of
 * offered types and the file writer read the same static table. An entry with a Code is painted
 * from a temporary project and route; one without gets a few fixed lines. Painting goes through
 * the global scale, colours and route services that normal drawing uses too, so they are changed
 * for the length of the call and put back at its end.
 */
#include "frame/UTrassenarten.h"

#include "common/TYPEDEFQV.h"
#include "common/TypeDefKoord.h"
#include "frame/UProjektObj.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "model/UZeichnungsHost.h"
#include "model/UZeichnungsObj.h"
#include "platform/KvCanvas.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

using G = TTrassenartGruppe;

// Fills the picture with white and fits the drawing into it, centred.
QImage Einpassen(const QImage& Zeichnung)
{
    QImage Bild(TrassenartBildBreite, TrassenartBildHoehe, QImage::Format_RGB32);
    Bild.fill(Qt::white);
    if (Zeichnung.isNull())
        return Bild;
    const int Rand = 3;
    // The drawing keeps its proportions within the 106 x 78 pixels inside the margin, and a
    // smaller one is enlarged. For example, 200 x 100 becomes 106 x 53 and lands at x 3, y 15.
    const QImage Klein = Zeichnung.scaled(TrassenartBildBreite - 2 * Rand, TrassenartBildHoehe - 2 * Rand,
                                          Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&Bild);
    p.drawImage((Bild.width() - Klein.width()) / 2, (Bild.height() - Klein.height()) / 2, Klein);
    return Bild;
}

// The part of the drawing that is not background.
QRect Belegt(const QImage& Bild, QRgb Hintergrund)
{
    // The bounds start inverted, so the first differing pixel sets all four, and r stays -1 when
    // there is none, which gives a null QRect. The corners are inclusive: one pixel at (5, 7)
    // yields a 1 x 1 rectangle.
    int l = Bild.width(), t = Bild.height(), r = -1, b = -1;
    for (int y = 0; y < Bild.height(); ++y) {
        // Reading a row as QRgb needs a 32-bit image format such as the RGB32 used here.
        const auto* Zeile = reinterpret_cast<const QRgb*>(Bild.constScanLine(y));
        for (int x = 0; x < Bild.width(); ++x) {
            if ((Zeile[x] & 0xFFFFFFu) == (Hintergrund & 0xFFFFFFu))
                continue;
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        }
    }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// Schematic pictures of the types that are not offered, in a 112 x 84 frame:
// a hatched ceiling, floor or wall and the rails as thick lines.
void Schraffur(QPainter& p, int x, int y, int w, int h)
{
    // Without a pen the hatching gets no outline; the restore gives the caller's pen back for the
    // rails that follow.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    p.drawRect(x, y, w, h);
    p.restore();
}
void Decke(QPainter& p) { Schraffur(p, 0, 0, TrassenartBildBreite, 10); }
void Boden(QPainter& p) { Schraffur(p, 0, TrassenartBildHoehe - 10, TrassenartBildBreite, 10); }
void Wand(QPainter& p) { Schraffur(p, 0, 0, 10, TrassenartBildHoehe); }
void Schiene(QPainter& p, int x1, int y1, int x2, int y2)
{
    p.drawLine(x1, y1, x2, y2);
}
void Stange(QPainter& p, int x1, int y1, int x2, int y2)
{
    // The rod keeps the current pen's colour but is 1 wide, against the 2 that TrassenartSkizze
    // sets for rails.
    p.save();
    QPen Pen = p.pen();
    Pen.setWidth(1);
    p.setPen(Pen);
    p.drawLine(x1, y1, x2, y2);
    p.restore();
}

}  // namespace

const std::vector<TTrassenart>& Trassenarten()
{
    // Built once and never changed, so pointers to its entries stay valid. TrassenartSkizze
    // compares the same button names, so renaming one without a Code means renaming its branch
    // there too.
    static const std::vector<TTrassenart> Liste = {
        {"SpeedButtonRahmen_3_fach", G::DeckenmontageMontageschiene, 0, "Rahmen_3_fach.BMP", 64},
        {"SpeedButtonRahmen_2_fach", G::DeckenmontageMontageschiene, 1, "Rahmen_2_fach.BMP", 63},
        {"SpeedButtonRahmen_1_fach", G::DeckenmontageMontageschiene, 2, "Rahmen_1_fach.BMP", 62},
        {"SpeedButtonAbgeh_Schiene_2_fach", G::DeckenmontageMontageschiene, 3, "Abgeh_Schiene_2_fach.BMP", 66},
        {"SpeedButtonAbgeh_Schiene_1_fach", G::DeckenmontageMontageschiene, 4, "Abgeh_Schiene_1_fach.BMP", 65},
        {"SpeedButtonA1_1_Schiene_direkt", G::DeckenmontageMontageschiene, 5, "1_Schiene_direkt.BMP", 61},
        {"SpeedButtonVertikal_variabel", G::DeckenmontageEinfach, std::nullopt, "Vertikal_variabel.bmp", 68},
        {"SpeedButtonAusleger_vertikal", G::DeckenmontageEinfach, std::nullopt, "Ausleger_vertikal.bmp", 67},
        {"SpeedButtonB1", G::DeckenmontageEinfach, std::nullopt, "Schiene_T_form.bmp", 69},
        {"SpeedButtonB5", G::BodenWandmontage, std::nullopt, "Traverse.bmp", 71},
        {"SpeedButtonB4", G::BodenWandmontage, std::nullopt, "Bruecke.bmp", 70},
        {"SpeedButtonC3", G::Wandmontage, 7, "Horizontal_Vertikal.bmp", 74},
        {"SpeedButtonC2", G::Wandmontage, 8, "Ausleger.bmp", 73},
        {"SpeedButtonC4", G::Wandmontage, std::nullopt, "Horiz_Deckenstuetze.bmp", 75},
        {"SpeedButtonC5", G::Wandmontage, std::nullopt, "Abgeh_Ausleger.bmp", 76},
        {"SpeedButtonC6", G::Wandmontage, std::nullopt, "Ausleger_gestuetzt.bmp", 77},
        {"SpeedButtonC1", G::Wandmontage, std::nullopt, "Schiene_senkrecht.bmp", 72},
    };
    return Liste;
}

std::vector<const TTrassenart*> AngeboteneTrassenarten()
{
    std::vector<const TTrassenart*> Liste;
    // The test asks whether a Code is present, not whether it is nonzero, so mounting type 0 is
    // included.
    for (const TTrassenart& A : Trassenarten())
        if (A.Code)
            Liste.push_back(&A);
    // offered in the order of their codes
    std::stable_sort(Liste.begin(), Liste.end(), [](const TTrassenart* a, const TTrassenart* b) {
        return *a->Code < *b->Code;
    });
    return Liste;
}

const TTrassenart* TrassenartVonKnopf(const QString& Knopf)
{
    for (const TTrassenart& A : Trassenarten())
        if (Knopf == QLatin1String(A.Knopf))
            return &A;
    return nullptr;
}

QImage TrassenartBildZeichnen(TMontageArt MontageArt, const TNeueTrasseVorgaben& Vorgaben)
{
    // what the drawing reads besides the route, restored on every exit
    struct TZustand {
        // These members copy the globals when Alt is created, which must happen before the first
        // assignment below. Only two services are put back because the others are not changed
        // here.
        double Massstab_ = Massstab;
        TColor Paint = ColorPaint, Masze = ColorMasze, Clear = ColorClear;
        TTrasseDienste Dienste = TrasseDienste();
        ~TZustand()
        {
            Massstab = Massstab_;
            ColorPaint = Paint;
            ColorMasze = Masze;
            ColorClear = Clear;
            TrasseDienste().ZeichnungsGroesse = Dienste.ZeichnungsGroesse;
            TrasseDienste().Aktualisieren = Dienste.Aktualisieren;
        }
    } Alt;

    // black on white; the dimensions stay out of so small a picture
    ColorPaint = 0x000000;
    ColorClear = 0xFFFFFF;
    ColorMasze = 0xFFFFFF;
    QImage Zeichnung(1, 1, QImage::Format_RGB32);
    const QRgb Hintergrund = QColor(Qt::white).rgb();
    TImageCanvas Canvas(&Zeichnung);
    // Painting reports its size here, and the image is replaced by one of that size. The canvas
    // holds the address of Zeichnung, which the assignment does not change. Sizes below 1 are
    // raised to 1, since a QImage without pixels is null.
    TrasseDienste().ZeichnungsGroesse = [&Zeichnung, Hintergrund](int Breite, int Hoehe) {
        Zeichnung = QImage(std::max(Breite, 1), std::max(Hoehe, 1), QImage::Format_RGB32);
        Zeichnung.fill(Hintergrund);
    };
    TrasseDienste().Aktualisieren = nullptr;
    // the structure's members and the hatched ceiling above them or the wall
    // beside them
    auto Zeichnen = [&](double M) {
        // Each pass builds its own project, which ends with the lambda; only the pixels in
        // Zeichnung and the returned rectangle outlive it.
        Massstab = M;
        Zeichnung.fill(Hintergrund);
        TProjekt Projekt(&Canvas);
        TTrasse* Trasse = NeueTrasseAnlegen(Projekt, MontageArt, QStringLiteral("T"), QString(), Vorgaben);
        Trasse->Paint(ZF_OHNE_BERECHNUNG | ZF_BUTTONS_AUSBLENDEN);
        ITrasseBefestigung* B = Trasse->GetBefestigung();
        QRect Teil;
        for (TZeichnungsobjekt* o : B->ZeichnungsObjekte()) {
            if (!o)
                continue;
            // A rectangle with extent in just one direction still counts, so thin members are not
            // lost.
            for (const TRect& r : {KoordRectToRect(o->GetHitRect1()), KoordRectToRect(o->GetHitRect2())})
                if (r.Right > r.Left || r.Bottom > r.Top)
                    Teil |= QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
        }
        if (Teil.isNull())
            return Belegt(Zeichnung, Hintergrund);
        // The hit rectangles cover the members alone, so the area is stretched to the left edge
        // for a wall or to the top edge for a ceiling; otherwise the crop would cut the hatching
        // off.
        if (B->IstEinzelbefestigung())
            Teil.setLeft(0);
        else
            Teil.setTop(0);
        return Teil.intersected(Zeichnung.rect());
    };
    // once at the window's 40 % for the size, then at the scale that fits the
    // picture, so that the lines stay sharp
    QRect Teil = Zeichnen(0.4);
    if (!Teil.isNull()) {
        // The smaller ratio makes both directions fit into 104 x 76. An area of 260 x 152 gives
        // min(0.4, 0.5) = 0.4, so the second pass runs at 0.4 * 0.4 = 0.16. An area that already
        // fits keeps the first pass.
        const double f = std::min(double(TrassenartBildBreite - 8) / Teil.width(),
                                  double(TrassenartBildHoehe - 8) / Teil.height());
        if (f < 1.0)
            Teil = Zeichnen(0.4 * f);
    }
    return Einpassen(Teil.isNull() ? QImage() : Zeichnung.copy(Teil.adjusted(-2, -2, 2, 2)));
}

QImage TrassenartSkizze(const TTrassenart& Art)
{
    QImage Bild(TrassenartBildBreite, TrassenartBildHoehe, QImage::Format_RGB32);
    Bild.fill(Qt::white);
    QPainter p(&Bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen Pen(Qt::black);
    Pen.setWidth(2);
    p.setPen(Pen);
    const QString Name = QLatin1String(Art.Knopf);
    const int W = TrassenartBildBreite, H = TrassenartBildHoehe;
    // Coordinates belong to the fixed 112 x 84 frame with y growing downwards, so W - 12 is x 100
    // and H - 12 is y 72. A name without a branch, as for the offered types, leaves the picture
    // white.
    if (Name == QLatin1String("SpeedButtonVertikal_variabel")) {
        Decke(p);
        Schiene(p, 40, 10, 40, H - 8);
        Schiene(p, 40, 35, W - 12, 35);
        Schiene(p, 40, H - 12, W - 12, H - 12);
    } else if (Name == QLatin1String("SpeedButtonAusleger_vertikal")) {
        Decke(p);
        Schiene(p, 30, 10, 30, H - 10);
        Schiene(p, 30, H - 12, W - 12, H - 12);
    } else if (Name == QLatin1String("SpeedButtonB1")) {
        Decke(p);
        Schiene(p, W / 2, 10, W / 2, H - 16);
        Schiene(p, 12, H - 16, W - 12, H - 16);
    } else if (Name == QLatin1String("SpeedButtonB5")) {
        Boden(p);
        Schiene(p, W / 2, H - 10, W / 2, 20);
        Schiene(p, 12, 20, W - 12, 20);
    } else if (Name == QLatin1String("SpeedButtonB4")) {
        Boden(p);
        Schiene(p, 24, H - 10, 24, 20);
        Schiene(p, W - 24, H - 10, W - 24, 20);
        Schiene(p, 12, 20, W - 12, 20);
    } else if (Name == QLatin1String("SpeedButtonC4")) {
        Wand(p);
        Decke(p);
        Schiene(p, 10, 50, W - 12, 50);
        Stange(p, W - 24, 10, W - 24, 50);
    } else if (Name == QLatin1String("SpeedButtonC5")) {
        Wand(p);
        Schiene(p, 10, 30, W - 40, 30);
        Stange(p, W - 50, 30, W - 50, H - 16);
        Stange(p, W - 20, 30, W - 20, H - 16);
        Schiene(p, W - 60, H - 16, W - 10, H - 16);
    } else if (Name == QLatin1String("SpeedButtonC6")) {
        Wand(p);
        Schiene(p, 10, 24, W - 12, 24);
        // The slanted brace rises from the wall at (10, 72) to the rail at (72, 24).
        Schiene(p, 10, H - 12, W - 40, 24);
    } else if (Name == QLatin1String("SpeedButtonC1")) {
        Wand(p);
        Schiene(p, 10, 20, 36, 20);
        Schiene(p, 10, H - 20, 36, H - 20);
        Schiene(p, 36, 8, 36, H - 8);
    }
    return Bild;
}

TNeueTrasseVorgaben TrassenartBildVorgaben()
{
    TNeueTrasseVorgaben V;
    // NeueTrasseAnlegen uses name 0 for the root of the suspended frames and names 1 to 3 for up
    // to three beams. It picks one of the four WurzelNamen by mounting type for the other roots.
    V.TrassenNamen = {QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    V.WurzelNamen = {QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("W"), QStringLiteral("A")};
    return V;
}

bool TrassenartBilderSchreiben(const QString& Ordner, const TNeueTrasseVorgaben& Vorgaben)
{
    if (!QDir().mkpath(Ordner))
        return false;
    const QDir Ziel(Ordner);
    for (const TTrassenart& A : Trassenarten()) {
        const QImage Bild = A.Code ? TrassenartBildZeichnen(*A.Code, Vorgaben) : TrassenartSkizze(A);
        // The format is given explicitly, so it does not depend on the file suffix. The first
        // failure ends the loop, and pictures written before it stay in the folder.
        if (!Bild.save(Ziel.filePath(QLatin1String(A.Bilddatei)), "BMP"))
            return false;
    }
    return true;
}
