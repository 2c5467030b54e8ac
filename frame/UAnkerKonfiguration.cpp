#include "frame/UAnkerKonfiguration.h"

#include "platform/KvError.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UKatalogDaten.h"
#include "common/TypeDefXH.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/UEinzelBefestigungObj.h"
#include "fixings/UStabanker.h"
#include "fixings/UTraegerObj.h"
#include "model/UInterfaces.h"
#include "base/Sprachauswahl.h"

#include <cmath>
#include <limits>
#include <cstddef>
#include <vector>

namespace {

bool NahNull(double v) { return std::fabs(v) <= 0.0005; }

// The geometry block of an angle or a rail.
struct TAnkerGeometrie {
    int Sym_Achse = 0;
    int ASym_Abstand = 0;
    int ASym_Achse = 0;
    int Durchgangsloch_max = 0;
    int Klemmdicke = 0;
};

template <class R>
TAnkerGeometrie Geometrie(const R& Daten)
{
    return {int(Daten.Sym_Achse), int(Daten.ASym_Abstand), int(Daten.ASym_Achse), int(Daten.Durchgangsloch_max),
            int(Daten.Klemmdicke)};
}

// The angle's block when an angle article is chosen, else the rail's.
TAnkerGeometrie WinkelOderSchiene(const TWinkelDaten& W, const TSchieneDaten& S)
{
    return bool(W.Vorhanden) ? Geometrie(W) : Geometrie(S);
}

bool Symmetrisch(const TWinkelDaten& W) { return W.Anordnung == 1 || W.Anordnung == 4; }

void Lochbild(TAnkerPool& Pool, const TAnkerGeometrie& G)
{
    Pool.SetDurchgangslochMax(qint16(G.Durchgangsloch_max));
    Pool.SetKlemmdicke(qint16(G.Klemmdicke));
}

TTraeger* ErsterTraeger(TBasicBefestigung& F)
{
    TTraeger* t = F.GetTraeger(0);
    if (!t)
        throw EKolvanti("Listenindex überschreitet das Maximum (0)");
    return t;
}

double Erstes(const t_array_Double_Point& K) { return K.empty() ? 0.0 : K.front().Y; }
double Letztes(const t_array_Double_Point& K) { return K.empty() ? 0.0 : K.back().Y; }

// An angle without an arrangement (no article chosen) or a spacing of 0
// gives the anchors no layout: refused before the pool is changed.
[[noreturn]] void KeineAnkerlage()
{
    throw EAnkerLage((GetText(1742) + QLatin1Char(' ') + GetText(1743)).toStdString());
}

void Anordnung(TAnkerPool& Pool, TBasicBefestigung& F)
{
    auto* bef1 = Supports<IBefestigung1>(&F);
    if (!bef1)
        throw EKolvanti("Bei der Befestigung der aktiven Trasse wurde kein Interface auf Bef1 gefunden");
    TBefestigungAnschluss* B = bef1->GetBefestigung1();
    auto* schiene = Supports<IBefSchiene>(&F);
    auto* winkel = Supports<IBefWinkel>(B);
    auto* stab = Supports<IBefGewindestab>(&F);

    if (schiene && winkel) {
        const TSchieneDaten& S = schiene->GetSchieneDaten();
        const TWinkelDaten& W = winkel->GetWinkelDaten();
        const TAnkerGeometrie G = WinkelOderSchiene(W, S);
        if ((Symmetrisch(W) ? G.Sym_Achse : G.ASym_Achse) == 0)
            KeineAnkerlage();
        Pool.SetAnkertyp(Symmetrisch(W) ? 0 : 1);
        Pool.SetSchienenhoehe(int(S.Hoehe));
        if (Symmetrisch(W)) {
            Pool.SetAbstand(G.Sym_Achse);
        } else {
            Pool.SetAchsabstand(G.ASym_Abstand);
            Pool.SetAbstand(G.ASym_Achse);
        }
        Lochbild(Pool, G);
        return;
    }
    if (stab && Supports<IBefAnkermutter>(B)) {
        Pool.SetAnkertyp(2);
        Pool.SetGewinde(qint16(int(stab->GetGewindestabDaten().Gewinde_M)));
        return;
    }
    if (!Supports<IBefAnker>(B))
        throw EKolvanti(
            "TFormAnker.InitAnkerPool unterstützt im Moment nur Winkel/Schiene oder Gewindestab-Befestigung");
    if (Supports<IRahmen>(&F)) {
        Pool.SetAnkertyp(3);
        Lochbild(Pool, Geometrie(ErsterTraeger(F)->GetSchieneDaten()));
        return;
    }
    if (schiene) {
        const TSchieneDaten& S = schiene->GetSchieneDaten();
        Pool.SetAnkertyp(0);
        Pool.SetAbstand(int(S.Laenge) - 120);
        Lochbild(Pool, Geometrie(S));
        return;
    }
    TTraeger* T = ErsterTraeger(F);
    auto* w = Supports<IBefWinkel>(T->GetBefestigung1());
    if (!w)
        throw EKolvanti("TFormAnker.InitAnkerPool: Bei einer Befestigung mit Ankerschrauben muss der Traeger0 einen "
                        "Winkel1 haben");
    const TWinkelDaten& W = w->GetWinkelDaten();
    const TSchieneDaten& S = T->GetSchieneDaten();
    const TAnkerGeometrie G = WinkelOderSchiene(W, S);
    int Abstand = 0;
    if (Symmetrisch(W))
        Abstand = G.Sym_Achse;
    else if (W.Anordnung == 2 || W.Anordnung == 6)
        // The bracket's fixed-end moment reaches the wall through the angle's
        // leg: its anchors take it as a couple over the angle's bolt spacing,
        // the lever its connection check takes too (TTraeger::AnschlussHebelarm1),
        // which lies within the leg; twice the distance from the rail's far
        // face to the anchors' centre reaches beyond the leg.
        Abstand = int(std::lround(T->AnschlussHebelarm1()));
    else if (W.Anordnung == 3 || W.Anordnung == 5)
        Abstand = G.ASym_Achse;
    else if (W.Anordnung == 0)
        KeineAnkerlage();
    else
        throw EKolvanti("TFormAnker.InitAnkerPool Logik-Fehler");
    if (Abstand == 0)
        KeineAnkerlage();
    Pool.SetAnkertyp(Symmetrisch(W) ? 0 : 1);
    if (Symmetrisch(W)) {
        Pool.SetAbstand(Abstand);
    } else {
        Pool.SetAchsabstand(0);
        Pool.SetAbstand(Abstand);
    }
    Lochbild(Pool, G);
}

// Whether the route's merge has written the governing values of this beam
// (a record put together by hand, or of one load case, has not).
bool MitMassgebend(const t_Ergebnis& T) { return T.Massgebend.FeldStuetzweite > 0.0; }

// The governing reaction row of the support at position p, if the merge kept one.
const t_Lager_Ergebnis* AuflagerZeile(const t_Traeger& T, double p)
{
    for (std::size_t k = 0; k < T.Lager.size() && k < T.Ergebnis.Lager.size(); ++k)
        if (NahNull(T.Lager[k].Position - p))
            return &T.Ergebnis.Lager[k];
    return nullptr;
}

// Each anchor point takes its own governing reaction over all load cases
// (pattern loading of water-filled pipes): a post its first support row,
// a beam end its governing end row, an intermediate support its support
// row. The curves of E belong to the one load case of their largest peak,
// so they stand in only for a record without those rows.
void Lasten(TAnkerPool& Pool, TBasicBefestigung& F, const t_Gesamtbefestigung& E)
{
    for (int k = 0; k < AnkerstellenAnzahl; ++k) {
        Pool.SetM(k, 0.0);
        Pool.SetN(k, 0.0);
        Pool.SetV(k, 0.0);
    }
    const t_Traeger* Tr0 = E.Traeger.empty() ? nullptr : &E.Traeger.front();
    const t_Ergebnis* T0 = Tr0 != nullptr ? &Tr0->Ergebnis : nullptr;
    auto* rahmen = Supports<IRahmen>(&F);
    if (auto* Wand = dynamic_cast<TSchieneSchieneDirekt*>(&F)) {
        // The wall rail's anchors carry what the rail's own check puts on
        // them: every beam's fixed-end moment with its shear on half the
        // rail's height, as a pair of forces over the anchor spacing, and all
        // beams' shears along the wall.
        const TWandschieneErgebnis R = Wand->Wandschiene();
        if (T0 && MitMassgebend(*T0))
            Pool.SetN(0, T0->Massgebend.Ende1.Normalkraft);
        Pool.SetV(0, R.Normalkraft);
        Pool.SetM(0, R.Ankerkraft * R.Ankerabstand / 1000.0);
        return;
    }
    if (!rahmen) {
        if (T0 && MitMassgebend(*T0)) {
            const t_Lager_Ergebnis& Ende = T0->Massgebend.Ende1;
            Pool.SetN(0, Ende.Normalkraft);
            Pool.SetV(0, Ende.Querkraft);
            Pool.SetM(0, Ende.Moment);
        } else if (T0) {
            Pool.SetN(0, Erstes(T0->Normalkraft));
            Pool.SetV(0, Erstes(T0->Querkraft));
            Pool.SetM(0, Erstes(T0->Moment));
        }
        return;
    }
    if (Supports<EditLaenge>(&F)) {
        const auto stiel = [&](int Stelle, int Index) {
            if (Index < 0 || std::size_t(Index) >= E.Stiele.size())
                return;
            const t_Ergebnis& S = E.Stiele[std::size_t(Index)].Ergebnis;
            if (!S.Lager.empty()) {
                Pool.SetN(Stelle, S.Lager.front().Normalkraft);
                Pool.SetM(Stelle, S.Lager.front().Moment);
                return;
            }
            Pool.SetN(Stelle, Erstes(S.Normalkraft));
            Pool.SetM(Stelle, Erstes(S.Moment));
        };
        stiel(0, rahmen->GetStielIndex1());
        stiel(1, rahmen->GetStielIndex2());
    } else if (T0 && MitMassgebend(*T0)) {
        Pool.SetN(0, T0->Massgebend.Ende1.Querkraft);
        Pool.SetM(0, T0->Massgebend.Ende1.Moment);
        Pool.SetN(1, T0->Massgebend.Ende2.Querkraft);
        Pool.SetM(1, T0->Massgebend.Ende2.Moment);
    } else if (T0) {
        Pool.SetN(0, Erstes(T0->Querkraft));
        Pool.SetM(0, Erstes(T0->Moment));
        Pool.SetN(1, -Letztes(T0->Querkraft));
        Pool.SetM(1, Letztes(T0->Moment));
    }
    auto* zw = Supports<IZwischenauflager>(&F);
    if (!zw || !zw->HatZwischenauflager() || !T0)
        return;
    TBasicZwischenauflager* Z = zw->GetZwischenauflager();
    if (!Z || EigenerStabanker(F))
        return;
    const t_array_Double_Point& M = T0->Moment;
    const t_array_Double_Point& Q = T0->Querkraft;
    for (int slot = 0; slot < 2; ++slot) {
        const double p = Z->GetPositionen()[std::size_t(slot)];
        if (p == 0)
            continue;
        for (std::size_t i = 0; i + 1 < M.size(); ++i) {
            if (M[i].X <= p && p <= M[i + 1].X) {
                Pool.SetN(2 + slot, i + 1 < Q.size() ? Q[i + 1].Y - Q[i].Y : 0.0);
                Pool.SetM(2 + slot, M[i].Y);
                break;
            }
        }
        if (const t_Lager_Ergebnis* Zeile = AuflagerZeile(*Tr0, p))
            Pool.SetN(2 + slot, Zeile->Querkraft);
    }
}

} // namespace

