#include "fixings/UWandschiene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Unendlich = std::numeric_limits<double>::infinity();

// The couple (N*mm) a beam's load puts on the rail's axis: its end moment
// and its shear on the lever arm of half the rail's height. Positive turns
// the beam's free end downwards.
double Kraeftepaar(const TWandschieneLast& L, double H)
{
    return -1000.0 * L.Moment + L.Querkraft * H / 2.0;
}

}  // namespace

TWandschieneErgebnis WandschieneBerechnen(double L, const TWandschieneQuerschnitt& Q,
                                          const std::vector<TWandschieneLast>& Lasten)
{
    TWandschieneErgebnis R;
    if (Lasten.empty())
        return R;
    const double y1 = WandschieneAnkerRand;
    const double y2 = L - WandschieneAnkerRand;
    const double s = y2 - y1;
    R.Ankerabstand = s;
    double Summe = 0.0;
    for (const TWandschieneLast& l : Lasten) {
        Summe += Kraeftepaar(l, Q.Hoehe);
        R.Normalkraft += l.Querkraft;
    }
    if (!(s > 0.0) || !(Q.Flaeche_A > 0.0) || !(Q.Widerstandsmoment > 0.0) || !(Q.Traegheitsmoment > 0.0)
        || !(Q.E_Modul > 0.0)) {
        R.Moment = R.Biegespannung = R.Normalspannung = R.KombinierteSpannung = R.Durchbiegung = Unendlich;
        R.Ankerkraft = Unendlich;
        return R;
    }
    // The anchors take the couples together as a pair of forces across the
    // wall: the upper one +P, the lower one -P, with P s + sum of couples = 0.
    const double P = -Summe / s;
    R.Ankerkraft = std::fabs(P);

    // Bending moment (N*mm) at height y: everything above the cut.
    auto Moment = [&](double y) {
        double m = 0.0;
        for (const TWandschieneLast& l : Lasten)
            if (l.Hoehe < y)
                m += Kraeftepaar(l, Q.Hoehe);
        if (y > y1)
            m += P * (y - y1);
        if (y > y2)
            m -= P * (y - y2);
        return m;
    };

    // The moment is linear between these points; its extremes lie on them,
    // just above or just below a couple.
    std::vector<double> Stellen{0.0, y1, y2, L};
    for (const TWandschieneLast& l : Lasten)
        Stellen.push_back(std::clamp(l.Hoehe, 0.0, L));
    std::sort(Stellen.begin(), Stellen.end());
    constexpr double d = 1e-6;
    for (double y : Stellen)
        for (double m : {Moment(y - d), Moment(y + d)})
            if (std::fabs(m) > std::fabs(R.Moment))
                R.Moment = m;
    R.Moment /= 1000.0;
    R.Biegespannung = 1000.0 * std::fabs(R.Moment) / Q.Widerstandsmoment;
    R.Normalspannung = std::fabs(R.Normalkraft) / Q.Flaeche_A;
    R.KombinierteSpannung = R.Biegespannung + R.Normalspannung;

    // Displacement across the wall: w'' = -M/(EI), integrated in steps of at
    // most 1 mm (exact for the piecewise linear moment up to the steps that
    // hold a couple), then the straight line that makes w zero at both
    // anchors is added.
    const int n = std::max(200, int(std::ceil(L)));
    const double h = L / n;
    const double EI = Q.E_Modul * Q.Traegheitsmoment;
    std::vector<double> w(std::size_t(n) + 1, 0.0);
    double Neigung = 0.0;
    double kAlt = -Moment(0.0) / EI;
    for (int i = 1; i <= n; ++i) {
        const double y = i * h;
        const double k = -Moment(y - d) / EI;
        const double NeigungNeu = Neigung + (kAlt + k) / 2.0 * h;
        w[std::size_t(i)] = w[std::size_t(i - 1)] + (Neigung + NeigungNeu) / 2.0 * h;
        Neigung = NeigungNeu;
        kAlt = -Moment(y + d) / EI;
    }
    auto Bei = [&](double y) {
        const double t = std::clamp(y / h, 0.0, double(n));
        const std::size_t i = std::min(std::size_t(t), std::size_t(n - 1));
        return w[i] + (w[i + 1] - w[i]) * (t - double(i));
    };
    const double w1 = Bei(y1);
    const double w2 = Bei(y2);
    for (int i = 0; i <= n; ++i) {
        const double y = i * h;
        const double wy = w[std::size_t(i)] - (w1 + (w2 - w1) * (y - y1) / s);
        if (std::fabs(wy) > std::fabs(R.Durchbiegung))
            R.Durchbiegung = wy;
    }
    return R;
}
