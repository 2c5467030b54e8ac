/*
 * Builds, stores and reloads the articles a fixing needs, as an assembly list that keeps the
 * structure's hierarchy or as an order list that merges equal articles under one heading. Generate
 * fills a second list of the same kind by walking the structure, writes the database table in one
 * replacement, and only then takes over the new rows. Rows refer to each other by SatzNr, not by
 * position, and SatzNrList keeps the used numbers in ascending order. The project file and the
 * database table are separate copies: loading fills memory only, and WriteTabelle brings the rows
 * into a table.
 */
#include "results/UStuecklisteData.h"

#include "platform/KvDataset.h"
#include "platform/KvError.h"
#include "platform/KvTextWriter.h"
#include "common/LoadSaveIni.h"
#include "base/Sprachauswahl.h"
#include "catalogue/UArtikelPool.h"
#include "fixings/UBefestigungObj.h"
#include "catalogue/UDBModul.h"
#include "model/UInterfaces.h"
#include "base/UTools.h"
#include "fixings/UTraegerObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UStabanker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QVariantMap>

#include <algorithm>
#include <limits>
#include <set>

namespace {

// Text numbers of the twelve labels, in label order.
constexpr std::array<int, 12> LabelTextNr = {733, 861, 734, 735, 736, 737, 738, 931, 932, 933, 739, 740};

// These texts are fetched when a row is built. The twelve labels above are read once in the
// constructor and copied to the new list by Generate.
constexpr int TextAnker = 940;
constexpr int TextPaketArtikel = 863;
constexpr int TextPaketFehlt = 923;
constexpr int TextZwischenauflager = 978;
constexpr int TextBestellGruppe = 782;
constexpr int TextUserGruppe = 862;

// Counts and corrections a project file may hold; beyond them the list is
// taken as damaged.
constexpr int MaxStueckzahlDatei = 100000000;

const QString kArtikel = QStringLiteral("ARTIKEL");

// The hourglass while the table is written, restored on every way out.
class WarteCursor {
public:
    // A program without a QGuiApplication has no cursor to change. aktiv_ records whether one was
    // set, so the destructor takes back only its own; Qt stacks override cursors, which lets such
    // objects be nested.
    WarteCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            aktiv_ = true;
        }
    }
    ~WarteCursor()
    {
        if (aktiv_)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    WarteCursor(const WarteCursor&) = delete;
    WarteCursor& operator=(const WarteCursor&) = delete;

private:
    bool aktiv_ = false;
};

QString Label(int nr)
{
    return GetText(nr);
}

} // namespace

// Cuts the texts to the StueliBreite widths. Articles are later compared by ArtNr, so a number has
// to be cut before it is compared with stored rows.
void TStuecklisteArtikel::Kuerzen()
{
    ArtNr.truncate(StueliBreiteArtNr);
    Bezeichnung.truncate(StueliBreiteBezeichnung);
    Hint.truncate(StueliBreiteHint);
    Typ.truncate(StueliBreiteTyp);
    ArtikelTyp.truncate(StueliBreiteArtikelTyp);
}

// With 10 pieces to a pack, 25 pieces need 2 + 1 = 3 packs, 20 need 2, and -25 give -2. A pack
// size of 0 or less gives 0 and avoids the division.
int PackungenBenoetigt(int Anzahl, int StueckProPckg)
{
    if (StueckProPckg <= 0)
        return 0;
    // Integer division truncates towards zero, which is the ceiling for a
    // negative total; a positive remainder rounds up.
    return Anzahl / StueckProPckg + (Anzahl % StueckProPckg > 0 ? 1 : 0);
}

// Without a data module the pools are not filled in. The row builders test for that when they
// first need a pool, so a list that needs no packages can still be built.
TStuecklisteKatalog DatenmodulKatalog()
{
    TStuecklisteKatalog K;
    if (DatMod) {
        K.Packages = DatMod->PackagePool();
        K.ScrewPackages = DatMod->ScrewPackages();
        K.AnkerPackages = DatMod->AnkerPackages();
    }
    K.Anker = StuecklisteAnkerQuelle();
    return K;
}

// --- TStuecklisteSort -----------------------------------------------------------------

TStuecklisteSort* TStuecklisteSort::Find(int Nr)
{
    if (SatzNr == Nr)
        return this;
    for (auto& c : Children)
        if (TStuecklisteSort* f = c->Find(Nr))
            return f;
    return nullptr;
}

void TStuecklisteSort::Sortieren()
{
    // The sort is stable: siblings equal in both SortNr and ArtNr keep the order in which they
    // were added.
    std::stable_sort(Children.begin(), Children.end(), [](const auto& a, const auto& b) {
        if (a->SortNr != b->SortNr)
            return a->SortNr < b->SortNr;
        return a->ArtNr < b->ArtNr;
    });
    for (auto& c : Children)
        c->Sortieren();
}

void TStuecklisteSort::Sammeln(std::vector<int>& Liste) const
{
    for (const auto& c : Children) {
        Liste.push_back(c->SatzNr);
        c->Sammeln(Liste);
    }
}

// Gives the row numbers in display order, each parent before its children. The node it is called
// on is left out, and the tree itself stays sorted afterwards.
std::vector<int> TStuecklisteSort::GetSatzNrList()
{
    Sortieren();
    std::vector<int> Liste;
    Sammeln(Liste);
    return Liste;
}

// --- TStuecklisteData -----------------------------------------------------------------

TStuecklisteData::TStuecklisteData(IStuecklisteTrasse* Owner) : Trasse(Owner)
{
    // The class is named because a virtual call in a constructor would not reach a derived class
    // anyway; the order list sets its own Parent in its constructor.
    TStuecklisteData::Clear(nullptr);
    for (std::size_t i = 0; i < LabelTextNr.size(); ++i)
        ArtikelTypTexte[i] = Label(LabelTextNr[i]);
}

TStuecklisteData::~TStuecklisteData() = default;

// Labels count from 1 to 12, as they are used in StrukturDurchlaufen, while the array counts from
// 0.
const QString& TStuecklisteData::ArtikelTypText(int Label) const
{
    if (Label < 1 || Label > int(ArtikelTypTexte.size()))
        throw EKolvanti("Listenindex überschreitet das Maximum (" + std::to_string(Label) + ")");
    return ArtikelTypTexte[std::size_t(Label - 1)];
}

