/*
 * Runs InitDataAlias on real folders in a temporary directory, while the stored path, the messages
 * and the folder choice come from a fake. A test fills the fake's fields, passes its hooks to
 * InitDataAlias and then reads from the same fields what was shown, asked and stored. Opening a
 * catalogue is not faked: that hook calls CatalogueTableReadable, so a folder counts only when a
 * database with the check table lies in it. The fixture prepares paths but no catalogue, so a test
 * that needs one has to call MakeCatalogue before InitDataAlias.
 */
#include "catalogue/DatenAlias.h"
#include "catalogue/KatalogSchema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <vector>

namespace {

// A folder holding a minimal catalogue with the check table.
void MakeCatalogue(const QString& folder)
{
    // Call it once per folder: on a second call the table already exists and CREATE TABLE fails. A
    // failed ASSERT leaves only this helper, and the test itself runs on.
    QDir().mkpath(folder);
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(KatalogSchema::CatalogueFileName)));
    ASSERT_EQ(sqlite3_open(file.constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Familie (Nr INTEGER PRIMARY KEY, Name TEXT);"
                               "INSERT INTO Familie VALUES (1, 'Schiene');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// The hooks capture `this` and work on these fields, so the object must outlive the hooks it hands
// out and stay where it is.
struct FakeSurroundings {
    std::map<QString, QString> store;
    // An empty answer stands for a cancelled folder dialog.
    QString chooseAnswer;
    std::vector<QString> messages;
    std::vector<QString> chooserStarts;
    std::vector<QString> fatal;
    bool storeBroken = false;
    int passwords = 0;

    TAliasHooks Hooks()
    {
        TAliasHooks h;
        h.HandPassword = [this] { ++passwords; };
        // Three outcomes can be played: a store that throws, an alias that does not exist, and a
        // stored path. Writing is not affected by `storeBroken`.
        h.ReadAliasPath = [this](const QString& alias) -> std::optional<QString> {
            if (storeBroken)
                throw std::runtime_error("store");
            auto it = store.find(alias);
            if (it == store.end())
                return std::nullopt;
            return it->second;
        };
        h.WriteAliasPath = [this](const QString& alias, const QString& folder) { store[alias] = folder; };
        h.OpenCatalogue = [](const QString& folder) { return CatalogueTableReadable(folder); };
        // Returns the text number in angle brackets, 219 as "<219>", so the expected messages show
        // which texts are used and in which order, whatever the language.
        h.Text = [](int nr) { return QStringLiteral("<%1>").arg(nr); };
        h.ShowMessage = [this](const QString& m) { messages.push_back(m); };
        h.ChooseFolder = [this](const QString& start) {
            chooserStarts.push_back(start);
            return chooseAnswer;
        };
        h.ShowFatal = [this](const QString& m) { fatal.push_back(m); };
        return h;
    }
};

} // namespace

class DataAlias : public ::testing::Test {
protected:
    void SetUp() override
    {
        // `program` and `expected` both end with a separator, which the comparisons rely on. Only
        // the program folder is created; its Data folder is missing until a test makes a catalogue
        // there.
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + QStringLiteral("/prog/");
        expected = program + QStringLiteral("Data/");
        QDir().mkpath(program);
    }
    QTemporaryDir dir;
    QString program;
    QString expected;
    FakeSurroundings env;
};

// With an empty store the alias is not found, so the Data folder under the program is used and
// also written to the store.
TEST_F(DataAlias, FirstStartCreatesTheAliasOnTheProgramFolder)
{
    MakeCatalogue(expected);
    const auto result = InitDataAlias(program, env.Hooks());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, expected);
    EXPECT_EQ(env.store[QStringLiteral("KolvantiData")], expected);
    EXPECT_TRUE(env.messages.empty());
    EXPECT_TRUE(env.fatal.empty());
    EXPECT_EQ(env.passwords, 1);
}

// The path is stored without a trailing separator and must come back with one, without a message.
TEST_F(DataAlias, StoredFolderElsewhereIsUsedSilently)
{
    const QString moved = dir.path() + QStringLiteral("/shared/catalogue");
    MakeCatalogue(moved);
    env.store[QStringLiteral("KolvantiData")] = moved;
    const auto result = InitDataAlias(program, env.Hooks());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, moved + QStringLiteral("/"));
    EXPECT_TRUE(env.messages.empty());
}

