// Every text number that the code asks for must have a text in every
// language file, so that no "123?" or "?i123" ever reaches a user.

#include "LanguageTextFile.h"
#include "TranslateIni.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace {

const QString TextsDir = QStringLiteral(KV_SOURCE_DIR "/data/texts");
const QStringList LanguageFiles = {QStringLiteral("LG01_D.txt"), QStringLiteral("LG01_GB.txt")};

// Text numbers named by a literal in a lookup call anywhere in our sources,
// with the first place that names each.
std::map<int, QString> NumbersUsedInCode()
{
    static const QRegularExpression call(
        QStringLiteral(R"(\b(?:GetText|TranslatedText|GetTextNr|TextNr)\s*\(\s*(\d+)\s*\))"));
    std::map<int, QString> found;
    const QDir root(QStringLiteral(KV_SOURCE_DIR));
    for (const char* area : {"common", "platform", "calc", "frame", "fixings", "catalogue", "results",
                                "preview", "updater", "info", "tools"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(area)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            auto matches = call.globalMatch(source);
            while (matches.hasNext()) {
                const int nr = matches.next().captured(1).toInt();
                found.emplace(nr, root.relativeFilePath(path));
            }
        }
    }
    return found;
}

// Numbers of the maintained list (single numbers and "first-last" ranges).
std::set<int> NumbersOfMaintainedList(QStringList& errors)
{
    std::set<int> numbers;
    QFile file(TextsDir + QStringLiteral("/numbers_used.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        errors << file.errorString();
        return numbers;
    }
    static const QRegularExpression entry(QStringLiteral(R"(^\s*(\d+)\s*(?:-\s*(\d+))?\s*$)"));
    int lineNo = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++lineNo;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto m = entry.match(line);
        if (!m.hasMatch()) {
            errors << QStringLiteral("numbers_used.txt line %1: \"%2\"").arg(lineNo).arg(line);
            continue;
        }
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        for (int n = first; n <= last; ++n)
            numbers.insert(n);
    }
    return numbers;
}

}  // namespace

TEST(TextCatalogue, LanguageFilesAreWellFormed)
{
    for (const QString& name : LanguageFiles) {
        const LanguageTextFile file = ReadLanguageTextFile(TextsDir + QLatin1Char('/') + name);
        EXPECT_TRUE(file.ok()) << name.toStdString() << ":\n" << file.errors.join('\n').toStdString();
        EXPECT_GT(file.texts.size(), 500u) << name.toStdString();
    }
}

TEST(TextCatalogue, EveryLanguageHasTheSameNumbers)
{
    const auto german = ReadLanguageTextFile(TextsDir + QStringLiteral("/LG01_D.txt")).texts;
    for (const QString& name : LanguageFiles) {
        const auto other = ReadLanguageTextFile(TextsDir + QLatin1Char('/') + name).texts;
        for (const auto& [nr, text] : german)
            EXPECT_TRUE(other.count(nr)) << "text " << nr << " missing in " << name.toStdString();
        for (const auto& [nr, text] : other)
            EXPECT_TRUE(german.count(nr)) << "text " << nr << " of " << name.toStdString() << " has no German text";
    }
}

TEST(TextCatalogue, EveryNumberTheCodeUsesHasATextInEveryLanguage)
{
    QStringList listErrors;
    std::map<int, QString> used = NumbersUsedInCode();
    for (int nr : NumbersOfMaintainedList(listErrors))
        used.emplace(nr, QStringLiteral("data/texts/numbers_used.txt"));
    for (int nr : TranslateIniNumbers())
        used.emplace(nr, QStringLiteral("Translate.ini"));
    EXPECT_TRUE(listErrors.isEmpty()) << listErrors.join('\n').toStdString();
    ASSERT_FALSE(used.empty());

    for (const QString& name : LanguageFiles) {
        const auto texts = ReadLanguageTextFile(TextsDir + QLatin1Char('/') + name).texts;
        for (const auto& [nr, where] : used) {
            const auto it = texts.find(nr);
            EXPECT_TRUE(it != texts.end() && !it->second.trimmed().isEmpty())
                << "text " << nr << " (used in " << where.toStdString() << ") has no text in "
                << name.toStdString();
        }
    }
}

TEST(LanguageTextFileFormat, ReadsTextsAsWritten)
{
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
    for (const auto& c : cases) {
        const auto file = ParseLanguageTextFile(c.content);
        EXPECT_EQ(file.errors.size(), 1) << c.why;
    }
    const QByteArray tooLong = "5\t" + QByteArray(MaxLanguageTextLength + 1, 'a');
    EXPECT_FALSE(ParseLanguageTextFile(tooLong).ok());
    const QByteArray longest = "5\t" + QByteArray(MaxLanguageTextLength, 'a');
    EXPECT_TRUE(ParseLanguageTextFile(longest).ok());
}

TEST(LanguageTextFileFormat, MissingFileIsAnError)
{
    EXPECT_FALSE(ReadLanguageTextFile(QStringLiteral("/nonexistent/LG01_X.txt")).ok());
}
