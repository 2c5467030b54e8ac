/*
 * Pairs the rods of a rail frame with the support rows of the route's first calculated beam. Both
 * public lookups start at Stabauflager, which yields nothing unless the fixing is a rail frame
 * whose intermediate supports are set and stand on threaded rods. They then match each rod slot to
 * a row by its position through Zeile, so the two kinds of position must count from the same
 * origin.
 */
#include "fixings/UStabanker.h"

#include "common/TypeDefXH.h"
#include "fixings/UBefestigungObj.h"
#include "model/UInterfaces.h"

#include <cmath>
#include <cstddef>

namespace {

TZwischenauflGewinde* Stabauflager(TBasicBefestigung& F)
{
    auto* zw = Supports<IZwischenauflager>(&F);
    if (Supports<IBefSchiene>(&F) == nullptr || zw == nullptr || !zw->HatZwischenauflager())
        return nullptr;
    return dynamic_cast<TZwischenauflGewinde*>(zw->GetZwischenauflager());
}

// The index of the support row at position p, if the merge kept one.
int Zeile(const t_Traeger& T, double p)
{
    // Bounded by both lists because StabankerLasten reads Ergebnis.Lager at the returned index; a
    // row without a result counts as not found.
    for (std::size_t k = 0; k < T.Lager.size() && k < T.Ergebnis.Lager.size(); ++k)
        if (std::fabs(T.Lager[k].Position - p) <= 0.0005)
            return int(k);
    return -1;
}

}  // namespace

bool EigenerStabanker(TBasicBefestigung& F)
{
    return Stabauflager(F) != nullptr;
}

TStabankerLasten StabankerLasten(TBasicBefestigung& F, const t_Gesamtbefestigung& E)
{
    TStabankerLasten L;
    TZwischenauflGewinde* Z = Stabauflager(F);
    if (!Z || E.Traeger.empty())
        return L;
    L.Gewinde = int(Z->GetGewindestabDaten().Gewinde_M);
    const t_Traeger& T0 = E.Traeger.front();
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const double p = Z->GetPositionen()[slot];
        // Position 0 marks an unused slot; without this skip it could match a support row at the
        // beam's start.
        if (p == 0)
            continue;
        if (const int k = Zeile(T0, p); k >= 0) {
            L.Zug[slot] = T0.Ergebnis.Lager[std::size_t(k)].Querkraft;
            L.Gesetzt[slot] = true;
            L.Vorhanden = true;
        }
    }
    return L;
}

int StabankerStelle(TBasicBefestigung& F, const t_Gesamtbefestigung& E, int Reihe)
{
    TZwischenauflGewinde* Z = Stabauflager(F);
    if (!Z || E.Traeger.empty() || Reihe < 0)
        return -1;
    const t_Traeger& T0 = E.Traeger.front();
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const double p = Z->GetPositionen()[slot];
        if (p != 0 && Zeile(T0, p) == Reihe)
            return 2 + int(slot);
    }
    return -1;
}
