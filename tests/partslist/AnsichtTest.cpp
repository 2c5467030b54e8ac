// What the parts-list view shows and exports, without windows: tables and
// columns of the two kinds of list, the count-correction range, pictures and
// thumbnails, the tree over a parts-list table, the export sheet and the
// workbook file read back by an independent reader.

#include "tests/partslist/StuecklisteUmgebung.h"

#include "results/UStueliExportDaten.h"
#include "results/UStuecklisteAnsicht.h"
#include "tests/support/XlsxLesen.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Turns the outcome of f into text that a check can compare: the message of an EKolvanti, or "(no
// error)" when f returns normally. A call that wrongly succeeds therefore fails the comparison and
// shows why. Exceptions of other types are not caught here and reach the test framework.
std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EKolvanti& e) {
        return e.what();
    }
    return "(no error)";
}

// Takes the place of the program's text lookup: 741 gives "T741". The titles then show which text
// number a column asked for, whatever the language.
QString Text(int n)
{
    return QStringLiteral("T%1").arg(n);
}

// Reduces a column list to its field names in column order, so that one comparison covers content
// and order together.
QStringList Felder(const std::vector<TStuecklisteSpalte>& s)
{
    QStringList r;
    for (const auto& c : s)
        r << c.Feld;
    return r;
}

} // namespace

TEST(StuecklisteAnsicht, TablesAndColumnsOfBothKinds)
{
    EXPECT_EQ(StuecklisteTabelle(0), QStringLiteral("StueliMontage.DB"));
    EXPECT_EQ(StuecklisteTabelle(1), QStringLiteral("StueliBestell.db"));
    // The values on both sides of the valid kinds 0 and 1, and a large one, must be refused with a
    // message, not mapped to one of the two tables.
    for (int Typ : {-1, 2, 255})
        EXPECT_EQ(errorOf([&] { StuecklisteTabelle(Typ); }), "Typ der Stückliste noch nicht hinterlegt") << Typ;
    EXPECT_EQ(errorOf([] { StuecklisteSpalten(2, false, Text); }), "Typ der Stückliste noch nicht hinterlegt");

    struct Fall {
        int Typ;
        bool Bilder;
        QStringList Felder;
    };
    // Kind 1 has StueckDifferenz after Stueckzahl and ends in VPE where kind 0 has Laenge_mm. With
    // pictures, Picture is added at the end, so the positions of the other columns stay the same
    // in both variants.
    const std::vector<Fall> Faelle = {
        {0, false, {"Bezeichnung", "Stueckzahl", "StueckzahlGesamt", "StueckProPckg", "Laenge_mm"}},
        {0, true, {"Bezeichnung", "Stueckzahl", "StueckzahlGesamt", "StueckProPckg", "Laenge_mm", "Picture"}},
        {1, false, {"Bezeichnung", "Stueckzahl", "StueckDifferenz", "StueckzahlGesamt", "StueckProPckg", "VPE"}},
        {1, true,
         {"Bezeichnung", "Stueckzahl", "StueckDifferenz", "StueckzahlGesamt", "StueckProPckg", "VPE", "Picture"}},
    };
    for (const Fall& f : Faelle)
        EXPECT_EQ(Felder(StuecklisteSpalten(f.Typ, f.Bilder, Text)), f.Felder) << f.Typ << f.Bilder;

    // The titles run parallel to the fields of the same call. "+/-" is fixed text and does not
    // come from the lookup, so it carries no T number.
    QStringList Titel;
    for (const auto& c : StuecklisteSpalten(1, true, Text))
        Titel << c.Titel;
    EXPECT_EQ(Titel, (QStringList{"T741", "T742", "+/-", "T743", "T867", "T868", "T744"}));
    // Without pictures the last column of kind 0 is Laenge_mm, which is the one titled with text
    // 869.
    EXPECT_EQ(StuecklisteSpalten(0, false, Text).back().Titel, QStringLiteral("T869"));
}

