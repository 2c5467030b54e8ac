/*
 * Runs the language form against a small database and checks what a language change touches: the
 * table names handed to the table users, the help file, the translation file, the message texts
 * and the translation of the other forms. The form is created on first use, so a test first sets
 * up its tables and the stored language index and then calls SetSprache or clicks a button.
 * Results are read from the recorded table names, from the form and from the file on disk. The
 * last test uses the text source alone, without a form.
 */
#include "tests/texts/LanguageFixture.h"

#include "platform/KvError.h"
#include "common/KvHelp.h"
#include "platform/KvIniFile.h"
#include "common/MessageVarnik.h"
#include "common/TranslateIni.h"
#include "fixings/UStrukturHtml.h"

#include <QObject>

#include <memory>
#include <vector>

namespace {

// Keeps each set of table names it is given, so a test can count how often a language was applied
// and look at the latest one.
struct RecordingTableUser : ILanguageTableUser {
    std::vector<TLanguageTables> applied;
    void ApplyLanguageTables(const TLanguageTables& tables) override { applied.push_back(tables); }
};

class SprachauswahlTest : public LanguageFixture {
protected:
    void SetUp() override
    {
        LanguageFixture::SetUp();
        ResetMessageDialogTexts();
    }
    void TearDown() override
    {
        // The form goes first, while its source, the table user and the connection still exist.
        // The base class closes the connection last.
        form_.reset();
        ResetMessageDialogTexts();
        LanguageFixture::TearDown();
    }

    // Creates source and form on the first call, so tables and globals can be prepared before it.
    // After form_.reset() the next call builds a new pair, which the tests use as a restart of the
    // program. The source is replaced only while there is no form, so no form is left with a
    // pointer to an old one.
    TFormLG& Form()
    {
        if (!form_) {
            source_ = std::make_unique<TSqlLanguageTextSource>(connection_);
            form_ = std::make_unique<TFormLG>(source_.get());
            form_->AddTableUser(&users_);
        }
        return *form_;
    }

    // Opens the file anew on each call and so sees what was last written to disk. The default
    // "<missing>" tells an absent key from a stored text.
    QString IniText(int nr) const
    {
        KvIniFile ini(dir_.filePath(TranslateIniFileName), KvTextEncoding::Utf8);
        return ini.ReadString(TranslateIniSection, TranslateIniKey(nr), QStringLiteral("<missing>"));
    }

    std::unique_ptr<TSqlLanguageTextSource> source_;
    // Holds a plain pointer to `source_` and is declared after it, so it is destroyed first.
    std::unique_ptr<TFormLG> form_;
    RecordingTableUser users_;
};

}  // namespace

TEST_F(SprachauswahlTest, FirstSetSpracheAppliesTheStoredLanguageOnce)
{
    AddStandardTables();
    SprachIndex = 1;
    int translations = 0;
    QObject mainForm;
    // The callback counts how often the main form is translated, which tells a full language
    // change from a mere refresh of the tables.
    Form().SetTranslateTarget(TTranslateTarget::MainForm, &mainForm, [&] { ++translations; });

    Form().SetSprache();

    // Nothing is checked at first: the stored language's button is checked,
    // and that runs the apply path exactly once.
    ASSERT_EQ(users_.applied.size(), 1u);
    EXPECT_EQ(users_.applied[0].lg01, QStringLiteral("LG01_GB"));
    EXPECT_EQ(users_.applied[0].text, QStringLiteral("Text_GB"));
    EXPECT_EQ(users_.applied[0].lgArt, QStringLiteral("LGArt_GB"));
    EXPECT_EQ(users_.applied[0].helpFile, ProgrammPfad + QStringLiteral("KOLVANTI_HELP_GB.hlp"));
    EXPECT_EQ(ApplicationHelpFile(), ProgrammPfad + QStringLiteral("KOLVANTI_HELP_GB.hlp"));
    EXPECT_EQ(translations, 1);
    EXPECT_TRUE(Form().ButtonChecked(1));
    EXPECT_EQ(Form().GetText(23), QStringLiteral("Cancel"));
    EXPECT_EQ(IniText(23), QStringLiteral("Cancel"));
    EXPECT_TRUE(MessageDialogTextsLoaded());

    // Once the button is checked, SetSprache sets the tables again and
    // rewrites the file without retranslating the forms.
    Form().SetSprache();
    // The count of applied tables rises to 2 while the translations stay at 1: the button was
    // already checked, so no change of button started the full path.
    EXPECT_EQ(users_.applied.size(), 2u);
    EXPECT_EQ(translations, 1);
}

