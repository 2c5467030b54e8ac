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

// x with two decimals, or more (up to six) where two would, read back, not
// say what the verdict says: a passing value below the limit reads below it
// (0.998 reads "0.998", not "1.00"), a failing one reads above it, and only a
// value on the limit reads as the limit. Where six decimals are not enough,
// the sixth is rounded towards the verdict's side.
QString Passend(double x, double Grenze, bool Erfuellt, QChar Dezimaltrenner)
{
    if (!std::isfinite(x))
        return QStringLiteral("-");
    const double betrag = std::fabs(x);
    const auto liestWieUrteil = [&](const QString& t) {
        const double gelesen = std::fabs(t.toDouble());
        if (!Erfuellt)
            return gelesen > Grenze;
        return betrag < Grenze ? gelesen < Grenze : gelesen <= Grenze;
    };
    constexpr int MaxStellen = 6;
    QString text;
    bool passt = false;
    for (int d = 2; d <= MaxStellen && !passt; ++d) {
        text = QString::number(x, 'f', d);
        passt = liestWieUrteil(text);
    }
    if (!passt) {
        const double skala = std::pow(10.0, MaxStellen);
        const double gerundet = (Erfuellt ? std::floor(betrag * skala) : std::ceil(betrag * skala)) / skala;
        text = QString::number(std::copysign(gerundet, x), 'f', MaxStellen);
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
