// The address book on a small user database: browsing, the search for a
// given address, new and changed records, the protected records 1 and 2.

#include "platform/KvError.h"
#include "frame/UAdressBuch.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Gives each test its own SQLite file in a temporary folder and a connection that the fixture
// keeps only by name. The book, the inserts and the counts all fetch that one connection through
// Db(), so each sees the others' changes. Meldungen collects what the book reports through its
// Information callback.
class AdressBuchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The fixture's address keeps the name apart from that of any other live fixture;
        // addDatabase would replace a connection of the same name.
        name_ = QStringLiteral("adressbuch_%1").arg(reinterpret_cast<quintptr>(this));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
            db.setDatabaseName(dir_.filePath(QStringLiteral("KolvantiUser.db")));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // In the fresh table AUTOINCREMENT numbers the rows from 1, so the first two rows a
            // test inserts become the protected records 1 and 2.
            ASSERT_TRUE(q.exec(QStringLiteral(
                "CREATE TABLE Adresse (AdrNr INTEGER PRIMARY KEY AUTOINCREMENT, Name1 TEXT, Name2 TEXT, "
                "Name3 TEXT, Strasse TEXT, Plz TEXT, Ort TEXT, Ansprechpartner TEXT, Telefon TEXT, Fax TEXT, "
                "EMail TEXT, Mobil TEXT, Zusatztext TEXT)")));
        }
    }
    // Runs after the test body, when its books and queries are destroyed; removeDatabase expects
    // that nothing uses the connection any more. The folder goes later, with the fixture's
    // members.
    void TearDown() override { QSqlDatabase::removeDatabase(name_); }

    QSqlDatabase Db() const { return QSqlDatabase::database(name_); }
    // Fills the columns that have no parameter with empty strings rather than NULL. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Einfuegen(const QString& name1, const QString& ort, const QString& zusatz = QString())
    {
        QSqlQuery q(Db());
        q.prepare(QStringLiteral("INSERT INTO Adresse (Name1, Name2, Name3, Strasse, Plz, Ort, Ansprechpartner, "
                                 "Telefon, Fax, EMail, Mobil, Zusatztext) VALUES (?, '', '', '', '', ?, '', '', "
                                 "'', '', '', ?)"));
        q.addBindValue(name1);
        q.addBindValue(ort);
        q.addBindValue(zusatz);
        ASSERT_TRUE(q.exec());
    }
    int Anzahl()
    {
        QSqlQuery q(Db());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM Adresse"));
        q.next();
        return q.value(0).toInt();
    }
    // Texts become their number, 843 giving "T843", so the expected messages don't depend on
    // wording. Tests that reach a question set GeschuetztFragen or LoeschenBestaetigen themselves.
    void Verbinden(TAdressBuch& b)
    {
        b.Text = [](int nr) { return QStringLiteral("T%1").arg(nr); };
        b.Information = [this](const QString& t) { Meldungen << t; };
        b.ShowData = [this] { ++Angezeigt; };
    }

    QStringList Meldungen;
    int Angezeigt = 0;

private:
    QTemporaryDir dir_;
    QString name_;
};

} // namespace