// An override set on the list takes precedence over the data module. Generate hands it on, so the
// new list builds its rows from the same catalogue.
TStuecklisteKatalog TStuecklisteData::GetKatalog() const
{
    return KatalogOverride ? *KatalogOverride : DatenmodulKatalog();
}

// Turns a row number into a position in Artikel, or -1. The two differ as soon as numbers have
// gaps, so a SatzNr must not be used as an index.
int TStuecklisteData::IndexOfSatzNr(int Nr) const
{
    for (std::size_t i = 0; i < Artikel.size(); ++i)
        if (Artikel[i].SatzNr == Nr)
            return int(i);
    return -1;
}

TStuecklisteArtikel TStuecklisteData::GetArtikel(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EKolvanti("Listenindex überschreitet das Maximum (" + std::to_string(Index) + ")");
    return Artikel[std::size_t(Index)];
}

// Returns the SatzNr of the first match, not its position. UserDef is part of the search, so a
// generated row and a user's row for the same article are told apart.
int TStuecklisteData::FindArtikel(const QString& ArtNr, quint8 ArtNrArt, bool UserDef) const
{
    for (const TStuecklisteArtikel& a : Artikel)
        if (a.UserDef == UserDef && a.ArtNr == ArtNr && a.ArtNrArt == ArtNrArt)
            return a.SatzNr;
    return -1;
}

// Hands out the lowest free number and appends an empty row for it, which the caller fills through
// Artikel.back(). The numbers 1, 2, 3 give 4, because the highest equals the count; 2, 3 give 1;
// and 1, 2, 4 give 3, the first gap. This relies on SatzNrList being sorted and free of
// duplicates.
int TStuecklisteData::NeueNummer()
{
    int Nr = 1;
    if (!SatzNrList.empty()) {
        const int Hoechste = SatzNrList.back();
        if (Hoechste == int(SatzNrList.size()))
            Nr = Hoechste + 1;
        else if (SatzNrList.front() > 1)
            Nr = 1;
        else {
            // One more than the number before the first gap.
            std::size_t i = 0;
            while (i + 1 < SatzNrList.size() && SatzNrList[i + 1] == SatzNrList[i] + 1)
                ++i;
            Nr = SatzNrList[i] + 1;
        }
    }
    // Inserting at the lower bound keeps the list sorted for the next call.
    SatzNrList.insert(std::lower_bound(SatzNrList.begin(), SatzNrList.end(), Nr), Nr);
    Artikel.emplace_back();
    return Nr;
}

int TStuecklisteData::Add(const TStuecklisteArtikel&, bool, TKvTable*)
{
    return NeueNummer();
}

// The counts of Other are taken as they stand, without multiplying them again by a number of
// routes.
void TStuecklisteData::AddAll(const TStuecklisteData& Other)
{
    for (const TStuecklisteArtikel& a : Other.Artikel)
        Add(a, false, nullptr);
}

void TStuecklisteData::Clear(TKvTable* Table)
{
    Artikel.clear();
    SatzNrList.clear();
    InTabelle = false;
    Vorhanden = false;
    // The table is closed before it is emptied and is open again on return, whatever its state was
    // before.
    if (Table) {
        Table->Close();
        Table->EmptyTable();
        Table->Open();
    }
}

void TStuecklisteData::Generate(TKvTable* Table)
{
    // The number of routes multiplies counts and later divides them in StueckzahlText, so it has
    // to be at least 1 here.
    if (AnzahlTrassen <= 0)
        AnzahlTrassen = 1;
    // The rows are built in a list of their own: only a complete walk of the
    // structure replaces this list's rows, so a failure keeps the previous
    // list, its table and the user's additions and corrections.
    std::unique_ptr<TStuecklisteData> Neu = NeueListe();
    // The new list starts with its own defaults, so whatever influences its rows has to be copied
    // before GenerateRows runs.
    Neu->AnzahlTrassen = AnzahlTrassen;
    Neu->KatalogOverride = KatalogOverride;
    Neu->ArtikelTypTexte = ArtikelTypTexte;
    Neu->Vorhanden = true;
    Neu->GenerateRows(*this);
    if (Table) {
        // Generated rows show their count as "routes x count", as adding them
        // one by one into the table would. A failure while writing leaves
        // the table and this list as they were.
        Neu->TabelleErsetzen(*Table, true);
        if (!Table->Active())
            Table->Open();
    }
    // The rows are swapped only after the table has been written; an exception up to this point
    // leaves the rows in memory unchanged.
    Uebernehmen(*Neu);
    Vorhanden = true;
    InTabelle = Table != nullptr;
}

// After the swap Neu holds the old rows, which disappear with it. Numbers and rows have to change
// hands together, because SatzNrList describes exactly these rows.
void TStuecklisteData::Uebernehmen(TStuecklisteData& Neu)
{
    Artikel.swap(Neu.Artikel);
    SatzNrList.swap(Neu.SatzNrList);
}

// Writes the rows with plain counts, unlike Generate, which shows "routes x count". Without a
// table nothing happens and InTabelle keeps its value.
void TStuecklisteData::WriteTabelle(TKvTable* Table)
{
    if (!Table)
        return;
    WarteCursor Cursor;
    TabelleErsetzen(*Table, false);
    if (!Table->Active())
        Table->Open();
    InTabelle = true;
}

void TStuecklisteData::TabelleErsetzen(TKvTable& Table, bool Generiert) const
{
    std::vector<QVariantMap> Zeilen;
    Zeilen.reserve(Artikel.size());
    // A row added by the user shows a plain count even after a generation, since only generated
    // rows are split by routes.
    for (int i = 0; i < Count(); ++i)
        Zeilen.push_back(TabellenZeile(i, Generiert && !Artikel[std::size_t(i)].UserDef));
    Table.ReplaceRows(Zeilen);
}

// Stueckzahl already includes the routes, so it is divided again for display: 12 pieces on 3
// routes read "3 x 4". The text is exact only when the count is a multiple of the number of
// routes.
QString TStuecklisteData::StueckzahlText(int Stueckzahl, bool Multiply) const
{
    if (Multiply && AnzahlTrassen > 0)
        return QString::number(AnzahlTrassen) + QStringLiteral(" x ") + QString::number(Stueckzahl / AnzahlTrassen);
    return QString::number(Stueckzahl);
}