TEST_F(SprachauswahlTest, GetTextInItsThreeModes)
{
    // Number 13 has a row with an empty text and 14 has no row at all; both have to read as
    // missing.
    AddTable(QStringLiteral("D"), {{12, QStringLiteral("Zwölf")}, {13, QString()}, {1234567890, QStringLiteral("Lang")}});
    Form().SetSprache();

    EXPECT_EQ(Form().GetText(12), QStringLiteral("Zwölf"));
    EXPECT_EQ(Form().GetText(13), QStringLiteral("13?")) << "an empty text reads as missing";
    EXPECT_EQ(Form().GetText(14), QStringLiteral("14?"));

    IsTranslateMasterFix = true;
    Form().SetCheckBoxDBIdent(true);
    EXPECT_EQ(Form().GetText(12), QStringLiteral("12=Zwölf"));
    EXPECT_EQ(Form().GetText(14), QStringLiteral("14?")) << "missing texts carry no prefix";
    // The prefix would be "1234567890=", which is 11 characters; cut to 10 it loses the equals
    // sign.
    EXPECT_EQ(Form().GetText(1234567890), QStringLiteral("1234567890Lang")) << "prefix cut to 10 characters";

    // The identifier box is still checked, but showing the numbers wins over the prefix: 12 reads
    // "?12?" and not "12=Zwölf". Missing texts look the same as present ones in this mode.
    Form().SetCheckBoxTxtNr(true);
    EXPECT_TRUE(Form().ShowTxtNr);
    EXPECT_EQ(Form().GetText(12), QStringLiteral("?12?"));
    EXPECT_EQ(Form().GetText(14), QStringLiteral("?14?"));
    // The translation file receives those values too.
    EXPECT_EQ(IniText(224), QStringLiteral("?224?"));

    // Each change of the box writes the file again, so the value follows the mode without another
    // SetSprache.
    Form().SetCheckBoxTxtNr(false);
    EXPECT_EQ(IniText(224), QStringLiteral("224?")) << "224 is not in this small table";
}

TEST_F(SprachauswahlTest, GetTextWithoutLanguageFormOrOpenTable)
{
    // The free function has to work before any form exists. It gives the number with a question
    // mark, the same form as for a missing text.
    EXPECT_EQ(GetText(711), QStringLiteral("711?"));
    AddStandardTables();
    // Creating the form opens no table yet; that happens when a language is applied.
    Form();
    EXPECT_EQ(GetText(711), QStringLiteral("711?")) << "no table is open before a language is applied";
    Form().SetSprache();
    EXPECT_EQ(GetText(711), TextsOf(QStringLiteral("D")).at(711));
}

TEST_F(SprachauswahlTest, EnableLanguagesFollowsTheTablesAndTranslationMasterMode)
{
    // The third and fourth case have the same six tables and differ only in the master flag: with
    // it all six languages are offered, without it 5, 7 and 9 are held back. The last case has no
    // table at all, and German is still enabled.
    struct Case {
        const char* name;
        std::vector<const char*> tables;
        bool master;
        std::vector<int> enabled;
    } cases[] = {
        {"German only", {"D"}, false, {0}},
        {"with English", {"D", "GB"}, false, {0, 1}},
        {"master-only tables hidden", {"D", "GB", "E", "U", "CZ", "PL"}, false, {0, 1, 8}},
        {"master mode offers them", {"D", "GB", "E", "U", "CZ", "PL"}, true, {0, 1, 5, 7, 8, 9}},
        {"master mode, only present tables", {"D", "E"}, true, {0, 5}},
        {"German is always offered", {}, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery q(db_);
        // Each case starts from an empty database. The form stays the same one throughout, so
        // EnableLanguages also has to switch off buttons that an earlier case enabled.
        for (const QString& t : db_.tables())
            ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE ") + t));
        for (const char* t : c.tables)
            AddTable(QString::fromLatin1(t), {{1, QStringLiteral("x")}});
        IsTranslateMasterFix = c.master;
        Form().EnableLanguages();
        for (int i = 0; i < LanguageCount; ++i) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), i) != c.enabled.end();
            EXPECT_EQ(Form().ButtonEnabled(i), expected) << "language " << i;
        }
    }
}

