// The language tables of the catalogue that the build writes into the program
// folder, read through the language form as the main program reads them.

#include "catalogue/DatenAlias.h"
#include "catalogue/KatalogSchema.h"
#include "platform/KvDatabase.h"
#include "platform/KvError.h"
#include "common/NuvradoTools.h"
#include "catalogue/SprachauswahlDatMod.h"
#include "catalogue/SqlLanguageTextSource.h"
#include "common/TYPEDEFQV.h"
#include "catalogue/UDBModul.h"
#include "tests/texts/UsedTextNumbers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Defines the catalogue alias on the database in the program folder, with the user database in a
// temporary folder. The alias is global, so TearDown removes it; the alias test below requires
// that it is not defined when it starts.
class ShippedLanguageTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitTypeDefQV(dir_.path());  // Translate.ini goes to the temp folder
        SprachIndex = 0;
        IsTranslateMasterFix = false;
        KvDatabase::DefineAlias(QStringLiteral("KolvantiData"), QStringLiteral(KV_PROGRAM_DIR "/Data/Kolvanti.db"),
                                dir_.filePath(QStringLiteral("KolvantiUser.db")), &KatalogSchema::CreateUserTables);
    }
    void TearDown() override
    {
        KvDatabase::RemoveAlias(QStringLiteral("KolvantiData"));
        SprachIndex = 0;
    }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(ShippedLanguageTables, EveryUsedNumberHasATextInBothTables)
{
    QStringList errors;
    // Maps each text number to the place that uses it, which the failure message names. A reported
    // error stops the test, as the list of numbers could then be incomplete.
    const auto used = used_texts::AllUsedTextNumbers(errors);
    ASSERT_TRUE(errors.isEmpty());

    TSqlLanguageTextSource source;
    TFormLG form(&source);
    form.EnableLanguages();
    EXPECT_TRUE(form.ButtonEnabled(0));
    EXPECT_TRUE(form.ButtonEnabled(1));

    for (std::uint8_t language : {std::uint8_t(0), std::uint8_t(1)}) {
        SprachIndex = language;
        form.SetSprache();
        // SetSprache falls back to German when a table is missing. Without this check the loop
        // could read German texts while testing English.
        ASSERT_EQ(SprachIndex, language);
        for (const auto& [nr, where] : used) {
            const std::optional<QString> text = source.Text(nr);
            // A text of nothing but blanks counts as missing, just like a number without a row.
            EXPECT_TRUE(text && !text->trimmed().isEmpty())
                << "text " << nr << " (used in " << where.toStdString() << ") missing in "
                << source.TableName().toStdString();
        }
    }
}

TEST_F(ShippedLanguageTables, TheDataModuleFollowsTheLanguage)
{
    TSqlLanguageTextSource source;
    TFormLG form(&source);
    TDatMod dataModule;
    // The global points to a local object, so it has to be null again before the test returns.
    DatMod = &dataModule;  // as the main window sets it
    TDatModSprache tables;
    form.AddTableUser(&tables);

    // The language is changed in two ways: here the index is set first and then applied, further
    // down SetLanguageIndex does both. Either way the form tells `tables`, and the data module
    // gives the new names.
    SprachIndex = 1;
    form.SetSprache();
    EXPECT_EQ(dataModule.TextTableName(), QStringLiteral("Text_GB"));
    EXPECT_EQ(dataModule.LgArtTableName(), QStringLiteral("LGArt_GB"));
    EXPECT_EQ(form.GetText(23), QStringLiteral("Cancel"));

    form.SetLanguageIndex(0);
    EXPECT_EQ(dataModule.LgArtTableName(), QStringLiteral("LGArt_D"));
    EXPECT_EQ(form.GetText(23), QStringLiteral("Abbrechen"));
    DatMod = nullptr;
}

// A plain TEST without the fixture, because the fixture would already have defined the alias.
TEST(ShippedLanguageTablesAlias, TheCatalogueAliasIsDefinedOnTheCatalogueFolderWhenMissing)
{
    // The language form is created before the data modules define the alias.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_PROGRAM_DIR "/Data/Kolvanti.db"), dir.filePath(QStringLiteral("Data/Kolvanti.db"))));
    InitTypeDefQV(dir.path());
    const QString oldDatenPfad = DatenPfad;
    // The alias is to be defined from this global folder, so it points to the copied catalogue and
    // gets its old value back at the end.
    DatenPfad = dir.filePath(QStringLiteral("Data")) + QLatin1Char('/');
    ASSERT_FALSE(KvDatabase::HasAlias(QStringLiteral("KolvantiData")));
    {
        // The inner block ends the form and its source before the alias they use is removed.
        TSqlLanguageTextSource source;
        TFormLG form(&source);
        SprachIndex = 0;
        form.SetSprache();
        EXPECT_EQ(form.GetText(23), QStringLiteral("Abbrechen"));
        EXPECT_TRUE(KvDatabase::HasAlias(QStringLiteral("KolvantiData")));
    }
    KvDatabase::RemoveAlias(QStringLiteral("KolvantiData"));
    DatenPfad = oldDatenPfad;
}

TEST_F(ShippedLanguageTables, AnEmptyTableNameIsNoTableAndAReadTableOpensAgain)
{
    TSqlLanguageTextSource source;
    // A failed Open leaves no table open, so reading a text afterwards gives nothing instead of
    // throwing.
    EXPECT_THROW(source.Open(QString()), EKolvanti);
    EXPECT_FALSE(source.Text(23));

    source.Open(QStringLiteral("LG01_GB"));
    source.Close();
    EXPECT_FALSE(source.Text(23));
    // The failed Open between two uses of the same table must not spoil the later one: LG01_GB has
    // been opened and closed before and has to give its texts again.
    EXPECT_THROW(source.Open(QString()), EKolvanti);
    source.Open(QStringLiteral("LG01_GB"));
    EXPECT_EQ(source.Text(23), QStringLiteral("Cancel"));
}
