// The catalogue browser's data module: groups, family switch, article page,
// display texts and the search, on a small fixture catalogue and on the
// shipped one.

#include "catalogue/KatalogGenerator.h"
#include "catalogue/KatalogSchema.h"
#include "catalogue/UDBModulKatalog.h"
#include "platform/KvDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture tests reach their database through this name: TDatModKat is built without a path, so
// SetUp has to define the alias before a test creates the module. TearDown removes it again, which
// lets the next test bind the same name to its own files.
const QString Alias = QStringLiteral("KolvantiData");

// Gives each test a small catalogue of its own. googletest creates a new fixture object per test,
// so the database is generated again in a new temporary folder and nothing stored in it carries
// over to the next test.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder starts out empty, so the Data subfolder has to exist before Build
        // is handed a file path inside it.
        QDir(dir_.path()).mkpath(QStringLiteral("Data"));
        KatalogGenerator::Build(QStringLiteral(KV_TEST_DATA_DIR "/fixture"), {},
                                dir_.filePath(QStringLiteral("Data/Kolvanti.db")));
        // The alias is defined on the folder, not on the file, and only after Build has written
        // the database there.
        KatalogSchema::DefineAlias(Alias, dir_.filePath(QStringLiteral("Data")));
        // The default locale applies to the whole process and decides the decimal sign, so it is
        // pinned here to keep the texts independent of the machine running the test.
        QLocale::setDefault(QLocale::c());
    }
    // googletest calls this before the members are destroyed, so the alias is gone by the time
    // dir_ deletes the folder with the database.
    void TearDown() override { KvDatabase::RemoveAlias(Alias); }

    // Reads the rows by index instead of moving the current record. Value counts rows from 0,
    // whereas SetRecNo, used further down, counts from 1.
    static QStringList ArtNrn(TKvDataSet* d)
    {
        QStringList l;
        for (int r = 0; r < d->RecordCount(); ++r)
            l << d->Value(r, d->FieldIndex(QStringLiteral("ArtNr"))).toString();
        return l;
    }
    // Keeps the order of the hits, so a comparison with an expected list checks the ranking as
    // well as the contents.
    static QStringList Nummern(const QVector<TKatalogFund>& funde)
    {
        QStringList l;
        for (const TKatalogFund& f : funde)
            l << f.artNr;
        return l;
    }

    QTemporaryDir dir_;
};

// No ShowGruppe call is made here: the constructor alone has to leave group 0 and family 10
// selected with their articles loaded.
TEST_F(Fixture, OpensOnTheActiveClampsOfTheFirstFamily)
{
    TDatModKat dm;
    EXPECT_EQ(dm.Gruppe(), 0);
    EXPECT_EQ(dm.Familie(), 10);
    EXPECT_EQ(ArtNrn(dm.TableKatProduktmaster), (QStringList{"S1", "S2", "S3"})) << "the inactive S4 is left out";
}

// The result of ShowGruppe tells whether the column layout changed. Going from group 0 to 1, 1 to
// 2 and 2 to 0 gives true each time, while moving between two items of group 2 gives false.
TEST_F(Fixture, SwitchingBetweenRailsAndAnglesRebuildsTheColumnsOnTheSameTable)
{
    TDatModKat dm;
    EXPECT_TRUE(dm.ShowGruppe(1, 0));
    EXPECT_EQ(ArtNrn(dm.TableKatProduktmaster), QStringList{"R1"});
    EXPECT_TRUE(dm.ShowGruppe(2, 0)) << "angles share the table but not the columns";
    EXPECT_EQ(dm.Spaltenlayout(), 2);
    EXPECT_EQ(ArtNrn(dm.TableKatProduktmaster), QStringList{"W1"});
    EXPECT_FALSE(dm.ShowGruppe(2, 2)) << "another family of the same group keeps the columns";
    EXPECT_TRUE(dm.ShowGruppe(0, 5)) << "back to the clamps";
    EXPECT_EQ(dm.Spaltenlayout(), 0);
    EXPECT_EQ(ArtNrn(dm.TableKatProduktmaster), QStringList{"K1"});
    // Group 0 has the items 0 to 11, so 40 names no family. The table then has to be empty rather
    // than keep the rows of the item shown before.
    dm.ShowGruppe(0, 40);
    EXPECT_TRUE(dm.TableKatProduktmaster->IsEmpty()) << "an item beyond the families shows no family";
}