TEST_F(SprachauswahlTest, TableNamesCompareWithoutCase)
{
    AddTable(QStringLiteral("D"), {{1, QStringLiteral("x")}});
    QSqlQuery q(db_);
    // The mixed case differs from the LG01_GB that the form looks for, and the table must be both
    // offered and read.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Lg01_gb (Nr INTEGER PRIMARY KEY, Text VARCHAR(100))")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Lg01_gb VALUES (1, 'one')")));
    Form().EnableLanguages();
    EXPECT_TRUE(Form().ButtonEnabled(1));
    SprachIndex = 1;
    Form().SetSprache();
    EXPECT_EQ(Form().GetText(1), QStringLiteral("one"));
}

TEST_F(SprachauswahlTest, StoredLanguageWithoutTableFallsBackToGerman)
{
    AddStandardTables();
    SprachIndex = 2;  // French, stored at the last run
    Form().SetSprache();
    ASSERT_EQ(SprachIndex, 2);
    ASSERT_EQ(users_.applied.back().lg01, QStringLiteral("LG01_F"));

    // The French table is gone at the next start.
    form_.reset();
    source_.reset();
    DropTable(QStringLiteral("F"));
    users_.applied.clear();
    Form().SetSprache();
    // The fallback also changes the global index, so 0 and not the unusable 2 is what remains as
    // the current language.
    EXPECT_EQ(SprachIndex, 0);
    EXPECT_FALSE(Form().ButtonEnabled(2));
    EXPECT_TRUE(Form().ButtonChecked(0));
    ASSERT_FALSE(users_.applied.empty());
    EXPECT_EQ(users_.applied.back().lg01, QStringLiteral("LG01_D"));

    // And while the program runs: a checked language whose table vanished.
    SprachIndex = 1;
    Form().SelectCurrentLanguage();
    ASSERT_EQ(SprachIndex, 1);
    DropTable(QStringLiteral("GB"));
    Form().SetSprache();
    EXPECT_EQ(SprachIndex, 0);
    EXPECT_EQ(users_.applied.back().lg01, QStringLiteral("LG01_D"));
    // The translation file has to follow the fallback too, or it would keep the English texts.
    EXPECT_EQ(IniText(23), QStringLiteral("Abbrechen"));
}

