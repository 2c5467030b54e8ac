/*
 * Fills HTML templates with the calculation results of a beam, a post or an intermediate rod and
 * either saves them as one page or collects them in a print document. SetTraeger, SetStiel or
 * SetZwischenauflager comes first: it points shared members such as Ergebnis, Punktlasten, Schiene
 * and Gewindestab at the chosen member and derives Dateiname and Bildname from it. WritePage then
 * builds one part and saves it inside the body template, while PrintDocument selects beams and
 * posts in turn by itself. Each part is a template whose ##Name## marks are replaced and whose row
 * templates are inserted. Pictures are recorded on the calling thread but written by pool workers,
 * so BilderAbwarten has to run before a page is saved or a document is handed out.
 */
#include "results/UErgebnisObj.h"

#include "platform/Cp1252.h"
#include "platform/KvDateiStand.h"
#include "platform/KvError.h"
#include "platform/KvGif.h"
#include "platform/KvNumbers.h"
#include "platform/KvRound.h"
#include "common/TYPEDEFQV.h"
#include "fixings/ULastbild.h"
#include "catalogue/Spannungsquerschnitt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

// An absolute tolerance in whatever unit the compared values have: 0.0005 kN, that is 0.5 N, in
// the table of member forces, but 0.0005 N in the uplift test and 0.0005 mm when support positions
// are matched.
constexpr double Eps = 0.0005;

// The object is created on first use, so a source can be set during start-up whatever the order in
// which other static objects are built. It is empty until SetErgebnisTextQuelle fills it.
TErgebnisTextQuelle& TextQuelle()
{
    static TErgebnisTextQuelle quelle;
    return quelle;
}

// The registry is asked only for page types that WritePage and PrintDocument do not build
// themselves; an entry for the system, diagram or statics type has no effect.
std::map<std::uint8_t, TSeitenSchreiber>& SeitenSchreiber()
{
    static std::map<std::uint8_t, TSeitenSchreiber> schreiber;
    return schreiber;
}

// One flag for the whole process; while it is set, DeleteResultFiles leaves the directory alone.
bool& DruckdokumentInArbeit()
{
    static bool flag = false;
    return flag;
}

QString T(int nr)
{
    return ErgebnisText(nr);
}

QString Z(double v, int d)
{
    return ErgebnisZahl(v, d);
}

// Indexes come from the moment curve, and the other curves may be shorter or empty; a point they
// lack reads as 0 instead of running past the end.
double KurvenY(const t_array_Double_Point& kurve, std::size_t k)
{
    return k < kurve.size() ? kurve[k].Y : 0.0;
}

// A beam's reaction at its start or its end in one convention: Querkraft the
// upward reaction (negative = uplift). Each end from its governing load case
// where the merge kept one, as the connection checks take it; otherwise from
// the ends of the curves.
t_Lager_Ergebnis EndReaktion(const t_Ergebnis& E, bool Anfang)
{
    if (E.Massgebend.FeldStuetzweite > 0.0)
        return Anfang ? E.Massgebend.Ende1 : E.Massgebend.Ende2;
    // An empty moment curve has no ends to read, and size() - 1 would wrap around to a huge index.
    if (E.Moment.empty())
        return {};
    // The shear curve changes its sign along the beam, so the value at the far end is negated to
    // become an upward reaction. With 1000 N at midspan the curve ends are +500 and -500, and both
    // ends are returned as +500.
    const std::size_t k = Anfang ? 0 : E.Moment.size() - 1;
    const double V = KurvenY(E.Querkraft, k);
    return t_Lager_Ergebnis{KurvenY(E.Normalkraft, k), Anfang ? V : -V, E.Moment[k].Y, 0};
}

// Indexed by page type, so the order must follow the page type constants; ErgebnisSeitenName gives
// an empty name for a type of 5 or more.
const char* const SeitenNamen[] = {"System", "Grafiken", "Statik", "Befestigung", "Deckblatt"};
// Indexed by picture kind and appended to Bildname. The last entry has no leading underscore
// because the cover's Bildname already ends in one.
const char* const BildSuffixe[] = {"", "_System.gif", "_Normalkraft.gif", "_Querkraft.gif", "_Moment.gif",
                                   "_Durchbiegung.gif", "Konstruktion.gif"};

// Pads with blanks on the left to three characters: 7 becomes two blanks and a 7, while 1234 stays
// as it is. The pattern in DeleteResultFiles accepts leading blanks for this reason.
QString IndexText(int index)
{
    return QStringLiteral("%1").arg(index, 3);
}

}  // namespace

// --- Texts and numbers ------------------------------------------------------------

void SetErgebnisTextQuelle(TErgebnisTextQuelle Quelle)
{
    // Replaces the text source for the whole process; an empty function brings back the numbered
    // fallback of ErgebnisText.
    TextQuelle() = std::move(Quelle);
}

QString ErgebnisText(int Nr)
{
    if (TextQuelle())
        return TextQuelle()(Nr);
    // Without a source the number itself is shown, so text 602 appears as "602?" and a page can
    // still be built.
    return QString::number(Nr) + QLatin1Char('?');
}

// Meant for plain text such as catalogue names and file paths. Strings that already hold markup,
// such as the result of Vergleichstext, must not pass through it, or their tags would show as
// text.
QString HtmlText(const QString& Text)
{
    QString out;
    out.reserve(Text.size());
    for (const QChar c : Text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default:
            // Control characters other than the tab, line breaks included, become a blank. A
            // character that does not survive the way to Windows-1252 and back is written as a
            // decimal reference, because pages are saved in that encoding: the sign U+2264 becomes
            // "&#8804;".
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                out += QLatin1Char(' ');
            else if (cp1252::decode(cp1252::encode(QString(c)).toStdString()) != QString(c))
                out += QStringLiteral("&#%1;").arg(c.unicode());
            else
                out += c;
        }
    }
    return out;
}

QString ErgebnisZahl(double Value, int Decimals)
{
    // Infinity and NaN, for example from a division by zero, are shown as a dash instead of as a
    // number.
    if (!std::isfinite(Value))
        return QStringLiteral("-");
    return FloatToStrFixed(Value, Decimals, SystemDecimalSeparator());
}

// The utilisation is set against 1 with two decimals; an underlined "<" stands for less than or
// equal. The result is HTML and goes into a template unescaped.
QString Vergleichstext(const TNachweis& Nachweis)
{
    return AusnutzungText(Nachweis, SystemDecimalSeparator())
           + (Nachweis.Erfuellt() ? QStringLiteral(" <u>&lt;</u> ") : QStringLiteral(" &gt; ")) + ErgebnisZahl(1.0, 2);
}

// The same form as Vergleichstext, but with the value itself against its permitted value instead
// of the ratio against 1.
QString Wertvergleichstext(const TNachweis& Nachweis)
{
    return WertText(Nachweis, SystemDecimalSeparator())
           + (Nachweis.Erfuellt() ? QStringLiteral(" <u>&lt;</u> ") : QStringLiteral(" &gt; "))
           + ErgebnisZahl(Nachweis.Zulaessig, 2);
}

// --- THtmlFile ----------------------------------------------------------------------

void THtmlFile::LoadFromFile(const QString& FileName)
{
    // The templates as read, kept while their file stays the same: a print
    // run or a result page reads the same few templates again and again.
    static KvGelesenJeStand<QStringList> vorlagen;
    // Lines becomes this object's own list, so replacing marks in it leaves the kept template
    // untouched for the next load.
    Lines = vorlagen.Holen(FileName, [&FileName] {
        QFile f(FileName);
        if (!f.open(QIODevice::ReadOnly))
            throw EKolvanti(QStringLiteral("Die Datei %1 kann nicht geöffnet werden. %2")
                                .arg(QDir::toNativeSeparators(FileName), f.errorString())
                                .toStdString());
        const QByteArray bytes = f.readAll();
        QString text = cp1252::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        // The pair has to be replaced before the single carriage return; the other way round each
        // Windows line end would turn into two line breaks and add empty lines.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // "a\nb\n" splits into "a", "b" and an empty last piece, which is dropped. An empty file
        // also yields one empty piece and so ends with no lines at all.
        QStringList lines = text.split(QLatin1Char('\n'));
        // a final line break ends the last line and adds none
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    });
}

void THtmlFile::SaveToFile(const QString& FileName) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure on
    // the way leaves an existing page as it was.
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EKolvanti(QStringLiteral("Die Datei %1 kann nicht erstellt werden. %2")
                            .arg(QDir::toNativeSeparators(FileName), f.errorString())
                            .toStdString());
    // Each line gets its own line end, the last one too, which LoadFromFile takes back without
    // adding a line.
    for (const QString& line : Lines) {
        f.write(cp1252::encode(line));
        f.write("\r\n", 2);
    }
    // The single writes are not checked, because QSaveFile remembers a write error and commit then
    // returns false.
    if (!f.commit())
        throw EKolvanti(QStringLiteral("Die Datei %1 kann nicht geschrieben werden. %2")
                            .arg(QDir::toNativeSeparators(FileName), f.errorString())
                            .toStdString());
}

