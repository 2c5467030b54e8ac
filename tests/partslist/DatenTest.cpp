// Rows, numbering, merging and the project-file sections of the parts lists.

#include "tests/partslist/StuecklisteUmgebung.h"

#include "platform/KvTextWriter.h"
#include "common/LoadSaveIni.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// An INI file of the given text in a temporary folder.
class IniText {
public:
    // Writes the text first and opens the INI reader afterwards. Ini is therefore a pointer set in
    // the body: a direct member would be constructed before the file exists. The text is stored as
    // Latin-1, the encoding in which the saved project file is read back further down.
    explicit IniText(const QString& Text)
    {
        QFile f(Name());
        f.open(QIODevice::WriteOnly);
        f.write(Text.toLatin1());
        f.close();
        Ini = std::make_unique<TLoadSaveIni>(Name());
    }
    QString Name() const { return dir_.filePath(QStringLiteral("p.kvp")); }
    std::unique_ptr<TLoadSaveIni> Ini;

private:
    QTemporaryDir dir_;
};

// A list section with rows of these numbers.
QString Abschnitt(const std::vector<int>& Nummern, int AnzahlTrassen = 2)
{
    // The section index is the position, the SatzNr the given number: {1, 2, 4} yields [L_2] with
    // ArtNr=A4 and SatzNr=4. The main section [L] comes last on purpose, so that a test can append
    // keys such as "Parent=7" to it.
    QString t;
    for (std::size_t i = 0; i < Nummern.size(); ++i)
        t += QStringLiteral("[L_%1]\nArtNr=A%2\nArtNrArt=1\nSatzNr=%2\nStueckzahl=4\n").arg(i).arg(Nummern[i]);
    t += QStringLiteral("[L]\nVorhanden=-1\nAnzahlTrassen=%1\nAnzahlArtikel=%2\n").arg(AnzahlTrassen).arg(Nummern.size());
    return t;
}

// A row of kind 1 with the few fields that merging and numbering look at. ParentNr 0 means the top
// level.
TStuecklisteArtikel Row(const QString& ArtNr, int Stueckzahl, int ParentNr = 0)
{
    TStuecklisteArtikel a;
    a.ArtNr = ArtNr;
    a.ArtNrArt = 1;
    a.Stueckzahl = Stueckzahl;
    a.ParentNr = ParentNr;
    return a;
}

} // namespace