TEST_F(SprachauswahlTest, ClickSwitchesAtOnceAndCancelRestores)
{
    AddStandardTables();
    Form().SetSprache();
    int redraws = 0;
    // Counts the requests, so the test can tell that only OK asks for a redraw.
    Form().RequestRedraw = [&](int flags) {
        ++redraws;
        EXPECT_EQ(flags, 2);
    };
    std::vector<bool> results;
    // Collects how the dialog ended: false for Cancel, true for OK.
    QObject::connect(&Form(), &TFormLG::finished, [&](bool ok) { results.push_back(ok); });

    Form().FormShow();
    // AlteSprache keeps the language in use when the form was shown; Cancel goes back to it.
    EXPECT_EQ(Form().AlteSprache, 0);
    users_.applied.clear();

    // The switch does not wait for OK: index, tables, captions and translation file have changed
    // when the call returns.
    Form().SetButtonChecked(1, true);  // the user clicks English
    EXPECT_EQ(SprachIndex, 1);
    EXPECT_EQ(users_.applied.size(), 1u);
    EXPECT_EQ(Form().Texts().cancel, QStringLiteral("Cancel"));
    EXPECT_EQ(IniText(23), QStringLiteral("Cancel"));

    Form().SetButtonChecked(1, true);  // clicking the checked button again changes nothing
    EXPECT_EQ(users_.applied.size(), 1u);

    // Going back is a language change of its own, which writes the file again but asks for no
    // redraw.
    Form().BitBtnCancelClick();
    EXPECT_EQ(SprachIndex, 0);
    EXPECT_TRUE(Form().ButtonChecked(0));
    EXPECT_EQ(Form().Texts().cancel, QStringLiteral("Abbrechen"));
    EXPECT_EQ(IniText(23), QStringLiteral("Abbrechen"));
    EXPECT_EQ(redraws, 0);

    Form().FormShow();
    Form().SetButtonChecked(1, true);
    Form().BitBtnOkClick();
    EXPECT_EQ(SprachIndex, 1);
    // OK takes the new language as the one to return to.
    EXPECT_EQ(Form().AlteSprache, 1);
    EXPECT_EQ(Form().Texts().caption, TextsOf(QStringLiteral("GB")).at(26));
    EXPECT_EQ(redraws, 1) << "OK redraws the drawing with recalculation";
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(SprachauswahlTest, FormShowHidesAndClearsTheMasterCheckBoxes)
{
    AddStandardTables();
    IsTranslateMasterFix = true;
    Form().FormShow();
    EXPECT_TRUE(Form().CheckBoxesVisible());
    Form().SetCheckBoxTxtNr(true);
    ASSERT_TRUE(Form().ShowTxtNr);

    // With the flag off, showing the form again must hide the boxes and also clear the mode left
    // on above. Otherwise texts would still appear as numbers with no visible box to switch that
    // off.
    IsTranslateMasterFix = false;
    Form().FormShow();
    EXPECT_FALSE(Form().CheckBoxesVisible());
    EXPECT_FALSE(Form().CheckBoxTxtNrChecked());
    EXPECT_FALSE(Form().ShowTxtNr);
    EXPECT_EQ(Form().Texts().ok, QStringLiteral("OK"));
    EXPECT_EQ(Form().Texts().caption, QStringLiteral("Sprach- und Länderauswahl"));
}

TEST_F(SprachauswahlTest, TranslateAllRunsTheExistingFormsInOrder)
{
    AddStandardTables();
    std::vector<QString> calls;
    auto mainForm = std::make_unique<QObject>();
    auto drawing = std::make_unique<QObject>();
    auto anchors = std::make_unique<QObject>();
    // The targets are registered in the reverse of the expected order, so the order of the calls
    // cannot come from the registration.
    Form().SetTranslateTarget(TTranslateTarget::Anker, anchors.get(), [&] { calls.push_back("Anker"); });
    Form().SetTranslateTarget(TTranslateTarget::Zeichnung, drawing.get(), [&] { calls.push_back("Zeichnung"); });
    Form().SetTranslateTarget(TTranslateTarget::MainForm, mainForm.get(), [&] { calls.push_back("MainForm"); });
    int bringToFront = 0;
    QObject::connect(&Form(), &TFormLG::bringToFrontRequested, [&] { ++bringToFront; });

    Form().TranslateAll(false);
    EXPECT_EQ(calls, (std::vector<QString>{"MainForm", "Zeichnung", "Anker"}));
    EXPECT_EQ(bringToFront, 0);

    calls.clear();
    // The target stays registered, but its object is destroyed. The form has to notice this and
    // must not run the callback.
    drawing.reset();  // a form that no longer exists is left out
    Form().TranslateAll(true);
    EXPECT_EQ(calls, (std::vector<QString>{"MainForm", "Anker"}));
    // Only the call with true asks for the form to be brought to the front; the earlier one with
    // false left the count at 0.
    EXPECT_EQ(bringToFront, 1);
}

TEST_F(SprachauswahlTest, SetLanguageIndexTakesTheLowByte)
{
    AddStandardTables();
    Form().SetSprache();
    // The low byte of 0x1201 is 0x01, so English is chosen and the high byte 0x12 is ignored.
    Form().SetLanguageIndex(0x1201);
    EXPECT_EQ(SprachIndex, 1);
    EXPECT_EQ(Form().AlteSprache, 1);
    EXPECT_EQ(users_.applied.back().lg01, QStringLiteral("LG01_GB"));
}

TEST_F(SprachauswahlTest, MissingGermanTableIsADatabaseError)
{
    // German is the language to fall back to. With only an English table and the index at 0 there
    // is nothing left to open, so the error reaches the caller.
    AddTable(QStringLiteral("GB"), {{1, QStringLiteral("one")}});
    EXPECT_THROW(Form().SetSprache(), EKolvanti);
}

TEST_F(SprachauswahlTest, TablesOfAnAttachedCatalogueFileAreFound)
{
    // The catalogue may live in a file attached to the connection.
    const QString catalogue = dir_.filePath(QStringLiteral("Katalog.db"));
    {
        // The block ends the handle and its query before the connection is removed, as Qt
        // requires. The query is finished before the close so that it no longer holds the file.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("attach-source"));
        other.setDatabaseName(catalogue);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE LG01_D (Nr INTEGER PRIMARY KEY, Text VARCHAR(100))")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LG01_D VALUES (711, 'Höchstens 25')")));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("attach-source"));
    QSqlQuery attach(db_);
    // Attached on the connection that the text source uses, since an attached file is visible only
    // there. The main database itself has no language table in this test.
    ASSERT_TRUE(attach.exec(QStringLiteral("ATTACH DATABASE '%1' AS katalog").arg(catalogue)));

    Form().SetSprache();
    EXPECT_EQ(Form().GetText(711), QStringLiteral("Höchstens 25"));
    EXPECT_TRUE(Form().ButtonEnabled(0));
    // English is in neither file, so its button stays off.
    EXPECT_FALSE(Form().ButtonEnabled(1));
}

