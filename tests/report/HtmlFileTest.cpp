// Templates: placeholders, insertion points, removable sections, numbers.

#include "platform/KvError.h"
#include "platform/KvNumbers.h"
#include "results/UErgebnisObj.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

THtmlFile Datei(std::initializer_list<const char*> zeilen)
{
    THtmlFile f;
    for (const char* z : zeilen)
        f.Add(QString::fromUtf8(z));
    return f;
}

QStringList Zeilen(std::initializer_list<const char*> zeilen)
{
    QStringList l;
    for (const char* z : zeilen)
        l << QString::fromUtf8(z);
    return l;
}

}  // namespace

TEST(HtmlFile, ReplaceValueFirstOnlyOrEveryOccurrence)
{
    THtmlFile f = Datei({"a ##vX## b ##vX##", "c ##vX##", "##vXY##"});
    THtmlFile alle = f;
    f.ReplaceValue(QStringLiteral("vX"), QStringLiteral("1"), true);
    EXPECT_EQ(f.Lines, Zeilen({"a 1 b ##vX##", "c ##vX##", "##vXY##"}));
    alle.ReplaceValue(QStringLiteral("vX"), QStringLiteral("##vX##!"), false);
    EXPECT_EQ(alle.Lines, Zeilen({"a ##vX##! b ##vX##!", "c ##vX##!", "##vXY##"}));
    // names are exact: other case is another placeholder; an absent one changes nothing
    THtmlFile g = Datei({"##vx##"});
    g.ReplaceValue(QStringLiteral("vX"), QStringLiteral("1"), false);
    EXPECT_EQ(g.Lines, Zeilen({"##vx##"}));

    THtmlFile liste = Datei({"<p>##vZusatz##</p>"});
    liste.ReplaceValueList(QStringLiteral("vZusatz"), Zeilen({"eins", "zwei"}), true);
    EXPECT_EQ(liste.Lines, Zeilen({"<p>eins<br>zwei</p>"}));
}

TEST(HtmlFile, InsertAtMatchesWholeLinesWithoutCase)
{
    THtmlFile f = Datei({"<table>", "##TBZEILEN##", "</table>"});
    f.InsertAt(QStringLiteral("tbZeilen"), Datei({"<tr>1</tr>", "<tr>2</tr>"}));
    EXPECT_EQ(f.Lines, Zeilen({"<table>", "<tr>1</tr>", "<tr>2</tr>", "</table>"}));
    THtmlFile leer = Datei({"a", "##tbX##", "b"});
    leer.InsertAt(QStringLiteral("tbX"), THtmlFile());
    EXPECT_EQ(leer.Lines, Zeilen({"a", "b"}));

    THtmlFile g = Datei({"<td>##tbZeilen##</td>"});
    try {
        g.InsertAt(QStringLiteral("tbZeilen"), Datei({"x"}));
        FAIL();
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Insert konnte nicht durchgeführt werden: ##tbZeilen## wurde nicht gefunden");
    }
}

TEST(HtmlFile, RemoveSectionCases)
{
    struct Fall {
        QStringList vorher;
        QStringList nachher;
    };
    const Fall faelle[] = {
        // one line: the text around the section is joined
        {Zeilen({"a<print>b</print>c"}), Zeilen({"ac"})},
        // two sections on one line
        {Zeilen({"a<print>b</print>c<print>d</print>e"}), Zeilen({"ace"})},
        // several lines: the lines between go, the ends keep their outer text
        {Zeilen({"x", "a<print>b", "mitte", "c</print>d", "y"}), Zeilen({"x", "a", "d", "y"})},
        // a later section after the first
        {Zeilen({"<print>", "1", "</print>", "z", "<print>2</print>"}), Zeilen({"", "", "z", ""})},
        // no closing mark: the rest stays as it is
        {Zeilen({"a", "<print>b", "c"}), Zeilen({"a", "<print>b", "c"})},
        // a closing mark before the opening one on its line is not the end
        {Zeilen({"</print>a<print>b", "c</print>d"}), Zeilen({"</print>a", "d"})},
        // other tags are left alone
        {Zeilen({"<screen>s</screen><PRINT>p</PRINT>"}), Zeilen({"<screen>s</screen><PRINT>p</PRINT>"})},
    };
    for (const Fall& fall : faelle) {
        THtmlFile f;
        f.Lines = fall.vorher;
        f.RemovePrint();
        EXPECT_EQ(f.Lines, fall.nachher) << fall.vorher.join(QLatin1Char('|')).toStdString();
    }
}

TEST(HtmlFile, SavesAndLoadsInCodePage1252)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("kv_report_cp1252_test.htm"));
    THtmlFile f = Datei({"Träger ÄÖÜß", "zweite"});
    f.SaveToFile(datei);
    QFile roh(datei);
    ASSERT_TRUE(roh.open(QIODevice::ReadOnly));
    EXPECT_EQ(roh.readAll(), QByteArray("Tr\xE4ger \xC4\xD6\xDC\xDF\r\nzweite\r\n"));
    roh.close();
    THtmlFile g;
    g.LoadFromFile(datei);
    EXPECT_EQ(g.Lines, f.Lines);
    QFile::remove(datei);
    EXPECT_THROW(g.LoadFromFile(datei), EKolvanti);
}