TEST_F(AdressBuchTest, BrowsingEnablesTheButtonsByPositionAndProtection)
{
    Einfuegen(QStringLiteral("Eins"), QStringLiteral("A"));
    Einfuegen(QStringLiteral("Zwei"), QStringLiteral("B"));
    Einfuegen(QStringLiteral("Drei"), QStringLiteral("C"));
    TAdressBuch b(Db());
    Verbinden(b);
    b.Start(nullptr);
    // Modes seen in these tests: 0 browsing, 1 a new record, 2 changing an existing one.
    EXPECT_EQ(b.GetModus(), 0);
    EXPECT_EQ(b.AdressData.Name1, QStringLiteral("Eins"));
    auto z = b.Zustand();
    EXPECT_FALSE(z.First);
    EXPECT_TRUE(z.Next);
    EXPECT_FALSE(z.Del); // record 1 is protected
    EXPECT_TRUE(z.OK);
    EXPECT_FALSE(z.Post);
    EXPECT_EQ(z.Position, QStringLiteral("1 / 3"));
    b.Last();
    z = b.Zustand();
    EXPECT_EQ(b.AdressData.Name1, QStringLiteral("Drei"));
    EXPECT_TRUE(z.Del);
    EXPECT_FALSE(z.Next);
    EXPECT_TRUE(z.Prior);
    b.Prior();
    EXPECT_FALSE(b.Zustand().Del); // record 2 is protected too

    // a change in a field: change mode; OK and Cancel wait for post or cancel
    b.AdressData.SetOrt(QStringLiteral("Neu"));
    b.FeldGeaendert();
    z = b.Zustand();
    EXPECT_EQ(b.GetModus(), 2);
    EXPECT_FALSE(z.OK);
    EXPECT_FALSE(z.Abbrechen);
    EXPECT_TRUE(z.Post);
    // Cancel drops the edit: the field shows the stored "B" again and the book returns to
    // browsing.
    b.Cancel();
    EXPECT_EQ(b.AdressData.Ort, QStringLiteral("B"));
    EXPECT_EQ(b.GetModus(), 0);
}

TEST_F(AdressBuchTest, GivenAddressIsFoundWithoutRegardToLetterCaseOrOfferedAsNew)
{
    Einfuegen(QStringLiteral("Eins"), QStringLiteral("A"));
    Einfuegen(QStringLiteral("Müller GmbH"), QStringLiteral("Berlin"), QStringLiteral("a\r\nb\r\n"));
    TAdressData a;
    // Differs from the stored name in ASCII letters only; the ü is the same in both.
    a.SetName1(QStringLiteral("MüLLER gmbh"));
    a.SetOrt(QStringLiteral("BERLIN"));
    // Matches the stored "a\r\nb\r\n" line by line: case is ignored and the final line break adds
    // no third entry.
    a.Zusatz = QStringList{QStringLiteral("A"), QStringLiteral("B")};
    a.SetHomepage(QStringLiteral("www")); // no column: not compared, kept
    {
        TAdressBuch b(Db());
        Verbinden(b);
        b.Start(&a);
        EXPECT_TRUE(Meldungen.isEmpty());
        EXPECT_EQ(b.RecNo(), 2);
        EXPECT_EQ(b.AdressData.Ort, QStringLiteral("Berlin"));
        // Starts as a copy so that Homepage is already filled: Uebernehmen puts the record's own
        // spelling into Name1 and leaves the field without a column alone.
        TAdressData aus = a;
        b.Uebernehmen(aus);
        EXPECT_EQ(aus.Name1, QStringLiteral("Müller GmbH"));
        EXPECT_EQ(aus.Homepage, QStringLiteral("www"));
    }
    // only ASCII letters fold: "ü" against "Ü" is another address
    a.SetName1(QStringLiteral("MÜLLER GMBH"));
    TAdressBuch b(Db());
    Verbinden(b);
    b.Start(&a);
    EXPECT_EQ(Meldungen, QStringList{QStringLiteral("T839 T840")});
    EXPECT_EQ(b.GetModus(), 1);
    EXPECT_EQ(b.Zustand().Position, QStringLiteral("..."));
    EXPECT_EQ(b.AdressData.Name1, QStringLiteral("MÜLLER GMBH"));
    b.Post();
    EXPECT_EQ(Anzahl(), 3);
    EXPECT_EQ(b.GetModus(), 0);
    EXPECT_EQ(b.RecNo(), 3); // the new record is the current one
}

TEST_F(AdressBuchTest, EmptyTableShowsEmptyFieldsOrOffersTheAddress)
{
    TAdressBuch b(Db());
    Verbinden(b);
    b.Start(nullptr);
    EXPECT_EQ(b.GetModus(), 0);
    EXPECT_TRUE(b.AdressData.IsEmpty());
    EXPECT_EQ(b.Zustand().Position, QStringLiteral("0 / 0"));
    EXPECT_FALSE(b.Zustand().Del);
    TAdressData a;
    a.SetName1(QStringLiteral("X"));
    // The same book can be started again. No record can match in an empty table, so it offers the
    // address as new and says so once.
    b.Start(&a);
    EXPECT_EQ(Meldungen.size(), 1);
    EXPECT_EQ(b.GetModus(), 1);
}