// Builds the field values of one row for both kinds of table. A field without a meaningful value
// is left out of the map instead of being entered as 0.
QVariantMap TStuecklisteData::ZeilenWerte(int Index, bool Multiply, bool Bestell) const
{
    const TStuecklisteArtikel& a = Artikel.at(std::size_t(Index));
    QVariantMap v;
    v.insert(QStringLiteral("Nr"), a.SatzNr);
    v.insert(QStringLiteral("ArtNr"), a.ArtNr);
    v.insert(QStringLiteral("ArtNrArt"), int(a.ArtNrArt));
    v.insert(QStringLiteral("ParentNr"), a.ParentNr);
    v.insert(QStringLiteral("Bezeichnung"), a.Bezeichnung);
    // In the order list a row without an article number, such as a heading, gets no count fields.
    // In the assembly list the count itself decides: 0 or less leaves them out.
    if (Bestell) {
        if (!a.ArtNr.isEmpty()) {
            v.insert(QStringLiteral("Stueckzahl"), StueckzahlText(a.Stueckzahl, Multiply));
            v.insert(QStringLiteral("StueckzahlGesamt"), a.Stueckzahl + a.StueckDifferenz);
            v.insert(QStringLiteral("StueckDifferenz"), a.StueckDifferenz);
        }
    } else if (a.Stueckzahl > 0) {
        v.insert(QStringLiteral("Stueckzahl"), StueckzahlText(a.Stueckzahl, Multiply));
        v.insert(QStringLiteral("StueckzahlGesamt"), a.Stueckzahl);
    }
    v.insert(QStringLiteral("Hint"), a.Hint);
    v.insert(QStringLiteral("Icon"), a.Icon);
    v.insert(QStringLiteral("Typ"), a.Typ);
    v.insert(QStringLiteral("ArtikelTyp"), a.ArtikelTyp);
    if (!Bestell && a.Laenge > 0)
        v.insert(QStringLiteral("Laenge_mm"), a.Laenge);
    // The assembly table keeps its rows in the order of generation.
    v.insert(QStringLiteral("SortNr"), Bestell ? a.SortNr : a.SatzNr);
    if (a.StueckProPckg > 0) {
        v.insert(QStringLiteral("StueckProPckg"), a.StueckProPckg);
        // Packs are worked out from the corrected total: 12 pieces with a correction of -3 and 5
        // to a pack need 2 packs, not 3.
        if (Bestell)
            v.insert(QStringLiteral("VPE"), PackungenBenoetigt(a.Stueckzahl + a.StueckDifferenz, a.StueckProPckg));
    }
    return v;
}

// Changes only the row in memory and passes over an unknown number without an error. The order
// list extends this to bring its table into line.
void TStuecklisteData::SetStueckDifferenz(int SatzNr, int Diff, TKvTable*)
{
    const int i = IndexOfSatzNr(SatzNr);
    if (i >= 0)
        Artikel[std::size_t(i)].StueckDifferenz = Diff;
}

// Collects what a new generation would lose: the user's own articles and the corrected rows.
// Headings have no article number and are not collected; the order list creates the heading for
// user additions again when the first one is added.
TArtikelArray TStuecklisteData::GetUserChanges() const
{
    TArtikelArray Changes;
    for (const TStuecklisteArtikel& a : Artikel)
        if (!a.ArtNr.isEmpty() && (a.UserDef || a.StueckDifferenz != 0))
            Changes.push_back(a);
    return Changes;
}

// The old row numbers mean nothing in the new list, so a correction finds its row by article
// number and ArtNrArt. If the article no longer occurs, its correction is dropped.
void TStuecklisteData::ReapplyUserChanges(const TArtikelArray& Changes, TKvTable* Table)
{
    for (const TStuecklisteArtikel& c : Changes) {
        if (c.UserDef) {
            AddArtikel(c, Table);
        } else {
            const int Nr = FindArtikel(c.ArtNr, c.ArtNrArt, false);
            if (Nr >= 0)
                SetStueckDifferenz(Nr, c.StueckDifferenz, Table);
        }
    }
}

// Find sees only the rows attached so far, so a parent has to stand before its children in
// Artikel; a row whose parent is not found is left out of the tree.
void TStuecklisteData::BuildSortTree(TStuecklisteSort& Root) const
{
    for (const TStuecklisteArtikel& a : Artikel) {
        if (TStuecklisteSort* Eltern = Root.Find(a.ParentNr))
            Eltern->Children.push_back(std::make_unique<TStuecklisteSort>(a.ArtNr, a.SortNr, a.SatzNr));
    }
}

// --- project file -------------------------------------------------------------------

void TStuecklisteData::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    Q_UNUSED(Stream);
    if (Vorhanden) {
        for (int i = 0; i < Count(); ++i) {
            const TStuecklisteArtikel& a = Artikel[std::size_t(i)];
            F.WriteLine(QString());
            F.WriteLine('[' + Section + '_' + QString::number(i) + ']');
            WriteKeyValue(F, QStringLiteral("ArtNr"), a.ArtNr);
            WriteKeyInt(F, QStringLiteral("ArtNrArt"), a.ArtNrArt);
            WriteKeyInt(F, QStringLiteral("SatzNr"), a.SatzNr);
            WriteKeyInt(F, QStringLiteral("ParentNr"), a.ParentNr);
            WriteKeyValue(F, QStringLiteral("Bezeichnung"), a.Bezeichnung);
            WriteKeyInt(F, QStringLiteral("StueckDifferenz"), a.StueckDifferenz);
            WriteKeyInt(F, QStringLiteral("Stueckzahl"), a.Stueckzahl);
            WriteKeyValue(F, QStringLiteral("Hint"), a.Hint);
            WriteKeyInt(F, QStringLiteral("Icon"), a.Icon);
            WriteKeyValue(F, QStringLiteral("Typ"), a.Typ);
            WriteKeyValue(F, QStringLiteral("ArtikelTyp"), a.ArtikelTyp);
            WriteKeyInt(F, QStringLiteral("Laenge"), a.Laenge);
            WriteKeyInt(F, QStringLiteral("SortNr"), a.SortNr);
            WriteKeyBool(F, QStringLiteral("UserDef"), a.UserDef);
            WriteKeyInt(F, QStringLiteral("StueckProPckg"), a.StueckProPckg);
        }
    }
    F.WriteLine(QString());
    // The list's own section is written last and stays open, so keys that a derived class writes
    // after this call belong to it.
    F.WriteLine('[' + Section + ']');
    WriteKeyBool(F, QStringLiteral("Vorhanden"), Vorhanden);
    if (Vorhanden) {
        WriteKeyInt(F, QStringLiteral("AnzahlTrassen"), AnzahlTrassen);
        WriteKeyInt(F, QStringLiteral("AnzahlArtikel"), Count());
    }
}