TEST(StuecklisteAnsicht, CountCorrectionKeepsTheTotalBetweenNoneAnd9999)
{
    // G 12, D 2: the generated count is 10, so D may go from -10 to 9989.
    const TStueckDifferenzBereich b = StueckDifferenzBereich(2, 12);
    // Both limits come from the generated count 12 - 2 = 10: a correction of -10 gives the total
    // 10 - 10 = 0, one of 9989 gives 10 + 9989 = 9999. The limits themselves still belong to the
    // range, as the Enthaelt checks below show.
    EXPECT_EQ(b.Minimum, -10);
    EXPECT_EQ(b.Maximum, 9989);
    EXPECT_EQ(b.Wert, 2);
    EXPECT_TRUE(b.Enthaelt(-10));
    EXPECT_TRUE(b.Enthaelt(9989));
    EXPECT_FALSE(b.Enthaelt(-11));
    EXPECT_FALSE(b.Enthaelt(9990));
    // Removing a row with G 7 and D 3 sets D to the minimum, -4: total 0.
    EXPECT_EQ(StueckDifferenzBereich(3, 7).Minimum, -4);

    struct Fall {
        const char* Text;
        std::optional<int> Wert;
    };
    // Blanks around the number are accepted, but decimals, trailing letters and empty input give
    // no value. Numbers just outside the range (-11, 9990) and one too long for an int are refused
    // as well and not clamped to the nearest limit.
    const std::vector<Fall> Faelle = {
        {"5", 5},          {" 7 ", 7},         {"-10", -10},      {"9989", 9989},  {"", std::nullopt},
        {"1.5", std::nullopt}, {"1,5", std::nullopt}, {"abc", std::nullopt}, {"12a", std::nullopt},
        {"-11", std::nullopt}, {"9990", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const Fall& f : Faelle)
        EXPECT_EQ(GanzeZahlLesen(QString::fromUtf8(f.Text), -10, 9989), f.Wert) << f.Text;
}

TEST(StuecklisteAnsicht, ThumbnailsFitInto100By40)
{
    // The smaller of the two factors decides: 50 x 10 gives min(2, 4) = 2 and so 100 x 20, while
    // 30 x 60 gives min(3.33, 0.67) and so 20 x 40. A picture of width 0 has no factor; its
    // expected result is the default QSize, which is invalid.
    struct Fall {
        QSize Bild;
        QSize Thumbnail;
    };
    // s = min(100 / w, 40 / h)
    const std::vector<Fall> Faelle = {
        {{400, 400}, {40, 40}},   // s = 0.1
        {{50, 10}, {100, 20}},    // s = 2: enlarged
        {{1000, 100}, {100, 10}}, // s = 0.1
        {{30, 60}, {20, 40}},     // s = 2/3
        {{0, 10}, {}},
    };
    for (const Fall& f : Faelle)
        EXPECT_EQ(ThumbnailGroesse(f.Bild), f.Thumbnail) << f.Bild.width() << "x" << f.Bild.height();

    // The same rule through a real file: 400 x 400 gives min(0.25, 0.1) = 0.1, so the loaded
    // thumbnail measures 40 x 40.
    QTemporaryDir dir;
    const QString Datei = dir.filePath(QStringLiteral("bild.jpg"));
    QImage Bild(400, 400, QImage::Format_RGB32);
    Bild.fill(Qt::blue);
    ASSERT_TRUE(Bild.save(Datei, "JPG"));
    EXPECT_EQ(LoadThumbnail(Datei).size(), QSize(40, 40));

    // A missing file must raise an error that contains the file name. A search result of npos
    // would mean that the message does not name it.
    const QString Fehlt = dir.filePath(QStringLiteral("fehlt.jpg"));
    const std::string e = errorOf([&] { LoadThumbnail(Fehlt); });
    EXPECT_NE(e.find("fehlt.jpg"), std::string::npos) << e;
}

namespace {

// Runs statements on a new SQLite file.
void SqlDatei(const QString& Datei, const QStringList& Befehle)
{
    // The path is part of the connection name, so the catalogue and the user file get connections
    // of their own and do not replace the default connection.
    const QString Name = QStringLiteral("kvtest-") + Datei;
    {
        // The inner block destroys the query and the database handle before removeDatabase is
        // called. Qt requires this: a connection that is still referenced there is reported as in
        // use, and its queries stop working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(Datei);
        // ASSERT_TRUE leaves just this function, which is why it must return void. The calling
        // constructor goes on after a failure, but the test is already marked as failed.
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& b : Befehle)
            ASSERT_TRUE(q.exec(b)) << b.toStdString();
    }
    QSqlDatabase::removeDatabase(Name);
}

// An alias whose catalogue holds only picture rows and whose user file holds
// the order-list table.
class BilderKatalog {
public:
    // Builds both files first and defines the alias over them last. The CREATE statement stands
    // before the given rows in one list, so the rows are stored in exactly the order in which the
    // test passes them, and the picture lookup depends on that order.
    explicit BilderKatalog(const QStringList& Bilder)
    {
        const QString Katalog = dir.filePath(QStringLiteral("Katalog.db"));
        const QString User = dir.filePath(QStringLiteral("User.db"));
        QStringList k{QStringLiteral("CREATE TABLE Images (Haupt_Bild_Nr TEXT, Bild_Typ INTEGER, Bild_Index INTEGER, "
                                     "Dateiname TEXT, BildtextNr INTEGER, Familien_Index INTEGER)")};
        k << Bilder;
        SqlDatei(Katalog, k);
        // The table is created as StueliBestell, while the tests open it as "StueliBestell.db".
        // Stueckzahl is a text column because it can hold expressions such as "3 x 2".
        SqlDatei(User, {QStringLiteral("CREATE TABLE StueliBestell (Nr INTEGER, ArtNr TEXT, ArtNrArt INTEGER, "
                                       "ParentNr INTEGER, Bezeichnung TEXT, Stueckzahl TEXT, StueckDifferenz INTEGER, "
                                       "StueckzahlGesamt INTEGER, Hint TEXT, Icon INTEGER, Picture BLOB, Typ TEXT, "
                                       "ArtikelTyp TEXT, Info TEXT, Laenge_mm INTEGER, SortNr INTEGER, VPE INTEGER, "
                                       "StueckProPckg INTEGER)")});
        KvDatabase::DefineAlias(Alias, Katalog, User);
    }
    // The destructor body runs before the members are destroyed, so the alias is gone before dir
    // deletes the files it points to.
    ~BilderKatalog() { KvDatabase::RemoveAlias(Alias); }

    const QString Alias = QStringLiteral("BilderTest");

private:
    // Owns the folder of both database files and removes it with this object. A table opened
    // through the alias must therefore be declared after the catalogue, so that it is destroyed
    // first.
    QTemporaryDir dir;
};

} // namespace

