/*
 * Turns the numbers of a rail check into the texts the dialog shows. Anzeige builds the deflection
 * and stress rows through Einfach and the two support rows through Lager, and both share the
 * helpers for number text, percentage, colour and the exceeded flag. FehlerAnzeige fills the same
 * structure from a message when there are no numbers. Nothing is kept between calls, so each
 * result depends on the arguments, the language texts and the decimal separator.
 */
#include "catalogue/SchienenPruefung.h"

#include "base/Sprachauswahl.h"
#include "platform/KvNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Permitted values up to this size count as absent, so nothing is divided by them.
constexpr double Null = 0.0005;

QString Zahl(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("-");
    return FloatToStrFixed(v, 2, SystemDecimalSeparator(), 7);
}

// actual / permitted in per cent; "-" without a permitted value
QString Prozent(double vorh, double zul)
{
    // The negated comparison also catches a NaN permitted value, which a plain "<= Null" would let
    // through. 3 of 4 gives 75.00.
    if (!(std::fabs(zul) > Null) || !std::isfinite(vorh))
        return QStringLiteral("-");
    return Zahl(vorh / zul * 100.0);
}

QString Farbe(bool ueber)
{
    return ueber ? QStringLiteral("<FONT color=\"#FF0000\">") : QStringLiteral("<FONT color=\"#008000\">");
}

// A value that is infinite or NaN counts as exceeded, so a calculation without a usable result
// shows red. Reaching the limit exactly still passes.
bool Ueber(double vorh, double zul)
{
    return !std::isfinite(vorh) || vorh > zul;
}

// Compares the signed values as they come; Lager takes magnitudes instead.
TPruefZeile Einfach(int titel, double vorh, double zul, const QString& einheit)
{
    TPruefZeile z;
    z.Vorh = Zahl(vorh) + einheit;
    z.Zul = Zahl(zul) + einheit;
    z.Prozent = Prozent(vorh, zul);
    z.Ueberschritten = Ueber(vorh, zul);
    z.Hint = QStringLiteral("<b>") + GetText(titel) + QStringLiteral("</b><HR>") + GetText(518)
             + QStringLiteral(":<IND x=\"70\">") + Zahl(vorh) + einheit + QStringLiteral("<BR>") + GetText(519)
             + QStringLiteral(":<IND x=\"70\">") + Zahl(zul) + einheit + QStringLiteral("<HR><IND x=\"70\">")
             + Farbe(z.Ueberschritten) + QStringLiteral("<B>") + z.Prozent + QStringLiteral(" %</B></FONT>");
    return z;
}

// Ranks the two directions of a support. A load without a permitted value gives HUGE_VAL and so
// outranks a finite ratio, while no load and no permitted value give 0.
double Verhaeltnis(double vorh, double zul)
{
    return std::fabs(zul) > Null ? std::fabs(vorh / zul) : (std::fabs(vorh) > Null ? HUGE_VAL : 0.0);
}

TPruefZeile Lager(int titel, double laengs, double quer, double zulLaengs, double zulQuer)
{
    TPruefZeile z;
    // The row stays default-built here: empty texts and not exceeded.
    if (std::fabs(zulLaengs) <= Null && std::fabs(zulQuer) <= Null)
        return z;
    // The direction nearer its limit fills the row: 300 N of 1000 N lengthwise is 0.3, 200 N of
    // 400 N across is 0.5, so the row shows 200 N and 50 per cent. Equal ratios show the cross
    // direction. The hint lists both.
    const bool laengsMassgebend = Verhaeltnis(laengs, zulLaengs) > Verhaeltnis(quer, zulQuer);
    const double vorh = laengsMassgebend ? laengs : quer;
    const double zul = laengsMassgebend ? zulLaengs : zulQuer;
    const QString N = QStringLiteral(" N");
    z.Vorh = Zahl(vorh) + N;
    z.Zul = Zahl(zul) + N;
    z.Prozent = Prozent(vorh, zul);
    z.Ueberschritten = Ueber(std::fabs(vorh), std::fabs(zul));
    z.Hint = QStringLiteral("<b>") + GetText(titel) + QStringLiteral("</b><BR><IND x=\"70\">") + GetText(664)
             + QStringLiteral("<IND x=\"140\">") + GetText(665) + QStringLiteral("<HR>") + GetText(518)
             + QStringLiteral(":<IND x=\"70\">") + Zahl(quer) + N + QStringLiteral("<IND x=\"140\">") + Zahl(laengs) + N
             + QStringLiteral("<BR>") + GetText(519) + QStringLiteral(":<IND x=\"70\">") + Zahl(zulQuer) + N
             + QStringLiteral("<IND x=\"140\">") + Zahl(zulLaengs) + N + QStringLiteral("<HR><IND x=\"70\">")
             + Farbe(Ueber(std::fabs(quer), zulQuer)) + Prozent(quer, zulQuer) + QStringLiteral(" %</FONT>")
             + QStringLiteral("<IND x=\"140\">") + Farbe(Ueber(std::fabs(laengs), zulLaengs))
             + Prozent(laengs, zulLaengs) + QStringLiteral(" %</FONT>");
    return z;
}

} // namespace

namespace SchienenPruefung {

TPruefAnzeige Anzeige(const TSchienenPruefWerte& W)
{
    TPruefAnzeige a;
    a.Durchbiegung = Einfach(350, W.Durchbiegung, W.ZulDurchbiegung, QStringLiteral(" mm"));
    // The larger of the two stresses is checked, not their sum: 120 and 80 give 120.
    const double spannung = std::max(W.Biegespannung, W.Normalspannung);
    a.Spannung = Einfach(520, spannung, W.ZulSpannung, QStringLiteral(" N/mm²"));
    a.Auflager1 = Lager(521, W.Last1Laengs, W.Last1Quer, W.ZulLast1Laengs, W.ZulLast1Quer);
    a.Auflager2 = Lager(524, W.Last2Laengs, W.Last2Quer, W.ZulLast2Laengs, W.ZulLast2Quer);
    return a;
}

TPruefAnzeige FehlerAnzeige(const QString& Fehler)
{
    TPruefAnzeige a;
    for (TPruefZeile* z : {&a.Durchbiegung, &a.Spannung, &a.Auflager1, &a.Auflager2}) {
        z->Vorh = QStringLiteral("-");
        z->Zul = QStringLiteral("-");
        z->Prozent = QStringLiteral("-");
        // Marks the rows as exceeded, so a failed calculation cannot look like a passed check.
        z->Ueberschritten = true;
        z->Hint = Fehler;
    }
    a.Fehler = Fehler;
    return a;
}

} // namespace SchienenPruefung