// Replaces the rows in memory and touches no database table. Texts are cut to their field widths
// again, as the file may hold longer ones.
void TStuecklisteData::LoadFromFile(const TLoadSaveIni& Ini, const QString& Section)
{
    Vorhanden = Ini.ReadBool(Section, QStringLiteral("Vorhanden"), false);
    Artikel.clear();
    SatzNrList.clear();
    WithImages = false;
    if (!Vorhanden)
        return;

    // Counts of a damaged or edited file are checked before they are used:
    // the number of routes is kept within its limits, and a list whose row
    // count, row numbers or counts are out of range is taken as not generated
    // (empty) rather than half read.
    AnzahlTrassen = std::clamp(Ini.ReadInteger(Section, QStringLiteral("AnzahlTrassen"), 1), MinAnzahlTrassen,
                               MaxAnzahlTrassen);
    const int Anzahl = Ini.ReadInteger(Section, QStringLiteral("AnzahlArtikel"), 0);
    auto Beschaedigt = [this] {
        Artikel.clear();
        SatzNrList.clear();
        Vorhanden = false;
    };
    // The row count is limited before it is used to reserve memory and to run the loop.
    if (Anzahl < 0 || Anzahl > MaxStuecklistenArtikel) {
        Beschaedigt();
        return;
    }
    auto ImBereich = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    std::set<int> Nummern;
    Artikel.reserve(std::size_t(Anzahl));
    for (int i = 0; i < Anzahl; ++i) {
        const QString S = Section + '_' + QString::number(i);
        TStuecklisteArtikel a;
        a.ArtNr = Ini.ReadString(S, QStringLiteral("ArtNr"), QString());
        const int Art = Ini.ReadInteger(S, QStringLiteral("ArtNrArt"), 0);
        a.SatzNr = Ini.ReadInteger(S, QStringLiteral("SatzNr"), 0);
        a.ParentNr = Ini.ReadInteger(S, QStringLiteral("ParentNr"), 0);
        a.Bezeichnung = Ini.ReadString(S, QStringLiteral("Bezeichnung"), QString());
        a.StueckDifferenz = Ini.ReadInteger(S, QStringLiteral("StueckDifferenz"), 0);
        a.Stueckzahl = Ini.ReadInteger(S, QStringLiteral("Stueckzahl"), 0);
        a.Hint = Ini.ReadString(S, QStringLiteral("Hint"), QString());
        a.Icon = Ini.ReadInteger(S, QStringLiteral("Icon"), 0);
        a.Typ = Ini.ReadString(S, QStringLiteral("Typ"), QString());
        a.ArtikelTyp = Ini.ReadString(S, QStringLiteral("ArtikelTyp"), QString());
        a.Laenge = Ini.ReadInteger(S, QStringLiteral("Laenge"), 0);
        a.SortNr = Ini.ReadInteger(S, QStringLiteral("SortNr"), 0);
        a.UserDef = Ini.ReadBool(S, QStringLiteral("UserDef"), false);
        a.StueckProPckg = Ini.ReadInteger(S, QStringLiteral("StueckProPckg"), 0);
        a.Kuerzen();
        // One bad row discards the whole list. Art is tested as an int, because 256 would turn
        // into 0 as a quint8. The insert fails for a repeated SatzNr. With count and correction
        // each limited to 100,000,000 in size, their sum still fits an int.
        if (!ImBereich(Art, 0, 255) || a.SatzNr <= 0 || !Nummern.insert(a.SatzNr).second
            || !ImBereich(a.Stueckzahl, -MaxStueckzahlDatei, MaxStueckzahlDatei)
            || !ImBereich(a.StueckDifferenz, -MaxStueckzahlDatei, MaxStueckzahlDatei)
            || !ImBereich(a.StueckProPckg, 0, MaxStueckzahlDatei)) {
            Beschaedigt();
            return;
        }
        a.ArtNrArt = quint8(Art);
        Artikel.push_back(a);
    }
    // A set is in ascending order, which gives SatzNrList the sorting that NeueNummer relies on.
    SatzNrList.assign(Nummern.begin(), Nummern.end());
}

// --- row builders -------------------------------------------------------------------

int TStuecklisteData::AddArtikelWerte(const QString& ArtikelTyp, const QString& Typ, const QString& ArtNr,
                                      quint8 ArtNrArt, int ParentNr, const QString& Bezeichnung, int Stueckzahl,
                                      const QString& Hint, int Icon, int SortNr, int Laenge, int StueckProPckg,
                                      bool UserDef, TKvTable* Table)
{
    TStuecklisteArtikel a;
    a.ArtikelTyp = ArtikelTyp;
    a.Typ = Typ;
    a.ArtNr = ArtNr;
    a.ArtNrArt = ArtNrArt;
    a.ParentNr = ParentNr;
    a.Bezeichnung = Bezeichnung;
    a.Stueckzahl = Stueckzahl;
    a.Hint = Hint;
    a.Icon = Icon;
    a.SortNr = SortNr;
    a.Laenge = Laenge;
    a.StueckProPckg = StueckProPckg;
    a.UserDef = UserDef;
    a.Kuerzen();
    return AddArtikel(a, Table);
}

// A heading is a row for which no article number is set; its text is in ArtikelTyp. The number
// returned is the ParentNr for the rows below it.
int TStuecklisteData::AddGruppe(const QString& ArtikelTyp, int ParentNr, int SortNr, TKvTable* Table)
{
    TStuecklisteArtikel a;
    a.ArtikelTyp = ArtikelTyp;
    a.ParentNr = ParentNr;
    a.SortNr = SortNr;
    a.ArtNrArt = 1;
    a.Kuerzen();
    return AddArtikel(a, Table);
}