TEST(StuecklisteAnsicht, OnlyAFirstPictureRowOfTypeNoneIsTheProductPicture)
{
    // Rows in the order they were stored; the index order of the table
    // (number, then kind) would put B2's product picture first.
    BilderKatalog k({
        QStringLiteral("INSERT INTO Images VALUES ('A1', 0, 1, 'a1.jpg', 0, 0)"),
        QStringLiteral("INSERT INTO Images VALUES ('A1', 2, 1, 'a1-mass.jpg', 0, 0)"),
        QStringLiteral("INSERT INTO Images VALUES ('B2', 2, 1, 'b2-mass.jpg', 0, 0)"),
        QStringLiteral("INSERT INTO Images VALUES ('B2', 0, 1, 'b2.jpg', 0, 0)"),
        QStringLiteral("INSERT INTO Images VALUES ('D4', 0, 1, 'd4.jpg', 0, 0)"),
    });
    const QString kDb = k.Alias;
    // A1's first stored row has Bild_Typ 0 and supplies the file. B2's first stored row has type
    // 2, so the result is empty although a row of type 0 follows. An article without rows and an
    // empty article number also give an empty name, not an error.
    EXPECT_EQ(ProduktBildDatei(kDb, QStringLiteral("A1")), QStringLiteral("a1.jpg"));
    EXPECT_EQ(ProduktBildDatei(kDb, QStringLiteral("B2")), QString());
    EXPECT_EQ(ProduktBildDatei(kDb, QStringLiteral("C3")), QString());
    EXPECT_EQ(ProduktBildDatei(kDb, QString()), QString());

    // The pictures go into the rows' Picture field; rows without a picture
    // stay empty; a picture that cannot be read stops the run and names it.
    QTemporaryDir Bilder;
    // 200 x 80 scales by min(0.5, 0.5) to 100 x 40. That size, read back from the field below,
    // proves that the thumbnail was stored and not the full picture.
    QImage b(200, 80, QImage::Format_RGB32);
    b.fill(Qt::red);
    ASSERT_TRUE(b.save(QDir(Bilder.path()).filePath(QStringLiteral("a1.jpg")), "JPG"));
    auto Table = std::make_unique<TKvTable>();
    Table->SetDatabaseName(kDb);
    Table->SetTableName(QStringLiteral("StueliBestell.db"));
    Table->SetIndexFieldNames(StuecklisteTabellenIndex);
    Table->Open();
    Table->Append({{"Nr", 1}, {"ArtNr", "A1"}, {"ParentNr", 0}, {"SortNr", 0}});
    Table->Append({{"Nr", 2}, {"ArtNr", "B2"}, {"ParentNr", 0}, {"SortNr", 1}});
    StuecklisteBilderLaden(*Table, QStringLiteral("StueliBestell.db"), Bilder.path());
    // The rows are looked up again by number, so the check does not depend on where the run left
    // the table's cursor.
    ASSERT_TRUE(Table->Locate(QStringLiteral("Nr"), {1}));
    QImage Geladen;
    // The field holds an encoded image, not raw pixels: loadFromData has to recognise the format
    // from the bytes alone.
    ASSERT_TRUE(Geladen.loadFromData(Table->FieldByName(QStringLiteral("Picture")).Value().toByteArray()));
    EXPECT_EQ(Geladen.size(), QSize(100, 40));
    ASSERT_TRUE(Table->Locate(QStringLiteral("Nr"), {2}));
    EXPECT_TRUE(Table->FieldByName(QStringLiteral("Picture")).Value().toByteArray().isEmpty());

    // d4.jpg does not exist.
    Table->Append({{"Nr", 3}, {"ArtNr", "D4"}, {"ParentNr", 0}, {"SortNr", 2}});
    const std::string e = errorOf([&] { StuecklisteBilderLaden(*Table, Table->TableName(), Bilder.path()); });
    EXPECT_NE(e.find("d4.jpg"), std::string::npos) << e;
    // The run that stopped at row 3 leaves the picture of row 1 in place; a failure does not empty
    // rows that were already filled.
    ASSERT_TRUE(Table->Locate(QStringLiteral("Nr"), {1}));
    EXPECT_FALSE(Table->FieldByName(QStringLiteral("Picture")).Value().toByteArray().isEmpty());

    // Only the two parts-list tables are written.
    EXPECT_EQ(errorOf([&] { StuecklisteBildLaden(kDb, QStringLiteral("Images"), 1, QStringLiteral("A1"),
                                                 Bilder.path()); }),
              "Typ der Stückliste noch nicht hinterlegt");
}

