#pragma once
// A new route through the main window's "Neu > Trasse" as a user makes it:
// the route-type dialog opens, the button of the wanted type is clicked and
// OK pressed.

#include "tests/support/LaufendesProgramm.h"

#include "frame/ui/UAuswahlMontageart.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UZeichnung.h"

#include <QToolButton>

namespace kvtest {

// Makes a route of the type of the named button (the three-level frame by
// default); true once the project has one route more.
inline bool NeueTrasseUeberDialog(TMainForm* Haupt, const char* Knopf = "SpeedButtonRahmen_3_fach")
{
    const int Vorher = FormZeichnung ? FormZeichnung->ProjektTrassenAnzahl() : 0;
    ModalAntwort Antwort("TFormAuswahlMontageart", [Knopf](QWidget* w) {
        auto* d = static_cast<TFormAuswahlMontageart*>(w);
        if (QToolButton* b = d->Knopf(QLatin1String(Knopf)))
            QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(d->SpeedButtonOK, Qt::LeftButton);
    });
    Haupt->ActionNewTrasse->trigger();
    return WarteBis([&] {
        return Antwort.Beantwortet() && !QApplication::activeModalWidget() && FormZeichnung
               && FormZeichnung->ProjektTrassenAnzahl() == Vorher + 1;
    });
}

}  // namespace kvtest