namespace {

// The rows of one package, or the one row of an unknown package.
int PaketZeilen(TStuecklisteData& L, int ParentNr, const TPackage* P, int SortNr, int Faktor, TKvTable* Table)
{
    const QString Typ = GetText(TextPaketArtikel);
    if (!P) {
        const QString Fehlt = GetText(TextPaketFehlt);
        // An unknown package does not stop the generation: a row with the "missing" text, no
        // article number and count 0 makes the gap visible in the list.
        return L.AddArtikelWerte(Typ, kArtikel, QString(), 0, ParentNr, Fehlt, 0, Fehlt, 1, SortNr, 0, 0, false,
                                 Table);
    }
    int Nr = -1;
    for (const auto& Inhalt : P->Artikel) {
        const TArtikel* A = Inhalt->Artikel;
        if (!A)
            continue;
        Nr = L.AddArtikelWerte(Typ, kArtikel, A->ArtNr, A->ArtNrArt, ParentNr, A->Text, Inhalt->Count * Faktor,
                               A->Text, 1, SortNr, 0, A->VerpStk, false, Table);
    }
    return Nr;
}

[[noreturn]] void KeinePools()
{
    throw EKolvanti("Die Paketlisten des Katalogs sind nicht geladen.");
}

} // namespace

// An empty package number means that nothing is to be added, and this is tested before the pool,
// so the call succeeds even without a loaded catalogue. A number that is not found gives the row
// for a missing package.
int TStuecklisteData::AddPackage(int ParentNr, const QString& PackageArtNr, int SortNr, int Faktor, TKvTable* Table)
{
    if (PackageArtNr.isEmpty())
        return -1;
    const TStuecklisteKatalog K = GetKatalog();
    if (!K.Packages)
        KeinePools();
    return PaketZeilen(*this, ParentNr, K.Packages->FindPackage(PackageArtNr), SortNr, Faktor, Table);
}

// Looks up one package for each rail that meets the angle. An empty rail number is passed over,
// and the pool is required only when there is a rail to look up.
void TStuecklisteData::AddScrewPackages(int ParentNr, const QString& RailA, const QString& Angle,
                                        const QString& RailC, quint8 Anschluss, int SortNr, int Faktor,
                                        TKvTable* Table)
{
    const TStuecklisteKatalog K = GetKatalog();
    for (const QString& Rail : {RailA, RailC}) {
        if (Rail.isEmpty())
            continue;
        if (!K.ScrewPackages)
            KeinePools();
        PaketZeilen(*this, ParentNr, K.ScrewPackages->Find(Rail, Angle, Anschluss), SortNr, Faktor, Table);
    }
}

// --- generation ---------------------------------------------------------------------