namespace {

// An order-list table by hand:
//   1 heading "Trasse 1" (SortNr 0)
//     2 71443 (SortNr 1) with the child 3 90010
//     4 79655 (SortNr 0): before 2 among the children of 1
//   5 77101 below the missing row 99: not shown
//   6 group row "Artikel" (SortNr 0, after 1 by Nr)
//     7 99999
void Beispieltabelle(TKvTable& t)
{
    // Heading rows have an empty ArtNr and carry their label in ArtikelTyp; the tree shows that
    // label in the first column.
    t.Append({{"Nr", 1}, {"ArtNr", ""}, {"ParentNr", 0}, {"ArtikelTyp", "Trasse 1"}, {"SortNr", 0}});
    // The figures fit together: 3 x 2 = 6 pieces plus the correction 1 make the total 7, and at
    // one piece per package that is 7 packages.
    t.Append({{"Nr", 2}, {"ArtNr", "71443"}, {"ParentNr", 1}, {"Bezeichnung", "Schiene 41/41"},
              {"Stueckzahl", "3 x 2"}, {"StueckDifferenz", 1}, {"StueckzahlGesamt", 7}, {"StueckProPckg", 1},
              {"VPE", 7}, {"SortNr", 1}, {"Hint", "Schiene"}});
    t.Append({{"Nr", 3}, {"ArtNr", "90010"}, {"ParentNr", 2}, {"Bezeichnung", "Paket"}, {"Stueckzahl", "12"},
              {"StueckDifferenz", 0}, {"StueckzahlGesamt", 12}, {"SortNr", 0}});
    t.Append({{"Nr", 4}, {"ArtNr", "79655"}, {"ParentNr", 1}, {"Bezeichnung", "Winkel"}, {"Stueckzahl", "6"},
              {"StueckDifferenz", 0}, {"StueckzahlGesamt", 6}, {"StueckProPckg", 10}, {"VPE", 1}, {"SortNr", 0}});
    t.Append({{"Nr", 5}, {"ArtNr", "77101"}, {"ParentNr", 99}, {"SortNr", 0}});
    t.Append({{"Nr", 6}, {"ArtNr", ""}, {"ParentNr", 0}, {"ArtikelTyp", "Artikel"}, {"SortNr", 0}});
    t.Append({{"Nr", 7}, {"ArtNr", "99999"}, {"ParentNr", 6}, {"Bezeichnung", "Zusatz"}, {"Stueckzahl", "5"},
              {"StueckDifferenz", 0}, {"StueckzahlGesamt", 5}, {"SortNr", 0}});
}

// Collects the first column of the entries in the order in which AlleEintraege walks the tree,
// parent before children. A flat list is then enough to check nesting and sorting.
QStringList Texte(const TStuecklisteModell& m)
{
    QStringList r;
    for (const QModelIndex& i : m.AlleEintraege())
        r << i.data().toString();
    return r;
}

} // namespace

