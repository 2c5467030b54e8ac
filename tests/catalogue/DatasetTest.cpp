// The dataset layer on a fixture catalogue: field lookup, navigation, locate,
// filters, master-detail, the read-only catalogue and the user file.

#include "tests/catalogue/KatalogFixture.h"
#include "platform/KvDataset.h"
#include "platform/KvError.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Runs the table and query classes against a small catalogue reached through this alias, and
// checks what callers may rely on: which row is current, which rows are visible and what is
// refused. A test names the database, sets table or SQL, opens, and then reads fields of the
// current row. Catalogue tables and the writable user tables answer to the same alias, so a caller
// does not choose between them. The last two tests need no fixture.
const QString kDb = QStringLiteral("KolvantiData");

class DatasetTest : public ::testing::Test {
protected:
    // GoogleTest builds a new test object per test, so rows added or deleted in one test do not
    // reach the next.
    KatalogFixture fixture{KatalogFixture::FixtureDefinitions()};
};

TEST_F(DatasetTest, FirstColumnOfANameWinsWithoutRegardToCase)
{
    TKvQuery q;
    q.SetDatabaseName(kDb);
    // The statement yields two columns called Bezeichnung, the aliased text and the one inside
    // Montageschiene.*. The lookup takes the leftmost, so a statement overrides a table column by
    // selecting its replacement before the star.
    q.SetSQL({QStringLiteral("Select Lg2.Text as Bezeichnung, Montageschiene.*"),
              QStringLiteral("From LGArt_D Lg2, Montageschiene"),
              QStringLiteral("Where Lg2.ArtNrArt = 1 and Lg2.ArtNr = Montageschiene.ArtNr"),
              QStringLiteral("Order by Montageschiene.ArtNr")});
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);  // rail and angle
    EXPECT_EQ(q.FieldByName(QStringLiteral("BEZEICHNUNG")).AsString(), QStringLiteral("Schiene 41/41"));
    EXPECT_EQ(q.FieldNames().count(QStringLiteral("Bezeichnung")), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("zul_last_quer VERS")).AsFloat(), 0.0);
    EXPECT_THROW(q.FieldByName(QStringLiteral("GibtEsNicht")), EKolvanti);
    EXPECT_TRUE(q.FindField(QStringLiteral("GibtEsNicht")).IsNull());
}

TEST_F(DatasetTest, NavigationFollowsTheRowsAndEofAfterTheLast)
{
    TKvTable t;
    t.SetDatabaseName(kDb);
    t.SetTableName(QStringLiteral("DaemmungDicke.DB"));
    t.SetIndexFieldNames(QStringLiteral("SerieNr;Daemmdicke"));
    t.Open();
    QList<int> seen;
    // Next after the fourth row sets Eof but leaves the position on row 4, as RecNo shows. Prior
    // therefore lands on row 3, with thickness 40, and not on the last row again.
    for (t.First(); !t.Eof(); t.Next())
        seen << t.FieldByName(QStringLiteral("Daemmdicke")).AsInteger();
    EXPECT_EQ(seen, (QList<int>{20, 30, 40, 60}));
    EXPECT_EQ(t.RecNo(), 4);
    t.Prior();
    EXPECT_EQ(t.FieldByName(QStringLiteral("Daemmdicke")).AsInteger(), 40);
    t.Close();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_THROW(t.FieldByName(QStringLiteral("Daemmdicke")), EKolvanti);
}

