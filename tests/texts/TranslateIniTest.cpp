/*
 * Checks the list of text numbers for Translate.ini and the writer that puts their texts into the
 * [Strings] section as "id<number>=<text>". Most tests write into a temporary folder of their own
 * through a lookup function that maps a number to its text, then read the result back as raw
 * lines, as bytes or through KvIniFile. Together they fix the order of a new file, what a rewrite
 * must keep, and that unchanged texts cause no write. The last test reads the file in the program
 * folder instead and therefore depends on the build having written it.
 */
#include "platform/KvIniFile.h"
#include "common/TYPEDEFQV.h"
#include "common/TranslateIni.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

#include <sys/stat.h>

namespace {

// Lookup for the writer in which each text carries its own number, so a text stored under the
// wrong key shows up: id224 must hold "Text 224".
QString Text(int nr)
{
    return QStringLiteral("Text %1").arg(nr);
}

// Splits at \r\n as well as \n, so the callers don't depend on the line end used. Empty lines at
// the end are dropped, since the final line break would otherwise count as one more line; empty
// lines further up stay.
QStringList FileLines(const QString& fileName)
{
    QFile f(fileName);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

TEST(TranslateIni, TheNumbersAreTheFixedSelection)
{
    const std::vector<int>& numbers = TranslateIniNumbers();
    ASSERT_EQ(numbers.size(), 203u);
    // A set holds each value once, so an equal size proves that the list has no duplicates.
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 203u) << "no number twice";
    // New-file order: 219-224, 231-243, 211, 244-246, 23, 247, 248, 20, 249-315,
    // 464-473, 476, 360, 477-481, 78, 482-487, 604-636, 938, 939, 1096, 1550-1562, 1650-1657, 1600-1621,
    // 453 (the help window's Contents button), 1685-1687, 1777 (the date format of the page header),
    // 1220 (the go-to-page dialog's range message).
    const std::vector<int> head(numbers.begin(), numbers.begin() + 27);
    EXPECT_EQ(head, (std::vector<int>{219, 220, 221, 222, 223, 224, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240,
                                      241, 242, 243, 211, 244, 245, 246, 23, 247, 248, 20}));
    // Gives the index of a number in the list, or the list's size if the number is not there. The
    // checks below use it to pin where one block of numbers follows another.
    const auto at = [&](int nr) { return std::find(numbers.begin(), numbers.end(), nr) - numbers.begin(); };
    EXPECT_EQ(at(249), 27);
    // 249 to 315 are 67 numbers, so with 249 at index 27 the last one must sit at 27 + 66 = 93.
    EXPECT_EQ(at(315), 93);
    EXPECT_LT(at(473), at(476));
    EXPECT_EQ(at(360), at(476) + 1);
    EXPECT_EQ(at(477), at(360) + 1);
    EXPECT_EQ(at(78), at(481) + 1);
    EXPECT_EQ(at(482), at(78) + 1);
    EXPECT_EQ(at(604), at(487) + 1);
    EXPECT_EQ(at(938), at(636) + 1);
    EXPECT_EQ(at(1096), at(939) + 1);
    EXPECT_EQ(at(1550), at(1096) + 1);
    EXPECT_EQ(at(1650), at(1562) + 1);
    // The order is not ascending: 1600-1621 come after 1650-1657. Sorting the list would break
    // this.
    EXPECT_EQ(at(1600), at(1657) + 1);
    EXPECT_EQ(at(453), at(1621) + 1);
    EXPECT_EQ(at(1685), at(453) + 1);
    EXPECT_EQ(at(1777), at(1687) + 1);
    EXPECT_EQ(at(1220), at(1777) + 1);
    EXPECT_EQ(numbers.back(), 1220);
}

TEST(TranslateIni, ANewFileHoldsTheKeysInTheStatedOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(TranslateIniFileName);
    WriteTranslateIniFile(file, Text);

    const QStringList lines = FileLines(file);
    // One line for the section header and 203 for the keys.
    ASSERT_EQ(lines.size(), 204);
    EXPECT_EQ(lines[0], QStringLiteral("[Strings]"));
    for (std::size_t i = 0; i < TranslateIniNumbers().size(); ++i) {
        const int nr = TranslateIniNumbers()[i];
        // A single arg() call replaces both places of %1, so 219 gives "id219=Text 219".
        EXPECT_EQ(lines[int(i) + 1], QStringLiteral("id%1=Text %1").arg(nr));
    }
}

TEST(TranslateIni, ARewriteKeepsOtherSectionsAndKeys)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(TranslateIniFileName);
    {
        // The inner block closes the file, and so flushes it to disk, before the writer opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; kept comment\r\n[Other]\r\nkey=value\r\n[Strings]\r\nid224=alt\r\nid9999=eigener Text\r\n");
    }
    // Text 23 holds a \r\n and a \n; each must end up as a single blank, since a line break would
    // end the value in the INI file.
    WriteTranslateIniFile(file, [](int nr) { return nr == 23 ? QStringLiteral("Zeile 1\r\nZeile 2\nZeile 3") : Text(nr); });