// The stored folder exists but holds no catalogue. The user is told, the folder dialog starts at
// the expected folder, and the choice is both returned and stored.
TEST_F(DataAlias, EmptyFolderLeadsThroughRelocation)
{
    MakeCatalogue(expected);
    const QString empty = dir.path() + QStringLiteral("/empty/");
    QDir().mkpath(empty);
    env.store[QStringLiteral("KolvantiData")] = empty;
    env.chooseAnswer = expected;

    const auto result = InitDataAlias(program, env.Hooks());

    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0], QStringLiteral("<219>\n<221> ") + empty + QStringLiteral("\n<222> ") + expected
                                   + QStringLiteral(" zeigen.\n<223>"));
    ASSERT_EQ(env.chooserStarts.size(), 1u);
    EXPECT_EQ(env.chooserStarts[0], expected);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, expected);
    // kept for later starts
    EXPECT_EQ(env.store[QStringLiteral("KolvantiData")], expected);
    EXPECT_TRUE(env.fatal.empty());
    EXPECT_EQ(env.passwords, 2); // again for the moved alias
}

// Here the stored folder does not exist at all. The choice comes without a separator, and both the
// stored and the returned path must have it.
TEST_F(DataAlias, ChosenFolderGetsATrailingSeparator)
{
    const QString other = dir.path() + QStringLiteral("/other");
    MakeCatalogue(other);
    env.store[QStringLiteral("KolvantiData")] = dir.path() + QStringLiteral("/gone/");
    env.chooseAnswer = other;
    const auto result = InitDataAlias(program, env.Hooks());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(env.store[QStringLiteral("KolvantiData")], other + QStringLiteral("/"));
    EXPECT_EQ(*result, other + QStringLiteral("/"));
}

TEST_F(DataAlias, CancelledFolderDialogEndsTheProgram)
{
    const QString empty = dir.path() + QStringLiteral("/empty/");
    QDir().mkpath(empty);
    env.store[QStringLiteral("KolvantiData")] = empty;
    env.chooseAnswer.clear();

    EXPECT_FALSE(InitDataAlias(program, env.Hooks()).has_value());
    EXPECT_EQ(env.messages.size(), 1u);
    ASSERT_EQ(env.fatal.size(), 1u);
    EXPECT_EQ(env.fatal[0], QStringLiteral("<219>\n<220>"));
    EXPECT_EQ(env.store[QStringLiteral("KolvantiData")], empty); // unchanged
}

// The fake chooser gives the same answer each time, so asking again until a folder fits would
// never end here. One choice without a catalogue leads straight to the fatal message.
TEST_F(DataAlias, ChosenFolderWithoutCatalogueEndsTheProgram)
{
    const QString empty = dir.path() + QStringLiteral("/empty/");
    const QString alsoEmpty = dir.path() + QStringLiteral("/alsoempty/");
    QDir().mkpath(empty);
    QDir().mkpath(alsoEmpty);
    env.store[QStringLiteral("KolvantiData")] = empty;
    env.chooseAnswer = alsoEmpty;
    EXPECT_FALSE(InitDataAlias(program, env.Hooks()).has_value());
    EXPECT_EQ(env.fatal.size(), 1u);
}

TEST_F(DataAlias, MissingCatalogueInTheProgramFolderOffersNoRelocation)
{
    // the alias already names the expected folder: nothing to relocate
    EXPECT_FALSE(InitDataAlias(program, env.Hooks()).has_value());
    EXPECT_TRUE(env.messages.empty());
    EXPECT_TRUE(env.chooserStarts.empty());
    EXPECT_EQ(env.fatal.size(), 1u);
}

// An exception from the store must not leave InitDataAlias; it goes on with the expected folder.
TEST_F(DataAlias, UnreadableStoreFallsBackToTheExpectedFolder)
{
    MakeCatalogue(expected);
    env.storeBroken = true;
    const auto result = InitDataAlias(program, env.Hooks());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, expected);
}

// Tries three folders that must be refused: one without the file, one whose database has only
// another table, and one whose file is plain text.
TEST(CatalogueCheck, NeedsTheCheckTable)
{
    QTemporaryDir dir;
    EXPECT_FALSE(CatalogueTableReadable(dir.path()));
    // a database without the table
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(QDir(dir.path()).filePath(QString::fromLatin1(KatalogSchema::CatalogueFileName)));
    ASSERT_EQ(sqlite3_open(file.constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE Anderes (x INTEGER);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(CatalogueTableReadable(dir.path()));
    // a file that is no database
    QTemporaryDir junkDir;
    QFile junk(QDir(junkDir.path()).filePath(QString::fromLatin1(KatalogSchema::CatalogueFileName)));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // SQLite does not read a file's content when opening it, so plain text shows up only once a
    // statement runs. A check that merely opened the file would accept this one.
    junk.write("not a database at all, just text");
    junk.close();
    EXPECT_FALSE(CatalogueTableReadable(junkDir.path()));
}
