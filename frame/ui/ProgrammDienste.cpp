/*
 * Connects the service tables of the project and the routes to the program's windows and dialogs.
 * The lower layers call these std::function-like slots without knowing the forms. Most lambdas
 * look up their form on each call and do nothing when it is absent. Installing and removing are
 * counterparts around the life of the forms.
 */
#include "frame/ui/ProgrammDienste.h"

#include "catalogue/UDBModul.h"
#include "common/MessageVarnik.h"
#include "common/NuvradoTools.h"
#include "catalogue/UAnkerPool.h"
#include "fixings/UBefestigungObj.h"
#include "base/LoadProgress.h"
#include "base/Sprachauswahl.h"
#include "frame/UProjektObj.h"
#include "base/UTools.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "results/ui/UErgebnis.h"

#include <QTabWidget>

void ProgrammDiensteEinrichten()
{
    TProjektDienste& p = ProjektDienste();
    p.Caption = [](const QString& caption) {
        if (MainForm)
            MainForm->setWindowTitle(caption);
    };
    p.MainCaption = [] { return ProgrammCaption; };
    // The route page installs its own two services when it is created; until
    // it does, the open project is the drawing window's and the route page
    // only has to exist.
    if (!p.OffenesProjekt)
        p.OffenesProjekt = []() -> TProjekt* { return FormZeichnung ? FormZeichnung->GetProjekt() : nullptr; };
    // The empty function serves as a sign that the route page exists, so it is installed only if
    // the form is there now.
    if (!p.TrassenSeite && FormTrasse)
        p.TrassenSeite = [](const TProjektData*) {};
    p.TrassenSeiteAktualisieren = [] {
        // The route page refreshes its current tab as a change to it would.
        if (FormTrasse && FormTrasse->PageControlTrasse) {
            QTabWidget* tabs = FormTrasse->PageControlTrasse;
            // Emitting the signal with the unchanged index runs the connected slots without
            // switching tabs.
            emit tabs->currentChanged(tabs->currentIndex());
        }
    };
    p.AnkerAuswahl = [](TTrasse& trasse) {
        TAnkerPool* pool = DatMod ? DatMod->AnkerPool() : nullptr;
        TBasicBefestigung* wurzel = TrassenWurzel(trasse);
        // Carries the article number stored at the route's root fixing over to the pool; without a
        // pool or a root the choice stays as it is.
        if (pool && wurzel)
            pool->SetSelectedAnker(wurzel->GetArtNrAnker());
    };
    // ErgebnisAnbinden, called later in the start, replaces this with a version that also
    // refreshes the anchor page.
    p.ErgebnisLeeren = [] {
        if (FormErgebnis)
            FormErgebnis->Init(nullptr);
    };
    p.Warnung = [](const QString& text) {
        TranslatedMessageDlg(text, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
    };
    p.Fehler = [](const QString& text) {
        TranslatedMessageDlg(text, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    };
    p.Protokoll = [](const QString& text) { Protokoll(text); };

    TTrasseDienste& t = TrasseDienste();
    t.Fortschritt = [](int from, int to, const QString& caption, double fraction) {
        ShowLoadProgress(from, to, caption, fraction);
    };
    t.Text = [](int nr) { return GetText(nr); };
    t.ZeichnungsGroesse = [](int breite, int hoehe) {
        if (MainForm)
            MainForm->IntZeichnungsgroesse(breite, hoehe);
    };

    SetLoadLibraryMessageHandler([](const QString& message) {
        TranslatedMessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    });
}

void ProgrammDiensteEntfernen()
{
    // Clears the slots whose lambdas reach into forms, so the program's end must call this before
    // the forms are destroyed.
    TProjektDienste& p = ProjektDienste();
    p.Caption = nullptr;
    p.MainCaption = nullptr;
    p.TrassenSeiteAktualisieren = nullptr;
    p.AnkerAuswahl = nullptr;
    p.ErgebnisLeeren = nullptr;
    p.Warnung = nullptr;
    p.Fehler = nullptr;
    p.Protokoll = nullptr;
    TTrasseDienste& t = TrasseDienste();
    t.Fortschritt = nullptr;
    t.Text = nullptr;
    t.ZeichnungsGroesse = nullptr;
    SetLoadLibraryMessageHandler(nullptr);
}
