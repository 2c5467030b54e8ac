#pragma once
// Rules of the main program's start and close that need no window: the
// splash steps, the placement of the main window, the progress bar of long
// operations and the close question.

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

// --- Splash ------------------------------------------------------------------
struct TLogoStep {
    int Bar;          // position of the splash bar (0..100)
    QString Caption;  // stage caption under the bar
};

// The bar position and caption of a start step 0..14; no value for 15 and
// above (the splash then only repaints).
std::optional<TLogoStep> LogoStepFor(int step);

// Steps set by the start forms' constructors.
enum TLogoStepNr : int {
    lsStart = 0,
    lsHauptformular = 1,
    lsDatenmodul = 2,
    lsDatenmodulKatalog = 3,
    lsSprachmodul = 4,
    lsObjektinspektor = 5,
    lsGeometrie = 6,
    lsTrasse = 7,
    lsRohrauswahl = 8,
    lsZeichnung = 9,
    lsSchienenauswahl = 10,
    lsKatalog = 11,
    lsProjekt = 12,
    lsErgebnis = 13,
    lsAnker = 14,
};

// --- Main window placement ------------------------------------------------
constexpr int MainFormStartWidth = 795;
constexpr int MainFormStartHeight = 585;

// Top-left corner of a window of the given size centred in the work area;
// the halving truncates toward zero, also when the window is larger than
// the work area.
QPoint CentreInWorkArea(const QRect& workArea, int width, int height);

// --- Close question ----------------------------------------------------------
enum class TCloseAnswer { Yes, No, Cancel };

// What closing the open project needs from the main window; the project and
// the drawing window fill these in.
struct TCloseProjectSteps {
    std::function<bool()> HasProject;          // a project exists
    std::function<int()> RouteCount;           // routes of the project
    std::function<bool()> Unchanged;           // holds what was loaded or saved (optional)
    std::function<TCloseAnswer()> AskSave;     // save question (text 365)
    std::function<bool()> SaveProject;         // false: cancelled; may throw
    std::function<void(const QString&)> ShowSaveError; // a save that failed
    std::function<void()> FreeProject;
    std::function<void()> Redraw;              // redraw request, no flags
};

// Closes the project; true when it is gone and the caller may go on. The
// save question is asked only for a project with routes that changed since
// it was loaded or saved. A save that throws is shown through ShowSaveError and keeps the project open.
bool CloseProjectFlow(const TCloseProjectSteps& steps);

// --- Start actions -------------------------------------------------------------
// After the splash: with flag 0 the language dialog, then with flag 1 the
// update question; pending events run before and after each.
void RunStartActions(bool askLanguage, bool offerUpdate, const std::function<void()>& pumpEvents,
                     const std::function<void()>& languageDialog, const std::function<void()>& updateQuestion);
