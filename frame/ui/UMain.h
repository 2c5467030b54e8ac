#pragma once
// TMainForm: the main window. Created first of the start forms, it prepares
// the catalogue alias, the data modules, the settings and the language; at
// its first show it docks the other start forms, after the splash it runs
// the start actions, and on close it asks for the project and writes the
// settings.

#include "base/USettings.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

class QAction;
class QMenu;
class QSplitter;
class QStatusBar;
class TCloseRequestListener;
class TDatModSprache;
class TSqlLanguageTextSource;

// What the main window asks of the left panel; the left panel installs it
// when it is created. Empty members do nothing.
struct TLinkesPanel {
    // Refreshes the list of the project's routes.
    std::function<void()> TrassenListeAktualisieren;
    // Shows the project tab with its route panel open.
    std::function<void()> ProjektZeigen;
};
TLinkesPanel& LinkesPanel();

// Raised while the main window is created when the program has to end (the
// catalogue cannot be opened and the user did not point to another folder).
// main() ends the process quietly: the user has already been told.
class EStartAbbruch : public std::runtime_error {
public:
    EStartAbbruch() : std::runtime_error("start cancelled") {}
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr); // FormCreate
    ~TMainForm() override;

    // Docks the start forms and places the window (first show).
    void LayoutForms();
    // Start actions after the splash: language dialog, update question, then
    // the message that the settings cannot be stored, when a write failed.
    void IntStartAktionen();
    // Called once at the program's start: a settings write that fails keeps
    // the value in memory, and the first failure is told once, after the
    // start actions (or at once when they are done).
    static void EinstellungenImSpeicherHalten();
    // Shows the pending settings failure, if any.
    static void EinstellungsFehlerZeigen();
    // Tells that the user database cannot be used, when so.
    static void BenutzerdatenbankHinweis();
    // True when the open project is closed (saved, discarded or none).
    bool CloseProject();
    // Writes the open project; false when the user cancelled. Errors of
    // writing are raised.
    bool SaveProject();
    // Captions of the menus and actions in the current language.
    void Translate();
    // The language dialog (modal).
    void ActionSprachauswahlExecute();
    // Rebuilds the recent-file menu from History.
    void BuildHistoryMenus();
    // Puts a file at the top of the recent files (no duplicates, compared
    // without case; at most MaxHistory entries) and rebuilds the menu.
    void AddHistory(const QString& Name);
    // Opens the file of a recent-file item (its caption without the first "&").
    void OpenRecentFile(const QString& Caption);

    // Closes the open project and starts a new one; false when the user
    // cancelled. `AskCountry`: the country of the product range is asked.
    bool NewProjekt(bool AskCountry);
    // Loads FileName (asks for it when empty); true when the project has a
    // route, which is then active.
    bool LoadProject();
    // Stores the file name of the open project and sets the caption.
    void SetFileName(const QString& Name);
    // Shows the project on the left panel and the drawing of the route page.
    void ShowProject();

    // Command handlers.
    void ActionNewProjektExecute();
    void ActionNewTrasseExecute();
    void ActionLoadExecute();
    void ActionSaveExecute();
    void ActionSaveAsExecute();
    void Adressen1Click();
    void FilePrintSetupItemClick();
    void ActionNuvradoExecute();
    void OptionenItemClick();
    void ActionPrintExecute();
    void ActionSchieneZulExecute();
    void ActionTrasseDelExecute();
    void ActionTrasseCopyExecute();
    void HelpContentsItemClick();
    void HelpSearchItemClick();
    void HelpHowToUseItemClick();
    void HelpAboutItemClick();
    void InfoHerstellerItemClick();
    void InfoSoftwareherstellerItemClick();
    void MicrosoftSystemInfo1Click();

    // Window messages as direct calls.
    void IntCaptionSetzen();                          // 1025
    void IntZeichnungsgroesse(int Breite, int Hoehe); // 1026
    void IntSpracheSetzen(std::uintptr_t WParam);     // 1031

    // The tool that the system information command starts: the setting
    // "SystemInfo" of section "Allgemein" (a program file); empty when unset.
    static QString SystemInfoProgramm();

    // Filled by the settings while the window is created, read once by the
    // start actions.
    TStartFlags StartFlags;
    // Set once the start actions have run.
    bool StartAktionenFertig = false;
    QString FileName;
    QStringList History;

    // Controls
    QWidget* PanelObjektinspektor = nullptr;
    QSplitter* ElSplitter1 = nullptr;
    QWidget* PanelMain = nullptr;
    QStatusBar* StatusBarMain = nullptr;

    // Menus
    QMenu* FileMenu = nullptr;
    QMenu* menuNeu = nullptr;
    QMenu* menuletzteDateien = nullptr;
    QMenu* ExtrasMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* Projekt1 = nullptr;
    QAction* rasse1 = nullptr;
    QAction* Adressen1 = nullptr;
    QAction* FilePrintSetupItem = nullptr;
    QAction* FileExitItem = nullptr;
    QAction* OptionenItem = nullptr;
    QAction* HelpContentsItem = nullptr;
    QAction* MicrosoftSystemInfo1 = nullptr;
    QAction* HelpSearchItem = nullptr;
    QAction* HelpHowToUseItem = nullptr;
    QAction* InfoHerstellerItem = nullptr;
    QAction* InfoSoftwareherstellerItem = nullptr;
    QAction* HelpAboutItem = nullptr;

    // ActionListMain
    QAction* ActionNewProjekt = nullptr;
    QAction* ActionNewTrasse = nullptr;
    QAction* ActionLoad = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionSaveAs = nullptr;
    QAction* ActionNuvrado = nullptr;
    QAction* ActionSprachauswahl = nullptr;
    QAction* ActionPrint = nullptr;
    QAction* ActionSchieneZul = nullptr;
    QAction* ActionTrasseDel = nullptr;
    QAction* ActionTrasseCopy = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    // The file filter of the project dialogs (text 474).
    static QString ProjektFilter();
    bool FormCloseQuery();
    void FormClose();

    bool m_laidOut = false;
    // The update program's close request, heard from start to end.
    std::unique_ptr<TCloseRequestListener> m_closeRequest;
    // The text table behind the language form.
    std::unique_ptr<TSqlLanguageTextSource> m_textSource;
    // The data module's part in a language switch.
    std::unique_ptr<TDatModSprache> m_datModSprache;
};

extern TMainForm* MainForm;