void TStuecklisteData::StrukturDurchlaufen(bool Bestell, int G)
{
    TBasicBefestigung* B = Trasse ? Trasse->GetStuecklisteBefestigung() : nullptr;
    if (!B)
        throw EKolvanti("Keine Befestigung gefunden!");
    const TStuecklisteKatalog K = GetKatalog();
    // A frame needs its root parts twice. F multiplies the root rail or rod, the anchors and the
    // first connection, but not the parts of the beams.
    const int F = Supports<IRahmen>(B) ? 2 : 1;
    // In the order list every row hangs under its one heading.
    auto Eltern = [&](int Nr) { return Bestell ? G : Nr; };
    // Adds an article under a label number, with its description serving as the hint as well. No
    // table is passed, because Generate writes the rows together at the end.
    auto Art = [&](int Label, const QString& ArtNr, const QString& Bez, int ParentNr, int Anzahl, int Icon,
                   int SortNr, int Laenge, int Stk) {
        return AddArtikelWerte(ArtikelTypText(Label), kArtikel, ArtNr, 1, ParentNr, Bez, Anzahl, Bez, Icon, SortNr,
                               Laenge, Stk, false, nullptr);
    };
    auto ArtText = [&](const QString& Typ, const QString& ArtNr, const QString& Bez, int ParentNr, int Anzahl,
                       int Icon, int SortNr) {
        return AddArtikelWerte(Typ, kArtikel, ArtNr, 1, ParentNr, Bez, Anzahl, Bez, Icon, SortNr, 0, 0, false,
                               nullptr);
    };
    const int G0 = Bestell ? G : AddGruppe(QStringLiteral("Befestigung"), 0, -1, nullptr);

    IBefSchiene* RootRail = Supports<IBefSchiene>(B);
    // Stays empty when the root is not a rail; AddScrewPackages then skips this rail.
    const QString RootRailNr = RootRail ? RootRail->GetSchieneDaten().ArtNr.Text() : QString();
    IBefGewindestab* RootRod = Supports<IBefGewindestab>(B);
    if (RootRail) {
        const TSchieneDaten& S = RootRail->GetSchieneDaten();
        Art(2, S.ArtNr.Text(), S.Bezeichnung.Text(), G0, F, 0, 0, S.Laenge, S.Verp_Stueck);
    } else if (RootRod) {
        const TGewindestabDaten& S = RootRod->GetGewindestabDaten();
        Art(11, S.ArtNr.Text(), S.Bezeichnung.Text(), G0, F, 0, 0, S.Laenge, S.Verpackung_pro_Stueck);
    }

    IBefestigung1* Bef1 = Supports<IBefestigung1>(B);
    if (!Bef1)
        throw EKolvanti("Keine Befestigung gefunden!");

    if (!K.Anker)
        throw EKolvanti("Listenindex überschreitet das Maximum (-1)");
    const TStuecklisteAnker Ank = K.Anker->Anker(B->GetArtNrAnker());
    // The anchor's own count is multiplied by the frame factor: 2 anchors on a frame give 4.
    ArtText(GetText(TextAnker), Ank.ArtNr, Ank.Bezeichnung, G0, Ank.Ankeranzahl * F, 1, 2);

    auto AnkerPaket = [&](const QString& Rail) -> const TPackage* {
        if (!K.AnkerPackages)
            KeinePools();
        return K.AnkerPackages->Find(Rail, Ank.ArtNr);
    };

    TBefestigungAnschluss* A = Bef1->GetBefestigung1();
    if (IBefWinkel* W = Supports<IBefWinkel>(A)) {
        const TWinkelDaten& D = W->GetWinkelDaten();
        if (D.Vorhanden) {
            const int A1 = Art(4, D.ArtNr.Text(), D.Bezeichnung.Text(), G0, F, 1, 2, 0, D.Verp_Stueck);
            AddScrewPackages(Eltern(A1), RootRailNr, D.ArtNr.Text(), QString(), D.Schlussart, Bestell ? 6 : 0, F,
                             nullptr);
        }
    } else if (IBefAnkermutter* M = Supports<IBefAnkermutter>(A)) {
        // A missing number is passed on as an empty text, for which AddPackage adds nothing.
        const TString10* Nr = M->GetAnkermutterArtNr();
        AddPackage(G0, Nr ? Nr->Text() : QString(), 2, F, nullptr);
    } else if (Supports<IBefAnker>(A)) {
        // The anchor package is looked up by the beam's rail, so it is added only when there is
        // exactly one beam to take the rail from.
        if (B->TraegerCount() == 1) {
            const QString Rail = B->GetTraeger(0)->GetSchieneDaten().ArtNr.Text();
            if (!Rail.isEmpty())
                if (const TPackage* P = AnkerPaket(Rail))
                    AddPackage(G0, P->ArtNr, 2, F, nullptr);
        }
    } else {
        throw EKolvanti("Es wurde zwar eine Befestigung, nicht aber deren Typ gefunden!");
    }

    for (int i = 0; i < B->TraegerCount(); ++i) {
        TTraeger* T = B->GetTraeger(i);
        const int Gi = Bestell ? G : AddGruppe(ArtikelTypText(3) + ' ' + QString::number(i + 1), 0, i, nullptr);
        // A beam that lacks one of these interfaces contributes no articles; in the assembly list
        // its heading has already been added and stays.
        if (!Supports<IBefSchiene>(T) || !Supports<IBefestigung1>(T) || !Supports<IBefestigung2>(T))
            continue;
        const TSchieneDaten& R = T->GetSchieneDaten();
        const QString BeamRail = R.ArtNr.Text();
        Art(2, BeamRail, R.Bezeichnung.Text(), Gi, 1, 1, 1, R.Laenge, R.Verp_Stueck);

        auto Ende = [&](TBefestigungAnschluss* E, bool Erste) {
            if (!E)
                return;     // a cantilever has no second end
            // The sort number places the parts of the first end before those of the second.
            const int Sort = Erste ? 2 : 3;
            if (IBefWinkel* W = Supports<IBefWinkel>(E)) {
                const TWinkelDaten& D = W->GetWinkelDaten();
                // The assembly list names the end an angle or claw belongs to. In the order list
                // both ends share one label, since their rows merge when the article is the same.
                const int Label = Bestell ? 4 : (Erste ? 5 : 6);
                const int Nr = Art(Label, D.ArtNr.Text(), D.Bezeichnung.Text(), Gi, 1, 1, Sort, 0, D.Verp_Stueck);
                AddScrewPackages(Eltern(Nr), RootRailNr, D.ArtNr.Text(), BeamRail, D.Schlussart, Bestell ? 6 : 0, 1,
                                 nullptr);
            } else if (IBefKlaue* Kl = Supports<IBefKlaue>(E)) {
                const TSchraubeDaten& D = Kl->GetSchraubeDaten();
                const int Label = Bestell ? 8 : (Erste ? 9 : 10);
                const int Nr = Art(Label, D.ArtNr.Text(), D.Bezeichnung.Text(), Gi, 1, 1, Sort, 0, D.Verp_Stueck);
                AddPackage(Eltern(Nr), D.ScrewPackage.Text(), 2, 1, nullptr);
            } else {
                throw EKolvanti("Weder Winkel noch Klaue als Befestigung definiert");
            }
        };
        Ende(T->GetBefestigung1(), true);
        Ende(T->GetBefestigung2(), false);

        for (int j = 0; j < T->SchellenCount(); ++j) {
            const TRohrbefestigungDaten& D = T->GetSchelle(j)->GetDaten();
            // The assembly list gives each clamp a heading made of the pipe's manufacturer and
            // size, below the heading of its beam.
            const int Cj = Bestell ? G
                                   : AddGruppe((D.Rohr.HerstellerLg.Text() + QStringLiteral(" / ")
                                                + ListenspaltenText(D.Rohr.Rohrgroesse.Text()))
                                                   .left(StueliBreiteArtikelTyp),
                                               Gi, j, nullptr);
            Art(7, D.Rohrschelle.ArtNr.Text(), D.Rohrschelle.Bezeichnung.Text(), Cj, 1, 2, 4, 0,
                D.Rohrschelle.Verpackung_Stueck);
            // The threaded pin is added only when the screw has no thread of its own.
            if (!D.Schraube.Gewinde_vorhanden)
                Art(11, D.Gewindestift.ArtNr.Text(), D.Gewindestift.Bezeichnung.Text(), Cj, 1, 2, 5,
                    D.Gewindestift.Laenge_mm, D.Gewindestift.Verpackung_pro_Stueck);
            const int S = Art(12, D.Schraube.ArtNr.Text(), D.Schraube.Bezeichnung.Text(), Cj, 1, 2, 6,
                              D.Schraube.Laenge_L1_mm, D.Schraube.Verp_Stueck);
            AddPackage(Eltern(S), D.Schraube.ScrewPackage.Text(), 6, 1, nullptr);
        }
    }

    // Intermediate supports: the positions of the first beam's support that are set.
    TBasicZwischenauflager* Z = B->TraegerCount() > 0 ? B->GetTraeger(0)->GetZwischenauflager() : nullptr;
    int n = 0;
    if (Z)
        for (int p : Z->GetPositionen())
            if (p > 0)
                ++n;
    if (n > 0) {
        const int GZ = Bestell ? G : AddGruppe(GetText(TextZwischenauflager), 0, -1, nullptr);
        // A rail frame's rods hang on ceiling anchors for their thread, chosen
        // by their loads as their check chooses them; other supports on the
        // fixing's anchor.
        TStuecklisteAnker ZwAnker = Ank;
        if (EigenerStabanker(*B)) {
            const t_Gesamtbefestigung* E = B->GetTrasse() ? B->GetTrasse()->GetErgebnis() : nullptr;
            const TStabankerLasten L = E ? StabankerLasten(*B, *E) : TStabankerLasten{};
            auto* ZG = dynamic_cast<TZwischenauflGewinde*>(Z);
            const int Gewinde = L.Vorhanden ? L.Gewinde : int(ZG->GetGewindestabDaten().Gewinde_M);
            ZwAnker = K.Anker->Stabanker(Gewinde, std::vector<double>(L.Zug.begin(), L.Zug.end()));
        }
        ArtText(GetText(TextAnker), ZwAnker.ArtNr, ZwAnker.Bezeichnung, GZ, n, 1, 2);
        if (auto* ZG = dynamic_cast<TZwischenauflGewinde*>(Z)) {
            // If the fixing itself hangs on a rod, the supports take that rod's article; otherwise
            // they use their own.
            const TGewindestabDaten& S = RootRod ? RootRod->GetGewindestabDaten() : ZG->GetGewindestabDaten();
            Art(11, S.ArtNr.Text(), S.Bezeichnung.Text(), GZ, n, 0, 0, S.Laenge, S.Verpackung_pro_Stueck);
        } else if (Supports<IBefAnker>(Z)) {
            if (const TPackage* P = AnkerPaket(B->GetTraeger(0)->GetSchieneDaten().ArtNr.Text()))
                AddPackage(GZ, P->ArtNr, 2, n, nullptr);
        }
    }
}

