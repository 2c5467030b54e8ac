#pragma once
// The HTML result report of a route.
//
// THtmlFile is an HTML template held as lines: "##name##" placeholders are
// filled with texts, "##tbName##" lines are insertion points for blocks of
// lines, and sections between <print>...</print> or <screen>...</screen>
// (or any other tag name) can be removed. THTMLErgebnis writes the member
// pages of one route (system, diagrams, statics) from the templates of the
// program folder's HTML/ into page files beside them, with the diagrams as
// GIF files, and deletes those generated files again.

#include "results/UErgebnisQuelle.h"
#include "common/UNachweis.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>

// --- Texts and numbers of the pages -------------------------------------------

// The source of texts by number in the current language. The main program
// sets it to its language table; unset, a number shows as "<nr>?".
using TErgebnisTextQuelle = std::function<QString(int nr)>;
void SetErgebnisTextQuelle(TErgebnisTextQuelle Quelle);
QString ErgebnisText(int Nr);

// A text of the project or the catalogue made safe for a page: HTML
// special characters become entities, and characters the page's code page
// (1252) lacks become numeric character references.
QString HtmlText(const QString& Text);

// A number with the given decimals as the pages write it: fixed point,
// precision 7, the system's decimal separator. A value that is not finite
// gives "-".
QString ErgebnisZahl(double Value, int Decimals);

// The comparison text of a check on a page, from its verdict: the
// utilisation (AusnutzungText), " &gt; " when it fails or " <u>&lt;</u> "
// when it passes, and "1.00".
QString Vergleichstext(const TNachweis& Nachweis);
// The same for a check whose page compares the value itself with its
// permitted value (an interaction sum against 1.20): both with two decimals.
QString Wertvergleichstext(const TNachweis& Nachweis);

// --- THtmlFile ------------------------------------------------------------------

class THtmlFile {
public:
    QStringList Lines;

    // Reads a whole file in code page 1252; a file that cannot be read raises
    // EKolvanti naming it.
    void LoadFromFile(const QString& FileName);
    // Writes every line in code page 1252 (lines end with CR LF).
    void SaveToFile(const QString& FileName) const;
    void Add(const QString& Line) { Lines.append(Line); }
    void Clear() { Lines.clear(); }
    int Count() const { return int(Lines.size()); }
    bool IsEmpty() const { return Lines.isEmpty(); }
    QString Text() const { return Lines.join(QLatin1Char('\n')); }

    // Replaces "##Name##" (exact case) by Value: with FirstOnly only its
    // first occurrence, else every occurrence in every line.
    void ReplaceValue(const QString& Name, const QString& Value, bool FirstOnly);
    // The lines joined with "<br>".
    void ReplaceValueList(const QString& Name, const QStringList& Values, bool FirstOnly);
    // The value with two decimals; when it lies within 0.0005 of a non-zero
    // RefA it is written bold followed by text 602 (minimum), of a non-zero
    // RefB bold followed by text 603 (maximum).
    void ReplaceValueMarked(const QString& Name, bool FirstOnly, double Value, double RefA, double RefB);
    // Replaces the first line equal to "##Name##" (any case) by the given
    // lines; raises when there is no such line.
    void InsertAt(const QString& Name, const THtmlFile& Part);
    void Append(const THtmlFile& Part) { Lines.append(Part.Lines); }

    // Removes every section between "<Tag>" and "</Tag>", the marks
    // included. An opening mark without a closing one leaves the rest as it is.
    void RemoveSection(const QString& Tag);
    void RemovePrint() { RemoveSection(QStringLiteral("print")); }
    void RemoveScreen() { RemoveSection(QStringLiteral("screen")); }
};

// --- THTMLErgebnis -------------------------------------------------------------

// Result types of the pages.
enum : std::uint8_t {
    ErgebnistypSystem = 0,
    ErgebnistypGrafiken = 1,
    ErgebnistypStatik = 2,
    ErgebnistypBefestigung = 3,
    ErgebnistypDeckblatt = 4,
};

// Picture kinds of AddImage: 1 to 5 the member pictures, 6 the route's drawing.
enum : std::uint8_t {
    BildSystem = 1,
    BildNormalkraft = 2,
    BildQuerkraft = 3,
    BildMoment = 4,
    BildDurchbiegung = 5,
    BildKonstruktion = 6,
};

class THTMLErgebnis;
// A writer of a page part that another module provides (fixing page, cover
// page); it returns the new part.
using TSeitenSchreiber = std::function<std::unique_ptr<THtmlFile>(THTMLErgebnis& Ergebnis)>;

class THTMLErgebnis {
public:
    // The report of one route; `Quelle` must outlive the object and must
    // not be recalculated while it lives.
    THTMLErgebnis(const IErgebnisQuelle& Quelle, int TrassenIndex);
    // Waits for pictures still being written.
    ~THTMLErgebnis();
    THTMLErgebnis(const THTMLErgebnis&) = delete;
    THTMLErgebnis& operator=(const THTMLErgebnis&) = delete;

    // The template folder: the program folder followed by "HTML/".
    static QString GetHtmlDir();

    // Selects a member; each ends by building the file names.
    void SetTraeger(int Index);
    void SetStiel(int Index);
    void SetZwischenauflager(int Index);

    void AddStuetzstelle(double Position) { Stuetzstellen.push_back(Position); }
    void ClearStuetzstellen() { Stuetzstellen.clear(); }

    void BuildDateiname();
    void BuildDateinameTyp(std::uint8_t Typ);