TEST(StuecklisteDaten, RowNumbersFillTheFirstGap)
{
    // Next is the smallest number from 1 upwards that is not in use: {1, 2, 4} gives 3, {2, 3}
    // gives 1, and without a gap {1, 2, 3} gives 4.
    struct Fall {
        std::vector<int> InUse;
        int Next;
    };
    const std::vector<Fall> Faelle = {{{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{1, 2, 3}, 4}, {{1, 3, 5}, 2}, {{4, 1}, 2}};
    for (const Fall& f : Faelle) {
        TStuecklisteMontageData L(nullptr);
        // Lists with gaps are loaded from a file, since Add would fill the gaps while building
        // them.
        IniText F(Abschnitt(f.InUse));
        L.LoadFromFile(*F.Ini, QStringLiteral("L"));
        ASSERT_EQ(L.Count(), int(f.InUse.size()));
        EXPECT_EQ(L.Add(Row(QStringLiteral("N"), 1), false, nullptr), f.Next) << ::testing::PrintToString(f.InUse);
        const auto& Nummern = L.GetSatzNrList();
        // The number list stays sorted even when the rows are not, as for {4, 1}. The new row
        // itself goes to the end of the list, whatever number it was given.
        EXPECT_TRUE(std::is_sorted(Nummern.begin(), Nummern.end()));
        EXPECT_EQ(L.IndexOfSatzNr(f.Next), L.Count() - 1);
    }
}

TEST(StuecklisteDaten, OrderListMergesEqualArticlesUnderOneParent)
{
    TStuecklisteBestellData L(nullptr);
    // With 3 routes a generated row (second argument true) counts 4 * 3 = 12. The next one is
    // added with false, so its 2 pieces are not multiplied and the merged row holds 14. The
    // returned number is that of the existing row.
    L.SetAnzahlTrassen(3);
    EXPECT_EQ(L.Add(Row("71443", 4), true, nullptr), 1);
    EXPECT_EQ(L.Count(), 1);
    EXPECT_EQ(L.GetArtikel(0).Stueckzahl, 12) << "generated counts are multiplied";
    EXPECT_EQ(L.Add(Row("71443", 2), false, nullptr), 1);
    EXPECT_EQ(L.GetArtikel(0).Stueckzahl, 14);
    EXPECT_EQ(L.Add(Row("71443", 2, 5), true, nullptr), 2) << "another parent";
    // Article number and parent equal row 1, but ArtNrArt differs, so a row of its own is
    // expected.
    TStuecklisteArtikel Art3 = Row("71443", 1);
    Art3.ArtNrArt = 3;
    EXPECT_EQ(L.Add(Art3, true, nullptr), 3) << "another kind";
    EXPECT_EQ(L.Add(Row("", 1), true, nullptr), 4);
    EXPECT_EQ(L.Add(Row("", 1), true, nullptr), 5) << "rows without article number never merge";

    // The assembly list never merges.
    TStuecklisteMontageData M(nullptr);
    M.SetAnzahlTrassen(3);
    M.Add(Row("71443", 4), true, nullptr);
    M.Add(Row("71443", 4), true, nullptr);
    ASSERT_EQ(M.Count(), 2);
    EXPECT_EQ(M.GetArtikel(1).Stueckzahl, 12);

    // Corrections of merged rows add up.
    TStuecklisteArtikel K = Row("X", 1);
    K.StueckDifferenz = 2;
    L.Add(K, false, nullptr);
    K.StueckDifferenz = 3;
    L.Add(K, false, nullptr);
    // FindArtikel returns a row number, not a position; IndexOfSatzNr converts it for GetArtikel.
    // The counts 1 + 1 = 2 ignore the 3 routes because neither row was generated, and the
    // corrections give 2 + 3 = 5.
    const int i = L.IndexOfSatzNr(L.FindArtikel("X", 1, false));
    EXPECT_EQ(L.GetArtikel(i).Stueckzahl, 2);
    EXPECT_EQ(L.GetArtikel(i).StueckDifferenz, 5);
}

TEST(StuecklisteDaten, GroupRowOfTheUserAdditions)
{
    TStuecklisteBestellData L(nullptr);
    // -1 means that there is no group row yet. The first row with UserDef creates it, the second
    // one reuses it.
    EXPECT_EQ(L.GetParent(), -1);
    TStuecklisteArtikel U = Row("U1", 3);
    U.UserDef = true;
    L.AddArtikel(U, nullptr);
    U.ArtNr = QStringLiteral("U2");
    L.AddArtikel(U, nullptr);
    ASSERT_EQ(L.Count(), 3) << "one group row for both";
    // The group row stands before the additions, as it is created first. Their ParentNr was 0 when
    // passed in and is set to the group row's number by AddArtikel.
    const TStuecklisteArtikel G = L.GetArtikel(0);
    EXPECT_EQ(L.GetParent(), G.SatzNr);
    EXPECT_EQ(G.ArtNrArt, 3);
    EXPECT_EQ(G.Stueckzahl, 1);
    EXPECT_EQ(G.ArtikelTyp, QStringLiteral("Artikel"));
    EXPECT_EQ(G.Hint, GetText(862));
    EXPECT_EQ(L.GetArtikel(2).ParentNr, G.SatzNr);
    EXPECT_EQ(L.GetArtikel(2).Stueckzahl, 3);

    // If Clear kept the old group row number, the next addition would hang below a row that no
    // longer exists. The count of 2 is a new group row plus U2.
    L.Clear(nullptr);
    EXPECT_TRUE(L.IsEmpty());
    EXPECT_EQ(L.GetParent(), -1);
    L.AddArtikel(U, nullptr);
    EXPECT_EQ(L.Count(), 2) << "Clear forgets the group row";

    // Texts are cut to their widths.
    TStuecklisteArtikel Lang = Row(QStringLiteral("ABCDEFGHIJKLMN"), 1);
    // The limits are 10 characters for ArtNr, 150 for Bezeichnung and 50 for ArtikelTyp. Longer
    // text is cut at the end without an error: of 14 letters the first 10 remain.
    Lang.Bezeichnung = QString(200, QLatin1Char('b'));
    Lang.ArtikelTyp = QString(60, QLatin1Char('t'));
    L.AddArtikel(Lang, nullptr);
    const TStuecklisteArtikel C = L.GetArtikel(L.Count() - 1);
    EXPECT_EQ(C.ArtNr, QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(C.Bezeichnung.size(), 150);
    EXPECT_EQ(C.ArtikelTyp.size(), 50);
}

TEST(StuecklisteDaten, SortTreeLeavesOutRowsWithoutParent)
{
    TStuecklisteMontageData L(nullptr);
    L.Add(Row("B", 1, 0), false, nullptr);      // 1
    L.Add(Row("b", 1, 1), false, nullptr);      // 2
    L.Add(Row("a", 1, 9), false, nullptr);      // 3: parent unknown
    L.Add(Row("A", 1, 1), false, nullptr);      // 4
    L.Add(Row("C", 1, 0), false, nullptr);      // 5
    // The root has number 0, the ParentNr of top-level rows, so the tree grows from B (1) and C
    // (5). Below 1, "A" (4) sorts before "b" (2), which gives 1, 4, 2, 5; row 3 names the unknown
    // parent 9 and is left out.
    TStuecklisteSort Root(QString(), 0, 0);
    L.BuildSortTree(Root);
    // Ordinal order: capitals first.
    EXPECT_EQ(Root.GetSatzNrList(), (std::vector<int>{1, 4, 2, 5}));
}

TEST_F(StuecklisteTest, SaveAndLoadKeepTheOrderListWithItsUserChanges)
{
    auto R = Fixture();
    auto L = Liste<TStuecklisteBestellData>();
    L->SetAnzahlTrassen(3);
    L->Generate(nullptr);
    // A correction made by the user on a generated row. It must survive both the file and a new
    // generation, where it is found again at position 6.
    L->SetStueckDifferenz(7, 15, nullptr);
    TStuecklisteArtikel Extra = Row("99999", 5);
    Extra.Bezeichnung = QStringLiteral("Kabelbinder\nrot");     // a line break cannot break the file
    Extra.UserDef = true;
    Extra.StueckProPckg = 100;
    L->AddArtikel(Extra, nullptr);

    QTemporaryDir Dir;
    const QString Datei = Dir.filePath(QStringLiteral("p.kvp"));
    {
        // The file is complete only after Commit, and the block ends the writer before the file is
        // read back.
        KvTextWriter F(Datei);
        L->SaveToFile(F, nullptr, QStringLiteral("0_Stueckliste"));
        F.Commit();
    }
    QFile f(Datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString Text = QString::fromLatin1(f.readAll());
    // The exact text fixes the format of the project file: an empty line before the section, CRLF
    // line ends, the order of the keys, and false written as 0. True is written as -1, as the
    // UserDef check below shows.
    const QString Zeile0 = QStringLiteral(
                               "\r\n[0_Stueckliste_0]\r\nArtNr=\r\nArtNrArt=1\r\nSatzNr=1\r\nParentNr=0\r\n"
                               "Bezeichnung=\r\nStueckDifferenz=0\r\nStueckzahl=0\r\nHint=\r\nIcon=0\r\nTyp=\r\n"
                               "ArtikelTyp=%1\r\nLaenge=0\r\nSortNr=0\r\nUserDef=0\r\nStueckProPckg=0\r\n")
                               .arg(GetText(782));
    EXPECT_TRUE(Text.startsWith(Zeile0)) << Text.left(400).toStdString();
    // The main section follows the rows. Parent=12 is the group row of the user additions, and the
    // added article is the thirteenth row.
    EXPECT_TRUE(Text.endsWith(QStringLiteral("\r\n[0_Stueckliste]\r\nVorhanden=-1\r\nAnzahlTrassen=3\r\n"
                                             "AnzahlArtikel=13\r\nParent=12\r\n")))
        << Text.right(200).toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("UserDef=-1\r\n")));

    TLoadSaveIni Ini(Datei);
    auto Geladen = Liste<TStuecklisteBestellData>();
    // Both flags are set before loading to show the difference: loading resets WithImages but does
    // not touch InTabelle.
    Geladen->SetWithImages(true);
    Geladen->SetInTabelle(true);
    Geladen->LoadFromFile(Ini, QStringLiteral("0_Stueckliste"));
    EXPECT_TRUE(Geladen->GetVorhanden());
    EXPECT_FALSE(Geladen->GetWithImages());
    EXPECT_TRUE(Geladen->GetInTabelle()) << "loading leaves InTabelle alone";
    EXPECT_EQ(Geladen->GetAnzahlTrassen(), 3);
    EXPECT_EQ(Geladen->GetParent(), 12);
    // The saved list still has the line break in Bezeichnung, the loaded one a blank, so the
    // expected copy is adjusted before the comparison.
    TArtikelArray Erwartet = L->GetArtikelListe();
    Erwartet.back().Bezeichnung = QStringLiteral("Kabelbinder rot");
    EXPECT_TRUE(GleicheZeilen(Geladen->GetArtikelListe(), Erwartet));
    EXPECT_EQ(Geladen->GetSatzNrList(), L->GetSatzNrList());

    // The loaded list regenerates with the same user changes.
    Geladen->Generate(nullptr);
    // Generate rebuilds the generated rows but carries the correction and the user's own article
    // over. The count stays 13, so nothing is doubled.
    EXPECT_EQ(Geladen->GetArtikel(6).StueckDifferenz, 15);
    EXPECT_EQ(Geladen->GetArtikel(12).ArtNr, QStringLiteral("99999"));
    EXPECT_EQ(Geladen->Count(), 13);

    // A list never generated writes only its main section.
    auto Leer = Liste<TStuecklisteBestellData>();
    {
        KvTextWriter F(Datei);
        Leer->SaveToFile(F, nullptr, QStringLiteral("1_Stueckliste"));
        F.Commit();
    }
    // The file has been written anew since f was opened. It is reopened so that the read starts at
    // the beginning of the new content.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              QStringLiteral("\r\n[1_Stueckliste]\r\nVorhanden=0\r\nParent=-1\r\n"));
}

TEST(StuecklisteDaten, CountsFromTheProjectFileAreChecked)
{
    struct Fall {
        const char* Name;
        QString Text;
        bool Vorhanden;
        int Zeilen;
        int AnzahlTrassen;
    };
    const QString Zeile = QStringLiteral("[L_0]\nArtNr=A\nSatzNr=1\nStueckzahl=4\n");
    // Route counts outside 1 to 999 are clamped: 5000 gives 999, -3 gives 1. Faulty rows or row
    // counts are not repaired: the whole list is then empty and counts as not generated. One bad
    // row is enough, as the duplicate number shows.
    const std::vector<Fall> Faelle = {
        {"not generated keeps the routes", QStringLiteral("[L]\nVorhanden=0\nAnzahlTrassen=5\n"), false, 0, 7},
        {"routes default to 1", Zeile + QStringLiteral("[L]\nVorhanden=-1\nAnzahlArtikel=1\n"), true, 1, 1},
        {"routes above 999", Zeile + QStringLiteral("[L]\nVorhanden=-1\nAnzahlTrassen=5000\nAnzahlArtikel=1\n"),
         true, 1, 999},
        {"routes below 1", Zeile + QStringLiteral("[L]\nVorhanden=-1\nAnzahlTrassen=-3\nAnzahlArtikel=1\n"), true, 1,
         1},
        {"negative row count", QStringLiteral("[L]\nVorhanden=-1\nAnzahlArtikel=-1\n"), false, 0, 1},
        {"huge row count", QStringLiteral("[L]\nVorhanden=-1\nAnzahlArtikel=2000000000\n"), false, 0, 1},
        {"missing row", QStringLiteral("[L]\nVorhanden=-1\nAnzahlArtikel=1\n"), false, 0, 1},
        {"duplicate numbers", Zeile + QStringLiteral("[L_1]\nSatzNr=1\n[L]\nVorhanden=-1\nAnzahlArtikel=2\n"), false,
         0, 1},
        {"count out of range",
         QStringLiteral("[L_0]\nSatzNr=1\nStueckzahl=2147483647\n[L]\nVorhanden=-1\nAnzahlArtikel=1\n"), false, 0, 1},
        {"negative pieces per package",
         QStringLiteral("[L_0]\nSatzNr=1\nStueckProPckg=-5\n[L]\nVorhanden=-1\nAnzahlArtikel=1\n"), false, 0, 1},
    };
    for (const Fall& f : Faelle) {
        TStuecklisteBestellData L(nullptr);
        // The list starts with 7 routes and one row, so the checks show what loading replaces. A
        // section with Vorhanden=0 leaves the 7 in place although the file says 5.
        L.SetAnzahlTrassen(7);
        L.AddArtikel(Row("OLD", 1), nullptr);
        IniText F(f.Text);
        L.LoadFromFile(*F.Ini, QStringLiteral("L"));
        EXPECT_EQ(L.GetVorhanden(), f.Vorhanden) << f.Name;
        EXPECT_EQ(L.Count(), f.Zeilen) << f.Name;
        // The list of numbers must shrink along with the rows; a number left over from OLD would
        // block it for later rows.
        EXPECT_EQ(L.GetSatzNrList().size(), std::size_t(f.Zeilen)) << f.Name;
        // The routes are compared for accepted lists and for the case that keeps them. For
        // rejected sections the value in the table is not checked.
        if (f.Vorhanden || std::string(f.Name).find("keeps") != std::string::npos) {
            EXPECT_EQ(L.GetAnzahlTrassen(), f.AnzahlTrassen) << f.Name;
        }
        EXPECT_EQ(L.GetParent(), -1) << f.Name;
    }

    // A group row number that names no row is dropped.
    TStuecklisteBestellData L(nullptr);
    // The appended key lands in [L]. No row has the number 7, so the group row counts as absent; 2
    // does name a row and is kept. The second load goes into the same list and replaces the first.
    IniText F(Abschnitt({1, 2}) + QStringLiteral("Parent=7\n"));
    L.LoadFromFile(*F.Ini, QStringLiteral("L"));
    EXPECT_EQ(L.GetParent(), -1);
    IniText G(Abschnitt({1, 2}) + QStringLiteral("Parent=2\n"));
    L.LoadFromFile(*G.Ini, QStringLiteral("L"));
    EXPECT_EQ(L.GetParent(), 2);
}

TEST(StuecklisteDaten, PackagesNeeded)
{
    struct Fall {
        int Anzahl, Stk, Pakete;
    };
    // The division rounds up: 11 pieces at 10 per package need 2 packages. Negative counts round
    // towards zero, so -5 gives 0 and -15 gives -1. A package size of 0 or less gives 0, without a
    // division by zero.
    for (const Fall& f : std::vector<Fall>{{0, 10, 0}, {1, 10, 1}, {10, 10, 1}, {11, 10, 2}, {21, 20, 2},
                                           {-5, 10, 0}, {-15, 10, -1}, {5, 0, 0}, {5, -1, 0}})
        EXPECT_EQ(PackungenBenoetigt(f.Anzahl, f.Stk), f.Pakete) << f.Anzahl << "/" << f.Stk;
}
