/*
 * Answers questions about one route from its live objects. Calls about the structure find the root
 * fixing through Wurzel, ask it or one of its beams for an interface or a class, and hand back a
 * record, a check value or nothing. No result is kept here, so the record pointers lead into the
 * fixing objects and are good only while those exist. Two kinds of miss are kept apart: a missing
 * root, beam or calculated post raises EKolvanti, while a property the fixing lacks comes back as
 * nullptr, false or an empty value.
 */
#include "frame/UTrasseErgebnisQuelle.h"

#include "platform/KvError.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "fixings/URahmenObj.h"
#include "fixings/UEinzelBefestigungObj.h"
#include "fixings/UStabanker.h"
#include "model/UInterfaces.h"
#include "frame/UDruckProjekt.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"

namespace {

// One end connection with its check values; raises for a connection that
// is neither an angle nor a claw.
TAnschlussNachweis Anschluss(TBefestigungAnschluss* B, const TAnschlussUrteil& U)
{
    TAnschlussNachweis A;
    // Only one of Winkel and Klaue is filled in here. The angle is tried first, so a connection
    // offering both interfaces counts as an angle.
    if (auto* w = Supports<IBefWinkel>(B))
        A.Winkel = &w->GetWinkelDaten();
    else if (auto* k = Supports<IBefKlaue>(B))
        A.Klaue = &k->GetSchraubeDaten();
    else
        throw EKolvanti("Interface wird nicht unterstützt!");
    A.ZulLaengs = U.Laengs.Zulaessig;
    A.ZulQuer = U.Quer.Zulaessig;
    A.LastLaengs = U.N;
    A.LastQuer = U.Q;
    A.Urteil = U;
    return A;
}

// Turns a null beam into an exception, so that callers can use the reference without a check of
// their own.
TTraeger& Traeger(TBasicBefestigung& W, int i)
{
    TTraeger* t = W.GetTraeger(i);
    if (!t)
        throw EKolvanti("Listenindex überschreitet das Maximum");
    return *t;
}

} // namespace

TTrasseErgebnisQuelle::TTrasseErgebnisQuelle(TTrasse& Trasse) : FTrasse(Trasse) {}

TBasicBefestigung& TTrasseErgebnisQuelle::Wurzel() const
{
    TBasicBefestigung* w = TrassenWurzel(FTrasse);
    if (!w)
        throw EKolvanti("Montageart nicht definiert");
    return *w;
}

const t_Gesamtbefestigung& TTrasseErgebnisQuelle::Ergebnis() const { return FTrasse.Ergebnis; }

int TTrasseErgebnisQuelle::TrassenIndex() const
{
    // Both a route without a project and one its project does not list end at 0, so 0 does not
    // prove that the route is the project's first.
    const TProjekt* p = FTrasse.GetProjekt();
    const int i = p ? p->IndexOfTrasse(&FTrasse) : -1;
    return i < 0 ? 0 : i;
}

const TSchieneDaten* TTrasseErgebnisQuelle::TraegerSchiene(int i) const
{
    auto* s = Supports<IBefSchiene>(&Traeger(Wurzel(), i));
    return s ? &s->GetSchieneDaten() : nullptr;
}

std::vector<TAnschlussNachweis> TTrasseErgebnisQuelle::TraegerAnschluesse(int i) const
{
    TTraeger& t = Traeger(Wurzel(), i);
    // The position in the list tells the end: entry 0 is the first connection, entry 1 the second.
    // Without a first connection the list stays empty and the second is not asked for.
    std::vector<TAnschlussNachweis> out;
    TBefestigungAnschluss* b1 = t.GetBefestigung1();
    if (!b1)
        return out;
    out.push_back(Anschluss(b1, t.Anschluss1Urteil()));
    if (TBefestigungAnschluss* b2 = t.GetBefestigung2())
        out.push_back(Anschluss(b2, t.Anschluss2Urteil()));
    return out;
}

TTraegerUrteil TTrasseErgebnisQuelle::TraegerUrteil(int i) const { return Traeger(Wurzel(), i).Urteil(); }

bool TTrasseErgebnisQuelle::TraegerHatZwischenauflager(int i) const
{
    auto* z = Supports<IZwischenauflager>(&Traeger(Wurzel(), i));
    // Offering the interface is not enough here: the beam must hold a support at this moment.
    // HatZwischenauflagerInterface asks only for the interface.
    return z && z->GetZwischenauflager() != nullptr;
}

const TSchieneDaten* TTrasseErgebnisQuelle::StielSchiene() const
{
    auto* s = Supports<IBefSchiene>(&Wurzel());
    return s ? &s->GetSchieneDaten() : nullptr;
}

const TGewindestabDaten* TTrasseErgebnisQuelle::StielGewindestab() const
{
    auto* g = Supports<IBefGewindestab>(&Wurzel());
    return g ? &g->GetGewindestabDaten() : nullptr;
}