// S1 is the current article before and after the switch, so the different texts come from the
// language tables and not from another record.
TEST_F(Fixture, ArticleTextsFollowTheLanguage)
{
    TDatModKat dm;
    EXPECT_EQ(dm.TableKatProduktmaster->FieldByName(QStringLiteral("Bezeichnung")).AsString(),
              QStringLiteral("Schelle 50% Spezial"));
    EXPECT_EQ(dm.TableKatProduktText->FieldByName(QStringLiteral("Inhalt")).AsString(),
              QStringLiteral("Beschreibung <b>fett</b> & Co."));
    TLanguageTables gb;
    gb.suffix = QStringLiteral("GB");
    // Table names are passed with their .DB ending, but TextTableName reports the name without it.
    gb.text = QStringLiteral("Text_GB.DB");
    gb.lgArt = QStringLiteral("LGArt_GB.DB");
    dm.ApplyLanguageTables(gb);
    EXPECT_EQ(dm.TextTableName(), QStringLiteral("Text_GB"));
    EXPECT_EQ(dm.TableKatProduktmaster->FieldByName(QStringLiteral("Bezeichnung")).AsString(),
              QStringLiteral("Clamp 50% special"));
    EXPECT_EQ(dm.TableKatProduktText->FieldByName(QStringLiteral("Inhalt")).AsString(), QStringLiteral("Description"));
    EXPECT_EQ(dm.TableProduktBildText->FieldByName(QStringLiteral("Inhalt")).AsString(), QStringLiteral("Caption"));
}

TEST_F(Fixture, PageShowsTitlePicturesDataAndCaption)
{
    TDatModKat dm;
    const QString seite = dm.Katalogseite(QStringLiteral("Rohrschellen"));
    EXPECT_TRUE(seite.contains(QStringLiteral("<b>Rohrschellen Schelle 50% Spezial</b>")));
    // main picture, then each dimension picture once in table order
    const int haupt = int(seite.indexOf(QStringLiteral("Produkt_Bilder/haupt.jpg")));
    const int m1 = int(seite.indexOf(QStringLiteral("Produkt_Bilder/mass1.jpg")));
    const int m2 = int(seite.indexOf(QStringLiteral("Produkt_Bilder/mass2.jpg")));
    // indexOf gives -1 for a missing picture. With the main picture known to be at 0 or later, the
    // two comparisons below prove that both dimension pictures are present as well as in order.
    ASSERT_GE(haupt, 0);
    EXPECT_LT(haupt, m1);
    EXPECT_LT(m1, m2);
    EXPECT_EQ(seite.count(QStringLiteral("mass1.jpg")), 1);
    EXPECT_TRUE(seite.contains(QStringLiteral("Produkt_Bilder/montage.jpg")));
    EXPECT_TRUE(seite.contains(QStringLiteral("class=\"KatalogImage\"")));
    // the description is text, not markup
    EXPECT_TRUE(seite.contains(QStringLiteral("Beschreibung &lt;b&gt;fett&lt;/b&gt; &amp; Co.")));
    EXPECT_TRUE(seite.contains(QStringLiteral("Bildunterschrift")));
    // clamp data: density 0 leaves out density, strength and conductivity,
    // the temperature row is always there, hardness "0" is left out
    EXPECT_TRUE(seite.contains(QStringLiteral("-20°C 394? +110°C")));
    // Text numbers appear in this program as the number with a question mark, so "383?:" shows
    // which label the page asked for without tying the test to the wording of a language.
    EXPECT_TRUE(seite.contains(QStringLiteral("383?:")));
    EXPECT_FALSE(seite.contains(QStringLiteral("387?:")));
    EXPECT_FALSE(seite.contains(QStringLiteral("389?:")));
    EXPECT_FALSE(seite.contains(QStringLiteral("390?:")));
    EXPECT_TRUE(seite.contains(QStringLiteral("388?:")));

    // K1 is a clamp too, but with other data: the labels 389 and 390, absent for S1, must now
    // appear, and 383, present for S1, must go. The rows therefore follow the article and not just
    // the group.
    dm.ShowGruppe(0, 5);
    const QString kaelte = dm.Katalogseite(QStringLiteral("Kälteschellen"));
    for (const char* t : {"389?:", "390?:", "391?:", "386?:"})
        EXPECT_TRUE(kaelte.contains(QString::fromLatin1(t))) << t;
    EXPECT_FALSE(kaelte.contains(QStringLiteral("383?:"))) << "no load given";
    EXPECT_FALSE(kaelte.contains(QStringLiteral("374?"))) << "no mounting pictures, no heading";

    dm.ShowGruppe(1, 0);
    EXPECT_FALSE(dm.Katalogseite(QStringLiteral("x")).contains(QStringLiteral("379?"))) << "clamp data only for clamps";
}