void AnkerPoolKonfigurieren(TAnkerPool& Pool, TBasicBefestigung& F, const t_Gesamtbefestigung& E)
{
    Anordnung(Pool, F);
    Lasten(Pool, F, E);
}

QString AnkerLageFehler(TBasicBefestigung& F)
{
    TAnkerPool Probe;
    try {
        Anordnung(Probe, F);
    } catch (const EAnkerLage& e) {
        return QString::fromStdString(e.what());
    } catch (const EKolvanti&) {
        // a connection the anchor checks do not support at all
    }
    return QString();
}

bool AnkerWahlAbgleichen(TAnkerPool& Pool, TBasicBefestigung& F)
{
    Pool.GetSelectedAnker();  // drops a choice that is missing or no longer fits
    if (!Pool.GetAutoSelect() || F.GetArtNrAnker().isEmpty())
        return false;
    F.SetArtNrAnker(QString());
    return true;
}

bool AnkerInGebrauchBestanden(TAnkerPool& Pool)
{
    // a check that cannot be made is not passed
    try {
        const int i = Pool.IndexOf(Pool.GetSelectedAnker());
        return i < 0 || i >= Pool.Count() || Pool.Items(i)->NachweisOK();
    } catch (const EKolvanti&) {
        return false;
    }
}

TStabanker StabankerPruefen(TAnkerPool& Pool, TBasicBefestigung& F, const t_Gesamtbefestigung& E)
{
    TStabanker R;
    const TStabankerLasten L = StabankerLasten(F, E);
    if (!L.Vorhanden)
        return R;
    R.Vorhanden = true;
    std::vector<double> Zug(L.Zug.begin(), L.Zug.end());
    R.Anker = StabankerWaehlen(Pool, L.Gewinde, Zug);
    R.ArtNr = R.Anker ? R.Anker->ArtNr : QString();
    R.Ausnutzung = R.Anker ? R.Anker->MaxAusnutzung() : std::numeric_limits<double>::infinity();
    return R;
}