std::vector<TAnschlussNachweis> TTrasseErgebnisQuelle::StielAnschluesse(int i) const
{
    TBasicBefestigung& w = Wurzel();
    auto* b1 = Supports<IBefestigung1>(&w);
    TBefestigungAnschluss* a = b1 ? b1->GetBefestigung1() : nullptr;
    auto* Rahmen = dynamic_cast<TBasicDoppelSymBefestigung*>(&w);
    // Testing for the angle before Anschluss runs means a post end of another kind gives an empty
    // list here, where a beam end of an unknown kind raises.
    if (!Supports<IBefWinkel>(a) || Rahmen == nullptr)
        return {};
    return {Anschluss(a, Rahmen->StielAnschlussUrteil(i))};
}

TStielUrteil TTrasseErgebnisQuelle::StielUrteil(int i) const
{
    auto* Rahmen = dynamic_cast<TBasicDoppelSymBefestigung*>(&Wurzel());
    // A check value has no empty form to return, so a fixing of another class raises; callers must
    // know that the route has calculated posts.
    if (Rahmen == nullptr)
        throw EKolvanti("Die Befestigung hat keinen berechneten Stiel");
    return Rahmen->StielUrteil(i);
}

TKnickUrteil TTrasseErgebnisQuelle::StielKnickUrteil() const
{
    auto* Rahmen = dynamic_cast<TBasicDoppelSymBefestigung*>(&Wurzel());
    if (Rahmen == nullptr)
        throw EKolvanti("Die Befestigung hat keinen berechneten Stiel");
    return Rahmen->KnickUrteil();
}

std::optional<TWandschieneUrteil> TTrasseErgebnisQuelle::Wandschiene() const
{
    if (auto* W = dynamic_cast<TSchieneSchieneDirekt*>(&Wurzel()))
        return W->Urteil();
    return std::nullopt;
}

double TTrasseErgebnisQuelle::AuflagerAbstand() const { return Wurzel().GetAuflagerAbstand(); }

std::vector<int> TTrasseErgebnisQuelle::ZwischenauflagerListe() const
{
    // The calculator is a temporary built just to read the support list; Berechnen is not called
    // on it.
    return TTrasseRechner(Wurzel(), FTrasse.GetMontageArt(), FTrasse.Ergebnis).ZwischenauflagerListe();
}

bool TTrasseErgebnisQuelle::HatZwischenauflagerInterface() const
{
    // The first beam stands for the whole fixing.
    TTraeger* t = Wurzel().GetTraeger(0);
    return Supports<IZwischenauflager>(t) != nullptr;
}

bool TTrasseErgebnisQuelle::ZwischenauflagerAnGewindestab() const
{
    auto* z = Supports<IZwischenauflager>(&Wurzel());
    return z && dynamic_cast<TZwischenauflGewinde*>(z->GetZwischenauflager()) != nullptr;
}

const TGewindestabDaten* TTrasseErgebnisQuelle::ZwischenauflagerGewindestab() const
{
    // The root fixing's own rod wins; only without one is the first beam's intermediate support
    // asked whether it is a rod.
    if (const TGewindestabDaten* g = StielGewindestab())
        return g;
    auto* z = Supports<IZwischenauflager>(Wurzel().GetTraeger(0));
    auto* g = Supports<IBefGewindestab>(z ? z->GetZwischenauflager() : nullptr);
    return g ? &g->GetGewindestabDaten() : nullptr;
}

double TTrasseErgebnisQuelle::DurchbiegSchiene() const { return FTrasse.GetDurchbiegSchiene(); }

double TTrasseErgebnisQuelle::DurchbiegKonsole() const { return FTrasse.GetDurchbiegKonsole(); }

QImage TTrasseErgebnisQuelle::TrassenBild() const { return GetTrasseBild(FTrasse.GetImage()); }

TAnker* TTrasseErgebnisQuelle::Anker() const
{
    return TrassenAnker(FTrasse);
}

QString TTrasseErgebnisQuelle::AnkerFehler() const
{
    return TrassenAnkerNachweis(FTrasse).Fehler;
}

TAnkerAnsicht TTrasseErgebnisQuelle::ZwischenauflagerAnker(int Zeile) const
{
    TBasicBefestigung& w = Wurzel();
    // Fixings without a rod anchor of their own keep the answer of the base class.
    if (!EigenerStabanker(w))
        return IErgebnisQuelle::ZwischenauflagerAnker(Zeile);
    TAnkerAnsicht A;
    const TTrassenStabanker S = TrassenStabanker(FTrasse);
    A.Fehler = S.Fehler;
    A.Anker = S.Stab.Anker;
    // The anchor and its error text are fetched for the route as a whole; of the three values only
    // the anchor point depends on Zeile.
    A.Ankerstelle = StabankerStelle(w, FTrasse.Ergebnis, Zeile);
    return A;
}

TDeckblattDaten TTrasseErgebnisQuelle::Deckblatt() const
{
    return TrassenDeckblatt(FTrasse);
}