// The comparison has a direction: the prefix is dropped when the text's first word is a stem of
// it. "Rohrschelle" is a stem of "Rohrschellen", so nothing is put in front, but "Pipeline" is
// longer than "Pipe", so the prefix stays. Case is ignored, and if either side is empty the other
// is returned without a joining space.
TEST(Anzeige, APrefixWordIsNotRepeatedBeforeATextThatBeginsWithIt)
{
    const struct {
        const char* vorsatz;
        const char* text;
        const char* erwartet;
    } faelle[] = {
        {"Pipe", "Pipe clamp 15-19 mm", "Pipe clamp 15-19 mm"},
        {"Rohrschellen", "Rohrschelle 15-19 mm", "Rohrschelle 15-19 mm"},
        {"Mounting", "mounting rail 41/41", "mounting rail 41/41"},
        {"DIN", "DIN 4102", "DIN 4102"},
        {"DIN", "4102", "DIN 4102"},
        {"Rohrschellen", "Schelle 50% Spezial", "Rohrschellen Schelle 50% Spezial"},
        // a short first word is no stem of the prefix
        {"DIN", "D 12", "DIN D 12"},
        {"Pipe", "Pipeline bracket", "Pipe Pipeline bracket"},
        {"", "Pipe clamp", "Pipe clamp"},
        {"Pipe", "", "Pipe"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TDatModKat::MitVorsatz(QString::fromUtf8(f.vorsatz), QString::fromUtf8(f.text)),
                  QString::fromUtf8(f.erwartet))
            << f.vorsatz << " | " << f.text;
}

TEST_F(Fixture, SearchBindsItsTextAndTakesWildcardsLiterally)
{
    TDatModKat dm;
    struct Fall {
        const char* text;
        QStringList erwartet;
    };
    // Pairs such as "50%" and "50" show the difference: the first finds S1 alone, the second also
    // S2. As a wildcard, "%" would match every article instead of just S1. An empty search text
    // finds nothing rather than the whole catalogue.
    const Fall faelle[] = {
        {"50%", {"S1"}},                    // the percent sign is a character, not a wildcard
        {"%", {"S1"}},
        {"50", {"S1", "S2"}},
        {"a_b", {"S3"}},                    // the underscore is a character
        {"_", {"S3"}},
        {"O'Neil", {"S3"}},                 // a quote is part of the text
        {"\"Doppel\"", {"S3"}},
        {"' OR '1'='1", {}},
        {"x' OR 1=1 --", {}},
        {"%' OR ArtNr LIKE '%", {}},
        {"\\", {}},
        {"inaktiv", {}},                    // inactive articles are not found
        {"schiene 41", {"R1"}},             // case is ignored
        {"k1", {"K1"}},                     // by article number
        {"", {}},
    };
    // One module serves all the searches, so a text that disturbed the tables or the query would
    // also show up in the cases after it.
    for (const Fall& f : faelle)
        EXPECT_EQ(Nummern(dm.Suche(QString::fromUtf8(f.text))), f.erwartet) << f.text;
    // The tables are untouched by what was searched.
    EXPECT_EQ(Nummern(dm.Suche(QStringLiteral("Schelle"))), (QStringList{"S1", "S2", "S3", "K1"}));
    const QVector<TKatalogFund> w = dm.Suche(QStringLiteral("Winkel"));
    ASSERT_EQ(w.size(), 1);
    // A hit carries group, item and article number, so its first two values can be handed straight
    // to ShowGruppe.
    EXPECT_EQ(w[0], (TKatalogFund{2, 0, QStringLiteral("W1")}));
}

// The values written as fractions here are multiples of an eighth, and the fraction is reduced:
// 2.5 is 2 and 4/8, shown as 2 1/2. 1.3 is no such multiple and falls back to a decimal number.
TEST(Anzeige, InchTexts)
{
    QLocale::setDefault(QLocale::c());
    const std::pair<double, const char*> faelle[] = {
        {0.375, "3/8\""}, {0.5, "1/2\""}, {1.25, "1 1/4\""}, {2.5, "2 1/2\""}, {2, "2\""},
        {0.75, "3/4\""}, {1.125, "1 1/8\""}, {1.3, "1.3\""},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(KatalogZollText(wert), QString::fromLatin1(text)) << wert;
    // The locale changes the decimal sign only. The fraction reads the same as before, while 1.3
    // now gets a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(KatalogZollText(1.25), QStringLiteral("1 1/4\""));
    EXPECT_EQ(KatalogZollText(1.3), QStringLiteral("1,3\""));
    // Tests that run later in the same process would otherwise inherit the German decimal comma.
    QLocale::setDefault(QLocale::c());
}

TEST(Anzeige, CellTextsByGroupAndField)
{
    QLocale::setDefault(QLocale::c());
    // zero is shown empty, in any group and type
    EXPECT_EQ(KatalogAnzeigeText(0, QStringLiteral("Breite"), 0), QString());
    EXPECT_EQ(KatalogAnzeigeText(0, QStringLiteral("Verschlussschraube_M"), QStringLiteral("0")), QString());
    EXPECT_EQ(KatalogAnzeigeText(0, QStringLiteral("Verschlussschraube_M"), QStringLiteral("M6")), QStringLiteral("M6"));
    EXPECT_EQ(KatalogAnzeigeText(0, QStringLiteral("Nenngroesse_Zoll"), 0.5), QStringLiteral("1/2\""));
    EXPECT_EQ(KatalogAnzeigeText(4, QStringLiteral("D_Gewinde_Zoll"), 0.375), QStringLiteral("3/8\""));
    // rails: mm² -> cm², mm⁴ -> cm⁴, mm³ -> cm³, weight of 2 m -> per metre
    EXPECT_EQ(KatalogAnzeigeText(1, QStringLiteral("Flaeche_A"), 250.0), QStringLiteral("2.50"));
    EXPECT_EQ(KatalogAnzeigeText(1, QStringLiteral("Traegheitsmoment_Y"), 123456.0), QStringLiteral("12.35"));
    EXPECT_EQ(KatalogAnzeigeText(1, QStringLiteral("Widerstandsmoment_Z"), 5000.0), QStringLiteral("5.00"));
    // The last argument is the length in millimetres: 3.0 for 2000 mm gives 1.50 per metre.
    EXPECT_EQ(KatalogAnzeigeText(1, QStringLiteral("Eigengewicht_m"), 3.0, 2000), QStringLiteral("1.50"));
    // In group 2 the weight is not converted by the length. Dividing by 100 mm as for the rails
    // would give 4.20 instead of 0.42.
    EXPECT_EQ(KatalogAnzeigeText(2, QStringLiteral("Eigengewicht_m"), 0.42, 100), QStringLiteral("0.42"));
    EXPECT_EQ(KatalogAnzeigeText(3, QStringLiteral("Eigengewicht"), 0.025), QStringLiteral("0.0250"));
    EXPECT_EQ(KatalogAnzeigeText(3, QStringLiteral("Laenge_L1_mm"), 30), QStringLiteral("30"));
}

TEST(Gruppen, EveryItemHasAFamilyAndEveryLayoutStartsWithDesignationAndNumber)
{
    // The counts add up to 12 + 3 + 5 + 7 + 2 = 29, the size expected of the set below. A set
    // drops duplicates, so a family used twice would leave fewer than 29. An item added to the
    // catalogue changes both numbers.
    const std::vector<int> anzahl{12, 3, 5, 7, 2};
    ASSERT_EQ(KatalogGruppen().size(), anzahl.size());
    QSet<int> familien;
    for (int g = 0; g < int(anzahl.size()); ++g) {
        EXPECT_EQ(int(KatalogGruppen()[std::size_t(g)].eintraege.size()), anzahl[std::size_t(g)]);
        for (int e = 0; e < anzahl[std::size_t(g)]; ++e) {
            EXPECT_GT(KatalogFamilie(g, e), 0);
            familien.insert(KatalogFamilie(g, e));
        }
        // Other code reads the grid's columns 0 and 1 as designation and article number, so these
        // two have to stay in front in each layout.
        EXPECT_STREQ(KatalogSpalten(g)[0].feld, "Bezeichnung");
        EXPECT_STREQ(KatalogSpalten(g)[1].feld, "ArtNr");
    }
    EXPECT_EQ(familien.size(), 29) << "no family twice";
    EXPECT_EQ(KatalogFamilie(0, 1), 13);
    EXPECT_EQ(KatalogFamilie(2, 4), 33);
    // Groups run from 0 to 4 and group 1 has the items 0 to 2, so both calls are one step past the
    // end and must give -1 instead of reading beyond the list.
    EXPECT_EQ(KatalogFamilie(5, 0), -1);
    EXPECT_EQ(KatalogFamilie(1, 3), -1);
    // headers: numbers are texts, the rest stays; bold parts
    const TKatalogSpalte s{"x", 10, "*A* 1|398|[ 378 ]"};
    // Asterisks mark bold and the bar breaks the line. 398 and 378 are looked up as texts, but the
    // 1 after the bold A stays a plain digit.
    EXPECT_EQ(KatalogSpaltenKopf(s), QStringLiteral("<b>A</b> 1<br>398?<br>[ 378? ]"));
}

// --- The shipped catalogue ------------------------------------------------------------

class Shipped : public ::testing::Test {
protected:
    // Here the alias joins the program's own database with a user file in the temporary folder,
    // whose tables are made by CreateUserTables. Each test thus starts with a new user file.
    void SetUp() override
    {
        KvDatabase::DefineAlias(Alias, QStringLiteral(KV_PROGRAM_DIR "/Data/Kolvanti.db"),
                                dir_.filePath(QStringLiteral("KolvantiUser.db")), &KatalogSchema::CreateUserTables);
    }
    void TearDown() override { KvDatabase::RemoveAlias(Alias); }
    QTemporaryDir dir_;
};

TEST_F(Shipped, EveryItemOfTheCatalogueBarHasProductsWithAPictureThatExists)
{
    TDatModKat dm;
    const QString bilder = QStringLiteral(KV_PROGRAM_DIR "/Produkt_Bilder/");
    for (int g = 0; g < KatalogGruppenAnzahl; ++g) {
        for (int e = 0; e < int(KatalogGruppen()[std::size_t(g)].eintraege.size()); ++e) {
            dm.ShowGruppe(g, e);
            // Without this stop an empty family would skip the loop below and pass unchecked.
            ASSERT_FALSE(dm.TableKatProduktmaster->IsEmpty()) << g << "/" << e;
            for (int r = 1; r <= dm.TableKatProduktmaster->RecordCount(); ++r) {
                // Moving the master record is what brings the picture, dimension and text tables
                // to the article, so they have to be read after this call.
                dm.TableKatProduktmaster->SetRecNo(r);
                const QString nr = dm.TableKatProduktmaster->FieldByName(QStringLiteral("ArtNr")).AsString();
                ASSERT_FALSE(dm.TableProduktBild->IsEmpty()) << nr.toStdString();
                ASSERT_FALSE(dm.TableProduktMasse->IsEmpty()) << nr.toStdString();
                const QString datei = dm.TableProduktBild->FieldByName(QStringLiteral("Dateiname")).AsString();
                EXPECT_LE(datei.size(), 30);
                // QImage is null both when the file is missing and when it cannot be decoded, so
                // one check covers both.
                EXPECT_FALSE(QImage(bilder + datei).isNull()) << nr.toStdString() << " " << datei.toStdString();
                EXPECT_FALSE(dm.TableKatProduktText->IsEmpty()) << nr.toStdString() << " has a description";
            }
        }
    }
}

TEST_F(Shipped, EveryPictureRowNamesADrawnPictureAndEveryKindHasOne)
{
    QSqlQuery q(KvDatabase::Connection(Alias));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DISTINCT Dateiname FROM Images")));
    int n = 0;
    while (q.next()) {
        ++n;
        const QString datei = q.value(0).toString();
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KV_PROGRAM_DIR "/Produkt_Bilder/") + datei)) << datei.toStdString();
    }
    // Guards against an empty or nearly empty table, for which the loop above would pass without
    // testing much.
    EXPECT_GT(n, 40);
    // articles of every kind outside the browser have their main picture too
    for (const char* sql : {"SELECT ArtNr FROM Anker", "SELECT CAST(ArtNr AS TEXT) FROM Rohre",
                            "SELECT CAST(ArtNr AS TEXT) FROM Daemmung", "SELECT ArtNr FROM MasterArtNo"}) {
        QSqlQuery a(KvDatabase::Connection(Alias));
        ASSERT_TRUE(a.exec(QString::fromLatin1(sql)));
        while (a.next()) {
            // A query object of its own is needed here: running this statement on a would discard
            // the result the loop is still stepping through.
            QSqlQuery b(KvDatabase::Connection(Alias));
            b.prepare(QStringLiteral("SELECT COUNT(*) FROM Images WHERE Haupt_Bild_Nr = ? AND Bild_Typ = 0"));
            b.addBindValue(a.value(0).toString());
            ASSERT_TRUE(b.exec() && b.next());
            // Exactly one row is required, so a second main picture for an article fails just as a
            // missing one does.
            EXPECT_EQ(b.value(0).toInt(), 1) << sql << " " << a.value(0).toString().toStdString();
        }
    }
}

TEST_F(Shipped, SearchFindsByNameAndNumber)
{
    TDatModKat dm;
    const QVector<TKatalogFund> s = dm.Suche(QStringLiteral("sprinkler"));
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(s[0].gruppe, 0);
    // Item 11 is the last of the twelve in group 0, so the search has to reach the end of the
    // group.
    EXPECT_EQ(s[0].eintrag, 11);
    const QVector<TKatalogFund> n = dm.Suche(QStringLiteral("71443"));
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0], (TKatalogFund{1, 1, QStringLiteral("71443")}));
    // Read as a wildcard, the sign would return the whole catalogue. Taken literally it finds
    // nothing here.
    EXPECT_TRUE(dm.Suche(QStringLiteral("%")).isEmpty());
}

} // namespace