TEST_F(AdressBuchTest, ChangingAProtectedRecordAsksAndStoresACopy)
{
    Einfuegen(QStringLiteral("Eins"), QStringLiteral("A"));
    Einfuegen(QStringLiteral("Zwei"), QStringLiteral("B"));
    TAdressBuch b(Db());
    Verbinden(b);
    TAntwort antwort = TAntwort::Abbrechen;
    QStringList fragen;
    b.GeschuetztFragen = [&](const QString& t) {
        fragen << t;
        return antwort;
    };
    b.Start(nullptr);
    b.Next();
    b.AdressData.SetOrt(QStringLiteral("Neu"));
    b.FeldGeaendert();

    b.Post(); // Cancel: nothing happens, still changing
    EXPECT_EQ(fragen, QStringList{QStringLiteral("T841 T842")});
    EXPECT_EQ(b.GetModus(), 2);

    antwort = TAntwort::Ja; // Yes: stored as a new record, record 2 stays
    b.Post();
    EXPECT_EQ(Anzahl(), 3);
    EXPECT_EQ(b.RecNo(), 3);
    // Moving away and back refills AdressData from the records, which shows that record 2 kept its
    // old town.
    b.First();
    b.Next();
    EXPECT_EQ(b.AdressData.Ort, QStringLiteral("B"));

    b.AdressData.SetOrt(QStringLiteral("Wieder"));
    b.FeldGeaendert();
    antwort = TAntwort::Nein; // No: changes dropped, nothing stored
    b.Post();
    EXPECT_EQ(b.GetModus(), 0);
    EXPECT_EQ(b.AdressData.Ort, QStringLiteral("B"));
    EXPECT_EQ(Anzahl(), 3);

    // an ordinary record is changed in place
    b.Last();
    // The apostrophe would end a string literal in SQL put together from text, so the name has to
    // arrive as a value. antwort is still Nein: a question for record 3 would drop the change and
    // fail the last check.
    b.AdressData.SetName2(QStringLiteral("O'Brien; DROP TABLE Adresse"));
    b.FeldGeaendert();
    b.Post();
    EXPECT_EQ(Anzahl(), 3);
    b.First();
    b.Last();
    EXPECT_EQ(b.AdressData.Name2, QStringLiteral("O'Brien; DROP TABLE Adresse"));
}

TEST_F(AdressBuchTest, DeletingAsksAndNeverRemovesTheProtectedRecords)
{
    for (const char* n : {"Eins", "Zwei", "Drei", "Vier"})
        Einfuegen(QString::fromLatin1(n), QString());
    TAdressBuch b(Db());
    Verbinden(b);
    bool ja = false;
    b.LoeschenBestaetigen = [&](const QString& t) {
        EXPECT_EQ(t, QStringLiteral("T843"));
        return ja;
    };
    b.Start(nullptr);
    b.Del(); // record 1: refused without a question
    EXPECT_EQ(Anzahl(), 4);
    b.Last();
    b.Del(); // No
    EXPECT_EQ(Anzahl(), 4);
    ja = true;
    // With record 4 gone from the end, the book moves to the new last record, so the position is 3
    // of 3.
    b.Del();
    EXPECT_EQ(Anzahl(), 3);
    EXPECT_EQ(b.AdressData.Name1, QStringLiteral("Drei"));
    EXPECT_EQ(b.Zustand().Position, QStringLiteral("3 / 3"));
}

TEST_F(AdressBuchTest, FailingPostKeepsTheMode)
{
    Einfuegen(QStringLiteral("Eins"), QString());
    TAdressBuch b(Db());
    Verbinden(b);
    b.Start(nullptr);
    b.Add();
    b.AdressData.SetName1(QStringLiteral("Neu"));
    // Dropping the table through the same connection makes the insert in Post fail, so the new
    // record is still pending afterwards.
    QSqlQuery q(Db());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE Adresse")));
    EXPECT_THROW(b.Post(), EKolvanti);
    EXPECT_EQ(b.GetModus(), 1);
}