TEST_F(DatasetTest, LocateComparesNumbersByValueAndTextExactly)
{
    TKvTable t;
    t.SetDatabaseName(kDb);
    t.SetTableName(QStringLiteral("SchraubeGewindestab"));
    t.Open();
    // The key names are separated by semicolons and paired with the values by position. The text
    // "2" finds the number 2.
    EXPECT_TRUE(t.Locate(QStringLiteral("ArtNrSchraube;Nr"), {QStringLiteral("S2"), QStringLiteral("2")}));
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("Gewinde_Z")).AsFloat(), 0.5);
    EXPECT_FALSE(t.Locate(QStringLiteral("ArtNrSchraube"), {QStringLiteral("s2")}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Nr")).AsInteger(), 2) << "a failed locate keeps the row";
    // The third argument ignores case. The search starts at the first row and not at the current
    // one: from row Nr 2 it finds Nr 1.
    EXPECT_TRUE(t.Locate(QStringLiteral("ArtNrSchraube"), {QStringLiteral("s2")}, true));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Nr")).AsInteger(), 1);
}

TEST_F(DatasetTest, FilterValuesAreBoundNotSpliced)
{
    TKvTable t;
    t.SetDatabaseName(kDb);
    t.SetTableName(QStringLiteral("Daemmung"));
    // One value per question mark, so 89 is given twice, once for each bound of the diameter
    // range.
    t.SetFilter(QStringLiteral("Innendurchmesser_min <= ? and Innendurchmesser_max >= ?"), {89, 89});
    t.SetFiltered(true);
    t.Open();
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Dicke_SerieNr")).AsInteger(), 2);
    // A value that would change the statement if it were spliced in finds nothing.
    t.SetFilter(QStringLiteral("Bezeichnung = ?"), {QStringLiteral("x' or '1'='1")});
    EXPECT_EQ(t.RecordCount(), 0);
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(DatasetTest, DetailsFollowTheirMaster)
{
    TKvTable master, detail;
    master.SetDatabaseName(kDb);
    master.SetTableName(QStringLiteral("Daemmung"));
    detail.SetDatabaseName(kDb);
    detail.SetTableName(QStringLiteral("DaemmungDicke"));
    detail.SetIndexFieldNames(QStringLiteral("SerieNr;Daemmdicke"));
    // The master's field comes first, the detail's second. Both tables are opened after the link
    // is made.
    detail.SetMaster(&master, QStringLiteral("Dicke_SerieNr"), QStringLiteral("SerieNr"));
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 2);
    EXPECT_EQ(detail.FieldByName(QStringLiteral("Daemmdicke")).AsInteger(), 20);
    master.Next();
    EXPECT_EQ(detail.FieldByName(QStringLiteral("Daemmdicke")).AsInteger(), 40);

    // A query takes a parameter without value from the master's field of that name.
    TKvQuery makers, pipes;
    makers.SetDatabaseName(kDb);
    makers.SetSQL(QStringLiteral("Select Distinct Hersteller as HerstellerD From Rohre"));
    pipes.SetDatabaseName(kDb);
    pipes.SetSQL(QStringLiteral("Select * From Rohre Where Hersteller = :HerstellerD Order by SortNr"));
    pipes.SetMaster(&makers);
    makers.Open();
    pipes.Open();
    EXPECT_EQ(pipes.RecordCount(), 2);
    pipes.Last();
    // Rohre has two rows and both belong to this maker, so the maker query has a single row. First
    // lands on the row it was on, and the detail still returns from row 2 to row 1.
    makers.First();  // the master moves: the detail opens again at its first row
    EXPECT_EQ(pipes.RecNo(), 1);
}

TEST_F(DatasetTest, CatalogueIsReadOnlyAndUserFileWritable)
{
    EXPECT_THROW(TKvQuery::ExecSQL(kDb, QStringLiteral("DELETE FROM Rohre")), EKolvanti);
    TKvTable t;
    t.SetDatabaseName(kDb);
    t.SetTableName(QStringLiteral("Rohre"));
    t.SetReadOnly(true);
    t.Open();
    EXPECT_THROW(t.Delete(), EKolvanti);
    EXPECT_EQ(t.RecordCount(), 2);

    TKvTable a;
    a.SetDatabaseName(kDb);
    a.SetTableName(QStringLiteral("Adresse"));
    a.Open();
    ASSERT_EQ(a.RecordCount(), 2) << "a new user file holds the two protected addresses";
    EXPECT_EQ(a.FieldByName(QStringLiteral("AdrNr")).AsInteger(), 1);
    // The number is not supplied: after addresses 1 and 2 the new row gets 3. It becomes the
    // current row, which is the one that Update and Delete then act on.
    a.Append({{QStringLiteral("Name1"), QStringLiteral("Neu")}, {QStringLiteral("Ort"), QStringLiteral("Köln")}});
    EXPECT_EQ(a.FieldByName(QStringLiteral("AdrNr")).AsInteger(), 3);
    a.Update({{QStringLiteral("Ort"), QStringLiteral("Bonn")}});
    EXPECT_EQ(a.FieldByName(QStringLiteral("Ort")).AsString(), QStringLiteral("Bonn"));
    a.Delete();
    EXPECT_EQ(a.RecordCount(), 2);
}

TEST_F(DatasetTest, UserFileSurvivesRedefiningTheAlias)
{
    TKvQuery::ExecSQL(kDb, QStringLiteral("INSERT INTO StueliBestell (Nr, ArtNr) VALUES (?, ?)"),
                      {1, QStringLiteral("71443")});
    // Defining the alias again for the same directory must reuse the existing user file; a new one
    // would lose the inserted row.
    KatalogSchema::DefineAlias(kDb, fixture.DataDir());
    TKvTable t;
    t.SetDatabaseName(kDb);
    t.SetTableName(QStringLiteral("StueliBestell"));
    t.Open();
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(DatasetTest, TablesAreFoundWithoutRegardToCase)
{
    EXPECT_TRUE(KvDatabase::TableExists(kDb, QStringLiteral("Lg01_GB")));
    EXPECT_TRUE(KvDatabase::TableExists(kDb, QStringLiteral("adresse")));
    EXPECT_FALSE(KvDatabase::TableExists(kDb, QStringLiteral("LG01_F")));
}

TEST(DatasetAlias, MissingCatalogueAndUnknownAliasFail)
{
    QTemporaryDir dir;
    // Defining an alias for an empty directory succeeds; the error comes when a connection is
    // asked for. The alias is removed afterwards because it would outlive this test.
    KatalogSchema::DefineAlias(QStringLiteral("Leer"), dir.path());
    EXPECT_THROW(KvDatabase::Connection(QStringLiteral("Leer")), EKolvanti);
    KvDatabase::RemoveAlias(QStringLiteral("Leer"));
    EXPECT_THROW(KvDatabase::Connection(QStringLiteral("Unbekannt")), EKolvanti);
}

TEST(FieldValues, ConversionsOfStoredValues)
{
    struct Case {
        // Numbers round to the nearest integer with ties to even, so 2.5 gives 2 and 3.5 gives 4.
        // Text follows other rules: "True" is true but 0 as a number, while "12" is 12 but false.
        // A null value gives 0 and false.
        QVariant v;
        int i;
        bool b;
    };
    const Case cases[] = {
        {QVariant(2.5), 2, true},     // halves to even
        {QVariant(3.5), 4, true},
        {QVariant(9.525), 10, true},
        {QVariant(QStringLiteral("True")), 0, true},
        {QVariant(QStringLiteral("12")), 12, false},
        {QVariant(0), 0, false},
        {QVariant(), 0, false},
    };
    for (const Case& c : cases) {
        const TKvField f(QStringLiteral("x"), c.v);
        EXPECT_EQ(f.AsInteger(), c.i) << c.v.toString().toStdString();
        EXPECT_EQ(f.AsBoolean(), c.b) << c.v.toString().toStdString();
    }
}

} // namespace
