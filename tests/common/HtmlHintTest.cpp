// The program's small hint HTML as Qt rich text: pictures of the image list,
// column positions, the symbol font's tick and cross, colours.
#include "common/HtmlHint.h"
#include "common/MenuBilder.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Converts small hint texts to Qt rich text and compares either the markup itself or, through
// Text, what a reader would see. Ordner is a made-up picture folder: those cases check the file
// names written into the markup and load nothing. The last case writes the menu pictures to a
// temporary folder and loads them again through the file naming of the hints.
const QString Ordner = QStringLiteral("/prog/image1/");

// The visible text: tags dropped, cells and lines as blanks, entities read.
QString Text(const QString& html)
{
    // Tags go before entities are read, so an escaped bracket is not mistaken for a tag. The
    // ampersand is read last; otherwise &amp;lt; would turn into a bracket instead of the text
    // &lt;.
    QString t = html;
    t.replace(QRegularExpression(QStringLiteral("</td>|<br>|<hr>")), QStringLiteral(" "));
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t.trimmed();
}

} // namespace

TEST(HtmlHint, PicturesOfTheImageListBecomeFilesOfTheProgramFolder)
{
    const QString r = HtmlHintToRichText(QStringLiteral("<IMG src=\"idx:157\"> ok"), Ordner);
    EXPECT_TRUE(r.contains(QStringLiteral("src=\"file:///prog/image1/idx_157.png\""))) << r.toStdString();
    EXPECT_FALSE(r.contains(QStringLiteral("idx:")));
}

TEST(HtmlHint, ColumnsStandAtTheirPositions)
{
    // Two lines with columns at 150: the cells before them are 150 wide.
    const QString r = HtmlHintToRichText(
        QStringLiteral("Last:<IND x=\"150\"><B>12 N</B><BR>Zul.:<IND x=\"150\"><b>20 N</b>"), Ordner);
    // Each of the two lines needs its own cell of width 150, hence the count of 2.
    EXPECT_EQ(r.count(QStringLiteral("<td width=\"150\">")), 2) << r.toStdString();
    EXPECT_EQ(Text(r).simplified(), QStringLiteral("Last: 12 N Zul.: 20 N"));
    // Three columns: widths are the distances between the positions.
    const QString d = HtmlHintToRichText(QStringLiteral("a<IND x=\"70\">b<IND x=\"200\">c"), Ordner);
    // A cell is as wide as the distance to the next position: 70 - 0 = 70, then 200 - 70 = 130.
    // The last has no position after it and gets no width.
    EXPECT_TRUE(d.contains(QStringLiteral("<td width=\"70\">a</td><td width=\"130\">b</td><td>c</td>")))
        << d.toStdString();
}

TEST(HtmlHint, ABoldRunAcrossAColumnStaysBoldInEachCell)
{
    const QString r = HtmlHintToRichText(QStringLiteral("<B>A<IND x=\"50\">B</B>"), Ordner);
    // A tag cannot span table cells, so the bold run is closed at the end of the first cell and
    // opened again in the second.
    EXPECT_TRUE(r.contains(QStringLiteral("<td width=\"50\"><B>A</b></td><td><B>B</b></td>"))) << r.toStdString();
}

TEST(HtmlHint, TheSymbolFontsTickAndCrossAreSigns)
{
    // In this font the letter ü is drawn as a tick and û as a cross. They must become the Unicode
    // signs 2714 and 2718, so the hint no longer depends on the font.
    const QString ja = HtmlHintToRichText(
        QStringLiteral("<FONT color=\"#008000\"><FONT size=\"10\" face=\"Wingdings\" >\u00FC</FONT></FONT>"), Ordner);
    const QString nein = HtmlHintToRichText(
        QStringLiteral("<FONT color=\"#FF0000\"><FONT size=\"10\" face=\"Wingdings\" >\u00FB</FONT></FONT>"), Ordner);
    EXPECT_EQ(Text(ja), QString(QChar(0x2714)));
    EXPECT_EQ(Text(nein), QString(QChar(0x2718)));
    EXPECT_TRUE(ja.contains(QStringLiteral("color=\"#008000\"")));
    EXPECT_FALSE(ja.contains(QStringLiteral("Wingdings")));
    // outside the symbol font the same letter stays a letter
    EXPECT_EQ(Text(HtmlHintToRichText(QStringLiteral("M\u00FCller"), Ordner)), QStringLiteral("M\u00FCller"));
}

TEST(HtmlHint, AHintEndsAtItsFirstNulAndAnOpenBracketIsText)
{
    QString hint = QStringLiteral("sichtbar");
    // The NUL is appended by itself because a QString can hold one in the middle; the conversion
    // must drop it and everything after it.
    hint += QChar(0);
    hint += QStringLiteral("verborgen");
    EXPECT_EQ(Text(HtmlHintToRichText(hint, Ordner)), QStringLiteral("sichtbar"));
    EXPECT_EQ(Text(HtmlHintToRichText(QStringLiteral("a < b"), Ordner)), QStringLiteral("a < b"));
    EXPECT_TRUE(IstHtmlHint(QStringLiteral("x<IND x=\"5\">y")));
    // Bold markup alone does not make a text a hint, while a column mark does.
    EXPECT_FALSE(IstHtmlHint(QStringLiteral("<b>fett</b>")));
}

TEST(MenuBilder, EveryPictureTheTextsNameIsDrawnAndWritten)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(MenuBilderSchreiben(folder));
    for (int index : {149, 150, 153, 154, 155, 156, 157, 160, 162, 296, 300, 301, 302, 303, 304, 305, 306, 307, 308,
                      309, 310, 311, 312, 313, 314, 315}) {
        SCOPED_TRACE(index);
        // Loading through HtmlHintImageFile ties the names used for writing to those the hints
        // refer to; a mismatch gives a null image.
        const QImage img(HtmlHintImageFile(folder, index));
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(16, 16));
        // something is drawn: not every pixel transparent
        bool gezeichnet = false;
        for (int y = 0; y < 16 && !gezeichnet; ++y)
            for (int x = 0; x < 16 && !gezeichnet; ++x)
                gezeichnet = qAlpha(img.pixel(x, y)) != 0;
        EXPECT_TRUE(gezeichnet);
    }
    // An index without a picture gives a null image.
    EXPECT_TRUE(MenuBild(1).isNull());
}
