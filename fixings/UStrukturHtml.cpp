#include "UStrukturHtml.h"

#include <QLocale>
#include <cmath>

namespace StrukturHtml {

namespace {
QString (*TextQuelle)(int) = nullptr;
}

QString GetText(int Nr)
{
    if (TextQuelle != nullptr)
        return TextQuelle(Nr);
    return QStringLiteral("?i") + QString::number(Nr);
}

void SetTextQuelle(QString (*Quelle)(int Nr)) { TextQuelle = Quelle; }

QString Zahl(double Wert)
{
    if (std::isnan(Wert))
        return QStringLiteral("NAN");
    if (std::isinf(Wert))
        return Wert > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString s;
    if (std::fabs(Wert) >= 1e7)
        s = QString::number(Wert, 'E', 6);  // more integer digits than the precision
    else
        s = QString::number(Wert, 'f', 2);
    const QString Trenner = QLocale().decimalPoint();
    if (Trenner != QStringLiteral("."))
        s.replace(QLatin1Char('.'), Trenner);
    return s;
}

QString Caption(int ErstesBild, bool Bestanden)
{
    return QStringLiteral("<FONT color=\"#0000FF\"><IMG src=\"idx:") + QString::number(ErstesBild)
           + QStringLiteral("\"> <IMG src=\"idx:") + QString::number(Bestanden ? 157 : 156)
           + QStringLiteral("\">") + QStringLiteral("</FONT>");
}

QString Prozent(double Ist, double Zul)
{
    if (std::fabs(Zul) <= 0.0005)
        return QString();
    return Zahl(100.0 * Ist / Zul) + QStringLiteral(" %");
}

QString Antwort(bool Gruen, int TextNr)
{
    return FarbTag(!Gruen) + GetText(TextNr) + QStringLiteral("</FONT>");
}

}  // namespace StrukturHtml