// Values go in as they are, so a caller with plain text has to pass it through HtmlText first. The
// mark is matched with its exact case, and a mark that does not occur is passed over silently.
void THtmlFile::ReplaceValue(const QString& Name, const QString& Value, bool FirstOnly)
{
    // The closing ## keeps names apart that begin alike: replacing sFeld does not touch
    // ##sFeldlaenge##.
    const QString key = QStringLiteral("##") + Name + QStringLiteral("##");
    for (QString& line : Lines) {
        const qsizetype at = line.indexOf(key);
        if (at < 0)
            continue;
        // First means the first occurrence in the whole file, not in each line, so the search ends
        // here.
        if (FirstOnly) {
            line.replace(at, key.size(), Value);
            return;
        }
        // the value is never searched again, even when it holds the key
        QString out;
        // from is the end of the last mark handled, and each pass copies the text before the next
        // mark and then the value. With the mark ##a## and the value "x##a##", the line
        // "##a##-##a##" becomes "x##a##-x##a##"; searching the inserted value again would never
        // end.
        qsizetype from = 0;
        for (qsizetype p = at; p >= 0; p = line.indexOf(key, from)) {
            out += QStringView(line).mid(from, p - from);
            out += Value;
            from = p + key.size();
        }
        out += QStringView(line).mid(from);
        line = out;
    }
}

// The values share one mark, separated by HTML line breaks; an empty list just removes the mark.
void THtmlFile::ReplaceValueList(const QString& Name, const QStringList& Values, bool FirstOnly)
{
    ReplaceValue(Name, Values.join(QStringLiteral("<br>")), FirstOnly);
}

// Prints a value with two decimals and sets it in bold with a note when it equals one of two
// extremes. The callers pass the minimum as RefA and the maximum as RefB; if both fit, RefA wins.
void THtmlFile::ReplaceValueMarked(const QString& Name, bool FirstOnly, double Value, double RefA, double RefB)
{
    const QString zahl = Z(Value, 2);
    QString text = zahl;
    // A reference of 0 means that there is no such extreme, so zeros are not marked. With RefA =
    // -1.2, the value -1.2004 is marked, as it lies within Eps, and -1.201 is not.
    if (RefA != 0.0 && std::fabs(Value - RefA) <= Eps)
        text = QStringLiteral("<span class=\"bold\">") + zahl + QStringLiteral("</span> ") + T(602);
    else if (RefB != 0.0 && std::fabs(Value - RefB) <= Eps)
        text = QStringLiteral("<span class=\"bold\">") + zahl + QStringLiteral("</span> ") + T(603);
    ReplaceValue(Name, text, FirstOnly);
}

// Replaces a whole line by the lines of another file. Unlike ReplaceValue it needs the mark alone
// on its line, without blanks around it, ignores its case, and throws when the mark is missing.
void THtmlFile::InsertAt(const QString& Name, const THtmlFile& Part)
{
    const QString key = QStringLiteral("##") + Name + QStringLiteral("##");
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (Lines[i].compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // With the mark gone, index i is free for the first new line and i + j keeps their order.
        // An empty part therefore simply removes the mark's line.
        Lines.removeAt(i);
        for (qsizetype j = 0; j < Part.Lines.size(); ++j)
            Lines.insert(i + j, Part.Lines[j]);
        return;
    }
    throw EKolvanti(
        (QStringLiteral("Insert konnte nicht durchgeführt werden: ##") + Name + QStringLiteral("## wurde nicht gefunden"))
            .toStdString());
}

// Cuts out every closed section of the given tag together with its marks and keeps the text around
// it. Tags are matched with their exact case and without attributes.
void THtmlFile::RemoveSection(const QString& Tag)
{
    const QString open = QLatin1Char('<') + Tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + Tag + QLatin1Char('>');
    qsizetype i = 0;
    while (i < Lines.size()) {
        const qsizetype openAt = Lines[i].indexOf(open);
        if (openAt < 0) {
            ++i;
            continue;
        }
        // the closing mark on the same line must follow the opening one
        qsizetype j = i;
        qsizetype closeAt = Lines[i].indexOf(close, openAt + open.size());
        // The search moves on line by line until a closing mark turns up; after the first line it
        // starts at the beginning of each line.
        while (closeAt < 0 && ++j < Lines.size())
            closeAt = Lines[j].indexOf(close);
        if (closeAt < 0)
            return;  // no closing mark: the rest stays as it is
        if (j == i) {
            Lines[i] = Lines[i].left(openAt) + Lines[i].mid(closeAt + close.size());
        } else {
            // The text before the opening mark and after the closing one stays on two separate
            // lines: "a<X>b", "c", "d</X>e" become "a" and "e".
            Lines[i] = Lines[i].left(openAt);
            Lines[j] = Lines[j].mid(closeAt + close.size());
            // Removing from the back keeps the indexes of the lines still to be removed valid.
            for (qsizetype k = j - 1; k > i; --k)
                Lines.removeAt(k);
        }
        // go on at the same line: it may hold another section
    }
}

// --- file names -----------------------------------------------------------------------

QString ErgebnisSeitenName(int TrassenIndex, QChar Element, int Index, std::uint8_t Typ)
{
    const QString name = QString::fromLatin1(Typ < 5 ? SeitenNamen[Typ] : "");
    // The cover belongs to the route as a whole, so its name has no letter or number of a member,
    // for example "  3_Deckblatt". The first beam's statics page of the same route is "
    // 3_t0_Statik". The ending .htm is added on saving.
    if (Typ == ErgebnistypDeckblatt || Element.isNull())
        return IndexText(TrassenIndex) + QLatin1Char('_') + name;
    return IndexText(TrassenIndex) + QLatin1Char('_') + Element + QString::number(Index) + QLatin1Char('_') + name;
}

// The result ends in a slash because callers put file names directly behind it. An empty
// ProgrammPfad gives the relative directory "HTML/".
QString THTMLErgebnis::GetHtmlDir()
{
    QString dir = ProgrammPfad;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("HTML/");
}

// A second call for the same type replaces the first writer. An empty function counts as no
// writer, and asking for that page then throws.
void THTMLErgebnis::SetSeitenSchreiber(std::uint8_t Typ, TSeitenSchreiber Schreiber)
{
    SeitenSchreiber()[Typ] = std::move(Schreiber);
}

// The caller has to set and clear the flag around its print run; PrintDocument does not touch it.
void THTMLErgebnis::SetDruckdokumentInArbeit(bool Value)
{
    DruckdokumentInArbeit() = Value;
}

