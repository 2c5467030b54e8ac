#include "frame/ui/ErgebnisAnbindung.h"

#include "catalogue/UAnkerPool.h"
#include "platform/KvError.h"
#include "catalogue/UDBModul.h"
#include "catalogue/ui/UAnker.h"
#include "fixings/UBefestigungObj.h"
#include "frame/UAnkerKonfiguration.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseErgebnisQuelle.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/UZeichnung.h"
#include "results/UStuecklisteData.h"
#include "results/ui/UErgebnis.h"

#include <memory>

namespace {

// The source the result view shows; replaced at every display.
std::unique_ptr<TTrasseErgebnisQuelle>& Quelle()
{
    static std::unique_ptr<TTrasseErgebnisQuelle> q;
    return q;
}

TTrasse* AktiveTrasse()
{
    TProjekt* p = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
    return p ? p->GetTrasseAktiv() : nullptr;
}

} // namespace

void ErgebnisZeigen(TTrasse* Trasse)
{
    if (!FormErgebnis)
        return;
    // the new source is shown before the old one goes
    std::unique_ptr<TTrasseErgebnisQuelle> neu = Trasse ? std::make_unique<TTrasseErgebnisQuelle>(*Trasse) : nullptr;
    FormErgebnis->Init(neu.get());
    Quelle() = std::move(neu);
}

TAktualisierenSchritte AktualisierenSchritte(TTrasse& Trasse)
{
    TAktualisierenSchritte s;
    s.ErgebnisAnzeigen = [&Trasse] {
        if (&Trasse == AktiveTrasse())
            ErgebnisZeigen(&Trasse);
    };
    s.MontagelisteVeraltet = [&Trasse] {
        if (TStuecklisteData* l = TrassenStueckliste(Trasse, false))
            l->SetVorhanden(false);
    };
    s.AnkerAktualisieren = [] {
        if (FormAnker)
            FormAnker->RefreshAnker();
    };
    // the pool holds the active route's loads after RefreshAnker
    s.AnkerBestanden = [&Trasse] {
        TAnkerPool* pool = DatMod ? DatMod->AnkerPool() : nullptr;
        if (!pool || !FormAnker || &Trasse != AktiveTrasse())
            return true;
        // anchors without a layout are not checked (the page says so); the
        // pool still holds another route's
        if (TBasicBefestigung* w = TrassenWurzel(Trasse); w && !AnkerLageFehler(*w).isEmpty())
            return true;
        bool Bestanden = AnkerInGebrauchBestanden(*pool);
        // a rail frame's intermediate rods hang on anchors of their own
        if (TBasicBefestigung* w = TrassenWurzel(Trasse)) {
            static TAnkerPool Stabanker(TDatMod::GetDatabaseName());
            try {
                Bestanden = StabankerPruefen(Stabanker, *w, Trasse.Ergebnis).Bestanden() && Bestanden;
            } catch (const EKolvanti&) {
            }
        }
        return Bestanden;
    };
    return s;
}

void ErgebnisNachFehler(TTrasse& Trasse)
{
    if (&Trasse == AktiveTrasse()) {
        ErgebnisZeigen(nullptr);
        if (FormAnker)
            FormAnker->RefreshAnker();
    }
    if (TStuecklisteData* l = TrassenStueckliste(Trasse, false))
        l->SetVorhanden(false);
}

void ErgebnisAnbinden()
{
    // without an active route neither results nor anchors are shown
    ProjektDienste().ErgebnisLeeren = [] {
        ErgebnisZeigen(nullptr);
        if (FormAnker)
            FormAnker->RefreshAnker();
    };
    if (FormAnker) {
        FormAnker->SetKonfiguration([](TAnkerPool& Pool) {
            TTrasse* t = AktiveTrasse();
            TBasicBefestigung* w = t ? TrassenWurzel(*t) : nullptr;
            if (!w)
                return false;
            AnkerPoolKonfigurieren(Pool, *w, t->Ergebnis);
            AnkerWahlAbgleichen(Pool, *w);
            return true;
        });
    }
    if (TAnkerPool* pool = DatMod ? DatMod->AnkerPool() : nullptr) {
        // the choice goes to the active route's fixing, whose pages then
        // show the new anchor
        pool->OnSelectedAnkerChanged = [](const QString& ArtNr) {
            TTrasse* t = AktiveTrasse();
            if (TBasicBefestigung* w = t ? TrassenWurzel(*t) : nullptr)
                w->SetArtNrAnker(ArtNr);
            ErgebnisZeigen(t);
        };
    }
}

void ErgebnisLoesen()
{
    if (FormAnker)
        FormAnker->SetKonfiguration(nullptr);
    if (TAnkerPool* pool = DatMod ? DatMod->AnkerPool() : nullptr)
        pool->OnSelectedAnkerChanged = nullptr;
    if (FormErgebnis)
        FormErgebnis->Init(nullptr);
    Quelle().reset();
}