    KvIniFile ini(file, KvTextEncoding::Utf8);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("key"), QString()), QStringLiteral("value"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Strings"), QStringLiteral("id9999"), QString()), QStringLiteral("eigener Text"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Strings"), QStringLiteral("id224"), QString()), QStringLiteral("Text 224"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Strings"), QStringLiteral("id23"), QString()), QStringLiteral("Zeile 1 Zeile 2 Zeile 3"))
        << "line breaks become blanks";
    // The 203 numbers and the foreign id9999. The old id224 is replaced and adds nothing to the
    // count.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Strings")).size(), 204);
    const QStringList lines = FileLines(file);
    EXPECT_EQ(lines.first(), QStringLiteral("; kept comment"));
    EXPECT_EQ(lines.filter(QStringLiteral("id224=")).size(), 1) << "a key written again holds its text once";

    // A second pass leaves the file as it is.
    WriteTranslateIniFile(file, [](int nr) { return nr == 23 ? QStringLiteral("Zeile 1 Zeile 2 Zeile 3") : Text(nr); });
    EXPECT_EQ(FileLines(file), lines);
}

// A file that already holds the texts is not written again (each write
// replaces the file: a new inode); other texts are written.
TEST(TranslateIni, AFileThatHoldsTheTextsIsLeftAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(TranslateIniFileName);
    const auto inode = [&] {
        // Set to zero so that a failed stat() returns a defined value besides the reported
        // failure.
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        return st.st_ino;
    };
    WriteTranslateIniFile(file, Text);
    const auto vorher = inode();
    WriteTranslateIniFile(file, Text);
    EXPECT_EQ(inode(), vorher);

    // One differing text among the 203 is enough to have the file written again.
    WriteTranslateIniFile(file, [](int nr) { return nr == 224 ? QStringLiteral("anders") : Text(nr); });
    EXPECT_NE(inode(), vorher);
    EXPECT_TRUE(FileLines(file).contains(QStringLiteral("id224=anders")));
}

TEST(TranslateIni, TextsAreUtf8)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(TranslateIniFileName);
    WriteTranslateIniFile(file, [](int) { return QStringLiteral("Größe ü ß €"); });
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is split after \x9F because a hex escape takes in all hex digits that follow,
    // and the "e" would become part of it.
    EXPECT_TRUE(f.readAll().contains("id20=Gr\xC3\xB6\xC3\x9F" "e \xC3\xBC \xC3\x9F \xE2\x82\xAC"));
}

TEST(TranslateIni, TheBuildWritesTheProgramFolderFile)
{
    // Written by the build from data/texts/LG01_D.txt (a program run may have
    // switched its language since, so only its completeness is checked).
    KvIniFile ini(QStringLiteral(KV_PROGRAM_DIR "/Translate.ini"), KvTextEncoding::Utf8);
    // This is only a lower bound; the loop below is what asks for each number of the list.
    EXPECT_GE(ini.ReadSection(QStringLiteral("Strings")).size(), 162);
    for (int nr : TranslateIniNumbers()) {
        const QString text = ini.ReadString(QStringLiteral("Strings"), TranslateIniKey(nr), QString());
        // An absent key yields the empty default, and a text starting with "?i" is the placeholder
        // for a missing text; neither may be in the file.
        EXPECT_FALSE(text.isEmpty() || text.startsWith(QStringLiteral("?i"))) << nr;
    }
}