    // Writes the page of the result type for the selected member into the
    // template folder (page file name + ".htm").
    void WritePage(std::uint8_t Typ);

    // Fills Name with a picture's full file name and Name + "W"/"H" with its
    // size; draws the picture unless its file exists. The picture is drawn
    // and written on a worker; WritePage and PrintDocument return once every
    // picture they asked for is written (BilderAbwarten).
    void AddImage(THtmlFile& Datei, const QString& Name, std::uint8_t Art);
    // Waits until the pictures asked for are written; the first failure of
    // one passes on.
    void BilderAbwarten();

    // The result pages of the route's members for the print document (the
    // print flag is set by the creator): the cover page, then for each beam
    // and then each post its system, diagram, statics and fixing page.
    // Intermediate supports get no pages there. Fortschritt, when set,
    // receives the progress from 0 to 100 before each page.
    std::unique_ptr<THtmlFile> PrintDocument();
    std::function<void(int Position)> Fortschritt;

    // Page writers; each returns a new part.
    std::unique_ptr<THtmlFile> HtmlSystem();
    std::unique_ptr<THtmlFile> HtmlGrafikenTraeger();
    std::unique_ptr<THtmlFile> HtmlGrafikenStiel();
    std::unique_ptr<THtmlFile> HtmlStatik();
    void BuildFeldwerte();
    // The fixing page of the selected member: its end connections with their
    // checks and, where the member carries the fixing to the building, the
    // anchor check.
    std::unique_ptr<THtmlFile> HtmlBefestigung();
    // The member checks of the wall rail the beams hang on.
    std::unique_ptr<THtmlFile> HtmlWandschiene(const TWandschieneUrteil& Urteil);
    // The anchor check of Anker (which must be set).
    std::unique_ptr<THtmlFile> HtmlAnker();
    // The anchor check of A: at its anchor point, or the governing one with
    // the verdict over all points; a check that cannot be made (A's message,
    // or the anchor's own) shows its message and fails.
    std::unique_ptr<THtmlFile> HtmlAnker(const TAnkerAnsicht& A);
    // The figures and verdict of anchor A (Ankerstelle as in TAnkerAnsicht);
    // raises the anchor's messages.
    std::unique_ptr<THtmlFile> AnkerNachweis(TAnker& A, int Ankerstelle);
    // The cover page of the route: header data, drawing and pipes per beam.
    std::unique_ptr<THtmlFile> HtmlDeckblatt();

    // Writers of the fixing page (3) and the cover page (4), set by the
    // module that builds them; without one, WritePage raises.
    static void SetSeitenSchreiber(std::uint8_t Typ, TSeitenSchreiber Schreiber);

    // Removes the generated pages and pictures of the template folder
    // (nothing while a print document is being written).
    static void DeleteResultFiles();
    // Set while the print document is written; DeleteResultFiles then waits.
    static void SetDruckdokumentInArbeit(bool Value);

    // The member's caption ("Beam 1", "Post 2", ...).
    QString SystemBezeichnung() const;

    // Field values of the statics page and their extremes (N, N*m).
    std::vector<std::int32_t> Feldwerte;
    double MinNormalkraft = 0.0, MaxNormalkraft = 0.0;
    double MinQuerkraft = 0.0, MaxQuerkraft = 0.0;
    double MinMoment = 0.0, MaxMoment = 0.0;

    std::vector<TAnschlussNachweis> Anschluesse;
    // The anchor of the route's root fixing (not owned; none without one).
    TAnker* Anker = nullptr;
    const TSchieneDaten* Schiene = nullptr;
    const TGewindestabDaten* Gewindestab = nullptr;
    const t_array_Punktlast* Punktlasten = nullptr;
    const t_array_Streckenlast* Streckenlasten = nullptr;
    const t_Ergebnis* Ergebnis = nullptr;
    QString HtmlDir;
    std::uint8_t Ergebnistyp = 0;
    QString Dateiname;
    QString Bildname;
    std::int32_t TrassenIndex = 0;
    std::int32_t ZwNr = -1, StielNr = -1, TraegerNr = -1;
    bool Druck = false;
    std::vector<double> Stuetzstellen;
    std::vector<int> ZwListe;

    const IErgebnisQuelle& Quelle() const { return FQuelle; }

private:
    std::unique_ptr<THtmlFile> LadeVorlage(const QString& Name) const;
    // Length L (mm) of the selected member's rail or rod for the pages.
    double Systemlaenge() const;
    // The position (mm) of the end of the calculated system.
    double Systemende() const;
    // The permitted deflection of the member as the system page writes it
    // ("1 / 200", "-" without a deflection check).
    QString Durchbiegungsgrenze() const;
    double Querschnittsflaeche() const;
    // The loads the selected member carries (N, positive in the direction of
    // gravity): a beam's point and line loads, the end reactions of the beams
    // on a post, the first beam's reaction on an intermediate rod.
    double Lastsumme() const;

    const IErgebnisQuelle& FQuelle;
    // Pictures being drawn and written, and the pixel size of each file.
    std::vector<std::future<void>> FBilder;
    std::map<QString, QSize> FBildGroessen;
    // The results of an intermediate support, built for its pages.
    t_Ergebnis FZwErgebnis;
    t_array_Punktlast FZwPunktlasten;
    t_array_Streckenlast FZwStreckenlasten;
};

// The name of a page file without the folder: the route index in three
// characters, "_", the element ("t0", "s1", "z0"; empty for the cover page),
// "_" and the page name ("  0_t0_System").
QString ErgebnisSeitenName(int TrassenIndex, QChar Element, int Index, std::uint8_t Typ);
