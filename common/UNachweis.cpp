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

TAnschlussUrteil AnschlussUrteil(double N, double Q, double M, double s, double ZulLaengs, double ZulQuer)
{
    TAnschlussUrteil u;
    u.N = N;
    u.Q = Q;
    u.M = M;
    u.Hebelarm = s;
    u.Laengs = Nachweis(M == 0.0 ? N : WirksameLaengslast(N, M, s), ZulLaengs);
    u.Quer = Nachweis(Q, ZulQuer);
    return u;
}

namespace {

// x with two decimals, or more (up to six) where two would, read back,
// fall on the other side of the limit than the verdict says.
QString Passend(double x, double Grenze, bool Erfuellt, QChar Dezimaltrenner)
{
    if (!std::isfinite(x))
        return QStringLiteral("-");
    QString text;
    for (int d = 2; d <= 6; ++d) {
        text = QString::number(x, 'f', d);
        if ((std::fabs(text.toDouble()) <= Grenze) == Erfuellt)
            break;
    }
    if (Dezimaltrenner != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), Dezimaltrenner);
    return text;
}

}  // namespace

QString AusnutzungText(const TNachweis& N, QChar Dezimaltrenner)
{
    return Passend(N.Ausnutzung(), 1.0, N.Erfuellt(), Dezimaltrenner);
}

QString WertText(const TNachweis& N, QChar Dezimaltrenner)
{
    return Passend(N.Wert, N.Zulaessig, N.Erfuellt(), Dezimaltrenner);
}
