/*
 * Turns the user's print choices into one HTML document, print.htm, and hands it to a preview
 * function taken from a library loaded at run time. A print run asks for the choices, writes the
 * document route by route with the project's order list last, fills the preview record, shows the
 * preview and finally deletes the generated files. The plug-in functions and the loaded library
 * sit in function-local statics shared by all runs, so the choice function must be set before the
 * first run. The check-box grid at the end converts the same choices to boxes and back.
 */
#include "results/UPrintObj.h"

#include "platform/KvError.h"
#include "base/LoadProgress.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "results/UStuecklisteSeiten.h"
#include "base/UTools.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLibrary>

#include <map>
#include <utility>

namespace {

// Keyed by list kind and by whether the list is for the whole project. Being a function-local
// static, the map exists as soon as the first caller registers a writer, whatever the start-up
// order.
std::map<std::pair<std::uint8_t, bool>, TStuecklistenSchreiber>& Stuecklistenschreiber()
{
    static std::map<std::pair<std::uint8_t, bool>, TStuecklistenSchreiber> schreiber;
    return schreiber;
}

TDruckAuswahl& DruckAuswahl()
{
    static TDruckAuswahl auswahl;
    return auswahl;
}

TVorschauAufruf& VorschauAufruf()
{
    static TVorschauAufruf aufruf;
    return aufruf;
}

// Loaded once per program folder and kept until the program ends.
std::unique_ptr<QLibrary>& PreviewLibraryHandle()
{
    // Destroying a QLibrary object does not unload the library, so replacing this pointer leaves
    // function addresses resolved earlier valid.
    static std::unique_ptr<QLibrary> library;
    return library;
}

// The file the library above was loaded from.
QString& PreviewLibraryFile()
{
    static QString datei;
    return datei;
}

// Turns a missing list into an exception, so the callers can use the reference without a check of
// their own.
const TStuecklisteData& GenerierteListe(IDruckProjekt& Projekt, int Trasse, bool Bestell)
{
    const TStuecklisteData* liste = Projekt.GenerierteStueckliste(Trasse, Bestell);
    if (!liste)
        throw EKolvanti("Die Stücklistenseite ist noch nicht hinterlegt");
    return *liste;
}

std::unique_ptr<THtmlFile> Stueckliste(IDruckProjekt& Projekt, const TPrintOption& Options, std::uint8_t Art, int Trasse)
{
    // A negative Trasse selects the project entry. An entry holding an empty function counts as
    // none and falls through to the generated lists.
    const auto it = Stuecklistenschreiber().find({Art, Trasse < 0});
    if (it != Stuecklistenschreiber().end() && it->second)
        return it->second(Projekt, Trasse);
    // Trasse indexes the choices unchecked here, so it must lie below their count; the route loop
    // in WritePrintFile sees to that. Any kind other than the assembly list is written as an order
    // list.
    if (Trasse >= 0) {
        const QString bezeichnung = Projekt.Kopfwerte(Trasse)[1];
        if (Art == DruckMontageliste)
            return HtmlMontageSt(GenerierteListe(Projekt, Trasse, false), bezeichnung, true);
        return HtmlBestellSt(GenerierteListe(Projekt, Trasse, true), bezeichnung, Options.Trassen[std::size_t(Trasse)].Name,
                             true, true);
    }
    // every route becomes active in turn; the last stays so
    std::vector<TBestellTrasse> trassen;
    // The project's list covers every route both sides know, including those with nothing chosen
    // for themselves. The lists are held by address, so each must outlive the generation of the
    // next ones until the page is written.
    const int anzahl = std::min(Projekt.TrassenCount(), Options.Count());
    for (int i = 0; i < anzahl; ++i) {
        Projekt.SetActiveTrasse(i);
        trassen.push_back({Options.Trassen[std::size_t(i)].Name, &GenerierteListe(Projekt, i, true)});
    }
    return HtmlBestellGesamtSt(Projekt.Kopfwerte(-1)[1], trassen);
}

// Clears the flag that a print document is being written, also on failure.
struct DruckdokumentFlag {
    DruckdokumentFlag() { THTMLErgebnis::SetDruckdokumentInArbeit(true); }
    ~DruckdokumentFlag() { THTMLErgebnis::SetDruckdokumentInArbeit(false); }
    DruckdokumentFlag(const DruckdokumentFlag&) = delete;
    DruckdokumentFlag& operator=(const DruckdokumentFlag&) = delete;
};

// Hourglass while the document is written; restored on every path.
struct WarteCursor {
    WarteCursor()
    {
        // Override cursors need a GUI application; under a plain core application or none, the
        // object stays inactive and restores nothing.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            aktiv = true;
        }
    }
    ~WarteCursor() { Ende(); }
    // Can be called early and again by the destructor: the flag makes sure one override is popped
    // just once, since Qt keeps them on a stack.
    void Ende()
    {
        if (aktiv)
            QGuiApplication::restoreOverrideCursor();
        aktiv = false;
    }
    WarteCursor(const WarteCursor&) = delete;
    WarteCursor& operator=(const WarteCursor&) = delete;
    bool aktiv = false;
};