void THTMLErgebnis::DeleteResultFiles()
{
    // The pictures named in the print document are files in this directory, so they have to stay
    // while the document is in use.
    if (DruckdokumentInArbeit())
        return;
    // every generated name, whatever the number of digits of its indexes
    static const QRegularExpression generated(
        QStringLiteral(R"(^ *-?\d+_(([tsz]\d+_.*\.(gif|htm))|Konstruktion\.gif|Deckblatt\.htm)$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Hidden files are listed too, subdirectories are not. Templates such as System.tpl.htm stay,
    // since the pattern asks for a number and an underscore at the start of the name.
    const QDir dir(GetHtmlDir());
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (generated.match(name).hasMatch() || name.compare(QLatin1String("print.htm"), Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(name));  // a file that cannot be removed stays
}

// --- THTMLErgebnis ---------------------------------------------------------------------

THTMLErgebnis::THTMLErgebnis(const IErgebnisQuelle& Quelle, int ATrassenIndex)
    : HtmlDir(GetHtmlDir()), TrassenIndex(ATrassenIndex), FQuelle(Quelle)
{
}

THTMLErgebnis::~THTMLErgebnis()
{
    // The futures do not wait by themselves when they are destroyed, so this keeps pictures from
    // still being written after the object is gone. wait() does not throw the error of a failed
    // picture, which a destructor could not pass on.
    for (std::future<void>& f : FBilder)
        if (f.valid())
            f.wait();
}

// Waits for the pictures queued by AddImage and passes on the first error. All are waited for even
// if one fails, so no worker is still writing when the exception leaves.
void THTMLErgebnis::BilderAbwarten()
{
    std::vector<std::future<void>> bilder;
    // Taking the list out first leaves FBilder empty even when an error is thrown below, so a
    // get() is not repeated on a used future.
    bilder.swap(FBilder);
    // The noted sizes stand in for files that are still being written; from here on AddImage looks
    // at the disk.
    FBildGroessen.clear();
    std::exception_ptr fehler;
    for (std::future<void>& f : bilder) {
        try {
            f.get();
        } catch (...) {
            if (!fehler)
                fehler = std::current_exception();
        }
    }
    if (fehler)
        std::rethrow_exception(fehler);
}

namespace {

// Draws and writes one picture on the shared pool of workers.
std::future<void> ImHintergrund(std::function<void()> Arbeit)
{
    // A packaged_task can only be moved, but the pool's function object must be copyable, hence
    // the shared pointer. An exception in the work is stored in the future and appears at get()
    // instead of ending the worker thread.
    auto aufgabe = std::make_shared<std::packaged_task<void()>>(std::move(Arbeit));
    std::future<void> fertig = aufgabe->get_future();
    QThreadPool::globalInstance()->start([aufgabe] { (*aufgabe)(); });
    return fertig;
}

}  // namespace

void THTMLErgebnis::BuildDateiname()
{
    QChar element;
    int index = 0;
    // The first number that is not negative decides, so a beam takes precedence over a post and a
    // post over a rod. The setters therefore reset the other two to -1.
    if (TraegerNr >= 0) {
        element = QLatin1Char('t');
        index = TraegerNr;
    } else if (StielNr >= 0) {
        element = QLatin1Char('s');
        index = StielNr;
    } else if (ZwNr >= 0) {
        element = QLatin1Char('z');
        index = ZwNr;
    }
    if (Ergebnistyp > ErgebnistypDeckblatt)
        throw EKolvanti("Der Ergebnistyp ist noch nicht hinterlegt");
    if (Ergebnistyp == ErgebnistypDeckblatt) {
        Dateiname = HtmlDir + ErgebnisSeitenName(TrassenIndex, QChar(), 0, Ergebnistyp);
        // This base ends in an underscore, so with the suffix Konstruktion.gif it gives a name
        // like "  3_Konstruktion.gif", which DeleteResultFiles recognises. The member pictures
        // bring the underscore in their suffix.
        Bildname = HtmlDir + IndexText(TrassenIndex) + QLatin1Char('_');
        return;
    }
    // Without a selected member only the cover can be named.
    if (element.isNull())
        throw EKolvanti("Es ist weder eine Träger- noch eine Stiel/Zw-Nummer angegeben.");
    Dateiname = HtmlDir + ErgebnisSeitenName(TrassenIndex, element, index, Ergebnistyp);
    // The picture base does not contain the page type, so the system page and the diagram page of
    // a beam share one system picture.
    Bildname = HtmlDir + IndexText(TrassenIndex) + QLatin1Char('_') + element + QString::number(index);
}

// Builds the names for another page type without changing the current one; the old type is put
// back even when BuildDateiname throws.
void THTMLErgebnis::BuildDateinameTyp(std::uint8_t Typ)
{
    const std::uint8_t saved = Ergebnistyp;
    Ergebnistyp = Typ;
    try {
        BuildDateiname();
    } catch (...) {
        Ergebnistyp = saved;
        throw;
    }
    Ergebnistyp = saved;
}

// Selects a beam by its index counted from 0. The pointers set here lead into the results held by
// FQuelle, so those results must stay in place as long as the beam is selected.
void THTMLErgebnis::SetTraeger(int Index)
{
    const t_Gesamtbefestigung& G = FQuelle.Ergebnis();
    if (Index < 0 || std::size_t(Index) >= G.Traeger.size())
        throw EKolvanti("Listenindex überschreitet das Maximum");
    // Set only after the index has been checked, so an index out of range leaves the former
    // selection as it was.
    TraegerNr = Index;
    Stuetzstellen.clear();
    Schiene = FQuelle.TraegerSchiene(Index);
    if (!Schiene)
        throw EKolvanti("Interface wird nicht unterstützt!");
    Gewindestab = nullptr;
    const t_Traeger& T = G.Traeger[std::size_t(Index)];
    Punktlasten = &T.Punktlasten;
    Streckenlasten = &T.Streckenlasten;
    Ergebnis = &T.Ergebnis;
    ZwListe.clear();
    // These positions later decide the number of spans, the load pattern template and the rows of
    // the reactions, so a beam without intermediate supports has to leave the list empty.
    if (FQuelle.TraegerHatZwischenauflager(Index))
        ZwListe = FQuelle.ZwischenauflagerListe();
    Anschluesse = FQuelle.TraegerAnschluesse(Index);
    Anker = FQuelle.Anker();
    // SystemBezeichnung and AddImage ask for StielNr before anything else; a number left over from
    // a post would label and draw this beam as that post.
    StielNr = -1;
    ZwNr = -1;
    BuildDateiname();
}

void THTMLErgebnis::SetStiel(int Index)
{
    const t_Gesamtbefestigung& G = FQuelle.Ergebnis();
    if (Index < 0 || std::size_t(Index) >= G.Stiele.size())
        throw EKolvanti("Listenindex überschreitet das Maximum");
    StielNr = Index;
    Schiene = FQuelle.StielSchiene();
    // A post is either a rail or a threaded rod, and the rail is asked for first. Later code tests
    // Schiene alone and takes a null pointer to mean the rod.
    Gewindestab = Schiene ? nullptr : FQuelle.StielGewindestab();
    if (!Schiene && !Gewindestab)
        throw EKolvanti("Die erzeugte Befestigung unterstützt das falsche Interface");
    const t_Stiel& S = G.Stiele[std::size_t(Index)];
    Punktlasten = &S.Punktlasten;
    Streckenlasten = &S.Streckenlasten;
    Ergebnis = &S.Ergebnis;
    Stuetzstellen.clear();
    // The beams act on the post at these positions and its curves may jump there, so
    // BuildFeldwerte lists the curve points on both sides of them.
    for (const t_Traeger& T : G.Traeger)
        Stuetzstellen.push_back(T.Position);
    ZwListe.clear();
    Anschluesse = FQuelle.StielAnschluesse(Index);
    Anker = FQuelle.Anker();
    // Has to come before BuildDateiname, which looks at TraegerNr first and would otherwise give
    // the post a beam's file name.
    TraegerNr = -1;
    ZwNr = -1;
    BuildDateiname();
}

void THTMLErgebnis::SetZwischenauflager(int Index)
{
    const t_Gesamtbefestigung& G = FQuelle.Ergebnis();
    ZwNr = Index;
    Schiene = nullptr;
    Gewindestab = nullptr;
    if (!FQuelle.HatZwischenauflagerInterface())
        throw EKolvanti("Das Zwischenauflager unterstützt das falsche Interface");
    Gewindestab = FQuelle.ZwischenauflagerGewindestab();
    if (G.Traeger.empty() || Index < 0 || std::size_t(Index) >= G.Traeger[0].Ergebnis.Lager.size())
        throw EKolvanti("Listenindex überschreitet das Maximum");

    // A rod has no stored result of its own: its force is the reaction of the first beam at this
    // support, and its result is put together here in FZwErgebnis.
    const t_Lager_Ergebnis& zeile = G.Traeger[0].Ergebnis.Lager[std::size_t(Index)];
    const double R = zeile.Querkraft;
    const double P = G.Traeger[0].Position;
    const double L = G.Stiele.empty() ? 0.0 : G.Stiele[0].Laenge;
    t_Ergebnis& E = FZwErgebnis;
    E = t_Ergebnis{};
    // The rod's stress on the tensile stress area of its thread.
    E.MaxNormalspannung = std::fabs(R) / GewindeSpannungsquerschnitt(Gewindestab ? int(Gewindestab->Gewinde_M) : 0);
    E.Lager = {zeile};
    // The rod carries R from 0 to the beam at P and nothing beyond it; the two points 0.001 mm
    // either side of P form the step. With R = 800, P = 500 and L = 600 the points are (0, 800),
    // (499.999, 800), (500.001, 0) and (600, 0), and BuildFeldwerte finds the step because 500
    // lies strictly between the middle two.
    E.Normalkraft = {{0.0, R}, {P - 0.001, R}, {P + 0.001, 0.0}, {L, 0.0}};
    // Zero curves with the same positions as the normal force. BuildFeldwerte takes its points
    // from the moment curve and uses the same index in the others, so the points must agree.
    E.Querkraft = {{0.0, 0.0}, {P - 0.001, 0.0}, {P + 0.001, 0.0}, {L, 0.0}};
    E.Moment = E.Querkraft;
    E.Durchbiegung = E.Querkraft;
    // From here on the page builders read the rod like any other member, through pointers to data
    // that this object owns. The next choice of a rod overwrites it.
    Ergebnis = &FZwErgebnis;
    Punktlasten = &FZwPunktlasten;
    Streckenlasten = &FZwStreckenlasten;
    Stuetzstellen = {P};
    Anschluesse.clear();
    Anker = FQuelle.Anker();
    ZwListe.clear();
    TraegerNr = -1;
    StielNr = -1;
    BuildDateiname();
}

QString THTMLErgebnis::SystemBezeichnung() const
{
    // Members are counted from 0 inside and from 1 on the page, so StielNr 0 is shown as number 1.
    if (StielNr >= 0)
        return T(667) + QLatin1Char(' ') + QString::number(StielNr + 1);
    if (ZwNr >= 0)
        return T(971) + QLatin1Char(' ') + QString::number(ZwNr + 1);
    return T(668) + QLatin1Char(' ') + QString::number(TraegerNr + 1);
}

// Returns a fresh copy with each call, so a row template can be loaded and filled once per table
// row. The parts meant for the other medium are dropped before any mark is replaced.
std::unique_ptr<THtmlFile> THTMLErgebnis::LadeVorlage(const QString& Name) const
{
    auto file = std::make_unique<THtmlFile>();
    file->LoadFromFile(HtmlDir + Name);
    if (Druck)
        file->RemoveScreen();
    else
        file->RemovePrint();
    return file;
}

// Builds one page of the selected member and saves it under the name that BuildDateiname gives. A
// registered writer receives this object and has to return its part in the same way as the
// built-in builders.
void THTMLErgebnis::WritePage(std::uint8_t Typ)
{
    if (Typ > ErgebnistypDeckblatt)
        throw EKolvanti("Der Ergebnistyp ist noch nicht hinterlegt");
    Ergebnistyp = Typ;
    BuildDateiname();
    THtmlFile body;
    body.LoadFromFile(HtmlDir + QStringLiteral("Body.tpl.htm"));
    body.ReplaceValue(QStringLiteral("BackGroundColor"), QStringLiteral("#E3E7E9"), true);
    // The frame is used for pages on the screen only, so its print parts go whatever Druck says;
    // PrintDocument does without the frame.
    body.RemovePrint();
    std::unique_ptr<THtmlFile> part;
    switch (Typ) {
    case ErgebnistypSystem: part = HtmlSystem(); break;
    // An intermediate rod has no TraegerNr and so shares the diagram page with the posts.
    case ErgebnistypGrafiken: part = TraegerNr >= 0 ? HtmlGrafikenTraeger() : HtmlGrafikenStiel(); break;
    case ErgebnistypStatik: part = HtmlStatik(); break;
    default: {
        const auto it = SeitenSchreiber().find(Typ);
        if (it == SeitenSchreiber().end() || !it->second)
            throw EKolvanti("Der Ergebnistyp ist noch nicht hinterlegt");
        part = it->second(*this);
        break;
    }
    }
    body.InsertAt(QStringLiteral("Body"), *part);
    // Waiting before saving means that the page does not name a picture that is still missing, and
    // that a failed picture throws before an existing page is replaced.
    BilderAbwarten();
    body.SaveToFile(Dateiname + QStringLiteral(".htm"));
}

std::unique_ptr<THtmlFile> THTMLErgebnis::PrintDocument()
{
    // Chooses the builder as WritePage does, but hands back the bare part, so all parts can be
    // joined in one document.
    const auto teil = [this](std::uint8_t typ) {
        switch (typ) {
        case ErgebnistypSystem: return HtmlSystem();
        case ErgebnistypGrafiken: return TraegerNr >= 0 ? HtmlGrafikenTraeger() : HtmlGrafikenStiel();
        case ErgebnistypStatik: return HtmlStatik();
        default: {
            const auto it = SeitenSchreiber().find(typ);
            if (it == SeitenSchreiber().end() || !it->second)
                throw EKolvanti("Der Ergebnistyp ist noch nicht hinterlegt");
            return it->second(*this);
        }
        }
    };
    auto dokument = std::make_unique<THtmlFile>();
    // The cover belongs to no member. Afterwards the loop selects members itself, and the last one
    // stays selected when the document is returned.
    TraegerNr = StielNr = ZwNr = -1;
    BuildDateinameTyp(ErgebnistypDeckblatt);
    dokument->Append(*teil(ErgebnistypDeckblatt));

    const t_Gesamtbefestigung& G = FQuelle.Ergebnis();
    const std::size_t traeger = G.Traeger.size();
    const std::size_t anzahl = traeger + G.Stiele.size();
    for (std::size_t m = 0; m < anzahl; ++m) {
        // Beams come first and then the posts, so m - traeger is the post's index: with 3 beams, m
        // = 4 selects post 1. Intermediate rods get no parts of their own.
        if (m < traeger)
            SetTraeger(int(m));
        else
            SetStiel(int(m - traeger));
        for (std::uint8_t typ = ErgebnistypSystem; typ <= ErgebnistypBefestigung; ++typ) {
            // Reported before each part is built. With 4 members, m = 1 and typ = 2 give 100 * 1.5
            // / 4 = 37.5, which rounds to 38. Without members the loop does not run, so nothing is
            // divided by 0.
            if (Fortschritt)
                Fortschritt(RoundHalfEven(100.0 * (double(m) + typ / 4.0) / double(anzahl)));
            // AddImage takes its file names from Bildname, so the names must be ready before the
            // part is built.
            BuildDateinameTyp(typ);
            dokument->Append(*teil(typ));
        }
    }
    // Waiting once at the end lets the workers draw while the later parts are still being put
    // together.
    BilderAbwarten();
    return dokument;
}

// Puts a picture's path and size into the template and has the picture made if it does not exist
// yet. The size goes into the marks Name + W and Name + H.
void THTMLErgebnis::AddImage(THtmlFile& Datei, const QString& Name, std::uint8_t Art)
{
    if (Art < BildSystem || Art > BildKonstruktion)
        throw EKolvanti("Das Lastbild ist noch nicht implementiert.");
    // Decides both the pixels of a newly drawn picture and the size at which pictures outside the
    // frame are shown.
    const double dpi = Druck ? 150.0 : 72.0;
    const QString file = Bildname + QString::fromLatin1(BildSuffixe[Art]);
    QSize pixel(0, 0);
    // a route drawing drawn here fits a 170 mm × 110 mm frame; every other
    // picture is shown at the resolution
    bool imRahmen = false;
    // This comes before the look at the disk, since the file of a queued picture may be missing or
    // unfinished. The size noted when it was queued is used instead.
    if (const auto it = FBildGroessen.find(file); it != FBildGroessen.end()) {
        // asked for already and being written
        pixel = it->second;
        imRahmen = Art == BildKonstruktion;
    } else if (QFileInfo::exists(file)) {
        // An existing picture is taken as it is and not drawn again, so after a new calculation
        // the old files have to be removed first, as DeleteResultFiles does.
        pixel = QImageReader(file).size();
    } else if (Art == BildKonstruktion) {
        // Without a drawing the picture gets the size 0 by 0 and no file is queued, but the marks
        // are still replaced.
        const QImage bild = FQuelle.TrassenBild();
        if (!bild.isNull()) {
            pixel = bild.size();
            imRahmen = true;
            FBildGroessen[file] = pixel;
            // The worker gets its own copies of the image and the name and so needs neither this
            // object nor the source.
            FBilder.push_back(ImHintergrund([bild, file] { SaveGif(bild, file, TGifDatei::Temporaer); }));
        }
    } else {
        const t_Gesamtbefestigung& G = FQuelle.Ergebnis();
        std::unique_ptr<TCustomLastBild> bild;
        if (StielNr >= 0)
            bild = std::make_unique<TLastbildStiel>(G.Stiele.at(std::size_t(StielNr)));
        else if (TraegerNr >= 0)
            bild = std::make_unique<TLastbildTraeger>(G.Traeger.at(std::size_t(TraegerNr)));
        else if (ZwNr >= 0)
            bild = std::make_unique<TLastbildZw>(*Ergebnis, G.Stiele.empty() ? 0.0 : G.Stiele[0].Laenge);
        else
            throw EKolvanti("Es ist weder eine Träger- noch eine Stiel/Zw-Nummer angegeben.");
        // recorded here from the results; drawn and written on a worker
        std::shared_ptr<const TMetafile> meta = bild->CreateMetafile(Art);
        // 140 mm are about 5.51 inches, so the longer side comes to some 827 pixels at 150 dpi for
        // printing and some 397 at 72 dpi for the screen.
        pixel = meta->PixelSizeForLargerSide(140 / 25.4, dpi);
        // Noted before the work starts, so a second request for the same file before the next
        // BilderAbwarten does not queue it again.
        FBildGroessen[file] = pixel;
        FBilder.push_back(ImHintergrund([meta, pixel, file] { SaveGif(meta->Render(pixel), file, TGifDatei::Temporaer); }));
    }
    // The larger ratio is taken so that both sides fit the frame. An image of 1200 x 600 pixels
    // gives 179.3 for the width and 138.5 for the height; with 179.3 it is shown 170 mm wide and
    // 85 mm high.
    const double ppi =
        imRahmen ? std::max(pixel.width() / (170 / 25.4), pixel.height() / (110 / 25.4)) : dpi;
    const double breiteIn = pixel.width() / ppi;
    const double hoeheIn = pixel.height() / ppi;
    // The path of the program directory can hold characters such as "&", so it is escaped before
    // it goes into the markup.
    Datei.ReplaceValue(Name, HtmlText(file), true);
    if (Druck) {
        // Lengths in the markup need a decimal point, even where the system writes numbers with a
        // comma.
        const QChar point = QLatin1Char('.');
        Datei.ReplaceValue(Name + QLatin1Char('W'), FloatToStrFixed(breiteIn, 7, point, 8) + QStringLiteral("in"), true);
        Datei.ReplaceValue(Name + QLatin1Char('H'), FloatToStrFixed(hoeheIn, 7, point, 8) + QStringLiteral("in"), true);
    } else {
        // On the screen sizes are whole pixels; for a picture outside the frame this gives its own
        // pixel size back.
        Datei.ReplaceValue(Name + QLatin1Char('W'), QString::number(RoundHalfEven(breiteIn * dpi)), true);
        Datei.ReplaceValue(Name + QLatin1Char('H'), QString::number(RoundHalfEven(hoeheIn * dpi)), true);
    }
}

// --- member values ------------------------------------------------------------------------

double THTMLErgebnis::Systemlaenge() const
{
    if (Schiene) {
        // A beam's system runs from support to support, so the support distance is taken off at
        // both ends: a rail of 1000 mm with a distance of 25 mm gives 950 mm. A negative distance
        // counts as 0. A post keeps its full length.
        if (TraegerNr >= 0)
            return RoundHalfEvenValue(double(Schiene->Laenge) - 2 * std::max(FQuelle.AuflagerAbstand(), 0.0));
        return double(Schiene->Laenge);
    }
    if (Gewindestab)
        return double(Gewindestab->Laenge);
    throw EKolvanti("Weder Stiel noch Gewindestange sind definiert");
}

double THTMLErgebnis::Systemende() const
{
    // The end of the calculated system, where its curves end.
    if (Ergebnis && !Ergebnis->Moment.empty())
        return Ergebnis->Moment.back().X;
    return Systemlaenge();
}

double THTMLErgebnis::Querschnittsflaeche() const
{
    if (Schiene)
        return double(Schiene->Flaeche_A);
    // For a threaded rod the area follows from the thread size and is the stress area, not that of
    // the full diameter.
    if (Gewindestab)
        return GewindeSpannungsquerschnitt(Gewindestab->Gewinde_M);
    throw EKolvanti("Weder Stiel noch Gewindestange sind definiert");
}

QString THTMLErgebnis::Durchbiegungsgrenze() const
{
    // A beam's permitted deflection is that of its check; a post or a rod
    // has no deflection check.
    if (TraegerNr < 0)
        return QStringLiteral("-");
    const double r = FQuelle.TraegerUrteil(TraegerNr).Grenze;
    // The limit is held as a ratio and shown as a fraction: 0.005 becomes "1 / 200". A limit of 0
    // gives a dash and avoids the division.
    return r > 0.0 ? QStringLiteral("1 / ") + Z(1 / r, 0) : QStringLiteral("-");
}

// Adds up the loads in N for the equilibrium control of the statics page, positive downwards.
// Where they come from depends on the kind of member selected.
double THTMLErgebnis::Lastsumme() const
{
    const t_Gesamtbefestigung& G = FQuelle.Ergebnis();
    double S = 0.0;
    if (TraegerNr >= 0) {
        // a beam: its pipes and its own weight
        for (const t_Punktlast& p : *Punktlasten)
            S += p.Kraft;
        // Positions are in mm and the load is per metre, hence the division by 1000: 50 N/m from 0
        // to 2000 mm give 100 N. The absolute value lets a stretch with its ends swapped count the
        // same.
        for (const t_Streckenlast& s : *Streckenlasten)
            S += std::fabs(s.Bis - s.Von) * s.Last / 1000;
    } else if (StielNr >= 0) {
        // a post: the end reactions of the beams hanging on it, the first
        // post the beams' starts, the second their ends
        for (const t_Traeger& T : G.Traeger)
            S += EndReaktion(T.Ergebnis, StielNr == 0).Querkraft;
    } else if (ZwNr >= 0) {
        // an intermediate rod: the first beam's reaction on it
        for (const t_Lager_Ergebnis& L : Ergebnis->Lager)
            S += L.Querkraft;
    }
    return S;
}

// --- system page -------------------------------------------------------------------------------

std::unique_ptr<THtmlFile> THTMLErgebnis::HtmlSystem()
{
    // In the templates, marks beginning with s take labels, v values, i pictures and tb rows of a
    // table. The last argument is false for labels that are to be replaced wherever they occur.
    auto f = LadeVorlage(QStringLiteral("System.tpl.htm"));
    f->ReplaceValue(QStringLiteral("sSystem"), T(666), true);
    f->ReplaceValue(QStringLiteral("sSchienentyp"), T(554), true);
    f->ReplaceValue(QStringLiteral("sLaengeSchiene"), T(555), true);
    f->ReplaceValue(QStringLiteral("sQuerschnittSchiene"), T(556), true);
    f->ReplaceValue(QStringLiteral("sGewichtSchiene"), T(643), true);
    f->ReplaceValue(QStringLiteral("sEModul"), T(557), true);
    f->ReplaceValue(QStringLiteral("sSchubmodul"), T(558), true);
    f->ReplaceValue(QStringLiteral("sWiderstandsmodul"), T(559), false);
    f->ReplaceValue(QStringLiteral("sTraegheitsmoment"), T(560), false);
    f->ReplaceValue(QStringLiteral("sZulBiegezugSp"), T(561), true);
    f->ReplaceValue(QStringLiteral("sZulBiegedruckSp"), T(562), true);
    f->ReplaceValue(QStringLiteral("sZulDurchbiegung"), T(563), true);
    f->ReplaceValue(QStringLiteral("vSystemBez"), SystemBezeichnung(), true);

    const QString mm2 = QStringLiteral(" mm<sup>2</sup>");
    const QString nmm2 = QStringLiteral(" N / mm<sup>2</sup>");
    const double L = Systemlaenge();
    // Here G is the weight of the piece and E the length in mm that belongs to it, not moduli.
    // Only their ratio is used below, and it does not depend on the system length L.
    double G = 0.0, E = 0.0;
    if (Schiene) {
        const TSchieneDaten& s = *Schiene;
        G = s.Eigengewicht_m;
        E = double(s.Laenge_mm);
        f->ReplaceValue(QStringLiteral("vSchienentyp"), HtmlText(s.Bezeichnung.Text()), true);
        f->ReplaceValue(QStringLiteral("vQuerschnittSchiene"), Z(s.Flaeche_A, 2) + mm2, true);
        f->ReplaceValue(QStringLiteral("vEModul"), Z(s.E_Modul, 2) + nmm2, true);
        f->ReplaceValue(QStringLiteral("vSchubmodul"), Z(s.Schub_Modul_G, 2) + nmm2, true);
        f->ReplaceValue(QStringLiteral("vWiderstandsmodulY"), Z(s.Widerstandsmoment_Y, 2) + QStringLiteral(" mm<sup>3</sup>"), true);
        f->ReplaceValue(QStringLiteral("vWiderstandsmodulZ"), Z(s.Widerstandsmoment_Z, 2) + QStringLiteral(" mm<sup>3</sup>"), true);
        f->ReplaceValue(QStringLiteral("vTraegheitsmomentY"), Z(s.Traegheitsmoment_Y, 2) + QStringLiteral(" mm<sup>4</sup>"), true);
        f->ReplaceValue(QStringLiteral("vTraegheitsmomentZ"), Z(s.Traegheitsmoment_Z, 2) + QStringLiteral(" mm<sup>4</sup>"), true);
        f->ReplaceValue(QStringLiteral("vZulBiegedruckSp"), Z(s.Zulaessige_spannung_druck, 2) + nmm2, true);
        f->ReplaceValue(QStringLiteral("vZulBiegezugSp"), Z(s.Zulaessige_spanung_zug, 2) + nmm2, true);
    } else {
        // If neither a rail nor a rod were selected, Systemlaenge would already have thrown above,
        // so the pointer is set here.
        const TGewindestabDaten& g = *Gewindestab;
        G = g.Eigengewicht;
        E = double(g.Laenge_mm);
        f->ReplaceValue(QStringLiteral("vSchienentyp"), HtmlText(g.Bezeichnung.Text()), true);
        f->ReplaceValue(QStringLiteral("vQuerschnittSchiene"), Z(GewindeSpannungsquerschnitt(g.Gewinde_M), 2) + mm2,
                        true);
        // A rod is not given these values. The marks still have to be replaced, or they would
        // appear as text on the page.
        for (const char* name : {"vEModul", "vSchubmodul", "vWiderstandsmodulY", "vWiderstandsmodulZ",
                                 "vTraegheitsmomentY", "vTraegheitsmomentZ", "vZulBiegedruckSp"})
            f->ReplaceValue(QString::fromLatin1(name), QStringLiteral("-"), true);
        f->ReplaceValue(QStringLiteral("vZulBiegezugSp"), Z(g.Zulaessige_spanung_zug, 0) + nmm2, true);
    }
    f->ReplaceValue(QStringLiteral("vLaengeSchiene"), Z(L, 0) + QStringLiteral(" mm"), true);
    // A piece of 3 kg with E = 1500 mm weighs 3 / 1.5 = 2.00 kg/m.
    f->ReplaceValue(QStringLiteral("vGewichtSchiene"), Z(G / (E / 1000), 2) + QStringLiteral(" kg/m"), true);
    f->ReplaceValue(QStringLiteral("vZulDurchbiegung"), Durchbiegungsgrenze(), true);

    AddImage(*f, QStringLiteral("iGrafikSystem"), BildSystem);

    f->ReplaceValue(QStringLiteral("sAnzahlLager"), T(564), true);
    // A beam rests on its two ends and its intermediate supports, so an empty ZwListe gives 2;
    // posts and rods show 1.
    f->ReplaceValue(QStringLiteral("vAnzahlLager"),
                    TraegerNr >= 0 ? QString::number(ZwListe.size() + 2) : QStringLiteral("1"), true);
    // The note appears for a beam that has intermediate supports but no connections; otherwise a
    // hard blank fills the place of the mark.
    f->ReplaceValue(QStringLiteral("sKommentLager"),
                    TraegerNr >= 0 && !ZwListe.empty() && Anschluesse.empty() ? T(972) : QStringLiteral("&nbsp;"),
                    true);

    // spans
    for (auto [name, nr] : {std::pair{"sFeldlaenge", 565}, {"sFeld", 566}, {"sVon", 567}, {"sBis", 568}, {"sLaenge", 644}})
        f->ReplaceValue(QString::fromLatin1(name), T(nr), true);
    // The span limits are the start, the intermediate supports and the end. With a support at 800
    // mm and L = 2000 mm the rows are 0 to 0.800 and 0.800 to 2.000 m. ZwListe has to be in
    // ascending order, or a span length would come out negative.
    std::vector<double> punkte{0.0};
    for (int z : ZwListe)
        punkte.push_back(z);
    punkte.push_back(L);
    THtmlFile felder;
    for (std::size_t k = 0; k + 1 < punkte.size(); ++k) {
        auto zeile = LadeVorlage(QStringLiteral("tbSystemFeldlaengen.tpl.htm"));
        zeile->ReplaceValue(QStringLiteral("vFeldNr"), QString::number(k + 1), true);
        zeile->ReplaceValue(QStringLiteral("vFeldStart"), Z(punkte[k] / 1000, 3), true);
        zeile->ReplaceValue(QStringLiteral("vFeldEnde"), Z(punkte[k + 1] / 1000, 3), true);
        zeile->ReplaceValue(QStringLiteral("vFeldLaenge"), Z((punkte[k + 1] - punkte[k]) / 1000, 3), true);
        felder.Append(*zeile);
    }
    f->InsertAt(QStringLiteral("tbSystemFeldlaengen"), felder);

    // line loads
    f->ReplaceValue(QStringLiteral("sFeldlasten"), T(569), true);
    f->ReplaceValue(QStringLiteral("sGleichlast"), T(570), true);
    f->ReplaceValue(QStringLiteral("sNummer"), T(571), false);
    f->ReplaceValue(QStringLiteral("sTyp"), T(572), false);
    f->ReplaceValue(QStringLiteral("sLast"), T(645), false);
    f->ReplaceValue(QStringLiteral("sAbstand"), T(646), false);
    f->ReplaceValue(QStringLiteral("sFlLaenge"), T(647), true);
    if (TraegerNr >= 0) {
        auto zeile = LadeVorlage(QStringLiteral("tbSystemFeldlast.tpl.htm"));
        zeile->ReplaceValue(QStringLiteral("vFlNummer"), QStringLiteral("1"), true);
        zeile->ReplaceValue(QStringLiteral("vFlTyp"), T(573), true);
        // Weight times gravity over a length in mm gives N/mm, which is the same number in kN/m: 3
        // kg on 1500 mm come to about 0.020.
        zeile->ReplaceValue(QStringLiteral("vFlLast"), Z(G * Erdbeschleunigung / E, 3), true);
        zeile->ReplaceValue(QStringLiteral("vFlStart"), Z(0.0, 3), true);
        zeile->ReplaceValue(QStringLiteral("vFlLaenge"), Z(L / 1000, 3), true);
        f->InsertAt(QStringLiteral("tbSystemFeldlast"), *zeile);
    } else {
        // The own weight is listed for beams alone, so for a post or a rod the whole section goes,
        // instead of leaving an unreplaced mark behind.
        f->RemoveSection(QStringLiteral("tbSystemFeldlast"));
    }

    // point loads
    f->ReplaceValue(QStringLiteral("sPunktlasten"), T(574), true);
    THtmlFile lasten;
    for (std::size_t k = 0; k < Punktlasten->size(); ++k) {
        const t_Punktlast& p = (*Punktlasten)[k];
        auto zeile = LadeVorlage(QStringLiteral("tbSystemPunktlast.tpl.htm"));
        zeile->ReplaceValue(QStringLiteral("vPlNummer"), QString::number(k + 1), true);
        zeile->ReplaceValue(QStringLiteral("vPlTyp"), T(575), true);
        // Loads are kept in N and positions in mm; the page shows kN and m.
        zeile->ReplaceValue(QStringLiteral("vPlLast"), Z(p.Kraft / 1000, 3), true);
        zeile->ReplaceValue(QStringLiteral("vPlAbstand"), Z(p.Position / 1000, 3), true);
        lasten.Append(*zeile);
    }
    // InsertAt throws when its mark is missing, so it runs before RemoveSection, which could take
    // the mark away with an empty table.
    f->InsertAt(QStringLiteral("tbSystemPunktlast"), lasten);
    if (Punktlasten->empty())
        f->RemoveSection(QStringLiteral("tbSystemPunktlast"));
    return f;
}

// --- diagram pages -----------------------------------------------------------------------------

std::unique_ptr<THtmlFile> THTMLErgebnis::HtmlGrafikenTraeger()
{
    auto f = LadeVorlage(QStringLiteral("GrafikenTraeger.tpl.htm"));
    if (ZwListe.empty()) {
        // With a single span there are no load patterns to explain, so the mark is just emptied.
        f->ReplaceValue(QStringLiteral("tbTraegerLastbilder"), QString(), true);
    } else {
        THtmlFile lastbilder;
        // The template is chosen by the number of spans: two intermediate supports load
        // tbLastbilder3.htm. A number without such a file ends in the exception of LoadFromFile.
        lastbilder.LoadFromFile(HtmlDir + QStringLiteral("tbLastbilder%1.htm").arg(ZwListe.size() + 1));
        lastbilder.ReplaceValue(QStringLiteral("sLastbilder"), T(1770), true);
        lastbilder.ReplaceValue(QStringLiteral("sLastbild"), T(1771), false);
        lastbilder.ReplaceValue(QStringLiteral("sFeld"), T(566), false);
        lastbilder.ReplaceValue(QStringLiteral("sGefuellt"), T(1772), false);
        lastbilder.ReplaceValue(QStringLiteral("sLeer"), T(1773), false);
        lastbilder.ReplaceValue(QStringLiteral("sLastbilderHinweis"), T(1774), true);
        f->InsertAt(QStringLiteral("tbTraegerLastbilder"), lastbilder);
    }
    f->ReplaceValue(QStringLiteral("sGrafiken"), T(669), true);
    // a curve's caption names the load pattern that governs it
    const auto kurve = [](int textNr, const char* einheit, int lastfall) {
        // Load patterns are counted from 0 in the result and from 1 on the page.
        return T(textNr) + QLatin1String(einheit) + QStringLiteral(" - ") + T(1771) + QLatin1Char(' ')
               + QString::number(lastfall + 1);
    };
    f->ReplaceValue(QStringLiteral("sDurchbiegung"), kurve(648, " [mm]", Ergebnis->LastfallMaxDurchbiegung), true);
    f->ReplaceValue(QStringLiteral("sMomente"), kurve(576, " [Nm]", Ergebnis->LastfallMoment), true);
    f->ReplaceValue(QStringLiteral("sQuerkraefte"), kurve(577, " [N]", Ergebnis->LastfallQuerkraft), true);
    f->ReplaceValue(QStringLiteral("vSystemBez"), T(668) + QLatin1Char(' ') + QString::number(TraegerNr + 1), true);
    AddImage(*f, QStringLiteral("iGrafikSystem"), BildSystem);
    AddImage(*f, QStringLiteral("iDurchbiegung"), BildDurchbiegung);
    AddImage(*f, QStringLiteral("iMoment"), BildMoment);
    AddImage(*f, QStringLiteral("iQuerkraft"), BildQuerkraft);
    return f;
}

std::unique_ptr<THtmlFile> THTMLErgebnis::HtmlGrafikenStiel()
{
    // Serves both posts and intermediate rods; the title tells them apart by StielNr.
    auto f = LadeVorlage(QStringLiteral("GrafikenStiel.tpl.htm"));
    f->ReplaceValue(QStringLiteral("sGrafiken"), T(671), true);
    f->ReplaceValue(QStringLiteral("sNormalkraefte"), T(578) + QStringLiteral(" [N]"), true);
    f->ReplaceValue(QStringLiteral("sMomente"), T(576) + QStringLiteral(" [Nm]"), true);
    f->ReplaceValue(QStringLiteral("vSystemBez"),
                    StielNr >= 0 ? T(667) + QLatin1Char(' ') + QString::number(StielNr + 1)
                                 : T(971) + QLatin1Char(' ') + QString::number(ZwNr + 1),
                    true);
    AddImage(*f, QStringLiteral("iNormalkraft"), BildNormalkraft);
    AddImage(*f, QStringLiteral("iMoment"), BildMoment);
    return f;
}

// --- statics page ----------------------------------------------------------------------------------

void THTMLErgebnis::BuildFeldwerte()
{
    // Picks the curve points worth a row in the statics tables: both ends, the largest moment, and
    // the points around loads and supports. What is stored are indexes into the moment curve,
    // which also apply to the other curves.
    Feldwerte.clear();
    // A point can qualify for several reasons, for example as an end and as the largest moment,
    // but it is to give one row only.
    const auto add = [this](std::int32_t k) {
        if (std::find(Feldwerte.begin(), Feldwerte.end(), k) == Feldwerte.end())
            Feldwerte.push_back(k);
    };
    const t_array_Double_Point& m = Ergebnis->Moment;
    const auto n = std::int32_t(m.size());
    if (n > 0) {
        add(0);
        add(n - 1);
        double groesste = 0.0;
        // Stays at -1 when the moment is 0 everywhere, and no point is added then. Of several
        // equal maxima the first is kept, because the comparison is strict.
        std::int32_t index = -1;
        for (std::int32_t k = 0; k < n; ++k)
            if (std::fabs(m[std::size_t(k)].Y) > groesste) {
                groesste = std::fabs(m[std::size_t(k)].Y);
                index = k;
            }
        if (index >= 0)
            add(index);
        // Takes the first curve point beyond the load and the one before it. With points at 0,
        // 500, 500 and 1000 and a load at 500 these are the indexes 3 and 2. A load at or beyond
        // the last point adds nothing.
        for (const t_Punktlast& p : *Punktlasten)
            for (std::int32_t k = 0; k < n; ++k)
                if (m[std::size_t(k)].X > p.Position) {
                    if (k > 0)
                        add(k - 1);
                    add(k);
                    break;
                }
        // The support must lie strictly between two neighbouring points; one that falls exactly on
        // a curve point adds nothing here.
        for (double s : Stuetzstellen)
            for (std::int32_t j = 0; j + 1 < n; ++j)
                if (m[std::size_t(j)].X < s && s < m[std::size_t(j + 1)].X) {
                    add(j);
                    add(j + 1);
                }
    }
    // The points were added by reason, not by position; sorted indexes make the table run along
    // the member.
    std::sort(Feldwerte.begin(), Feldwerte.end());
    // Starting at 0 keeps each minimum at or below 0 and each maximum at or above it. A member
    // with positive moments only thus has MinMoment = 0, which ReplaceValueMarked does not mark.
    // The extremes are those of the listed points, not of the whole curves.
    MinNormalkraft = MaxNormalkraft = MinQuerkraft = MaxQuerkraft = MinMoment = MaxMoment = 0.0;
    for (std::int32_t k : Feldwerte) {
        const auto i = std::size_t(k);
        MaxNormalkraft = std::max(MaxNormalkraft, KurvenY(Ergebnis->Normalkraft, i));
        MinNormalkraft = std::min(MinNormalkraft, KurvenY(Ergebnis->Normalkraft, i));
        MaxQuerkraft = std::max(MaxQuerkraft, KurvenY(Ergebnis->Querkraft, i));
        MinQuerkraft = std::min(MinQuerkraft, KurvenY(Ergebnis->Querkraft, i));
        MaxMoment = std::max(MaxMoment, KurvenY(Ergebnis->Moment, i));
        MinMoment = std::min(MinMoment, KurvenY(Ergebnis->Moment, i));
    }
}

namespace {

// The buckling block of a post's statics page: the compressive force, its
// buckling length and reduction factor, and |N|/(chi A) + |M|/W against the
// permitted compressive stress; without compression a plain statement.
void KnickBlock(THtmlFile& f, const TKnickUrteil& K)
{
    f.ReplaceValue(QStringLiteral("sNachweisKnicken"), T(1410), true);
    // The template holds a variant for each case, and one of them is removed: here the one with
    // the calculation, further down the one with the plain statement.
    if (!K.Gedrueckt()) {
        f.RemoveSection(QStringLiteral("KnickDruck"));
        f.ReplaceValue(QStringLiteral("sKeinDruck"), T(1414), true);
        return;
    }
    f.RemoveSection(QStringLiteral("KnickOhneDruck"));
    f.ReplaceValue(QStringLiteral("sDruckkraft"), T(1411), true);
    f.ReplaceValue(QStringLiteral("vDruckkraft"), Z(K.Druckkraft / 1000, 3), true);
    f.ReplaceValue(QStringLiteral("sKnicklaenge"), T(1412), true);
    f.ReplaceValue(QStringLiteral("vKnicklaenge"), Z(K.Knicklaenge, 0), true);
    f.ReplaceValue(QStringLiteral("sAbminderung"), T(1413), true);
    f.ReplaceValue(QStringLiteral("vChi"), Z(K.Chi, 3), true);
    f.ReplaceValue(QStringLiteral("vSigmaKnick"), Z(K.Spannung.Wert, 2), true);
    f.ReplaceValue(QStringLiteral("sZulDruck"), T(1422), true);
    f.ReplaceValue(QStringLiteral("vSigmaZulDruck"), Z(K.Spannung.Zulaessig, 2), true);
    f.ReplaceValue(QStringLiteral("vVergleichKnick"), Vergleichstext(K.Spannung), true);
    f.ReplaceValue(QStringLiteral("sErgebnisNachweisKnicken"),
                   K.Erfuellt() ? QStringLiteral("<span class=\"bold\">") + T(1418) + QStringLiteral("</span>")
                                : QStringLiteral("<span class=\"error\">") + T(1419) + QStringLiteral("</span>"),
                   true);
}

}  // namespace

std::unique_ptr<THtmlFile> THTMLErgebnis::HtmlStatik()
{
    auto f = LadeVorlage(QStringLiteral("Statik.tpl.htm"));
    f->ReplaceValue(QStringLiteral("sStatik"), T(672), true);
    f->ReplaceValue(QStringLiteral("sFeldwerte"), T(579), true);
    for (auto [name, nr] : {std::pair{"sFeld", 566}, {"sPos", 580}, {"sNormalkraft", 581}, {"sQuerkraft", 582}, {"sMoment", 649}})
        f->ReplaceValue(QString::fromLatin1(name), T(nr), false);
    f->ReplaceValue(QStringLiteral("vSystemBez"), SystemBezeichnung(), true);

    // Has to run before both tables: it sets Feldwerte and the minima and maxima with which they
    // mark their rows.
    BuildFeldwerte();
    const t_Ergebnis& E = *Ergebnis;
    THtmlFile zeilen;
    for (std::int32_t k : Feldwerte) {
        const auto i = std::size_t(k);
        auto z = LadeVorlage(QStringLiteral("tbStatikFeldwerte.tpl.htm"));
        z->ReplaceValue(QStringLiteral("vFeld"), QStringLiteral("1"), true);
        z->ReplaceValue(QStringLiteral("vPos"), Z(E.Moment[i].X / 1000, 2), true);
        // The value and its extremes are divided alike, so the tolerance Eps applies in kN.
        z->ReplaceValueMarked(QStringLiteral("vNormalkraft"), true, KurvenY(E.Normalkraft, i) / 1000,
                              MinNormalkraft / 1000, MaxNormalkraft / 1000);
        z->ReplaceValueMarked(QStringLiteral("vQuerkraft"), true, KurvenY(E.Querkraft, i) / 1000, MinQuerkraft / 1000,
                              MaxQuerkraft / 1000);
        z->ReplaceValueMarked(QStringLiteral("vMoment"), true, KurvenY(E.Moment, i) / 1000, MinMoment / 1000,
                              MaxMoment / 1000);
        zeilen.Append(*z);
    }
    f->InsertAt(QStringLiteral("tbStatikFeldwerte"), zeilen);

    // support reactions
    f->ReplaceValue(QStringLiteral("sAuflagerreaktion"), T(583), true);
    THtmlFile auflager;
    // The sum of the reactions is that of the rows shown, each in the
    // direction the member carries its loads: a beam's upward reaction (its
    // shear), a post's or a rod's normal force (what holds it up).
    double reaktionen = 0.0;
    // Writes one row and adds its reaction to the sum at the same time, so it must be called
    // exactly once for each support shown.
    const auto auflagerZeile = [&](const QString& pos, double N, double V, double M) {
        auto z = LadeVorlage(QStringLiteral("tbStatikAuflager.tpl.htm"));
        z->ReplaceValue(QStringLiteral("vPos"), pos, true);
        z->ReplaceValue(QStringLiteral("vNormalkraft"), Z(N / 1000, 2), true);
        // a beam's reaction that lifts it is marked as such
        QString quer = Z(V / 1000, 2);
        // The tolerance keeps a rounding remainder such as -0.0001 N from being called an uplift.
        if (TraegerNr >= 0 && V < -Eps)
            quer += QStringLiteral(" (") + T(1099) + QLatin1Char(')');
        z->ReplaceValue(QStringLiteral("vQuerkraft"), quer, true);
        reaktionen += TraegerNr >= 0 ? V : N;
        z->ReplaceValue(QStringLiteral("vMoment"), Z(M / 1000, 2), true);
        auflager.Append(*z);
    };
    if (StielNr >= 0) {
        for (std::size_t i = 0; i < E.Lager.size(); ++i)
            auflagerZeile(QString::number(i + 1), E.Lager[i].Normalkraft, E.Lager[i].Querkraft, E.Lager[i].Moment);
    } else if (ZwNr >= 0) {
        // Point 0 of the curve built in SetZwischenauflager carries the full force R of the rod.
        auflagerZeile(QStringLiteral("1"), KurvenY(E.Normalkraft, 0), KurvenY(E.Querkraft, 0), KurvenY(E.Moment, 0));
    } else if (!E.Moment.empty()) {
        // Every row in one convention: the upward reaction, negative for an
        // uplift; each end from its governing load case where the merge kept
        // one, as the connection checks take it.
        const std::size_t last = E.Moment.size() - 1;
        // Lastsumme uses the same function for the posts, so a beam's end rows and the loads of
        // its posts agree.
        const t_Lager_Ergebnis anfang = EndReaktion(E, true);
        const t_Lager_Ergebnis ende = EndReaktion(E, false);
        auflagerZeile(Z(E.Moment.front().X / 1000, 2), anfang.Normalkraft, anfang.Querkraft, anfang.Moment);
        // every intermediate support, with the row of its position
        const t_array_Lager& lagerPos = FQuelle.Ergebnis().Traeger[std::size_t(TraegerNr)].Lager;
        for (int p : ZwListe) {
            // A position of 0 or less is passed over, because the start of the beam already has
            // its row.
            if (p <= 0)
                continue;
            // The supports of the beam and the reactions in its result belong together by index,
            // so the loop stops at the shorter list. A position without a matching support gets no
            // row.
            for (std::size_t j = 0; j < lagerPos.size() && j < E.Lager.size(); ++j)
                if (std::fabs(lagerPos[j].Position - p) <= Eps) {
                    auflagerZeile(Z(p / 1000.0, 2), E.Lager[j].Normalkraft, E.Lager[j].Querkraft, E.Lager[j].Moment);
                    break;
                }
        }
        auflagerZeile(Z(E.Moment[last].X / 1000, 2), ende.Normalkraft, ende.Querkraft, ende.Moment);
    }
    f->InsertAt(QStringLiteral("tbStatikAuflager"), auflager);

    // Sums, an equilibrium control: the loads the member carries, positive
    // in the direction of gravity, and the reactions shown against them
    // (negative: they hold the loads up); the two add up to nothing.
    const double S = Lastsumme();
    // Subtracting from 0.0 instead of changing the sign avoids a negative zero in the output.
    // Reactions of 600 and 400 N against loads of 1000 N are shown as -1.000 and 1.000.
    f->ReplaceValue(QStringLiteral("vReaktionssumme"), Z(0.0 - reaktionen / 1000, 3), true);
    f->ReplaceValue(QStringLiteral("vLastsumme"), Z(S / 1000, 3), true);
    f->ReplaceValue(QStringLiteral("sReaktionssumme"), T(584), true);
    f->ReplaceValue(QStringLiteral("sLastsumme"), T(585), true);
    f->ReplaceValue(QStringLiteral("sKontrolleSpannungen"), T(586), true);
    f->ReplaceValue(QStringLiteral("sNormalspannung"), T(553), true);
    f->ReplaceValue(QStringLiteral("sBiegespannung"), T(541), true);

    // section values
    const double A = Querschnittsflaeche();
    // The 0 for a threaded rod is never divided by, since the bending stress below is calculated
    // for rails alone.
    const double W = Schiene ? double(Schiene->Widerstandsmoment_Y) : 0.0;

    THtmlFile spannungen;
    // An extreme of about 0 matches nothing; otherwise each unloaded point would count as a
    // minimum or maximum and get a row. The comparison is in the curves' own units, before any
    // division.
    const auto gleich = [](double v, double extrem) { return std::fabs(extrem) > Eps && std::fabs(v - extrem) <= Eps; };
    for (std::int32_t k : Feldwerte) {
        const auto i = std::size_t(k);
        const double N = KurvenY(E.Normalkraft, i), M = KurvenY(E.Moment, i);
        if (!(gleich(N, MinNormalkraft) || gleich(N, MaxNormalkraft) || gleich(M, MinMoment) || gleich(M, MaxMoment)))
            continue;
        auto z = LadeVorlage(QStringLiteral("tbStatikSpannungen.tpl.htm"));
        z->ReplaceValue(QStringLiteral("vFeld"), QStringLiteral("1"), true);
        z->ReplaceValue(QStringLiteral("vPos"), Z(E.Moment[i].X / 1000, 2), true);
        z->ReplaceValueMarked(QStringLiteral("vNormalspannung"), true, N / A, MinNormalkraft / A, MaxNormalkraft / A);
        // Moments are in Nm and W is in mm³, hence the factor 1000: 150 Nm with W = 3000 mm³ give
        // 50 N/mm². The extremes are converted in the same way so that the marking still fits.
        if (Schiene)
            z->ReplaceValueMarked(QStringLiteral("vBiegespannung"), true, 1000 * M / W, 1000 * MinMoment / W,
                                  1000 * MaxMoment / W);
        else
            z->ReplaceValue(QStringLiteral("vBiegespannung"), QStringLiteral("-"), true);
        spannungen.Append(*z);
    }
    f->InsertAt(QStringLiteral("tbStatikSpannungen"), spannungen);

    const QString erfuellt = QStringLiteral("<span class=\"bold\">") + T(589) + QStringLiteral("</span>");
    const QString nichtErfuellt = QStringLiteral("<span class=\"error\">") + T(588) + QStringLiteral("!!!!!</span>");
    // A beam's checks are those of the status bar: its bending stress, and
    // its deflection in its governing field.
    if (Schiene && TraegerNr >= 0) {
        const TTraegerUrteil U = FQuelle.TraegerUrteil(TraegerNr);
        f->ReplaceValue(QStringLiteral("sNachweiseBiegespannung"), T(587), true);
        f->ReplaceValue(QStringLiteral("vSigmaBvorh"), Z(U.Spannung.Wert, 2), true);
        f->ReplaceValue(QStringLiteral("vSigmaBzul"), Z(U.Spannung.Zulaessig, 2), true);
        f->ReplaceValue(QStringLiteral("vVergleichSigmaB"), Vergleichstext(U.Spannung), true);
        f->ReplaceValue(QStringLiteral("sErgebnisNachweisSigmaB"), U.Spannung.Erfuellt() ? erfuellt : nichtErfuellt,
                        true);
    } else {
        // Posts and rods have their bending stress in the combined check further down.
        f->RemoveSection(QStringLiteral("Biegespannung"));
    }

    // A post or an intermediate rod: normal and bending stress at one point
    // together, as the status bar decides.
    if (TraegerNr < 0) {
        TStielUrteil U;
        if (StielNr >= 0) {
            U = FQuelle.StielUrteil(StielNr);
        } else {
            // A rod has no stored verdict, so one is made here from the stress set in
            // SetZwischenauflager. As it has no bending, the combined stress equals the normal
            // stress.
            const double zul = Gewindestab ? double(Gewindestab->Zulaessige_spanung_zug) : 0.0;
            U.Normalspannung = U.KombinierteSpannung = Nachweis(E.MaxNormalspannung, zul);
            U.Biegespannung = Nachweis(0.0, zul);
        }
        f->ReplaceValue(QStringLiteral("sNachweisKombiniert"), T(1400), true);
        f->ReplaceValue(QStringLiteral("vSigmaN"), Z(U.Normalspannung.Wert, 2), true);
        f->ReplaceValue(QStringLiteral("vSigmaM"), Schiene ? Z(U.Biegespannung.Wert, 2) : QStringLiteral("-"), true);
        f->ReplaceValue(QStringLiteral("vSigmaKombiniert"), Z(U.KombinierteSpannung.Wert, 2), true);
        f->ReplaceValue(QStringLiteral("vSigmaZul"), Z(U.KombinierteSpannung.Zulaessig, 2), true);
        f->ReplaceValue(QStringLiteral("vVergleichKombiniert"), Vergleichstext(U.KombinierteSpannung), true);
        f->ReplaceValue(QStringLiteral("sErgebnisNachweisKombiniert"), U.Erfuellt() ? erfuellt : nichtErfuellt, true);
        // A post's buckling check as the status bar decides it; an
        // intermediate rod hangs in tension only.
        if (StielNr >= 0)
            KnickBlock(*f, FQuelle.StielKnickUrteil());
        else
            f->RemoveSection(QStringLiteral("Knicken"));
        // The calculation gives no deflection of a post or a rod: no check
        // that could not fail.
        f->RemoveSection(QStringLiteral("Durchbiegung"));
        // Posts and rods end here; what follows reads TraegerUrteil and applies to beams alone.
        return f;
    }
    // A beam has neither the combined check nor the buckling check, so both sections leave the
    // template.
    f->RemoveSection(QStringLiteral("Kombiniert"));
    f->RemoveSection(QStringLiteral("Knicken"));

    // deflection
    f->ReplaceValue(QStringLiteral("sKontrolleDurchbiegung"), T(590), true);
    f->ReplaceValue(QStringLiteral("sMassgebendeFeldlaenge"), T(591), true);
    f->ReplaceValue(QStringLiteral("sGroessteDurchbiegung"), T(592), true);
    f->ReplaceValue(QStringLiteral("sZulVerformung"), T(593), true);
    f->ReplaceValue(QStringLiteral("sDurchbiegungsnachweis"), T(594), true);
    const TTraegerUrteil U = FQuelle.TraegerUrteil(TraegerNr);
    f->ReplaceValue(QStringLiteral("vFeldlaenge"), Z(U.Stuetzweite / 1000, 2), true);
    // The sign of the deflection only tells its direction, so the amount is shown. This mark and
    // the next are replaced at all their places.
    f->ReplaceValue(QStringLiteral("vVorhDurchbiegung"), Z(std::fabs(U.Durchbiegung.Wert), 2) + QStringLiteral(" mm"),
                    false);
    // Here the mark takes the permitted deflection in mm, while the system page fills a mark of
    // the same name with the ratio.
    f->ReplaceValue(QStringLiteral("vZulDurchbiegung"), Z(U.Durchbiegung.Zulaessig, 2) + QStringLiteral(" mm"), false);
    // The limit is shown as the denominator, so 0.005 gives 200; without a limit a 0 is shown
    // instead of dividing by it.
    f->ReplaceValue(QStringLiteral("vGrenzwertDurchbiegung"), Z(U.Grenze > 0.0 ? 1 / U.Grenze : 0.0, 0), true);
    f->ReplaceValue(QStringLiteral("vVergleichDurchbiegung"), Vergleichstext(U.Durchbiegung), true);
    f->ReplaceValue(QStringLiteral("sErgebnisNachweisDurchbiegung"),
                    U.Durchbiegung.Erfuellt() ? QStringLiteral("<span class=\"bold\">") + T(596) + QStringLiteral("</span>")
                                              : QStringLiteral("<span class=\"error\">") + T(595) + QStringLiteral("</span>"),
                    true);
    return f;
}
