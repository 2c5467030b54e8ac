/*
 * Installs callbacks that look up the form pointers each time they run, so a null form gives null,
 * false or no action instead of a crash.
 */
#include "frame/ui/SeitenDienste.h"

#include "base/Sprachauswahl.h"
#include "frame/UProjektObj.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "results/UErgebnisObj.h"
#include "results/ui/UErgebnis.h"

#include <QTabWidget>

void SeitenDiensteEinrichten()
{
    TProjektDienste& d = ProjektDienste();
    d.OffenesProjekt = []() -> TProjekt* { return FormZeichnung ? FormZeichnung->GetProjekt() : nullptr; };
    d.TrassenSeite = [](const TProjektData* Data) {
        if (FormTrasse)
            FormTrasse->SetProjektData(Data);
    };
    SetErgebnisTextQuelle([](int Nr) { return GetText(Nr); });
    // Tested once, at installation: without FormErgebnis at this moment no visibility test is set.
    if (FormErgebnis) {
        FormErgebnis->SetErgebnisTabSichtbar([] {
            return FormTrasse && FormTrasse->PageControlTrasse->currentWidget() == FormTrasse->TabSheetErgebnis;
        });
    }
}
