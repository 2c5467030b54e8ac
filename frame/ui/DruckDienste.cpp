/*
 * Fills the print hooks with lambdas once; they run later, at print time, and take the project and
 * route index as arguments. Parts-list writers fetch the list through Liste and the heading from
 * Kopfwerte, then hand both to the HTML functions.
 */
#include "frame/ui/DruckDienste.h"

#include "platform/KvError.h"
#include "results/UErgebnisObj.h"
#include "results/UPrintObj.h"
#include "results/UStuecklisteSeiten.h"
#include "results/ui/UPrintSelect.h"
#include "frame/UDruckProjekt.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/UTrasse.h"

#include <QTabWidget>

namespace {

// Turns a missing list into an EKolvanti exception, so the page writers can use the returned
// reference without a null check.
const TStuecklisteData& Liste(IDruckProjekt& Projekt, int Trasse, bool Bestell)
{
    const TStuecklisteData* liste = Projekt.GenerierteStueckliste(Trasse, Bestell);
    if (!liste)
        throw EKolvanti("Die Stücklistenseite ist noch nicht hinterlegt");
    return *liste;
}

// The route's caption as the print choice shows it.
QString Caption(IDruckProjekt& Projekt, int Trasse)
{
    // Only a TDruckProjekt gives access to the real route object; for another IDruckProjekt the
    // caption is taken from index 3 of the header values.
    if (auto* p = dynamic_cast<TDruckProjekt*>(&Projekt))
        return p->Projekt().GetTrasse(Trasse)->GetCaption();
    return Projekt.Kopfwerte(Trasse)[3];
}

} // namespace

void DruckDiensteEinrichten()
{
    THTMLErgebnis::SetSeitenSchreiber(ErgebnistypBefestigung, [](THTMLErgebnis& e) { return e.HtmlBefestigung(); });
    THTMLErgebnis::SetSeitenSchreiber(ErgebnistypDeckblatt, [](THTMLErgebnis& e) { return e.HtmlDeckblatt(); });

    // The parts-list pages show each route's lists generated again from its
    // present structure, with the user's changes kept.
    SetStuecklistenSchreiber(DruckMontageliste, false, [](IDruckProjekt& p, int t) {
        return HtmlMontageSt(Liste(p, t, false), p.Kopfwerte(t)[1], true);
    });
    SetStuecklistenSchreiber(DruckBestellliste, false, [](IDruckProjekt& p, int t) {
        return HtmlBestellSt(Liste(p, t, true), p.Kopfwerte(t)[1], Caption(p, t), true, true);
    });
    // The project's order list: every route becomes active in turn, the last stays so.
    SetStuecklistenSchreiber(DruckBestellliste, true, [](IDruckProjekt& p, int) {
        std::vector<TBestellTrasse> trassen;
        for (int i = 0; i < p.TrassenCount(); ++i) {
            p.SetActiveTrasse(i);
            // The address of the list is stored, so each list must stay alive until
            // HtmlBestellGesamtSt has read it below.
            trassen.push_back({Caption(p, i), &Liste(p, i, true)});
        }
        return HtmlBestellGesamtSt(p.Kopfwerte(-1)[1], trassen);
    });
    InstallPrintSelect();

    // The form and its tabs are looked up on each call, so a call without a route page does
    // nothing.
    ProjektDienste().ZeichnungZeigen = [] {
        if (FormTrasse && FormTrasse->PageControlTrasse && FormTrasse->TabSheetZeichnung)
            FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetZeichnung);
    };
}