TEST_F(SprachauswahlTest, StatusTextsOfTheStructureUseTheCurrentLanguage)
{
    AddStandardTables();
    SprachIndex = 1;
    Form().SetSprache();
    EXPECT_EQ(StrukturHtml::GetText(550), TextsOf(QStringLiteral("GB")).at(550));
    // The function takes no form as argument and finds the current one by itself, so it must
    // notice when that form is gone.
    form_.reset();
    EXPECT_EQ(StrukturHtml::GetText(550), QStringLiteral("550?")) << "no language form: the missing-text form";
}

TEST_F(SprachauswahlTest, TheTextSourceGivesOnlyTheTextsOfTheTableOpenNow)
{
    AddStandardTables();
    // A source of its own on the fixture's connection, opened and closed by hand to test it apart
    // from the form.
    TSqlLanguageTextSource source(connection_);
    const QString deutsch711 = TextsOf(QStringLiteral("D")).at(711);

    source.Open(QStringLiteral("LG01_D"));
    EXPECT_EQ(source.Text(711), deutsch711);
    source.Close();
    EXPECT_FALSE(source.IsOpen());
    EXPECT_TRUE(source.TableName().isEmpty());
    // A closed source gives no value at all, which differs from a row with an empty text.
    EXPECT_EQ(source.Text(711), std::nullopt) << "a closed table gives no text";

    source.Open(QStringLiteral("LG01_D")); // the same table again
    EXPECT_TRUE(source.IsOpen());
    EXPECT_EQ(source.TableName(), QStringLiteral("LG01_D"));
    EXPECT_EQ(source.Text(711), deutsch711);

    source.Open(QStringLiteral("LG01_F")); // another table: none of the German texts
    EXPECT_EQ(source.Text(26), QStringLiteral("Choix de la langue"));
    // The French table has just the numbers 26 and 22. A German text here would mean that texts
    // read earlier were kept across tables.
    EXPECT_EQ(source.Text(711), std::nullopt);

    // Back to the first table: number 26 must be German again and not the French text read in
    // between.
    source.Close();
    source.Open(QStringLiteral("LG01_D"));
    EXPECT_EQ(source.Text(711), deutsch711);
    EXPECT_EQ(source.Text(26), TextsOf(QStringLiteral("D")).at(26));
}
