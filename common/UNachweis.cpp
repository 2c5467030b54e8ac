#include "common/UNachweis.h"

#include <cmath>
#include <limits>

bool TNachweis::Erfuellt() const
{
    return std::isfinite(Wert) && std::isfinite(Zulaessig) && Zulaessig >= 0.0 && std::fabs(Wert) <= Zulaessig;
}

double TNachweis::Ausnutzung() const
{
    if (!std::isfinite(Wert) || !std::isfinite(Zulaessig))
        return std::numeric_limits<double>::quiet_NaN();
    const double b = std::fabs(Wert);
    if (Zulaessig > 0.0)
        return b / Zulaessig;
    if (b == 0.0 && Zulaessig == 0.0)
        return 0.0;
    return std::numeric_limits<double>::infinity();
}

bool TNachweis::Wirksam() const
{
    return !(Wert == 0.0 && Zulaessig == 0.0);
}

TNachweis Nachweis(double Wert, double Zulaessig)
{
    return TNachweis{Wert, Zulaessig};
}

bool AlleErfuellt(std::initializer_list<TNachweis> Nachweise)
{
    bool ok = true;
    for (const TNachweis& n : Nachweise)
        ok = n.Erfuellt() && ok;
    return ok;
}

double WirksameLaengslast(double N, double M, double s)
{
    if (M == 0.0)
        return std::fabs(N);
    if (!(s > 0.0) || !std::isfinite(s))
        return std::numeric_limits<double>::infinity();
    return std::fabs(N) + 2000.0 * std::fabs(M) / s;
}

QString AusnutzungText(const TNachweis& N, QChar Dezimaltrenner)
{
    const double u = N.Ausnutzung();
    if (!std::isfinite(u))
        return QStringLiteral("-");
    const bool ok = N.Erfuellt();
    QString text;
    for (int d = 2; d <= 6; ++d) {
        text = QString::number(u, 'f', d);
        // Read back as written: a passing check must not read above 1, a
        // failing one not at or below 1.
        const double gelesen = text.toDouble();
        if ((gelesen <= 1.0) == ok)
            break;
    }
    if (Dezimaltrenner != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), Dezimaltrenner);
    return text;
}