// The progress window is closed on every path.
struct Fortschrittsfenster {
    Fortschrittsfenster() { ShowLoadProgress(0, 100, ErgebnisText(540), 0.0); }
    ~Fortschrittsfenster() { Ende(); }
    // The first call closes the window by reporting position 1.0; later calls, such as the
    // destructor's, do nothing.
    void Ende()
    {
        if (offen)
            ShowLoadProgress(0, 100, QString(), 1.0);
        offen = false;
    }
    Fortschrittsfenster(const Fortschrittsfenster&) = delete;
    Fortschrittsfenster& operator=(const Fortschrittsfenster&) = delete;
    bool offen = true;
};

// The generated files are removed when the run ends, whatever happened.
struct ErgebnisdateienLoeschen {
    ErgebnisdateienLoeschen() = default;
    ~ErgebnisdateienLoeschen() { THTMLErgebnis::DeleteResultFiles(); }
    ErgebnisdateienLoeschen(const ErgebnisdateienLoeschen&) = delete;
    ErgebnisdateienLoeschen& operator=(const ErgebnisdateienLoeschen&) = delete;
};

} // namespace

// --- TPrintOption ------------------------------------------------------------------

TPrintOption::TPrintOption(int Anzahl) : Trassen(std::size_t(std::max(Anzahl, 0))) {}

void TPrintOption::GetPrintOptions(int Index, TTrasseOptions& Rec) const
{
    if (Index < 0 || Index >= Count())
        throw EKolvanti("Der Index wurde bei GetPrintOptions überschritten");
    Rec = Trassen[std::size_t(Index)];
}

void TPrintOption::SetPrintOptions(int Index, const TTrasseOptions& Rec)
{
    if (Index < 0 || Index >= Count())
        throw EKolvanti("Der Index wurde bei SetPrintOptions überschritten");
    Trassen[std::size_t(Index)] = Rec;
}

// Compares the whole value, not single bits: 0 and 2 mean nothing to print, while 6 (not available
// plus assembly list) still counts as a choice.
bool TPrintOption::NothingSelected(int Index) const
{
    TTrasseOptions rec;
    GetPrintOptions(Index, rec);
    return rec.Options == 0 || rec.Options == DruckNichtVerfuegbar;
}

// --- Print document ------------------------------------------------------------------

void SetStuecklistenSchreiber(std::uint8_t Art, bool Projekt, TStuecklistenSchreiber Schreiber)
{
    // Replaces a writer set earlier for the same key; an empty function brings back the built-in
    // pages.
    Stuecklistenschreiber()[{Art, Projekt}] = std::move(Schreiber);
}

void WritePrintFile(IDruckProjekt& Projekt, const TPrintOption& PrintOption)
{
    THTMLErgebnis::DeleteResultFiles();
    // Stays set until the function returns, so it covers the result pages, the lists and the
    // saving of the file.
    const DruckdokumentFlag flag;

    THtmlFile body;
    body.LoadFromFile(THTMLErgebnis::GetHtmlDir() + QStringLiteral("Body.tpl.htm"));
    body.ReplaceValue(QStringLiteral("BackGroundColor"), QStringLiteral("#FFFFFF"), true);
    body.RemoveScreen();

    THtmlFile teile;
    // every route's part and the project's list after the first part start
    // on a new page
    const auto neueSeite = [&teile](THtmlFile& teil) {
        // The first part keeps its plain heading, so the document does not begin with a page
        // break. Later parts get the break only if their first line starts with the heading tag.
        const QString h1 = QStringLiteral("<h1>");
        if (!teile.IsEmpty() && !teil.IsEmpty() && teil.Lines.first().startsWith(h1))
            teil.Lines.first().replace(0, h1.size(), QString::fromLatin1(kSeitenwechsel));
        teile.Append(teil);
    };
    const int anzahl = std::min(Projekt.TrassenCount(), PrintOption.Count());
    for (int i = 0; i < anzahl; ++i) {
        if (PrintOption.NothingSelected(i))
            continue;
        TTrasseOptions rec;
        PrintOption.GetPrintOptions(i, rec);
        // The route must be active before its results are read; skipped routes never become
        // active.
        Projekt.SetActiveTrasse(i);
        THTMLErgebnis ergebnis(Projekt.ErgebnisQuelle(i), i);
        ergebnis.Druck = true;
        // The pages report percent, the window takes a fraction: 40 becomes 0.4.
        ergebnis.Fortschritt = [](int Position) { ShowLoadProgress(0, 100, QString(), Position / 100.0); };
        THtmlFile trasse;
        if (rec.Options & DruckDaten)
            trasse.Append(*ergebnis.PrintDocument());
        if (rec.Options & DruckMontageliste)
            trasse.Append(*Stueckliste(Projekt, PrintOption, DruckMontageliste, i));
        if (rec.Options & DruckBestellliste)
            trasse.Append(*Stueckliste(Projekt, PrintOption, DruckBestellliste, i));
        neueSeite(trasse);
    }
    // Independent of the route choices, so it can be the document's only part. Without a
    // registered writer, it activates the routes again in turn.
    if (PrintOption.ProjektOptions & DruckBestellliste)
        neueSeite(*Stueckliste(Projekt, PrintOption, DruckBestellliste, -1));

    body.InsertAt(QStringLiteral("Body"), teile);
    // PreviewData builds the same path for the preview; the two must stay in step.
    body.SaveToFile(THTMLErgebnis::GetHtmlDir() + QStringLiteral("print.htm"));
}

