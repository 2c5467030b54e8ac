/*
 * Loads articles, packages and the screw, claw and anchor assignments into memory and answers
 * look-ups from there by walking the lists. The pools build on each other: packages resolve their
 * rows to article pointers, the assignment tables resolve theirs to package pointers. These
 * pointers are raw, so the pool they point into must be filled first and must outlive its users. A
 * package row naming an unknown article, or a screw or claw row naming an unknown package, stops
 * the loading with EKolvanti; an anchor row is kept without its package.
 */
#include "catalogue/UArtikelPool.h"

#include "platform/KvDataset.h"
#include "platform/KvDatabase.h"
#include "platform/KvError.h"

#include <cmath>

QString ArtNr10(const QString& artNr)
{
    // A number of 10 characters or fewer comes back unchanged, so cutting it a second time does no
    // harm.
    return artNr.left(10);
}

namespace {

// Walks a whole table in table order.
template <typename F>
void forEachRow(const QString& databaseName, const QString& table, F&& f)
{
    TKvTable t;
    t.setObjectName(table);
    t.SetDatabaseName(databaseName);
    t.SetTableName(table);
    t.SetReadOnly(true);
    t.Open();
    // f receives the table itself, standing on the current row; it must copy what it needs,
    // because the next step moves the same object on.
    for (t.First(); !t.Eof(); t.Next())
        f(t);
    t.Close();
}

} // namespace

// --- TArtikelPool -----------------------------------------------------------

TArtikelPool::TArtikelPool(const QString& databaseName)
{
    forEachRow(databaseName, QStringLiteral("MasterArtNo"), [this](const TKvTable& t) {
        auto a = std::make_unique<TArtikel>();
        a->ArtNrArt = quint8(t.FieldByName(QStringLiteral("ArtNrArt")).AsInteger());
        a->VerpStk = t.FieldByName(QStringLiteral("VerpStk")).AsInteger();
        a->Familien_Index = t.FieldByName(QStringLiteral("Familien_Index")).AsInteger();
        a->ArtNr = ArtNr10(t.FieldByName(QStringLiteral("ArtNr")).AsString());
        Artikel.push_back(std::move(a));
    });
    // The first look-up tries index 0, so a caller that follows the table order hits from its
    // first row on.
    LetzterTreffer = 0;
}

// Tries the position after the last hit before it searches the whole list. With hits at 4, 5 and 6
// in table order, the calls for 5 and 6 need no search. Kind and number must both match, since one
// number may occur under several kinds.
TArtikel* TArtikelPool::FindArtikel(const QString& artNr, quint8 artNrArt)
{
    const QString nr = ArtNr10(artNr);
    // After a hit on the last article the position equals the list size; the bounds check then
    // sends the next call to the full search.
    if (LetzterTreffer >= 0 && LetzterTreffer < int(Artikel.size())) {
        TArtikel* a = Artikel[LetzterTreffer].get();
        if (a->ArtNrArt == artNrArt && a->ArtNr == nr) {
            ++LetzterTreffer;
            return a;
        }
    }
    for (int i = 0; i < int(Artikel.size()); ++i) {
        TArtikel* a = Artikel[i].get();
        if (a->ArtNrArt == artNrArt && a->ArtNr == nr) {
            LetzterTreffer = i + 1;
            return a;
        }
    }
    // A miss leaves the position as it was, so one unknown number does not spoil the run for the
    // numbers after it.
    return nullptr;
}

