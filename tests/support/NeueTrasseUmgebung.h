#pragma once
// Headless surroundings for new routes made through the new-route path on the
// shipped catalogue: the data module in German for country 1 with the quiet
// rail and intermediate-support dialogs registered, and the member names a
// new route's parts get.

#include "catalogue/SchienenAuswahl.h"
#include "catalogue/UDBModul.h"
#include "fixings/UStrukturDialoge.h"
#include "frame/KatalogOhneAnzeige.h"
#include "frame/UZeichnungNeueTrasse.h"

namespace kvtest {

// Makes `dm` the program's data module (German, country 1) and registers the
// catalogue's quiet dialogs, as the main window does at start.
inline void DatenmodulEinrichten(TDatMod& dm)
{
    dm.SetSprache(QStringLiteral("D"));
    DatMod = &dm;
    KatalogAuswahl::SetLand(1);
    KatalogDialogeOhneAnzeigeRegistrieren();
}

// Undoes DatenmodulEinrichten.
inline void DatenmodulLoesen()
{
    ISchienenDialogOhneAnzeige::SetInstance(nullptr);
    IZwischenauflagerDialogOhneAnzeige::SetInstance(nullptr);
    DatMod = nullptr;
}

// The names of a new route's frame, levels and roots.
inline TNeueTrasseVorgaben NeueTrasseVorgaben()
{
    TNeueTrasseVorgaben V;
    V.TrassenNamen = {QStringLiteral("Rahmen"), QStringLiteral("Ebene 1"), QStringLiteral("Ebene 2"),
                      QStringLiteral("Ebene 3")};
    V.WurzelNamen = {QStringLiteral("Gewindestangenrahmen"), QStringLiteral("Direktmontage"),
                     QStringLiteral("Wandmontage"), QStringLiteral("Wandausleger")};
    return V;
}

} // namespace kvtest