TEST_F(StuecklisteTest, TreeFollowsParentNumbersAndTheTablesOrder)
{
    auto Table = Tabelle(QStringLiteral("StueliBestell.db"));
    Beispieltabelle(*Table);
    TStuecklisteModell m;
    m.Laden(*Table, StuecklisteSpalten(1, false, Text), QString());

    // Under "Trasse 1" the SortNr decides: 79655 (0) comes before 71443 (1), although its Nr is
    // higher. 90010 follows directly as the child of 71443. 77101 is absent because its parent 99
    // does not exist.
    EXPECT_EQ(Texte(m), (QStringList{"Trasse 1", "79655", "71443", "90010", "Artikel", "99999"}));
    // rowCount without a parent counts the top level alone, here the headings 1 and 6. The 7
    // columns are the six fields of kind 1 plus a leading column for the label or article number.
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.columnCount(), 7);
    const QModelIndex Schiene = m.IndexVonNr(2);
    ASSERT_TRUE(Schiene.isValid());
    EXPECT_EQ(Schiene.parent(), m.IndexVonNr(1));
    EXPECT_EQ(m.IndexVonNr(3).parent(), Schiene);
    EXPECT_FALSE(m.IndexVonNr(5).isValid());
    // Headings are bold and carry their label as marked-up text.
    EXPECT_TRUE(m.IndexVonNr(1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m.IndexVonNr(1).data(TStuecklisteModell::HtmlTextRolle).toString(), QStringLiteral("<b>Trasse 1</b>"));
    // An ordinary row returns no font at all, so a view keeps its own font for it.
    EXPECT_FALSE(Schiene.data(Qt::FontRole).isValid());
    // Columns in the order of the column list; the roles the commands read.
    QStringList Zeile;
    for (int c = 0; c < m.columnCount(); ++c)
        Zeile << Schiene.siblingAtColumn(c).data().toString();
    EXPECT_EQ(Zeile, (QStringList{"71443", "Schiene 41/41", "3 x 2", "1", "7", "1", "7"}));
    EXPECT_EQ(Schiene.data(TStuecklisteModell::NrRolle).toInt(), 2);
    EXPECT_EQ(Schiene.data(TStuecklisteModell::StueckDifferenzRolle).toInt(), 1);
    EXPECT_EQ(Schiene.data(TStuecklisteModell::StueckzahlGesamtRolle).toInt(), 7);
    EXPECT_EQ(Schiene.data(TStuecklisteModell::StueckzahlTextRolle).toString(), QStringLiteral("3 x 2"));
    // A heading has no count of its own; the role gives an empty text for it, so a command that
    // reads it gets nothing to work with.
    EXPECT_EQ(m.IndexVonNr(1).data(TStuecklisteModell::StueckzahlTextRolle).toString(), QString());
    EXPECT_EQ(Schiene.data(Qt::ToolTipRole).toString(), QStringLiteral("Schiene"));
    // Column 3 is "+/-" because the label column shifts the list by one: label 0, Bezeichnung 1,
    // Stueckzahl 2, StueckDifferenz 3.
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("+/-"));

    // A closed table gives an empty tree.
    Table->Close();
    m.Laden(*Table, StuecklisteSpalten(1, false, Text), QString());
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(StueliExport, HtmlTagsAreRemoved)
{
    struct Fall {
        const char* Ein;
        const char* Aus;
    };
    // Text from "<" up to the next ">" is dropped, attributes included. A ">" without a preceding
    // "<" is ordinary text and stays.
    const std::vector<Fall> Faelle = {
        {"<b>Trasse 1</b>", "Trasse 1"},
        {"Schiene <i>41</i>/41", "Schiene 41/41"},
        {"<font color=\"#FF0000\">rot</font>", "rot"},
        {"ohne", "ohne"},
        {"a < b", "a "},        // from "<" to the (missing) next ">"
        {"a > b", "a > b"},
        {"", ""},
    };
    for (const Fall& f : Faelle)
        EXPECT_EQ(HtmlEntfernen(QString::fromUtf8(f.Ein)), QString::fromUtf8(f.Aus)) << f.Ein;

    // Only the first %s is replaced, and the file name goes in literally: its own "%1" and "%s"
    // survive, and the second %s of the question stays for a later step.
    EXPECT_EQ(UeberschreibenFrage(QStringLiteral("Die Datei %s ist da. %s?"), QStringLiteral("/x/a%1%s.xlsx")),
              QStringLiteral("Die Datei /x/a%1%s.xlsx ist da. %s?"));
    // Blanks at the ends are cut and ".xlsx" is added where there is no extension. An extension
    // already given, such as ".xls", is kept, and an empty name stays empty instead of becoming
    // ".xlsx".
    EXPECT_EQ(ExportDateiName(QStringLiteral(" /x/liste ")), QStringLiteral("/x/liste.xlsx"));
    EXPECT_EQ(ExportDateiName(QStringLiteral("/x/liste.xls")), QStringLiteral("/x/liste.xls"));
    EXPECT_EQ(ExportDateiName(QString()), QString());
}

