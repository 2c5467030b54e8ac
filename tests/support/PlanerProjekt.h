#pragma once
// Routes as a planner makes them, on the catalogue the data module reads:
// every offered mounting type made through the new-route path (its default
// structure and catalogue records), steel pipes chosen through the pipe
// dialog's choice on every beam (water-filled, insulated, two sizes per
// beam), the intermediate supports where the frame has them, and the
// generated order list.
//
// The caller sets up the data module (DatMod, country and the quiet dialogs,
// see NeueTrasseUmgebung.h); the running program has them from its start.

#include "catalogue/RohrAuswahl.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UDBModul.h"
#include "fixings/RohrDialogOhneAnzeige.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseDienste.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "model/UInterfaces.h"
#include "results/UStuecklisteData.h"

#include <array>
#include <cstdint>
#include <map>
#include <tuple>

namespace kvtest {

// The mounting types the route-type dialog offers.
inline constexpr std::array<TMontageArt, 8> AngeboteneMontagearten{0, 1, 2, 3, 4, 5, 7, 8};

// A clamp of the pipe dialog's choice for the beam: steel pipe of the
// `Groesse`-th size, water-filled, insulated.
inline TRohrbefestigungDaten PlanerRohr(TTraeger* Traeger, int Groesse, std::uint8_t Seite)
{
    TRohrbefestigungDaten d = DefaultRohrbefestigung;
    TRohrAuswahl a;
    a.OhneAnzeige = true;
    a.Init(d, RohrKontextVon(Traeger), Seite);
    if (!a.Rohre().Items.empty())
        a.RohrgroesseWaehlen(Groesse % int(a.Rohre().Items.size()));
    a.SetWassergefuellt(true);
    if (a.Daemmungen().Items.size() > 1)
        a.DaemmungWaehlen(1);
    a.GetRohrDaten(d);
    return d;
}

// Adds a route of the mounting type to the project with pipes on every beam,
// its intermediate supports and its generated order list; returns it.
inline TTrasse* PlanerTrasse(TProjekt& Projekt, TMontageArt Art, int Nr)
{
    TTrasse* t = NeueTrasseAnlegen(Projekt, Art, QStringLiteral("Trasse %1").arg(Nr + 1),
                                   QStringLiteral("Abschnitt %1").arg(Nr % 7), TNeueTrasseVorgaben{
                                       {QStringLiteral("Rahmen"), QStringLiteral("Ebene 1"), QStringLiteral("Ebene 2"),
                                        QStringLiteral("Ebene 3")},
                                       {QStringLiteral("Gewindestangenrahmen"), QStringLiteral("Direktmontage"),
                                        QStringLiteral("Wandmontage"), QStringLiteral("Wandausleger")},
                                       {}});
    TBasicBefestigung* w = TrassenWurzel(*t);
    if (!w)
        return t;
    // The choice depends on the mounting type, the beam and the place only:
    // made once for each, so that projects of many routes are made quickly.
    static std::map<std::tuple<int, int, int>, TRohrbefestigungDaten> gewaehlt;
    int ebene = 0;
    for (TTraeger* tr : w->GetTraegerListe()) {
        const double laenge = tr->GetSchienenLaenge();
        for (int k = 0; k < 2; ++k) {
            const auto seite = std::uint8_t(k == 0 ? 2 : 3);
            auto* s = new TRohrBefestigung(QStringLiteral("Rohr"), tr->GetCanvas(), laenge * (k + 1) / 3.0, seite, tr);
            const auto schluessel = std::make_tuple(int(Art), ebene, k);
            auto it = gewaehlt.find(schluessel);
            if (it == gewaehlt.end())
                it = gewaehlt.emplace(schluessel, PlanerRohr(tr, 3 + 2 * ebene + k, seite)).first;
            s->SetDaten(it->second);
            if (!tr->AddSchelle(s))
                delete s;
        }
        ++ebene;
    }
    if (auto* z = Supports<IZwischenauflager>(w); z && z->HatZwischenauflager() && z->GetZwischenauflager()) {
        const int mitte = w->GetTraegerLaenge() / 2;
        z->GetZwischenauflager()->GetPositionen() = {mitte, 0};
    }
    // the anchor chosen on the anchor page: the catalogue's first
    if (TAnkerPool* anker = DatMod ? DatMod->AnkerPool() : nullptr; anker && anker->Count() > 0) {
        w->SetArtNrAnker(anker->Items(0)->ArtNr);
        anker->SetSelectedAnker(anker->Items(0)->ArtNr);
    }
    if (TStuecklisteData* liste = TrassenStueckliste(*t, true))
        liste->Generate(nullptr);
    return t;
}

} // namespace kvtest