// Rows without a matching article are skipped, and an article without a row keeps the text it had,
// also when another language is loaded.
void TArtikelPool::LoadTexts(const QString& databaseName, const QString& tableName)
{
    TKvQuery q;
    q.SetDatabaseName(databaseName);
    q.SetSQL(QStringLiteral("Select * From ") + KvDatabase::QuoteName(KvPlainTableName(tableName))
             + QStringLiteral(" Where (ArtNrArt >= 1) and (ArtNrArt <=3)"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TArtikel* a = FindArtikel(q.FieldByName(QStringLiteral("ArtNr")).AsString(),
                                  quint8(q.FieldByName(QStringLiteral("ArtNrArt")).AsInteger()));
        if (a)
            a->Text = q.FieldByName(QStringLiteral("Text")).AsString();
    }
    q.Close();
}

// --- TPackage ---------------------------------------------------------------

TPackageArtikel* TPackage::Items(int index) const
{
    // Checked while the index is still signed; as size_t a negative index would turn into a huge
    // one.
    if (index < 0 || index >= Count())
        throw EKolvanti("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")");
    return Artikel[size_t(index)].get();
}

// --- TPackagePool -----------------------------------------------------------

TPackagePool::TPackagePool(const QString& databaseName, TArtikelPool* artikelPool)
    : ArtikelPool(artikelPool)
{
    if (!artikelPool)
        throw EKolvanti("PackagePool baut auf dem Datenbestand vom ArtikelPool auf");
    TPackage* current = nullptr;
    forEachRow(databaseName, QStringLiteral("ArtNoReference"), [&](const TKvTable& t) {
        const QString x = ArtNr10(t.FieldByName(QStringLiteral("ArtNrX")).AsString());
        // Consecutive rows of one package reuse current and spare the search. When a number
        // returns later in the table, FindPackage supplies the existing package, so rows A, B, A
        // give two packages, with both A rows in the first.
        if (!current || current->ArtNr != x) {
            current = FindPackage(x);
            if (!current) {
                Packages.push_back(std::make_unique<TPackage>(x));
                current = Packages.back().get();
            }
        }
        const TKvField y = t.FieldByName(QStringLiteral("NeedArtNrY"));
        const TKvField yArt = t.FieldByName(QStringLiteral("NeedArtNrYArt"));
        // The required article is identified by number and kind; the package item stores only the
        // pointer, so the article must already be in the pool.
        TArtikel* artikel = ArtikelPool->FindArtikel(y.AsString(), quint8(yArt.AsInteger()));
        if (!artikel)
            throw EKolvanti(("Der Artikel " + y.AsString() + "/" + yArt.AsString() + " wurde nicht gefunden.")
                                .toStdString());
        current->Add(std::make_unique<TPackageArtikel>(artikel, t.FieldByName(QStringLiteral("SortNr")).AsInteger(),
                                                       t.FieldByName(QStringLiteral("Count")).AsInteger()));
    });
}

TPackage* TPackagePool::FindPackage(const QString& artNr) const
{
    const QString nr = ArtNr10(artNr);
    for (const auto& p : Packages)
        if (p->ArtNr == nr)
            return p.get();
    return nullptr;
}

// --- TScrewPackages -----------------------------------------------------------

TScrewPackages::TScrewPackages(const QString& databaseName, TPackagePool* packagePool)
{
    forEachRow(databaseName, QStringLiteral("ScrewPackage"), [&](const TKvTable& t) {
        TScrewPackageRow row;
        row.Package = packagePool->FindPackage(t.FieldByName(QStringLiteral("ArtNr")).AsString());
        if (!row.Package)
            throw EKolvanti("Das zugeordnete Paket wurde nicht gefunden");
        row.ArtNrSchiene = ArtNr10(t.FieldByName(QStringLiteral("ArtNrSchiene")).AsString());
        row.ArtNrWinkel = ArtNr10(t.FieldByName(QStringLiteral("ArtNrWinkel")).AsString());
        // Only an exact "K" gives 1; every other text, an empty one included, counts as 0.
        row.Anschluss = t.FieldByName(QStringLiteral("Anschluss")).AsString() == QStringLiteral("K") ? 1 : 0;
        Zeilen.push_back(row);
    });
}

TPackage* TScrewPackages::Find(const QString& artNrSchiene, const QString& artNrWinkel, quint8 anschluss) const
{
    const QString s = ArtNr10(artNrSchiene), w = ArtNr10(artNrWinkel);
    // The first row in table order that matches all three keys wins; later duplicates are never
    // reached.
    for (const TScrewPackageRow& r : Zeilen)
        if (r.Anschluss == anschluss && r.ArtNrSchiene == s && r.ArtNrWinkel == w)
            return r.Package;
    return nullptr;
}

// --- TKlauePackages -----------------------------------------------------------

TKlauePackages::TKlauePackages(const QString& databaseName, TPackagePool* packagePool)
{
    forEachRow(databaseName, QStringLiteral("SchraubeGewindestab"), [&](const TKvTable& t) {
        TKlauePackageRow row;
        row.Package = packagePool->FindPackage(t.FieldByName(QStringLiteral("ScrewPackage")).AsString());
        if (!row.Package)
            throw EKolvanti("Das zugeordnete Paket wurde nicht gefunden");
        row.ArtNrSchraube = ArtNr10(t.FieldByName(QStringLiteral("ArtNrSchraube")).AsString());
        row.Gewinde_M = t.FieldByName(QStringLiteral("Gewinde_M")).AsInteger();
        row.Zul_Last_kN = t.FieldByName(QStringLiteral("Zul_Last_kN")).AsFloat();
        // 0.5 inch gives 12.7 and is stored as 13, so metric and inch rows can be compared by one
        // whole number.
        if (row.Gewinde_M == 0)     // an inch thread, taken in mm
            row.Gewinde_M = int(std::nearbyint(t.FieldByName(QStringLiteral("Gewinde_Z")).AsFloat() * 25.4));
        Zeilen.push_back(row);
    });
}

// Counts the rows of every claw for this thread; a result above 0 does not promise that Find
// succeeds for a particular claw.
int TKlauePackages::CountForThread(int gewindeM) const
{
    int n = 0;
    for (const TKlauePackageRow& r : Zeilen)
        if (r.Gewinde_M == gewindeM)
            ++n;
    return n;
}

// On failure the exception leaves zeile untouched.
void TKlauePackages::Find(const QString& artNrSchraube, int gewindeM, TKlauePackageRow& zeile) const
{
    const QString nr = ArtNr10(artNrSchraube);
    for (const TKlauePackageRow& r : Zeilen) {
        if (r.ArtNrSchraube == nr && r.Gewinde_M == gewindeM) {
            zeile = r;
            return;
        }
    }
    throw EKolvanti(("Klaue wurde nicht gefunden!\n" + nr + ", M" + QString::number(gewindeM)).toStdString());
}

// --- TAnkerPackages -------------------------------------------------------------

TAnkerPackages::TAnkerPackages(const QString& databaseName, TPackagePool* packagePool)
{
    // No check for a missing package here: the row stays in the list with a null Package.
    forEachRow(databaseName, QStringLiteral("AnkerPackage"), [&](const TKvTable& t) {
        TAnkerPackageRow row;
        row.Package = packagePool->FindPackage(t.FieldByName(QStringLiteral("ArtNrScrewPackage")).AsString());
        row.ArtNrSchieneWinkel = ArtNr10(t.FieldByName(QStringLiteral("ArtNrSchieneWinkel")).AsString());
        row.ArtNrAnker = ArtNr10(t.FieldByName(QStringLiteral("ArtNrAnker")).AsString());
        Zeilen.push_back(row);
    });
}

// A nullptr result has two causes: no row for this pair, or a row whose package is unknown.
TPackage* TAnkerPackages::Find(const QString& artNrSchieneWinkel, const QString& artNrAnker) const
{
    for (const TAnkerPackageRow& r : Zeilen)
        if (r.ArtNrSchieneWinkel == artNrSchieneWinkel && r.ArtNrAnker == artNrAnker)
            return r.Package;
    return nullptr;
}