TEST_F(StuecklisteTest, ExportSheetHasLevelPrefixesAndMergedTopRows)
{
    auto Table = Tabelle(QStringLiteral("StueliBestell.db"));
    Beispieltabelle(*Table);
    TStuecklisteModell m;
    // This role delivers headings with markup, "<b>Trasse 1</b>". The plain "Trasse 1" expected
    // below shows that WriteRows removes the tags on the way into the sheet.
    const int Rolle = TStuecklisteModell::HtmlTextRolle;

    // Each pass starts with a new sheet and must give the same result. With pictures the model has
    // 8 columns, yet the sheet stays at 7.
    for (bool Bilder : {false, true}) {
        m.Laden(*Table, StuecklisteSpalten(1, Bilder, Text), QString());
        TStueliExportBlatt Blatt;
        WriteHeader(m, Bilder, Blatt);
        WriteRows(m, Rolle, Blatt);
        // The picture column is never exported.
        EXPECT_EQ(Blatt.Spalten(), 7) << Bilder;
        EXPECT_EQ(Blatt.Kopf, (QStringList{"", "T741", "T742", "+/-", "T743", "T867", "T868"}));
        ASSERT_EQ(Blatt.Zeilen.size(), 6u);
        QStringList Erste;
        std::vector<bool> Verbunden;
        for (const auto& z : Blatt.Zeilen) {
            Erste << z.Zellen.value(0);
            Verbunden.push_back(z.Verbunden);
            EXPECT_EQ(z.Zellen.size(), 7);
        }
        // One dash stands for each level below the top: 79655 lies one level down and gets "- ",
        // 90010 two levels down and gets "-- ". Top rows have no prefix and are the ones marked as
        // merged.
        EXPECT_EQ(Erste, (QStringList{"Trasse 1", "- 79655", "- 71443", "-- 90010", "Artikel", "- 99999"}));
        EXPECT_EQ(Verbunden, (std::vector<bool>{true, false, false, false, true, false}));
        EXPECT_EQ(Blatt.Zeilen[2].Zellen, (QStringList{"- 71443", "Schiene 41/41", "3 x 2", "1", "7", "1", "7"}));
    }
}