// --- Print run ------------------------------------------------------------------------

void SetDruckAuswahl(TDruckAuswahl Auswahl)
{
    DruckAuswahl() = std::move(Auswahl);
}

void SetVorschauAufruf(TVorschauAufruf Aufruf)
{
    VorschauAufruf() = std::move(Aufruf);
}

QLibrary* PreviewLibrary()
{
    return PreviewLibraryHandle().get();
}

QString DruckVersionText()
{
    // Joined, never formatted: the version text is data.
    return QStringLiteral("Kolvanti ") + VersionsText();
}

TPrintObj::TPrintObj(IDruckProjekt* AProjekt) : Projekt(AProjekt)
{
    if (!Projekt)
        throw EKolvanti("Das Druckmodul muss mit einem Projekt initialisiert werden");
    Options = Projekt->CreatePrintOptions();
    // Without options from the project an empty set stands in, so the other methods can
    // dereference Options unchecked.
    if (!Options)
        Options = std::make_unique<TPrintOption>(0);
}

// With route options 1, 0 and 2 only the first has something to print, giving 0; with 1, 0 and 8
// the second hit ends the search with -1. The project's own order list plays no part.
int TPrintObj::KopfTrasse() const
{
    int kandidat = -1;
    const int anzahl = std::min(Projekt->TrassenCount(), Options->Count());
    for (int i = 0; i < anzahl; ++i) {
        if (Options->NothingSelected(i))
            continue;
        if (kandidat >= 0)
            return -1;
        kandidat = i;
    }
    return kandidat;
}

TPreviewData TPrintObj::PreviewData() const
{
    TPreviewData daten;
    daten.HtmlFile = THTMLErgebnis::GetHtmlDir() + QStringLiteral("print.htm");
    daten.Reserved = 1;
    daten.ProjectFile = Projekt->FileName();
    daten.VersionText = DruckVersionText();
    // The five labels are the texts 698 to 702, in the same order as the header values.
    for (int i = 0; i < 5; ++i)
        daten.HeaderLabels[std::size_t(i)] = ErgebnisText(698 + i) + QLatin1Char(':');
    daten.HeaderValues = Projekt->Kopfwerte(KopfTrasse());
    return daten;
}

bool TPrintObj::Print()
{
    if (!DruckAuswahl())
        throw EKolvanti("Die Druckauswahl ist nicht verfügbar");
    // The choice function changes Options in place; on cancel nothing has been written or deleted
    // yet.
    if (!DruckAuswahl()(*Options))
        return false;

    TShowHtmlFileProc show = nullptr;
    TPreviewData daten;
    // Declared outside the inner block so that the files are removed only after the preview call
    // has returned; the preview still reads them until then.
    const ErgebnisdateienLoeschen loeschen;
    {
        WarteCursor cursor;
        Fortschrittsfenster fortschritt;
        WritePrintFile(*Projekt, *Options);
        daten = PreviewData();
        // by absolute path from the program folder; a failure is reported there
        QString pfad = ProgrammPfad;
        if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')))
            pfad += QLatin1Char('/');
        const QString datei = pfad + QString::fromLatin1(kPreviewLibraryFile);
        // The library takes the folder it is loaded from as its program
        // folder (texts, logo) and keeps it: a program folder other than the
        // one it came from loads the library of that folder. The library
        // loaded before stays in memory, as every loaded library does.
        if (!PreviewLibraryHandle() || PreviewLibraryFile() != datei) {
            // After a failed load the handle is null, so the next print tries again even though
            // the file name is already stored.
            PreviewLibraryHandle() = LoadLibraryMsg(datei);
            PreviewLibraryFile() = datei;
        }
        if (PreviewLibraryHandle())
            show = reinterpret_cast<TShowHtmlFileProc>(PreviewLibraryHandle()->resolve(kShowHtmlFileExport));
        // The window and hourglass must be gone before the preview opens, as that call lasts until
        // the user closes it.
        fortschritt.Ende();
        cursor.Ende();
    }
    if (show) {
        if (VorschauAufruf())
            VorschauAufruf()(show, daten);
        else
            show(daten);
    }
    // Also reached when the library or its export could not be found: true means the choice was
    // confirmed, not that a preview appeared.
    return true;
}

