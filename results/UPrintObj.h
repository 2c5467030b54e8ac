#pragma once
// The print run: what the user chose to print per route and for the
// project, the print document "print.htm" written from those choices, and
// the hand-over to the print-preview library.

#include "results/UErgebnisObj.h"
#include "results/UStuecklisteData.h"
#include "common/TypeDefPreview.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLibrary;

// --- Choices -------------------------------------------------------------------------

// Flags of TTrasseOptions::Options (and of TPrintOption::ProjektOptions,
// which uses only DruckBestellliste).
enum : std::uint8_t {
    DruckDaten = 1,            // data and calculation pages
    DruckNichtVerfuegbar = 2,  // the route did not pass its check: no data pages
    DruckMontageliste = 4,     // assembly list
    DruckBestellliste = 8,     // order list
};

struct TTrasseOptions {
    QString Name;              // the route's caption as the choice shows it
    std::uint8_t Options = 0;
};

using TPrintOptionArray = std::vector<TTrasseOptions>;

class TPrintOption {
public:
    // Anzahl entries, each with an empty name and no flag.
    explicit TPrintOption(int Anzahl);

    // Copies / stores entry Index; an index outside the entries raises.
    void GetPrintOptions(int Index, TTrasseOptions& Rec) const;
    void SetPrintOptions(int Index, const TTrasseOptions& Rec);
    // True when the entry has nothing to print (no flag, or only "not available").
    bool NothingSelected(int Index) const;
    int Count() const { return int(Trassen.size()); }

    TPrintOptionArray Trassen;
    std::uint8_t ProjektOptions = 0;
};

// --- What the print run needs of the project -------------------------------------------

// The project model implements this seam (TProjekt); tests feed routes
// calculated with the real library.
class IDruckProjekt {
public:
    virtual ~IDruckProjekt() = default;

    virtual int TrassenCount() const = 0;
    // One entry per route in route order: its caption, and 0 when the route
    // passes its check, 2 otherwise (the route is refreshed first). The
    // caller owns the result.
    virtual std::unique_ptr<TPrintOption> CreatePrintOptions() = 0;
    // Full path of the project file.
    virtual QString FileName() const = 0;
    // The five values of the page header from a set of project data: number,
    // designation, section, route designation and the name of the person in
    // charge. Trasse -1 gives the project's own data, else the route's.
    virtual TPrevievHeaderList Kopfwerte(int Trasse) const = 0;
    // Makes route Index the active route.
    virtual void SetActiveTrasse(int Index) = 0;
    // The calculated route as the result pages read it.
    virtual const IErgebnisQuelle& ErgebnisQuelle(int Index) const = 0;
    // Route Index's assembly list (Bestell false) or order list, generated
    // again from its present structure with the user's changes kept; none
    // when the route has no such list.
    virtual const TStuecklisteData* GenerierteStueckliste(int Index, bool Bestell)
    {
        (void)Index;
        (void)Bestell;
        return nullptr;
    }
};

// Writers of the parts-list pages of the print document: the assembly list
// (DruckMontageliste) and the order list with its heading
// (DruckBestellliste) of route Trasse, and the order list of the whole
// project (Trasse -1, DruckBestellliste). Without a writer the pages are
// written from the project's generated lists; a route without the list
// raises.
using TStuecklistenSchreiber = std::function<std::unique_ptr<THtmlFile>(IDruckProjekt& Projekt, int Trasse)>;
void SetStuecklistenSchreiber(std::uint8_t Art, bool Projekt, TStuecklistenSchreiber Schreiber);

// Writes "print.htm" into the template folder from the choices: first the
// generated files are removed, then per route with something chosen (the
// route made active) its result pages, assembly list and order list, then
// the project's order list, all inside the white body frame. The last route
// handled stays active.
void WritePrintFile(IDruckProjekt& Projekt, const TPrintOption& PrintOption);

// --- The print run ------------------------------------------------------------------

// The dialog that lets the user choose; true on OK with the choices stored.
// The window part plugs in TFormPrintSelect::Execute.
using TDruckAuswahl = std::function<bool(TPrintOption& Options)>;
void SetDruckAuswahl(TDruckAuswahl Auswahl);

// How the export is called; by default it is called directly. The preview
// returns when the user closes it.
using TVorschauAufruf = std::function<void(TShowHtmlFileProc Proc, const TPreviewData& Daten)>;
void SetVorschauAufruf(TVorschauAufruf Aufruf);

// The print-preview library, loaded at the first print that gets that far
// and kept for the rest of the run (none until then, or after a failed load).
QLibrary* PreviewLibrary();

// "Kolvanti " + version with build number and dot + the three start counters
// joined with dots ("Kolvanti 3.1 Build 402.7.8.9").
QString DruckVersionText();

class TPrintObj {
public:
    // Raises when Projekt is none; the options come from the project.
    explicit TPrintObj(IDruckProjekt* Projekt);

    // The print run: choice, print document, preview, removal of the
    // generated files. False when the user cancelled the choice.
    bool Print();

    // The record for the preview from the current choices.
    TPreviewData PreviewData() const;
    // The route whose data head the pages: the one route with something to
    // print, else -1 (the project's data).
    int KopfTrasse() const;

    IDruckProjekt* Projekt;
    std::unique_ptr<TPrintOption> Options;
};

// --- The grid of the print choice ------------------------------------------------------

// The check boxes of the choice grid without the window: row 0 holds the
// column headers, rows 1 .. Count the routes, the last row the project;
// column 0 the titles, columns 1 to 3 data, assembly list and order list.
class TDruckauswahlRaster {
public:
    struct Zelle {
        bool HatBox = false;
        bool Haken = false;
    };

    // Rows and boxes from the choices: a route that is not available shows
    // no box in column 1; the project row only one, in column 3.
    void FillGrid(const TPrintOption& Options);
    // The choices from the boxes; the routes' names stay.
    void ReadGrid(TPrintOption& Options) const;

    int RowCount() const { return int(Zeilen.size()); }
    const Zelle& Cell(int Col, int Row) const { return Zeilen.at(std::size_t(Row)).at(std::size_t(Col)); }
    void SetChecked(int Col, int Row, bool Value);
    bool CanEditCell(int Row, int Col) const;
    // A header of columns 1 to 3 toggles the column, a title of column 0 the
    // row: all boxes cleared when all were ticked, else all ticked. The
    // top-left cell does nothing.
    void ClickCell(int Row, int Col);
    bool AnyChecked() const;

private:
    void Toggle(const std::vector<std::pair<int, int>>& Zellen);
    std::vector<std::array<Zelle, 4>> Zeilen;
};