// --- TStuecklisteMontageData --------------------------------------------------------

int TStuecklisteMontageData::Add(const TStuecklisteArtikel& Row, bool Multiply, TKvTable* Table)
{
    const int Nr = NeueNummer();
    TStuecklisteArtikel& a = Artikel.back();
    // The assignment also copies the source row's number, so the new SatzNr has to be set after
    // it. Equal articles are not merged here: each call adds a row, which keeps every part at its
    // place in the hierarchy.
    a = Row;
    a.Kuerzen();
    a.SatzNr = Nr;
    a.Stueckzahl *= Multiply ? AnzahlTrassen : 1;
    if (Table)
        WriteArtikel(Count() - 1, Table, Multiply);
    return Nr;
}

void TStuecklisteMontageData::WriteArtikel(int Index, TKvTable* Table, bool Multiply)
{
    Table->Append(TabellenZeile(Index, Multiply));
}

QVariantMap TStuecklisteMontageData::TabellenZeile(int Index, bool Multiply) const
{
    return ZeilenWerte(Index, Multiply, false);
}

std::unique_ptr<TStuecklisteData> TStuecklisteMontageData::NeueListe() const
{
    return std::make_unique<TStuecklisteMontageData>(Trasse);
}

void TStuecklisteMontageData::GenerateRows(const TStuecklisteData&)
{
    StrukturDurchlaufen(false, 0);
}

// --- TStuecklisteBestellData --------------------------------------------------------

TStuecklisteBestellData::TStuecklisteBestellData(IStuecklisteTrasse* Owner) : TStuecklisteData(Owner)
{
    Parent = -1;
}

// The heading row for user additions goes with the other rows, so its number is forgotten as well.
void TStuecklisteBestellData::Clear(TKvTable* Table)
{
    TStuecklisteData::Clear(Table);
    Parent = -1;
}

// Adds a row or merges it into one with the same parent, article number and ArtNrArt. With 2
// routes, 3 more pieces turn a count of 4 into 4 + 3 * 2 = 10, shown as "2 x 5"; a correction of
// -1 leaves 9 in total, which is 2 packs of 5.
int TStuecklisteBestellData::Add(const TStuecklisteArtikel& Row, bool Multiply, TKvTable* Table)
{
    TStuecklisteArtikel Neu = Row;
    // Must come before the comparison below, because the stored rows hold cut article numbers.
    Neu.Kuerzen();
    // A user's article always goes under the group for user additions, whatever parent it came
    // with. The group is fetched first, since creating it calls Add and may move the rows in
    // Artikel.
    if (Neu.UserDef)
        Neu.ParentNr = AddParentZeile(Table);
    const int Faktor = Multiply ? AnzahlTrassen : 1;

    if (!Neu.ArtNr.isEmpty()) {
        for (TStuecklisteArtikel& a : Artikel) {
            // The parent is part of the match, so a user's addition under its own heading is not
            // mixed with a generated row for the same article.
            if (a.ParentNr != Neu.ParentNr || a.ArtNr != Neu.ArtNr || a.ArtNrArt != Neu.ArtNrArt)
                continue;
            a.Stueckzahl += Neu.Stueckzahl * Faktor;
            // The count corrections add up as the counts do: a merged row
            // from another route's list (the project's total) keeps that
            // route's correction instead of losing it.
            a.StueckDifferenz += Neu.StueckDifferenz;
            // Only the fields that merging can change are updated; if the table does not hold the
            // row, the change remains in memory.
            if (Table && Table->Locate(QStringLiteral("Nr"), {a.SatzNr})) {
                QVariantMap v;
                v.insert(QStringLiteral("Stueckzahl"), StueckzahlText(a.Stueckzahl, Multiply));
                v.insert(QStringLiteral("StueckDifferenz"), a.StueckDifferenz);
                v.insert(QStringLiteral("StueckzahlGesamt"), a.StueckDifferenz + a.Stueckzahl);
                if (a.StueckProPckg > 0)
                    v.insert(QStringLiteral("VPE"), PackungenBenoetigt(a.StueckDifferenz + a.Stueckzahl,
                                                                        a.StueckProPckg));
                Table->Update(v);
            }
            return a.SatzNr;
        }
    }

    const int Nr = NeueNummer();
    TStuecklisteArtikel& a = Artikel.back();
    a = Neu;
    a.SatzNr = Nr;
    a.Stueckzahl *= Faktor;
    if (Table)
        WriteArtikel(Count() - 1, Table, Multiply);
    return Nr;
}