// --- TDruckauswahlRaster ----------------------------------------------------------------

void TDruckauswahlRaster::FillGrid(const TPrintOption& Options)
{
    // Three routes give five rows: 0 for the headers, 1 to 3 for the routes, 4 for the project.
    // Route r - 1 therefore sits in row r.
    Zeilen.assign(std::size_t(Options.Count() + 2), {});
    for (int r = 1; r <= Options.Count(); ++r) {
        const std::uint8_t o = Options.Trassen[std::size_t(r - 1)].Options;
        auto& zeile = Zeilen[std::size_t(r)];
        if (!(o & DruckNichtVerfuegbar))
            zeile[1] = {true, (o & DruckDaten) != 0};
        zeile[2] = {true, (o & DruckMontageliste) != 0};
        zeile[3] = {true, (o & DruckBestellliste) != 0};
    }
    Zeilen.back()[3] = {true, (Options.ProjektOptions & DruckBestellliste) != 0};
}

void TDruckauswahlRaster::ReadGrid(TPrintOption& Options) const
{
    // A grid never filled has no rows, which makes the limit -2 and leaves the route choices
    // untouched.
    const int anzahl = std::min(Options.Count(), RowCount() - 2);
    for (int r = 1; r <= anzahl; ++r) {
        const auto& zeile = Zeilen[std::size_t(r)];
        std::uint8_t o = 0;
        // The missing box is how the grid remembers "not available". Such a route with a ticked
        // assembly list reads back as 2 + 4 = 6, an available one with data and order list as 1 +
        // 8 = 9.
        if (!zeile[1].HatBox)
            o = DruckNichtVerfuegbar;
        else if (zeile[1].Haken)
            o = DruckDaten;
        if (zeile[2].HatBox && zeile[2].Haken)
            o |= DruckMontageliste;
        if (zeile[3].HatBox && zeile[3].Haken)
            o |= DruckBestellliste;
        Options.Trassen[std::size_t(r - 1)].Options = o;
    }
    Options.ProjektOptions = RowCount() > 0 && Zeilen.back()[3].Haken ? DruckBestellliste : 0;
}

// Cells without a box ignore the call; a position outside the grid throws std::out_of_range.
void TDruckauswahlRaster::SetChecked(int Col, int Row, bool Value)
{
    Zelle& z = Zeilen.at(std::size_t(Row)).at(std::size_t(Col));
    if (z.HatBox)
        z.Haken = Value;
}

bool TDruckauswahlRaster::CanEditCell(int Row, int Col) const
{
    // The range tests must come first because Cell throws outside the grid; note that it takes the
    // column before the row.
    return Row >= 0 && Row < RowCount() && Col >= 0 && Col < 4 && Cell(Col, Row).HatBox;
}

// The pairs hold column, then row. Cells without a box count as ticked: boxes on, off, on all
// become ticked, and a second call clears them.
void TDruckauswahlRaster::Toggle(const std::vector<std::pair<int, int>>& Zellen)
{
    bool alle = true;
    for (const auto& [c, r] : Zellen)
        if (Cell(c, r).HatBox && !Cell(c, r).Haken)
            alle = false;
    for (const auto& [c, r] : Zellen)
        SetChecked(c, r, !alle);
}

void TDruckauswahlRaster::ClickCell(int Row, int Col)
{
    if (Row < 0 || Row >= RowCount() || Col < 0 || Col > 3 || (Row == 0 && Col == 0))
        return;
    // The header of column 3 also reaches the project row. A click on an inner cell collects
    // nothing and so changes nothing; single boxes go through SetChecked.
    std::vector<std::pair<int, int>> zellen;
    if (Row == 0)
        for (int r = 1; r < RowCount(); ++r)
            zellen.emplace_back(Col, r);
    else if (Col == 0)
        for (int c = 1; c <= 3; ++c)
            zellen.emplace_back(c, Row);
    Toggle(zellen);
}

bool TDruckauswahlRaster::AnyChecked() const
{
    for (const auto& zeile : Zeilen)
        for (const Zelle& z : zeile)
            if (z.HatBox && z.Haken)
                return true;
    return false;
}
