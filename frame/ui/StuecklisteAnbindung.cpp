/*
 * Gives the parts-list view its two functions; the list is looked up anew on each call through
 * drawing window, project and active route, and a null on the way gives a null list.
 */
#include "frame/ui/StuecklisteAnbindung.h"

#include "frame/UProjektObj.h"
#include "frame/UTrasseDienste.h"
#include "frame/ui/UArtikelHinzufuegen.h"
#include "frame/ui/UZeichnung.h"
#include "results/ui/UStueckliste.h"

namespace {

TStuecklisteData* ListeDerAktivenTrasse(int Typ)
{
    TProjekt* Projekt = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
    TTrasse* Trasse = Projekt ? Projekt->GetTrasseAktiv() : nullptr;
    return Trasse ? TrassenStueckliste(*Trasse, Typ == StuecklisteBestell) : nullptr;
}

} // namespace

void StuecklisteAnbinden()
{
    StuecklisteDerAktivenTrasse = &ListeDerAktivenTrasse;
    StuecklisteArtikelHinzufuegen = &KatalogArtikelHinzufuegen;
}