// A template is kept as read while its file stays the same; a file written
// anew, replaced or changed in place is read again.
TEST(HtmlFile, ATemplateChangedOnDiskIsReadAgain)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Vorlage.tpl.htm"));
    const auto schreiben = [&datei](const QByteArray& bytes, bool ersetzen) {
        if (ersetzen) {
            // a new file (another inode) of the same size
            const QString neu = datei + QStringLiteral(".neu");
            QFile f(neu);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            f.close();
            ASSERT_TRUE(QFile::remove(datei));
            ASSERT_TRUE(QFile::rename(neu, datei));
        } else {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
    };
    const auto gelesen = [&datei] {
        THtmlFile f;
        f.LoadFromFile(datei);
        return f.Lines;
    };
    schreiben("<p>##Wert##</p>\r\n", false);
    EXPECT_EQ(gelesen(), Zeilen({"<p>##Wert##</p>"}));
    // a page filled from the template leaves the kept template as it was
    THtmlFile seite;
    seite.LoadFromFile(datei);
    seite.ReplaceValue(QStringLiteral("Wert"), QStringLiteral("1"), false);
    EXPECT_EQ(gelesen(), Zeilen({"<p>##Wert##</p>"}));
    schreiben("<p>##Wort##</p>\r\n", true);
    EXPECT_EQ(gelesen(), Zeilen({"<p>##Wort##</p>"}));
    schreiben("<p>##Wort##</p>\r\n<p>zwei</p>\r\n", false);
    EXPECT_EQ(gelesen(), Zeilen({"<p>##Wort##</p>", "<p>zwei</p>"}));
    ASSERT_TRUE(QFile::remove(datei));
    THtmlFile weg;
    EXPECT_THROW(weg.LoadFromFile(datei), EKolvanti);
}

TEST(HtmlText, EscapesMarkupAndCharactersOutsideTheCodePage)
{
    EXPECT_EQ(HtmlText(QStringLiteral("<b>A & B \"C\"</b>")),
              QStringLiteral("&lt;b&gt;A &amp; B &quot;C&quot;&lt;/b&gt;"));
    EXPECT_EQ(HtmlText(QStringLiteral("Müller €")), QStringLiteral("Müller €"));
    EXPECT_EQ(HtmlText(QStringLiteral("Ω")), QStringLiteral("&#937;"));
    EXPECT_EQ(HtmlText(QStringLiteral("##vX##")), QStringLiteral("##vX##"));
}

// The number texts of the pages in both decimal-separator locales.
class ZahlenTest : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    static QString S(const char* text)
    {
        QString s = QString::fromLatin1(text);
        return s.replace(QLatin1Char('.'), SystemDecimalSeparator());
    }
};

TEST_P(ZahlenTest, FixedPointWithStatedDecimals)
{
    struct Fall {
        double wert;
        int stellen;
        const char* text;
    };
    const Fall faelle[] = {
        {123456.78, 2, "123456.80"},  // seven significant digits
        {0.125, 2, "0.13"},           // a half goes away from zero
        {-0.125, 2, "-0.13"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-0.004, 2, "0.00"},          // no minus on a zero
        {0.0, 3, "0.000"},
        {1.2, 3, "1.200"},
        {7854.0 / 78.53981633974483, 2, "100.00"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ErgebnisZahl(f.wert, f.stellen), S(f.text)) << f.text;
    EXPECT_EQ(ErgebnisZahl(std::numeric_limits<double>::infinity(), 2), QStringLiteral("-"));
    EXPECT_EQ(ErgebnisZahl(std::numeric_limits<double>::quiet_NaN(), 2), QStringLiteral("-"));
}

// A page's comparison follows the check's verdict: the magnitude against the
// permitted value, so that an uplift of three times the permitted load fails,
// and a utilisation just above 1 is not written as "1.00" with a pass.
TEST_P(ZahlenTest, ComparisonTextsFollowTheVerdict)
{
    struct Fall {
        double wert;
        double zul;
        const char* text;
    };
    const Fall faelle[] = {
        {1004.0, 1000.0, "1.004 &gt; 1.00"},
        {1006.0, 1000.0, "1.01 &gt; 1.00"},
        {1000.0, 1000.0, "1.00 <u>&lt;</u> 1.00"},
        {-3000.0, 1000.0, "3.00 &gt; 1.00"},
        {-800.0, 1000.0, "0.80 <u>&lt;</u> 1.00"},
        {5.0, 0.0, "- &gt; 1.00"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Vergleichstext(Nachweis(f.wert, f.zul)), S(f.text)) << f.text;
    EXPECT_EQ(Vergleichstext(Nachweis(std::numeric_limits<double>::quiet_NaN(), 1.0)), S("- &gt; 1.00"));
    // an interaction sum is written against its own limit
    EXPECT_EQ(Wertvergleichstext(Nachweis(1.204, 1.2)), S("1.204 &gt; 1.20"));
    EXPECT_EQ(Wertvergleichstext(Nachweis(1.19, 1.2)), S("1.19 <u>&lt;</u> 1.20"));
}

INSTANTIATE_TEST_SUITE_P(Trennzeichen, ZahlenTest, ::testing::Values(QLocale::English, QLocale::German),
                         [](const auto& info) { return info.param == QLocale::English ? "Punkt" : "Komma"; });
