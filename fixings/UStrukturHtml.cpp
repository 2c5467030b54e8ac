/*
 * Turns numbers, check results and text numbers into fragments of status HTML. The percentage and
 * direction texts are formatted through Zahl, and the texts come through this namespace's GetText,
 * which prefers a registered source to the global function.
 */
#include "fixings/UStrukturHtml.h"

#include "platform/KvNumbers.h"
#include "base/Sprachauswahl.h"

#include <cmath>

namespace StrukturHtml {

namespace {
QString (*TextQuelle)(int) = nullptr;
}

QString GetText(int Nr)
{
    if (TextQuelle != nullptr)
        return TextQuelle(Nr);
    // The leading :: is needed; without it the function would call itself without end.
    return ::GetText(Nr);
}

void SetTextQuelle(QString (*Quelle)(int Nr)) { TextQuelle = Quelle; }

QString Zahl(double Wert)
{
    if (!std::isfinite(Wert))
        return QStringLiteral("-");
    return FloatToStrFixed(Wert, 2, SystemDecimalSeparator(), 7);
}

QString Caption(int ErstesBild, bool Bestanden)
{
    return QStringLiteral("<FONT color=\"#0000FF\"><IMG src=\"idx:") + QString::number(ErstesBild)
           + QStringLiteral("\"> <IMG src=\"idx:") + QString::number(Bestanden ? 157 : 156)
           + QStringLiteral("\">") + QStringLiteral("</FONT>");
}

QString Prozent(double Ist, double Zul)
{
    // Tested before dividing. An actual value of 50 against 200 gives 25 percent.
    if (std::fabs(Zul) <= 0.0005)
        return QString();
    const double Anteil = 100.0 * Ist / Zul;
    if (!std::isfinite(Anteil))
        return QStringLiteral("-");
    return Zahl(Anteil) + QStringLiteral(" %");
}

QString ProzentText(const TNachweis& N)
{
    if (std::fabs(N.Zulaessig) <= 0.0005)
        return QString();
    const double Anteil = 100.0 * N.Ausnutzung();
    if (!std::isfinite(Anteil))
        return QStringLiteral("-");
    return Zahl(Anteil) + QStringLiteral(" %");
}

QString Zelle(const TNachweis& N)
{
    return FarbTag(!N.Erfuellt()) + QStringLiteral("<B>") + ProzentText(N) + QStringLiteral("</B></FONT>");
}

QString MitRichtung(double Wert, const QString& Einheit, bool Laengs)
{
    QString Text = Zahl(Wert) + Einheit;
    int Richtung = 0;
    // Values within 0.0005 of zero get no direction, so rounding noise is not labelled as a load.
    if (Laengs && std::fabs(Wert) > 0.0005)
        Richtung = Wert > 0.0 ? TextZug : TextDruck;
    else if (!Laengs && Wert < -0.0005)
        Richtung = TextAbhebend;
    if (Richtung != 0)
        Text += QStringLiteral(" (") + GetText(Richtung) + QStringLiteral(")");
    return Text;
}

QString Antwort(bool Gruen, int TextNr)
{
    // The flag is inverted because FarbTag takes true for red.
    return FarbTag(!Gruen) + GetText(TextNr) + QStringLiteral("</FONT>");
}

}  // namespace StrukturHtml