TEST_F(StuecklisteTest, WorkbookReadsBackWithSheetHeaderRowsAndMerges)
{
    // Without the reader the test fails and does not skip, so a machine lacking it cannot report
    // the workbook as checked.
    const QString Python = kvtest::PythonMitOpenpyxl();
    ASSERT_FALSE(Python.isEmpty()) << "python3 with openpyxl (python3-openpyxl) is not installed: "
                                      "the workbook cannot be read back (scripts/install-deps.sh installs it)";
    auto Table = Tabelle(QStringLiteral("StueliBestell.db"));
    Beispieltabelle(*Table);
    TStuecklisteModell m;
    m.Laden(*Table, StuecklisteSpalten(1, false, Text), QString());
    TStueliExportBlatt Blatt;
    WriteHeader(m, false, Blatt);
    WriteRows(m, TStuecklisteModell::HtmlTextRolle, Blatt);

    QTemporaryDir dir;
    const QString Datei = dir.filePath(QStringLiteral("liste.xlsx"));
    XlsxSchreiben(Blatt, Datei, StueliExportBlattname);
    QString Fehler;
    const auto Inhalt = kvtest::XlsxLesen(Python, Datei, &Fehler);
    ASSERT_TRUE(Inhalt) << Fehler.toStdString();
    EXPECT_EQ(Inhalt->Blaetter, QStringList{QStringLiteral("Kolvanti Export")});
    // The header row and the six entries of the tree. Row 0 is the header, so index 3 below is the
    // third entry, 71443.
    ASSERT_EQ(Inhalt->Zeilen.size(), 7u);
    EXPECT_EQ(Inhalt->Zeilen[0], (QStringList{"", "T741", "T742", "+/-", "T743", "T867", "T868"}));
    EXPECT_EQ(Inhalt->Zeilen[1].value(0), QStringLiteral("Trasse 1"));
    EXPECT_EQ(Inhalt->Zeilen[3], (QStringList{"- 71443", "Schiene 41/41", "3 x 2", "1", "7", "1", "7"}));
    EXPECT_EQ(Inhalt->Zeilen[4].value(0), QStringLiteral("-- 90010"));
    // The header takes sheet row 1, so entry i (from 0) lies in row i + 2: "Trasse 1" (0) in row
    // 2, "Artikel" (4) in row 6. Seven columns reach from A to G.
    EXPECT_EQ(Inhalt->Verbunden, (QStringList{"A2:G2", "A6:G6"}));
    // Only the workbook is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("liste.xlsx")});
}

TEST(StueliExport, AFailedExportLeavesTheOldFileAndSaysWhy)
{
    TStueliExportBlatt Blatt;
    Blatt.Kopf = QStringList{"", "A"};
    Blatt.Zeilen.push_back({{"x", "1"}, false});
    QTemporaryDir dir;
    const QString Datei = dir.filePath(QStringLiteral("alt.xlsx"));
    {
        // The block closes the file before the exports start, so the old content is on disk and no
        // handle is left open on it.
        QFile f(Datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    struct Fall {
        QString Datei;
        QString Blattname;
        const char* Teil;   // part of the message
    };
    // A sheet name may not contain "/" and may have at most 31 characters, so the first two cases
    // fail inside the writer. The other two fail on the target: its folder does not exist, or the
    // path is itself a folder.
    const std::vector<Fall> Faelle = {
        // The sheet name is refused by the writer after the file was begun.
        {Datei, QStringLiteral("Ungültig/Name"), "alt.xlsx"},
        {Datei, QString(40, QLatin1Char('x')), "alt.xlsx"},
        {dir.filePath(QStringLiteral("fehlt/neu.xlsx")), StueliExportBlattname, "fehlt"},
        {dir.path(), StueliExportBlattname, "Ordner"},
    };
    // After each failure the old file must be unchanged and alone in its folder. Hidden files are
    // listed too, so a leftover temporary file with a leading dot would also be noticed.
    for (const Fall& f : Faelle) {
        const std::string e = errorOf([&] { XlsxSchreiben(Blatt, f.Datei, f.Blattname); });
        EXPECT_NE(e.find(f.Teil), std::string::npos) << e;
        QFile alt(Datei);
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll(), QByteArray("old content"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.xlsx")});
    }
    // A good export replaces it.
    XlsxSchreiben(Blatt, Datei, StueliExportBlattname);
    QFile neu(Datei);
    ASSERT_TRUE(neu.open(QIODevice::ReadOnly));
    // An .xlsx file is a ZIP archive and begins with "PK", so this start proves that the old text
    // was replaced.
    EXPECT_TRUE(neu.readAll().startsWith("PK"));
}