// Creates the heading for user additions when it is first needed and remembers its number in
// Parent, where -1 means there is none yet.
int TStuecklisteBestellData::AddParentZeile(TKvTable* Table)
{
    if (Parent == -1) {
        TStuecklisteArtikel a;
        a.ArtNrArt = 3;
        a.Stueckzahl = 1;
        a.Hint = GetText(TextUserGruppe);
        a.ArtikelTyp = QStringLiteral("Artikel");
        a.Kuerzen();
        Parent = Add(a, false, Table);
    }
    return Parent;
}

void TStuecklisteBestellData::WriteArtikel(int Index, TKvTable* Table, bool Multiply)
{
    Table->Append(TabellenZeile(Index, Multiply));
}

QVariantMap TStuecklisteBestellData::TabellenZeile(int Index, bool Multiply) const
{
    return ZeilenWerte(Index, Multiply, true);
}

// Memory is changed first, because the refresh finds the rows to update by comparing the table
// with it.
void TStuecklisteBestellData::SetStueckDifferenz(int SatzNr, int Diff, TKvTable* Table)
{
    TStuecklisteData::SetStueckDifferenz(SatzNr, Diff, Table);
    if (Table)
        RefreshStueckzahlen(Table);
}

// Goes through the table by record number and updates the rows whose correction differs from the
// one in memory. Other fields are not compared, so a count that differs alone is not noticed here.
void TStuecklisteBestellData::RefreshStueckzahlen(TKvTable* Table)
{
    if (!Table || !Table->Active())
        throw EKolvanti("Die an TStuecklisteBestellData.RefreshStueckzahlen übergebene Tabelle war nicht aktiv!");
    // The loop moves the table's current row, so the position is noted here and restored on
    // success as well as on failure.
    const int Position = Table->RecNo();
    auto Zurueck = [&] {
        if (Position > 0)
            Table->SetRecNo(Position);
    };
    try {
        for (int r = 1; r <= Table->RecordCount(); ++r) {
            Table->SetRecNo(r);
            const int i = IndexOfSatzNr(Table->FieldByName(QStringLiteral("Nr")).AsInteger());
            // A table row without a counterpart in memory ends the pass with an error; rows before
            // it may already have been updated.
            if (i < 0)
                throw EKolvanti("Die Datenbank der Stueckliste ist nicht synchron zum Objekt");
            const TStuecklisteArtikel& a = Artikel[std::size_t(i)];
            if (Table->FieldByName(QStringLiteral("StueckDifferenz")).AsInteger() == a.StueckDifferenz)
                continue;
            QVariantMap v;
            v.insert(QStringLiteral("StueckDifferenz"), a.StueckDifferenz);
            v.insert(QStringLiteral("StueckzahlGesamt"), a.Stueckzahl + a.StueckDifferenz);
            if (a.StueckProPckg > 0)
                v.insert(QStringLiteral("VPE"), PackungenBenoetigt(a.Stueckzahl + a.StueckDifferenz, a.StueckProPckg));
            Table->Update(v);
        }
    } catch (...) {
        Zurueck();
        throw;
    }
    Zurueck();
    Table->Refresh();
}

// Parent has to be written after the base class, whose last section is still open; earlier it
// would not land in the list's section.
void TStuecklisteBestellData::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    TStuecklisteData::SaveToFile(F, Stream, Section);
    WriteKeyInt(F, QStringLiteral("Parent"), Parent);
}

void TStuecklisteBestellData::LoadFromFile(const TLoadSaveIni& Ini, const QString& Section)
{
    TStuecklisteData::LoadFromFile(Ini, Section);
    Parent = Ini.ReadInteger(Section, QStringLiteral("Parent"), -1);
    // The group row must be a row of the list; otherwise the next user
    // addition creates a new one.
    if (Parent != -1 && IndexOfSatzNr(Parent) < 0)
        Parent = -1;
}

// The type returned matters to Uebernehmen, which casts the new list back to this class.
std::unique_ptr<TStuecklisteData> TStuecklisteBestellData::NeueListe() const
{
    return std::make_unique<TStuecklisteBestellData>(Trasse);
}

// The heading comes first, because the walk needs its number as parent for the rows. The user's
// changes, read from the old list, come last, since corrections can only be attached to rows that
// have been generated.
void TStuecklisteBestellData::GenerateRows(const TStuecklisteData& Alt)
{
    const TArtikelArray Changes = Alt.GetUserChanges();
    const int G = AddGruppe(GetText(TextBestellGruppe), 0, 0, nullptr);
    StrukturDurchlaufen(true, G);
    ReapplyUserChanges(Changes, nullptr);
}

void TStuecklisteBestellData::Uebernehmen(TStuecklisteData& Neu)
{
    TStuecklisteData::Uebernehmen(Neu);
    // The new rows have new numbers, so the old Parent could point to a different row or to none.
    Parent = static_cast<TStuecklisteBestellData&>(Neu).Parent;
}

// --- generate command and project total ---------------------------------------------

bool GenerierenMitAnzahl(TStuecklisteData& Liste, const TAnzahlTrassenFrage& Frage, TKvTable* Table)
{
    if (!Frage)
        return false;
    // a generation that fails keeps the list as it was, its number of
    // routes included (the question may have set it already)
    const int Vorher = Liste.GetAnzahlTrassen();
    const std::optional<int> Anzahl =
        Frage(std::max(MinAnzahlTrassen, Vorher), MinAnzahlTrassen, MaxAnzahlTrassen);
    if (!Anzahl || *Anzahl < MinAnzahlTrassen || *Anzahl > MaxAnzahlTrassen)
        return false;
    Liste.SetAnzahlTrassen(*Anzahl);
    try {
        Liste.Generate(Table);
    } catch (...) {
        Liste.SetAnzahlTrassen(Vorher);
        throw;
    }
    return true;
}

// Adds up the lists of several routes and skips null entries. Counts already include each list's
// number of routes; rows merged from counts of 10 and 5 with corrections of +1 and -2 give 15 with
// -1, or 14 in total. The result has no route behind it, so calling Generate on it throws.
std::unique_ptr<TStuecklisteBestellData> ProjektBestellliste(const std::vector<const TStuecklisteData*>& Listen)
{
    auto Gesamt = std::make_unique<TStuecklisteBestellData>(nullptr);
    for (const TStuecklisteData* L : Listen)
        if (L)
            Gesamt->AddAll(*L);
    return Gesamt;
}
