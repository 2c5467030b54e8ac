// Every text number that the code asks for must have a text in every
// language file, so that no "123?" or "?i123" ever reaches a user.

#include "common/LanguageTextFile.h"
#include "tests/texts/UsedTextNumbers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

using namespace used_texts;

TEST(TextCatalogue, LanguageFilesAreWellFormed)
{
    // Parse errors are joined into the failure message, so one run shows the faults of both
    // language files.
    for (const QString& name : LanguageFiles) {
        const LanguageTextFile file = ReadLanguageTextFile(TextsDir + QLatin1Char('/') + name);
        EXPECT_TRUE(file.ok()) << name.toStdString() << ":\n" << file.errors.join('\n').toStdString();
        // A file cut short after a well-formed line could still parse without errors; the lower
        // bound of 500 texts catches that.
        EXPECT_GT(file.texts.size(), 500u) << name.toStdString();
    }
}

TEST(TextCatalogue, EveryLanguageHasTheSameNumbers)
{
    const auto german = ReadLanguageTextFile(TextsDir + QStringLiteral("/LG01_D.txt")).texts;
    for (const QString& name : LanguageFiles) {
        const auto other = ReadLanguageTextFile(TextsDir + QLatin1Char('/') + name).texts;
        // The two loops compare in both directions: this one finds numbers that the other language
        // lacks, the next one finds numbers that only the other language has.
        for (const auto& [nr, text] : german)
            EXPECT_TRUE(other.count(nr)) << "text " << nr << " missing in " << name.toStdString();
        for (const auto& [nr, text] : other)
            EXPECT_TRUE(german.count(nr)) << "text " << nr << " of " << name.toStdString() << " has no German text";
    }
}

TEST(TextCatalogue, EveryNumberTheCodeUsesHasATextInEveryLanguage)
{
    QStringList listErrors;
    const std::map<int, QString> used = AllUsedTextNumbers(listErrors);
    // An unreadable entry of the maintained list is reported but does not stop the test, so the
    // numbers that could be read are still checked.
    EXPECT_TRUE(listErrors.isEmpty()) << listErrors.join('\n').toStdString();
    // With an empty map the loops below would check nothing and pass, hence the hard stop here.
    ASSERT_FALSE(used.empty());

    for (const QString& name : LanguageFiles) {
        const auto texts = ReadLanguageTextFile(TextsDir + QLatin1Char('/') + name).texts;
        for (const auto& [nr, where] : used) {
            const auto it = texts.find(nr);
            // A text of blanks alone counts as missing. The end() check has to come first, because
            // the iterator may not be dereferenced otherwise.
            EXPECT_TRUE(it != texts.end() && !it->second.trimmed().isEmpty())
                << "text " << nr << " (used in " << where.toStdString() << ") has no text in "
                << name.toStdString();
        }
    }
}

TEST(LanguageTextFileFormat, ReadsTextsAsWritten)
{
    // The input mixes line ends on purpose: the \r before \n is dropped, the blank at the end of
    // text 313 stays, and the last line counts even without a line break.
    const auto file = ParseLanguageTextFile(
        "# comment\n"
        "\n"
        "711\tAuf einem Tr\xC3\xA4ger\r\n"
        "313\tjoined without separator \n"
        "20\tHilfe");
    ASSERT_TRUE(file.ok()) << file.errors.join('\n').toStdString();
    ASSERT_EQ(file.texts.size(), 3u);
    EXPECT_EQ(file.texts.at(711), QStringLiteral("Auf einem Träger"));
    EXPECT_EQ(file.texts.at(313), QStringLiteral("joined without separator "));
    EXPECT_EQ(file.texts.at(20), QStringLiteral("Hilfe"));
}

TEST(LanguageTextFileFormat, RefusesMalformedLines)
{
    const struct {
        const char* content;
        const char* why;
    } cases[] = {
        {"12 Text ohne Tab\n", "no tab"},
        {"x12\tText\n", "not a number"},
        {"-3\tText\n", "negative number"},
        {"\tText\n", "no number"},
        {"12\t\n", "empty text"},
        {"12\tA\tB\n", "tab inside the text"},
        {"12\tA\n12\tB\n", "number given twice"},
        {"12\t\xC3\x28\n", "invalid UTF-8"},
    };
    // Each case must give exactly one error, also the one with two lines: there the first "12" is
    // fine and the second is the duplicate.
    for (const auto& c : cases) {
        const auto file = ParseLanguageTextFile(c.content);
        EXPECT_EQ(file.errors.size(), 1) << c.why;
    }
    // The limit applies to the text alone, without the number and the tab: MaxLanguageTextLength
    // characters pass, one more is refused.
    const QByteArray tooLong = "5\t" + QByteArray(MaxLanguageTextLength + 1, 'a');
    EXPECT_FALSE(ParseLanguageTextFile(tooLong).ok());
    const QByteArray longest = "5\t" + QByteArray(MaxLanguageTextLength, 'a');
    EXPECT_TRUE(ParseLanguageTextFile(longest).ok());
}

TEST(LanguageTextFileFormat, MissingFileIsAnError)
{
    EXPECT_FALSE(ReadLanguageTextFile(QStringLiteral("/nonexistent/LG01_X.txt")).ok());
}
