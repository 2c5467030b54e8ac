#pragma once
// TProjekt: the open project with its routes, the active route, the file
// name, the project data and the two permitted deflection ratios; and the
// project file: a text file ("kvt", code page 1252, INI layout) and its
// binary companion ("kvb", see UBegleitdatei.h).
//
// Saving writes both files completely next to their targets and replaces the
// old files only when both are complete, so a failure halfway leaves the
// previous project as it was. Loading treats both files as outside input:
// counts and lengths are checked before use, and a damaged file raises an
// error instead of crashing or hanging.

#include "frame/UProjektDataObj.h"
#include "frame/UTrasseObj.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ProjektdateiPaar {
struct TBegleitVorab;
}

class TCanvas;
class TLoadSaveIni;
class TPrintOption;

// The windows the project talks to; each function may be empty (the window
// does not exist).
class TProjekt;

struct TProjektDienste {
    // The project the drawing window holds (none while it holds none).
    std::function<TProjekt*()> OffenesProjekt;
    // The main window's caption.
    std::function<void(const QString& Caption)> Caption;
    // The main caption of the program.
    std::function<QString()> MainCaption;
    // The project page receives the project data.
    std::function<void(const TProjektData* Data)> ProjektSeite;
    // The route page receives the active route's project data (or none);
    // empty while the route page does not exist.
    std::function<void(const TProjektData* Data)> TrassenSeite;
    // The route page refreshes its current tab.
    std::function<void()> TrassenSeiteAktualisieren;
    // The anchor pool selects the root fixing's anchor article.
    std::function<void(TTrasse& Trasse)> AnkerAuswahl;
    // The result view is emptied.
    std::function<void()> ErgebnisLeeren;
    // Messages: a warning (OK) and an error (OK); without them the
    // translated message dialog shows them.
    std::function<void(const QString& Text)> Warnung;
    std::function<void(const QString& Text)> Fehler;
    // A line of the trace log.
    std::function<void(const QString& Text)> Protokoll;
    // The route page shows its drawing tab.
    std::function<void()> ZeichnungZeigen;
};
TProjektDienste& ProjektDienste();

class TProjekt {
public:
    // Sets the main caption, the ratios 0.005 and 1/150, new project data,
    // and hands them to the project page.
    explicit TProjekt(TCanvas* Image);
    // Drops the active route and frees the routes from the last to the
    // first; never throws.
    ~TProjekt();

    TProjekt(const TProjekt&) = delete;
    TProjekt& operator=(const TProjekt&) = delete;

    int TrassenCount() const { return static_cast<int>(Trassen.size()); }
    // Raises EKolvanti for an index outside 0 .. count - 1.
    TTrasse* GetTrasse(int Index) const;
    int IndexOfTrasse(const TTrasse* Trasse) const;

    // A new route with a copy of the project data, the designation and the
    // building section (each at most 80 characters), appended; not active.
    TTrasse* AddTrasse(const QString& Name, const QString& Abschnitt);
    void DeleteTrasse(TTrasse* Trasse);
    // Copies the route through a written and re-read route section; the copy
    // is appended with the new designation and becomes active.
    TTrasse* CopyTrasse(TTrasse* Trasse, const QString& NewName);
    void SetTrasseAktiv(TTrasse* Trasse);
    TTrasse* GetTrasseAktiv() const { return TrasseAktiv; }

    void SetProjektData(const TProjektData* Data) { ProjektData.Assign(Data); }
    void SetFileName(const QString& Name);
    const QString& GetFileName() const { return FileName; }

    // Writes the text file and the companion (extension "kvb"). Raises
    // EKolvanti (EInOutError) on failure; the old files then stay intact.
    void SaveToFile(const QString& FileName);
    // Remembers what the project holds now (after a load); a save remembers
    // what it wrote.
    void StandMerken();
    // True when the project holds exactly what was last remembered, loaded
    // or saved: closing it then loses nothing. False when nothing was
    // remembered (a new project).
    bool Unveraendert() const;
    // Reads a project from the opened text file and its companion. Raises
    // text 551 for a version other than "3.0" and EKolvanti for a damaged
    // file.
    // `Begleit`, when given, is the companion in place read beforehand
    // (ProjektdateiPaar::BegleitdateiVorab of the same file).
    static std::unique_ptr<TProjekt> LoadFromFile(TCanvas* Image, const TLoadSaveIni& Ini,
                                                  const ProjektdateiPaar::TBegleitVorab* Begleit = nullptr);
    // The open command's load: on failure shows text 475, ":", two line
    // breaks and the error's text, and returns a new empty project.
    // `Geladen` (when given) tells whether the file was loaded.
    static std::unique_ptr<TProjekt> Laden(TCanvas* Image, const QString& FileName, bool* Geladen = nullptr);

    TCanvas* GetImage() const { return Image; }

    // The print choice's entries: per route its caption and, after a full
    // refresh, 0 when it passes its checks, else "not available" (2).
    std::unique_ptr<TPrintOption> CreatePrintOptions();
    // The print run of the project (choice, print document, preview); then
    // the route page shows its drawing. False when the user cancelled.
    bool Print();

    TProjektData ProjektData;
    double DurchbiegSchiene = 0.005;
    double DurchbiegKonsole = 1.0 / 150.0;

private:
    struct TInhalt {
        QByteArray Kopf, Rest, Begleit;
    };
    // The bytes of the text file (head and rest) and of the companion.
    TInhalt Inhalt(const QString& Name) const;
    static QByteArray Stand(const TInhalt& Inhalt);

    TCanvas* Image; // not owned
    std::vector<std::unique_ptr<TTrasse>> Trassen;
    TTrasse* TrasseAktiv = nullptr;
    QString FileName;
    // The sizes of the last save, reserved at the next: the bytes of a large
    // project are then not moved as they grow.
    qsizetype GespeichertText = 0;
    qsizetype GespeichertBegleit = 0;
    // The hash of what was last loaded or saved; empty for a new project.
    QByteArray GemerkterStand;
};
